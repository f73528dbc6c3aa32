#pragma once

// Asset kinds, and the identity that an asset image carries in its PNG text entries
// "asset_type" (the kind's name in lower case) and "asset_id".
//
//     AssetInfo("rose-42", AssetType::VARNELO_BRUSH).WriteToImage(image);
//     image.save("rose.png");                       // keeps the entries as PNG text
//     AssetInfo info; info.ReadFromImage(QImage("rose.png"));

#include "namedenum.h"

#include <QString>

class QByteArray;
class QImage;

// Asset images are small (brush tips, stencils, papers); an image with more pixels than
// this is refused before anything of it is decoded.
constexpr long long kMaxAssetImagePixels = 8192LL * 8192LL;

MIROVANE_NAMED_ENUM(AssetType, NONE = 0, VARNELO_CANVAS, VARNELO_COLORSET, VARNELO_BRUSH, VARNELO_STENCIL,
                    QUENMAR_BRUSH)

// The stored name: the enumerator's name in lower case; empty for a value outside the kinds.
QString AssetTypeToName(AssetType type);
// The kind whose name equals the text without regard to ASCII case; NONE for any other
// text.
AssetType AssetTypeFromName(const QString& name);

struct AssetInfo
{
    AssetInfo() = default;
    AssetInfo(const QString& id, AssetType type);

    // Sets "asset_type" unless the kind is NONE and "asset_id" unless the id is empty;
    // other entries of the image stay.
    void WriteToImage(QImage& image) const;
    void ReadFromImage(const QImage& image);
    // Reads the entries of an image given as bytes (format found from the content) from
    // its header, without decoding its pixels. False, with nothing read, for bytes that
    // are no image and for an image of more than kMaxAssetImagePixels pixels.
    bool ReadFromImageData(const QByteArray& data);

    static const QString typeKey;  // "asset_type"
    static const QString idKey;    // "asset_id"

    QString id = QStringLiteral("");
    AssetType type = AssetType::NONE;
};
