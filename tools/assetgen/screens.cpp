/*
 * Paints the three full-window screens at kScreenWidth x kScreenHeight with QPainter, using the
 * shared font and text helpers. Layout flows top-down: each block helper takes a y, draws, and
 * returns the y below what it drew, so the help screen chains sections by passing one result into
 * the next call. The help screen also draws real button icons, so its icons map must already hold
 * the backdrop and every icon file named here; the splash and credits screens need only the logo.
 */
#include "screens.h"

#include "icons.h"
#include "painting.h"
#include "productversion.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace assetgen {

namespace {

// Text colours from brightest to dimmest, followed by the accent used for section titles, their
// rules and the credits heading.
const QColor kTitleColour(255, 255, 255);
const QColor kBodyColour(205, 205, 210);
const QColor kQuietColour(140, 140, 148);
const QColor kAccentColour(125, 205, 255);

// Left and right margin of the help screen; the header and both columns are placed from it.
constexpr int kMarginX = 110;

// The product name with the logo before it, the pair centred on centreX.
void drawNameWithTagline(QPainter& painter, const QImage& logo, qreal centreX, qreal top,
                         qreal logoSize, int nameSize, const QString& tagline, int taglineSize)
{
    painter.drawImage(QRectF(centreX - logoSize / 2, top, logoSize, logoSize), logo);
    // Gaps scale with the text sizes: with the splash screen's top 230, logo 400 and name 120, the
    // name starts at 230 + 400 + 18 = 648.
    qreal y = top + logoSize + nameSize * 0.15;
    y += drawCentredLine(painter, "Mirovane", centreX, y, nameSize, kTitleColour);
    drawCentredLine(painter, tagline, centreX, y + taglineSize * 0.3, taglineSize, kQuietColour);
}

// A section title with a thin rule under it; returns the y below the rule.
qreal drawSectionTitle(QPainter& painter, const QString& title, qreal x, qreal y, qreal width)
{
    const qreal height = drawWrappedText(painter, title, x, y, width, 38, kAccentColour);
    const qreal ruleY = y + height + 6;
    // The rule reuses the accent colour at alpha 90, so it sits quieter than the title above it.
    painter.setPen(QPen(QColor(kAccentColour.red(), kAccentColour.green(), kAccentColour.blue(), 90), 2));
    painter.drawLine(QPointF(x, ruleY), QPointF(x + width, ruleY));
    return ruleY + 16;
}

// A round button as the program shows it: the backdrop with the icon at 85 % of its size.
void drawButton(QPainter& painter, const std::map<QString, QImage>& icons, const QString& icon,
                const QRectF& square)
{
    // at throws if a name is missing, so kButtonBackgroundFile and every icon named on this screen
    // must already be in the map.
    painter.drawImage(square, icons.at(kButtonBackgroundFile));
    if (icon.isEmpty())
        return;
    // An inset of 7.5 % on each side leaves 85 %: on a 64-pixel button the icon square is 54.4
    // pixels wide.
    const qreal inset = square.width() * 0.075;
    drawTintedIcon(painter, icons.at(icon), square.adjusted(inset, inset, -inset, -inset),
                   Qt::white);
}

// The colour menu shows the current colours, not an icon: a small colour disc stands for it.
void drawColourMenuButton(QPainter& painter, const std::map<QString, QImage>& icons,
                          const QRectF& square)
{
    // An empty icon name draws the backdrop alone, which the colour disc then partly covers.
    drawButton(painter, icons, QString(), square);
    const qreal inset = square.width() * 0.2;
    const QRectF disc = square.adjusted(inset, inset, -inset, -inset);
    QConicalGradient hues(disc.center(), 90);
    // Seven stops for six hues: stop 1.0 gets hue 0 again through i % 6, so the sweep ends where
    // it began without a seam; the start angle 90 puts hue 0 at the top.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsvF((i % 6) / 6.0, 0.75, 1.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawEllipse(disc);
}

struct ControlHelp
{
    QString icon; // empty: the colour menu, drawn as a colour disc
    QString name;
    QString text;
};

// One row per control of the top row, in the order they stand, left to right.
const std::vector<ControlHelp>& controlHelp()
{
    static const std::vector<ControlHelp> rows = {
        {"clear.png", "Menu",
         "The gallery, and the background colour: black, white, your own or the colour wheel. "
         "A new background starts a fresh painting."},
        {"color-gradient.png", "Colour mode",
         "Strokes blend along the palette, or keep one solid colour."},
        {QString(), "Colours",
         "Five palette colours, black and white. The eyedropper opens the palette wheel: drag "
         "its handles, tap a swatch to paint with it."},
        {"brush-line.png", "Brushes",
         "Normal, Hairy, Dashed, Dotted and Calligraphic. The sliders icon opens Size, "
         "Opacity, Lines and Span."},
        {"arrow-down.png", "Hide controls", "Click again to bring the controls back."},
        {"mode-hexa-full.png", "Symmetry",
         "Circle, hexagon kaleidoscope, square or square kaleidoscope."},
        {"glow.png", "Glow", "How strongly the painting glows."},
        {"pause.png", "Pause", "Stops or resumes the turning of the scene."},
        {"overflow.png", "More",
         "Export the scene as a picture into the Pictures folder; help; credits."},
    };
    return rows;
}

qreal drawControlRows(QPainter& painter, const std::map<QString, QImage>& icons, qreal x,
                      qreal y, qreal width)
{
    // Each row is a 64-pixel button with the name and description in a column 24 pixels to its
    // right, wrapped within the rest of width.
    const qreal button = 64;
    const qreal textX = x + button + 24;
    for (const ControlHelp& row : controlHelp()) {
        const QRectF square(x, y, button, button);
        if (row.icon.isEmpty())
            drawColourMenuButton(painter, icons, square);
        else
            drawButton(painter, icons, row.icon, square);
        qreal textY = y - 2;
        textY += drawWrappedText(painter, row.name, textX, textY, width - (textX - x), 30,
                                 kTitleColour);
        textY += drawWrappedText(painter, row.text, textX, textY, width - (textX - x), 24,
                                 kBodyColour);
        // The next row starts below the taller of button and text, plus 16; for example a 30-pixel
        // name and 58 pixels of description give textY = y + 86, so the next row starts at y +
        // 102.
        y = std::max(y + button, textY) + 16;
    }
    return y;
}

qreal drawParagraphs(QPainter& painter, const QStringList& paragraphs, qreal x, qreal y,
                     qreal width)
{
    for (const QString& text : paragraphs)
        y += drawWrappedText(painter, text, x, y, width, 26, kBodyColour) + 12;
    return y;
}

// A key cap: the key's name in a rounded frame. Returns the cap's width.
qreal drawKeyCap(QPainter& painter, const QString& key, qreal x, qreal y)
{
    const QFont font = interfaceFont(24);
    // The name gets 13 pixels of padding on each side, and a 48-pixel floor keeps a short name
    // such as Q from making a narrower cap.
    const qreal width = QFontMetricsF(font).horizontalAdvance(key) + 26;
    const QRectF cap(x, y, std::max<qreal>(width, 48), 42);
    painter.setBrush(QColor(255, 255, 255, 18));
    painter.setPen(QPen(QColor(200, 200, 205), 1.5));
    painter.drawRoundedRect(cap, 7, 7);
    painter.setFont(font);
    painter.setPen(kTitleColour);
    painter.drawText(cap, Qt::AlignCenter, key);
    return cap.width();
}

qreal drawKeyRows(QPainter& painter, qreal x, qreal y, qreal width)
{
    struct KeyHelp
    {
        QStringList keys;
        QString text;
    };
    const std::vector<KeyHelp> rows = {
        {{"Esc"}, "Save the artwork and open the gallery; in the gallery, quit"},
        {{"Q"}, "Quit"},
        {{"F", "F11"}, "Full screen on or off"},
    };
    // The description column sits at a fixed 140 pixels from x whatever the caps' widths, so the
    // descriptions of all rows line up.
    const qreal textX = x + 140;
    for (const KeyHelp& row : rows) {
        qreal capX = x;
        for (const QString& key : row.keys)
            capX += drawKeyCap(painter, key, capX, y) + 10;
        // The text starts 5 pixels below the caps' top, and each row is as tall as the 42-pixel
        // cap or the text, whichever is more, plus 14.
        const qreal height =
            drawWrappedText(painter, row.text, textX, y + 5, width - (textX - x), 26, kBodyColour);
        y += std::max<qreal>(42, height) + 14;
    }
    return y;
}

qreal drawGalleryRows(QPainter& painter, const std::map<QString, QImage>& icons, qreal x,
                      qreal y, qreal width)
{
    struct GalleryHelp
    {
        QStringList icons;
        QString text;
    };
    const std::vector<GalleryHelp> rows = {
        {{"gallery-new.png"}, "New artwork: choose a canvas size"},
        {{"duplicate.png", "delete-2.png"},
         "Over an artwork: duplicate it, or move it to the trash"},
        {{"help.png", "gallery-window.png", "gallery-exit.png"}, "This help, full screen, quit"},
    };
    const qreal button = 50;
    // The text column leaves room for the widest row, three 50-pixel buttons with 8-pixel gaps,
    // plus 14: 3 * 58 + 14 = 188 pixels from x, so rows with fewer buttons still align.
    const qreal textX = x + 3 * (button + 8) + 14;
    for (const GalleryHelp& row : rows) {
        qreal iconX = x;
        for (const QString& icon : row.icons) {
            drawButton(painter, icons, icon, QRectF(iconX, y, button, button));
            iconX += button + 8;
        }
        const qreal height = drawWrappedText(painter, row.text, textX, y + 8, width - (textX - x),
                                             26, kBodyColour);
        // As in drawKeyRows, the row is as tall as the taller of button and text, plus 14.
        y += std::max(button, height) + 14;
    }
    return y;
}

} // namespace

QImage drawSplashScreen(const QImage& logo)
{
    QImage image = filledImage(kScreenWidth, kScreenHeight, kScreenBackground);
    QPainter painter(&image);
    enableSmoothDrawing(painter);
    drawNameWithTagline(painter, logo, kScreenWidth / 2.0, 230, 400, 120,
                        "kaleidoscopic painting", 36);
    return image;
}

QImage drawHelpScreen(const QImage& logo, const std::map<QString, QImage>& icons)
{
    // Black, the colour of the help layer's own backdrop.
    QImage image = filledImage(kScreenWidth, kScreenHeight, Qt::black);
    QPainter painter(&image);
    enableSmoothDrawing(painter);

    // Header: logo, name, and how to close the screen.
    painter.drawImage(QRectF(kMarginX - 10, 38, 96, 96), logo);
    drawWrappedText(painter, "Mirovane", kMarginX + 100, 44, 600, 58, kTitleColour);
    drawWrappedText(painter, "How to paint", kMarginX + 104, 108, 600, 24, kQuietColour);
    // Right-aligned in a 700-pixel box that ends at the right margin, x = 1920 - 110 = 1810.
    drawWrappedText(painter, "Click anywhere to close this help", kScreenWidth - kMarginX - 700,
                    76, 700, 24, kQuietColour, Qt::AlignRight);

    const qreal columnGap = 70;
    const qreal leftWidth = 820;
    // Two columns: the left runs from x = 110 for 820 pixels; the right starts after a 70-pixel
    // gap at x = 1000 and takes the rest up to the right margin, 1920 - 110 - 1000 = 810 pixels.
    const qreal rightX = kMarginX + leftWidth + columnGap;
    const qreal rightWidth = kScreenWidth - kMarginX - rightX;
    const qreal top = 180;

    // The left column's sections are chained through y, and each later section title starts 22
    // pixels below the previous block.
    qreal y = drawSectionTitle(painter, "Painting", kMarginX, top, leftWidth);
    y = drawParagraphs(painter,
                       {"Press the mouse button on the canvas and drag to paint. Lines trail the "
                        "pointer, and the symmetry repeats every stroke.",
                        "Drag along the bottom edge of the window to turn the scene.",
                        "Turn the mouse wheel to make the scene larger or smaller."},
                       kMarginX, y, leftWidth);

    y = drawSectionTitle(painter, "Keys", kMarginX, y + 22, leftWidth);
    y = drawKeyRows(painter, kMarginX, y, leftWidth);

    y = drawSectionTitle(painter, "Gallery", kMarginX, y + 22, leftWidth);
    y = drawParagraphs(painter,
                       {"Click an artwork to open it; drag or turn the wheel to scroll. Your "
                        "artwork is saved when you open the gallery and when you quit."},
                       kMarginX, y, leftWidth);
    // The last block of the left column, so its returned y is not needed; the 4-pixel offset
    // separates the buttons from the paragraph above.
    drawGalleryRows(painter, icons, kMarginX, y + 4, leftWidth);

    // The right column restarts at the same top as the left, so the two first headings line up.
    y = drawSectionTitle(painter, "Controls at the top of the window", rightX, top, rightWidth);
    drawControlRows(painter, icons, rightX, y + 4, rightWidth);
    return image;
}

QImage drawCreditsScreen(const QImage& logo)
{
    QImage image = filledImage(kScreenWidth, kScreenHeight, kScreenBackground);
    QPainter painter(&image);
    enableSmoothDrawing(painter);
    const qreal centreX = kScreenWidth / 2.0;

    drawNameWithTagline(painter, logo, centreX, 50, 220, 76, QString("Version ") + productversion::kText, 30);
    drawCentredLine(painter, "A kaleidoscopic painting program", centreX, 420, 28, kBodyColour);
    drawCentredLine(painter, "Made with open software, under these licences", centreX, 505, 32,
                    kAccentColour);

    struct Credit
    {
        QString name;
        QString licence;
    };
    const std::vector<Credit> credits = {
        {"Qt", "GNU LGPL version 3"},
        {"GLFW", "zlib License"},
        {"GLEW", "Modified BSD and MIT Licenses"},
        {"FreeImage", "FreeImage Public License"},
        {"FreeType", "FreeType License (FTL)"},
        {"TinyXML", "zlib License"},
        {"Poco", "Boost Software License"},
        {"libzip", "BSD License"},
        {"QuaZip", "GNU LGPL"},
        {"Boost", "Boost Software License"},
        {"utfcpp", "Boost Software License"},
        {"zlib", "zlib License"},
        {"Questrial font", "SIL Open Font License 1.1"},
        {"Tabler Icons", "MIT License"},
    };
    const int columns = 3;
    const qreal cellWidth = 520;
    const qreal cellHeight = 74;
    // The grid is centred: three 520-pixel columns span 1560 pixels, so with centreX 960 the first
    // column starts at x = 180.
    const qreal left = centreX - columns * cellWidth / 2;
    const qreal top = 585;
    // Rows are the ceiling of entries over columns: (14 + 2) / 3 = 5 for the 14 credits, so the
    // first two columns hold five entries each and the last holds four.
    const int rows = (static_cast<int>(credits.size()) + columns - 1) / columns;
    for (size_t i = 0; i < credits.size(); ++i) {
        // Fill the columns top to bottom, so each column reads as a list.
        const int column = static_cast<int>(i) / rows;
        const int row = static_cast<int>(i) % rows;
        // For example i = 7 goes to column 7 / 5 = 1 and row 7 % 5 = 2, centred at 180 + 520 + 260
        // = 960 with its top at 585 + 2 * 74 = 733.
        const qreal cellCentre = left + column * cellWidth + cellWidth / 2;
        const qreal y = top + row * cellHeight;
        const qreal nameHeight = drawCentredLine(painter, credits[i].name, cellCentre, y, 28,
                                                 kTitleColour);
        // The licence line starts right under the name, offset by the height the name line took.
        drawCentredLine(painter, credits[i].licence, cellCentre, y + nameHeight, 22, kQuietColour);
    }

    // The hint sits 70 pixels above the bottom edge, at y = 1010.
    drawCentredLine(painter, "Click anywhere to close", centreX, kScreenHeight - 70, 24,
                    kQuietColour);
    return image;
}

} // namespace assetgen
