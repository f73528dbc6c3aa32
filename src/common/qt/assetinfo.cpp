/*
 * Converts asset kinds to and from their stored lower-case names, and moves an asset's kind and id
 * between an AssetInfo and an image's text entries, on a loaded QImage or on raw bytes read only
 * as far as the header.
 */
#include "assetinfo.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

const QString AssetInfo::typeKey = QStringLiteral("asset_type");
const QString AssetInfo::idKey = QStringLiteral("asset_id");

QString AssetTypeToName(AssetType type)
{
    return enumName(type).toLower();
}

AssetType AssetTypeFromName(const QString& name)
{
    const QByteArray text = name.toUtf8();
    // A name ends at its end, not at a zero inside it.
    if (text.contains('\0'))
        return AssetType::NONE;
    NamedEnum& kinds = namedEnumOf(AssetType());
    kinds.InitNames();
    int value = 0;
    // The lookup ignores case, so "Varnelo_Brush" and "VARNELO_BRUSH" both give VARNELO_BRUSH.
    return kinds.ValueOfNoCase(text.constData(), value) ? AssetType(value) : AssetType::NONE;
}

AssetInfo::AssetInfo(const QString& id, AssetType type) : id(id), type(type) {}

void AssetInfo::WriteToImage(QImage& image) const
{
    if (type != AssetType::NONE)
        image.setText(typeKey, AssetTypeToName(type));
    if (!id.isEmpty())
        image.setText(idKey, id);
}

void AssetInfo::ReadFromImage(const QImage& image)
{
    type = AssetTypeFromName(image.text(typeKey));
    id = image.text(idKey);
}

bool AssetInfo::ReadFromImageData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();  // from the header
    // The product is taken in 64 bits, so no header size overflows it: 10000 × 10000 is
    // 100,000,000, above 67,108,864, and is refused with type and id unchanged.
    if (!reader.canRead() || !size.isValid() || qint64(size.width()) * size.height() > kMaxAssetImagePixels)
        return false;
    type = AssetTypeFromName(reader.text(typeKey));
    id = reader.text(idKey);
    return true;
}
