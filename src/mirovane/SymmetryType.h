#pragma once

// The symmetry models through which the scene shows the paint buffer. The values are
// stored in state files, so they never change.
enum SymmetryType
{
    CIRCLE = 0,
    KALEIDO_HEXAGON = 1,
    KALEIDO_SQUARE = 2,
    HEXAGON = 3,
    SQUARE = 4
};
