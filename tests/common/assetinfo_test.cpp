/*
 * Checks the mapping between asset type names and AssetType values, and how an asset's id and type
 * travel as PNG text entries, both through a decoded QImage and straight from PNG bytes. For the
 * byte path, an asset PNG is built in memory and then damaged on purpose. Either its pixel data is
 * broken, or its IHDR chunk is rewritten to declare other sides, with the chunk checksum
 * recomputed so that only the size is wrong. Together the cases show that ReadFromImageData reads
 * the text entries without decoding pixels, and that it leaves the target untouched when it
 * refuses.
 */
#include "assetinfo.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <zlib.h>

TEST(AssetType, NamesBothWays)
{
    struct Case
    {
        QString text;
        AssetType expected;
    };
    // Matching ignores letter case but needs the whole name. A suffix, a missing part, a trailing
    // space or an embedded NUL after a valid name all give NONE, and so does the empty string.
    const Case cases[] = {
        {"VARNELO_BRUSH", AssetType::VARNELO_BRUSH},
        {"varnelo_brush", AssetType::VARNELO_BRUSH},
        {"Varnelo_Brush", AssetType::VARNELO_BRUSH},
        {"quenmar_brush", AssetType::QUENMAR_BRUSH},
        {"none", AssetType::NONE},
        {"varnelo_brush2", AssetType::NONE},
        {"varnelo", AssetType::NONE},
        {"varnelo_brush ", AssetType::NONE},
        {QString("varnelo_brush") + QChar(0) + "x", AssetType::NONE},
        {"", AssetType::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetTypeFromName(c.text), c.expected) << c.text.toStdString();

    EXPECT_EQ(AssetTypeToName(AssetType::NONE), "none");
    EXPECT_EQ(AssetTypeToName(AssetType::VARNELO_CANVAS), "varnelo_canvas");
    EXPECT_EQ(AssetTypeToName(AssetType::VARNELO_STENCIL), "varnelo_stencil");
    // Casts that fall outside the names tested above are expected to give an empty name, not a
    // failure.
    EXPECT_EQ(AssetTypeToName(AssetType(6)), "");
    EXPECT_EQ(AssetTypeToName(AssetType(-1)), "");
}

TEST(AssetInfo, TravelsInPngTextEntries)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // A default AssetInfo adds no text keys at all, so an empty id and a NONE type are simply not
    // written.
    AssetInfo().WriteToImage(image);
    EXPECT_TRUE(image.textKeys().isEmpty());

    AssetInfo read;
    read.ReadFromImage(image);
    EXPECT_EQ(read.id, "");
    EXPECT_EQ(read.type, AssetType::NONE);

    AssetInfo("rose-42", AssetType::QUENMAR_BRUSH).WriteToImage(image);
    EXPECT_EQ(image.text("asset_type"), "quenmar_brush");
    const QString path = testenv::homePath() + "/asset.png";
    // The image is saved and read back from disk, so the entries are shown to survive PNG
    // encoding, not just to sit in the QImage.
    ASSERT_TRUE(image.save(path, "PNG"));

    AssetInfo back;
    back.ReadFromImage(QImage(path));
    EXPECT_EQ(back.id, "rose-42");
    EXPECT_EQ(back.type, AssetType::QUENMAR_BRUSH);

    // Unset fields leave the image's entries alone.
    AssetInfo("", AssetType::VARNELO_CANVAS).WriteToImage(image);
    // The empty id leaves the earlier "rose-42" in place, while the set type replaces
    // "quenmar_brush".
    EXPECT_EQ(image.text("asset_id"), "rose-42");
    EXPECT_EQ(image.text("asset_type"), "varnelo_canvas");
}

namespace {

// A small PNG of an asset with its two text entries, as bytes.
QByteArray assetPng()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    AssetInfo("rose-42", AssetType::VARNELO_STENCIL).WriteToImage(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// Stores the value as four bytes, most significant first, as PNG stores integers. For example,
// 8192 = 0x2000 becomes the bytes 00 00 20 00.
void putBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// The PNG with the sides its header declares changed (its checksum made right again).
QByteArray declaringSides(QByteArray png, quint32 width, quint32 height)
{
    // The offset is that of the chunk type "IHDR". Width follows at +4 and height at +8, and the
    // CRC covers the 4 type bytes plus the 13 data bytes, so it is recomputed over those 17 bytes
    // and written right after them.
    const int header = png.indexOf("IHDR");
    putBigEndian(png, header + 4, width);
    putBigEndian(png, header + 8, height);
    const uLong sum = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + header), 4 + 13);
    putBigEndian(png, header + 4 + 13, quint32(sum));
    return png;
}

} // namespace

TEST(AssetInfo, ImageDataGivesItsEntriesWithoutItsPixelsBeingDecoded)
{
    AssetInfo info;
    ASSERT_TRUE(info.ReadFromImageData(assetPng()));
    EXPECT_EQ(info.id, "rose-42");
    EXPECT_EQ(info.type, AssetType::VARNELO_STENCIL);

    // Pixel data that no decoder could read: the entries in front of it still count.
    QByteArray damaged = assetPng();
    // The +4 skips the chunk type to reach the compressed pixel stream; 8 bytes of 0xff make that
    // stream unreadable, which the assertion confirms.
    const int pixels = damaged.indexOf("IDAT") + 4;
    damaged.replace(pixels, 8, QByteArray(8, '\xff'));
    ASSERT_TRUE(QImage::fromData(damaged).isNull());
    AssetInfo fromDamaged;
    EXPECT_TRUE(fromDamaged.ReadFromImageData(damaged));
    EXPECT_EQ(fromDamaged.id, "rose-42");

    // Too many pixels, or no image at all: refused, nothing read.
    const struct
    {
        const char* what;
        QByteArray data;
        bool read;
    } cases[] = {
        {"8192 x 8192", declaringSides(assetPng(), 8192, 8192), true},
        {"8192 x 8193", declaringSides(assetPng(), 8192, 8193), false},
        {"20000 x 20000", declaringSides(assetPng(), 20000, 20000), false},
        {"no image", QByteArray("asset_type varnelo_stencil"), false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields are pre-filled so that a refused read can be seen to leave them as they were.
        AssetInfo kept("kept", AssetType::QUENMAR_BRUSH);
        EXPECT_EQ(kept.ReadFromImageData(c.data), c.read);
        EXPECT_EQ(kept.id, c.read ? "rose-42" : "kept");
    }
}
