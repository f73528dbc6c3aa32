/*
 * Writes a PNG of one colour and the given size into the test environment's home folder, taking
 * the colour as 0xRRGGBBAA, and returns the file's path.
 */
#include "guitest.h"

#include "testenv.h"

#include <QImage>

namespace guitest {

std::string writeImage(const std::string& name, int width, int height, unsigned rgba)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(QColor::fromRgba(qRgba(int(rgba >> 24) & 0xff, int(rgba >> 16) & 0xff, int(rgba >> 8) & 0xff,
                                      int(rgba & 0xff))));
    const QString path = testenv::homePath() + "/" + QString::fromStdString(name);
    image.save(path);
    return path.toStdString();
}

} // namespace guitest
