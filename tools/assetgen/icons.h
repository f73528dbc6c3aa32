#pragma once

// The interface icons: white glyphs from Tabler Icons (MIT licence) rendered on
// transparency, and the round button backdrop that the generator draws itself.

#include <QImage>
#include <QString>

#include <map>
#include <vector>

namespace assetgen {

// Side of every icon image in pixels. The program shrinks icons to the size it draws them
// at (about 1.5 times a 50-pixel button per unit of interface scale), so this leaves room
// for large interface scales.
constexpr int kIconSize = 192;

enum class GlyphStyle { Outline, Filled };

// One icon file of the program and the Tabler glyph drawn into it.
struct TablerIcon
{
    const char* fileName; // under icons/ in the resources
    const char* glyph;    // Tabler's name of the glyph
    GlyphStyle style;
    const char* control;  // what the control that shows it does
};

// Every icon that comes from Tabler, in the order of the interface.
const std::vector<TablerIcon>& tablerIcons();

// File name of the button backdrop, which is drawn here rather than taken from Tabler.
inline const char* const kButtonBackgroundFile = "icon-bg-iPad.png";

// Renders one Tabler glyph white on transparency, size x size pixels. tablerIconsDir is the
// "icons" folder of the @tabler/icons package (with "outline" and "filled" inside). Returns a
// null image and prints the reason when the SVG cannot be read.
QImage renderTablerIcon(const QString& tablerIconsDir, const TablerIcon& icon, int size);

// The backdrop of the round buttons: a dark translucent disc with a faint light rim, so that
// white icons stay readable over any background colour, also over white.
QImage drawButtonBackground(int size);

// Markdown table of every icon file with its source, for SOURCES.md beside the icons.
QString iconSourcesMarkdown(const QString& tablerVersion);

// Renders every icon; the map is keyed by file name. Returns false when any icon failed.
bool renderAllIcons(const QString& tablerIconsDir, std::map<QString, QImage>& icons);

} // namespace assetgen
