/*
 * Turns a fixed table of interface icons into images. Each entry names an output PNG, a Tabler
 * glyph and its outline or filled style, and renderTablerIcon loads that glyph's SVG, recolours it
 * white and rasterises it into a square. drawButtonBackground paints the round backdrop with
 * QPainter instead of loading an SVG. renderAllIcons walks the table in order and gathers every
 * image, backdrop included, into a map keyed by file name, and iconSourcesMarkdown walks the same
 * table to write a matching source list, so one new table entry yields both an image and a row.
 */
#include "icons.h"

#include "painting.h"

#include <QFile>
#include <QPainter>
#include <QRadialGradient>
#include <QSvgRenderer>

#include <cstdio>

namespace assetgen {

// Each fileName must be distinct and must differ from kButtonBackgroundFile, because
// renderAllIcons keys its map by file name and a repeated name would overwrite the earlier image.
const std::vector<TablerIcon>& tablerIcons()
{
    using S = GlyphStyle;
    // A function-local static is built once, on the first call, and every later call returns a
    // reference to that same vector.
    static const std::vector<TablerIcon> icons = {
        // main menu and its options
        {"clear.png", "menu-2", S::Outline,
         "main menu: gallery and background colour"},
        {"gallery-2.png", "layout-grid", S::Outline,
         "main menu option: save the artwork and show the gallery"},
        {"colorpick.png", "color-picker", S::Outline,
         "menu option: open a colour picker (background, palette)"},
        // colour mode toggle
        {"color-gradient.png", "blend-mode", S::Outline,
         "colour mode toggle: strokes blend along the palette"},
        {"color-solid.png", "droplet", S::Filled,
         "colour mode toggle: strokes in one solid colour"},
        // brush menu
        {"brush-line.png", "line", S::Outline, "Normal Brush"},
        {"brush-line-wave.png", "ripple", S::Outline, "Hairy Brush"},
        {"brush-dashed.png", "line-dashed", S::Outline, "Dashed Brush"},
        {"brush-dotted.png", "line-dotted", S::Outline, "Dotted Brush"},
        {"brush-line-double.png", "signature", S::Outline, "Calligraphic Brush"},
        {"brush-settings.png", "adjustments-horizontal", S::Outline,
         "brush menu option: open the brush settings sliders"},
        {"brush-reset-2.png", "restore", S::Outline,
         "brush settings: reset the brush to its defaults"},
        // collapse arrow: the chevron points where the controls go when it is clicked;
        // the program turns it over while the controls are hidden
        {"arrow-down.png", "chevron-up", S::Outline,
         "collapse arrow: hide the controls (turned over: show them)"},
        // overflow menu and its options
        {"overflow.png", "dots-vertical", S::Outline,
         "overflow menu: export, help, credits"},
        {"export-image.png", "photo-down", S::Outline,
         "overflow option: export the scene as a picture"},
        {"help.png", "help-circle", S::Outline,
         "overflow option and gallery toolbar: show the help screen"},
        {"info.png", "info-circle", S::Outline, "overflow option: show the credits"},
        // pause toggle
        {"pause.png", "player-pause", S::Outline, "pause toggle: stop the turning"},
        {"play.png", "player-play", S::Outline, "pause toggle: resume the turning"},
        // glow
        {"glow.png", "sparkles", S::Outline, "glow button: open the glow slider"},
        // symmetry menu
        {"mode-circle.png", "circle", S::Outline, "symmetry: circle"},
        {"mode-hexa-full.png", "hexagons", S::Outline, "symmetry: hexagon kaleidoscope"},
        {"mode-square.png", "square", S::Outline, "symmetry: square"},
        {"mode-square-full.png", "border-all", S::Outline, "symmetry: square kaleidoscope"},
        // gallery tiles and toolbar
        {"delete-2.png", "trash", S::Outline, "gallery tile: delete the artwork"},
        {"duplicate.png", "copy", S::Outline, "gallery tile: duplicate the artwork"},
        {"gallery-new.png", "square-plus", S::Outline, "gallery toolbar: new artwork"},
        {"gallery-window.png", "maximize", S::Outline,
         "gallery toolbar: full screen on or off"},
        {"gallery-exit.png", "power", S::Outline, "gallery toolbar: quit the program"},
    };
    return icons;
}

QImage renderTablerIcon(const QString& tablerIconsDir, const TablerIcon& icon, int size)
{
    // The style picks the package subfolder; for example a Filled entry with glyph droplet and
    // tablerIconsDir /x/icons gives /x/icons/filled/droplet.svg.
    const QString folder = icon.style == GlyphStyle::Filled ? "filled" : "outline";
    const QString path = tablerIconsDir + "/" + folder + "/" + icon.glyph + ".svg";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", qPrintable(path));
        return {};
    }
    // Tabler draws with the CSS colour "currentColor"; make it white, the colour that the
    // program's tint multiplies.
    QByteArray svg = file.readAll();
    svg.replace("currentColor", "#ffffff");

    QSvgRenderer renderer(svg);
    // A parse failure is handled like a read failure: a message on stderr and a null image, which
    // renderAllIcons counts as a failed icon.
    if (!renderer.isValid()) {
        std::fprintf(stderr, "assetgen: cannot parse %s\n", qPrintable(path));
        return {};
    }
    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    enableSmoothDrawing(painter);
    // The target rectangle scales the SVG's view box into the size x size square, so the pixel
    // size of the result is set by size alone.
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}

QImage drawButtonBackground(int size)
{
    QImage image = transparentImage(size, size);
    QPainter painter(&image);
    enableSmoothDrawing(painter);

    const QRectF disc(0, 0, size, size);
    const QPointF centre = disc.center();
    const qreal radius = size / 2.0;

    // A slightly lighter centre gives the flat disc a soft, rounded look.
    QRadialGradient shade(centre, radius);
    // Stops run from the centre (0.0) to the edge (1.0): the colour darkens outwards while alpha
    // rises from 195 to 210, so the middle of the disc is slightly more see-through.
    shade.setColorAt(0.0, QColor(58, 58, 62, 195));
    shade.setColorAt(0.85, QColor(34, 34, 38, 200));
    shade.setColorAt(1.0, QColor(24, 24, 28, 210));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    // The rim keeps the button visible on a black background.
    const qreal rimWidth = size / 48.0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 46), rimWidth));
    // The pen is centred on the path, so shrinking the ellipse by half the rim width keeps the
    // whole stroke inside the image; at size 192 the rim is 4 pixels wide and the ellipse is inset
    // by 2 on each side.
    painter.drawEllipse(disc.adjusted(rimWidth / 2, rimWidth / 2, -rimWidth / 2, -rimWidth / 2));
    return image;
}

// The pixel size stated in the text comes from kIconSize, so it matches what renderAllIcons draws;
// tablerVersion is inserted exactly as given.
QString iconSourcesMarkdown(const QString& tablerVersion)
{
    QString text;
    text += "# Icon sources\n\n";
    text += "Generated by `scripts/generate-assets.sh` (tools/assetgen). The glyphs come from\n";
    text += "Tabler Icons " + tablerVersion +
            " (npm package `@tabler/icons`, MIT licence, see\n"
            "LICENSE-tabler-icons.txt), rendered white on transparency at " +
            QString::number(kIconSize) + " x " + QString::number(kIconSize) +
            " pixels; the program tints them when it draws them.\n\n";
    text += "| file | Tabler glyph | control |\n";
    text += "|---|---|---|\n";
    for (const TablerIcon& icon : tablerIcons()) {
        const QString glyph = QString(icon.style == GlyphStyle::Filled ? "filled/" : "outline/") +
                              icon.glyph;
        // For example the droplet entry gives the row | color-solid.png | filled/droplet | colour
        // mode toggle: strokes in one solid colour |. The multi-argument arg fills %1 to %3 in one
        // pass, so a percent marker inside a value is not substituted again.
        text += QString("| %1 | %2 | %3 |\n").arg(icon.fileName, glyph, icon.control);
    }
    // The backdrop is not in tablerIcons, so its row is added last by hand to cover every file
    // that renderAllIcons produces.
    text += QString("| %1 | none: drawn by the generator | backdrop of the round buttons "
                    "(a dark translucent disc with a faint rim) |\n")
                .arg(kButtonBackgroundFile);
    return text;
}

// Fills the caller's map without clearing it, so entries under other keys are kept.
bool renderAllIcons(const QString& tablerIconsDir, std::map<QString, QImage>& icons)
{
    bool ok = true;
    for (const TablerIcon& icon : tablerIcons()) {
        QImage image = renderTablerIcon(tablerIconsDir, icon, kIconSize);
        // The flag accumulates instead of returning early: every icon is still tried, so each
        // unreadable SVG prints its own message, and a failed icon is still stored as a null
        // image.
        ok = ok && !image.isNull();
        icons[icon.fileName] = image;
    }
    // The backdrop is added after the loop and is always drawn, so it never changes the returned
    // flag.
    icons[kButtonBackgroundFile] = drawButtonBackground(kIconSize);
    return ok;
}

} // namespace assetgen
