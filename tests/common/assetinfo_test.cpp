#include "assetinfo.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(AssetType, NamesBothWays)
{
    struct Case
    {
        QString text;
        AssetType expected;
    };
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
    EXPECT_EQ(AssetTypeToName(AssetType(6)), "");
    EXPECT_EQ(AssetTypeToName(AssetType(-1)), "");
}

TEST(AssetInfo, TravelsInPngTextEntries)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::white);
    AssetInfo().WriteToImage(image);
    EXPECT_TRUE(image.textKeys().isEmpty());

    AssetInfo read;
    read.ReadFromImage(image);
    EXPECT_EQ(read.id, "");
    EXPECT_EQ(read.type, AssetType::NONE);

    AssetInfo("rose-42", AssetType::QUENMAR_BRUSH).WriteToImage(image);
    EXPECT_EQ(image.text("asset_type"), "quenmar_brush");
    const QString path = testenv::homePath() + "/asset.png";
    ASSERT_TRUE(image.save(path, "PNG"));

    AssetInfo back;
    back.ReadFromImage(QImage(path));
    EXPECT_EQ(back.id, "rose-42");
    EXPECT_EQ(back.type, AssetType::QUENMAR_BRUSH);

    // Unset fields leave the image's entries alone.
    AssetInfo("", AssetType::VARNELO_CANVAS).WriteToImage(image);
    EXPECT_EQ(image.text("asset_id"), "rose-42");
    EXPECT_EQ(image.text("asset_type"), "varnelo_canvas");
}
