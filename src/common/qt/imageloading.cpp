/*
 * Loads an image into a toolkit image: paths starting with ':' are read whole from Qt's embedded
 * resources through QFile, and any other path goes to the toolkit's loader.
 */
#include "imageloading.h"

#include "ofBuffer.h"
#include "ofImage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

void loadImageWithResources(const std::string& path, ofImage& image)
{
    if (path.empty() || path[0] != ':') {
        image.load(path);
        return;
    }
    QFile file(QString::fromUtf8(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    image.load(ofBuffer(bytes.constData(), std::size_t(bytes.size())));
}
