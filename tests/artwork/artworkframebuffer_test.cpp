// Saving from the engine's frame buffers, in a real OpenGL 3.0 context (a hidden window
// on the test's X server).

#include "ArtworkFile.h"
#include "artworkfixtures.h"
#include "testenv.h"

#include "ofAppGLFWWindow.h"
#include "ofFbo.h"
#include "ofImage.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ArtworkFile, SavesWhatTheFrameBuffersHold)
{
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = 64;
    settings.height = 64;
    settings.visible = false;
    auto window = std::make_unique<ofAppGLFWWindow>();
    window->setup(settings);

    // The engine's formats: an RGB scene and a multisampled RGB paint buffer.
    ofFbo scene;
    ofFbo canvas;
    scene.allocate(640, 360, GL_RGB);
    canvas.allocate(300, 300, GL_RGB, 4);
    for (auto [fbo, seed] : {std::pair{&scene, 1u}, std::pair{&canvas, 2u}}) {
        const ofImage image(artworkfixtures::testPixels(int(fbo->getWidth()), int(fbo->getHeight()), 3, seed));
        fbo->begin();
        image.draw(0, 0);
        fbo->end();
    }
    ofPixels canvasPixels;
    canvas.readToPixels(canvasPixels);

    const std::string path = (testenv::homePath() + "/framebuffers.mrv").toStdString();
    ArtworkInfo info;
    info.version = 3;
    ASSERT_TRUE(saveArtworkFile(scene, canvas, info, path));

    const LoadedArtwork loaded = loadArtworkFile(path, ARTWORK_CANVAS | ARTWORK_THUMBNAIL);
    ASSERT_TRUE(loaded.ok);
    EXPECT_TRUE(*loaded.canvas == canvasPixels);
    EXPECT_EQ(loaded.info.width, 640);
    EXPECT_EQ(loaded.info.height, 360);
    EXPECT_EQ(loaded.info.version, 3);
    EXPECT_EQ(loaded.thumbnail->getWidth(), 512u);
    EXPECT_EQ(loaded.thumbnail->getHeight(), 288u);

    // An empty frame buffer has nothing to save.
    ofFbo empty;
    EXPECT_FALSE(saveArtworkFile(empty, canvas, info, path));
    EXPECT_TRUE(loadArtworkFile(path, ARTWORK_CANVAS).ok);
}
