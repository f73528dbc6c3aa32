// The example artworks that an empty gallery receives (data/examples): each one opens as
// the application opens an artwork, shows some paint, and together they show every
// symmetry type.

#include "ArtworkFile.h"
#include "SymmetryType.h"

#include <gtest/gtest.h>

#include <QDir>

#include <set>
#include <string>

namespace {

// Whether any pixel differs from the first one.
bool hasPaint(const ofPixels& pixels)
{
    const ofColor first = pixels.getColor(0, 0);
    for (std::size_t y = 0; y < pixels.getHeight(); ++y)
        for (std::size_t x = 0; x < pixels.getWidth(); ++x)
            if (pixels.getColor(x, y) != first)
                return true;
    return false;
}

} // namespace

TEST(ExampleArtworks, EveryFileOpensWithPaintAndTogetherTheyShowEverySymmetryOfTheMenu)
{
    const QDir folder(QString(MIROVANE_SOURCE_DIR) + "/data/examples");
    const QStringList names = folder.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "no files in " << folder.path().toStdString();

    std::set<int> types;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.endsWith(".mrv"));
        const LoadedArtwork artwork =
            loadArtworkFile(folder.filePath(name).toStdString(), ARTWORK_CANVAS | ARTWORK_THUMBNAIL);
        ASSERT_TRUE(artwork.ok);
        ASSERT_TRUE(artwork.canvas && artwork.thumbnail);
        EXPECT_TRUE(hasPaint(*artwork.canvas));
        EXPECT_TRUE(hasPaint(*artwork.thumbnail));
        types.insert(artwork.info.symmetryType);
    }
    EXPECT_EQ(types, (std::set<int>{CIRCLE, KALEIDO_HEXAGON, KALEIDO_SQUARE, SQUARE}));
}
