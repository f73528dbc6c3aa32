#pragma once

namespace tg {

// A canvas size in whole pixels.
struct Size
{
    int width = 0;
    int height = 0;
};

} // namespace tg
