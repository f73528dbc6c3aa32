#pragma once

// The symmetry models through which the scene shows the paint buffer. The values are
// stored in state files, and by name in artwork files, so they never change.

#include <array>
#include <string>

enum SymmetryType
{
    CIRCLE = 0,
    KALEIDO_HEXAGON = 1,
    KALEIDO_SQUARE = 2,
    HEXAGON = 3,
    SQUARE = 4
};

// The default type, also taken for a name that is not known.
constexpr SymmetryType kDefaultSymmetryType = KALEIDO_HEXAGON;

namespace detail {
inline const std::array<const char*, 5> kSymmetryTypeNames = {"CIRCLE", "KALEIDO_HEXAGON", "KALEIDO_SQUARE",
                                                              "HEXAGON", "SQUARE"};
}

// "CIRCLE", "KALEIDO_HEXAGON", "KALEIDO_SQUARE", "HEXAGON" or "SQUARE"; empty for any
// other value.
inline std::string symmetryTypeName(int type)
{
    if (type < 0 || type >= int(detail::kSymmetryTypeNames.size()))
        return {};
    return detail::kSymmetryTypeNames[std::size_t(type)];
}

// The type of one of those names, compared exactly ("circle" is not known); the default
// type for any other text.
inline SymmetryType symmetryTypeFromName(const std::string& name)
{
    for (std::size_t type = 0; type < detail::kSymmetryTypeNames.size(); ++type) {
        if (name == detail::kSymmetryTypeNames[type])
            return SymmetryType(type);
    }
    return kDefaultSymmetryType;
}
