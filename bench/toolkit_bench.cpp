// Times the per-frame work of the painting at its largest canvas (2400 x 2400) and the
// export path, in one run on the same OpenGL context:
//   - 7,500 filled ellipses into the 4x multisampled paint buffer,
//   - resolving that buffer,
//   - the two-pass blur of the glow into two plain buffers,
//   - reading the buffer back,
//   - PNG encoding of the RGB image in memory, against zlib's level-1 deflate of the
//     same bytes.
// GPU work is finished (glFinish) inside each timed iteration. Each case checks, outside
// the timed part, that it did its work; the program exits with 1 when one did not.

#include "TemporaryHome.h"
#include "bench_check.h"
#include "ofAppGLFWWindow.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofHeap.h"
#include "ofImage.h"
#include "ofShader.h"
#include "ofUtils.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

const int kSide = 2400;
const int kEllipses = 7500;

struct Dab
{
    float x, y, width, height;
    ofColor color;
};

struct Scene
{
    ofFbo paint;   // RGB, 4 samples
    ofFbo blurX;   // RGB
    ofFbo blurY;   // RGB
    ofShader blurXShader;
    ofShader blurYShader;
    std::vector<Dab> dabs;
    ofPixels readBack;
};

Scene* gScene = nullptr;

// Dabs like a stroke's: small translucent ellipses of 2 to 6 pixels (a brush size of 1 to
// 2 paint pixels, scaled up when the artwork is shown smaller than the paint buffer).
std::vector<Dab> makeDabs()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0.0f, float(kSide));
    std::uniform_real_distribution<float> size(2.0f, 6.0f);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<Dab> dabs;
    for (int i = 0; i < kEllipses; ++i) {
        const float s = size(random);
        dabs.push_back({position(random), position(random), s, s * 1.2f,
                        ofColor(float(channel(random)), float(channel(random)), float(channel(random)), 180.0f)});
    }
    return dabs;
}

void drawDabs(Scene& scene)
{
    scene.paint.begin();
    ofFill();
    ofSetCircleResolution(16);
    for (const Dab& dab : scene.dabs) {
        ofSetColor(dab.color);
        ofDrawEllipse(dab.x, dab.y, dab.width, dab.height);
    }
    scene.paint.end();
}

void blurPass(ofFbo& target, ofShader& shader, ofFbo& source, float onePixel)
{
    target.begin();
    shader.begin();
    shader.setUniform1f("blurAmnt", 2.0f);
    shader.setUniform1f("glowIntensity", 1.0f);
    shader.setUniform1f("onePixOffset", onePixel);
    source.draw(0, 0);
    shader.end();
    target.end();
}

void clear(ofFbo& buffer)
{
    buffer.begin();
    ofClear(0, 0, 0, 255);
    buffer.end();
}

// Whether anything was drawn into a buffer cleared to black.
bool holdsDrawing(const ofFbo& buffer)
{
    ofPixels pixels;
    buffer.readToPixels(pixels);
    return pixels.size() > 0 && std::any_of(pixels.getData(), pixels.getData() + pixels.size(),
                                            [](unsigned char channel) { return channel != 0; });
}

void BM_Ellipses7500Multisampled(benchmark::State& state)
{
    clear(gScene->paint);
    for (auto _ : state) {
        drawDabs(*gScene);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kEllipses);
    benchcheck::expect(state, holdsDrawing(gScene->paint), "no ellipse was drawn");
}
BENCHMARK(BM_Ellipses7500Multisampled)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: the same ellipses as 64-corner polygons, each a fan of 62 triangles.
void BM_Ellipses7500AsPolygonFans(benchmark::State& state)
{
    clear(gScene->paint);
    for (auto _ : state) {
        gScene->paint.begin();
        for (const Dab& dab : gScene->dabs) {
            ofSetColor(dab.color);
            ofBeginShape();
            for (int i = 0; i < 64; ++i) {
                const float angle = float(i) * 6.2831853f / 64.0f;
                ofVertex(dab.x + 0.5f * dab.width * std::cos(angle), dab.y + 0.5f * dab.height * std::sin(angle));
            }
            ofEndShape(true);
        }
        gScene->paint.end();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kEllipses);
    benchcheck::expect(state, holdsDrawing(gScene->paint), "no polygon was drawn");
}
BENCHMARK(BM_Ellipses7500AsPolygonFans)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ResolveMultisampled(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gScene->paint.begin();  // marks the buffer as drawn into
        gScene->paint.end();
        glFinish();
        state.ResumeTiming();
        gScene->paint.getTexture();
        glFinish();
    }
    benchcheck::expect(state, holdsDrawing(gScene->paint), "the resolved buffer holds no drawing");
}
BENCHMARK(BM_ResolveMultisampled)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlurTwoPasses(benchmark::State& state)
{
    gScene->paint.getTexture();
    clear(gScene->blurY);
    for (auto _ : state) {
        blurPass(gScene->blurX, gScene->blurXShader, gScene->paint, 1.0f / kSide);
        blurPass(gScene->blurY, gScene->blurYShader, gScene->blurX, 1.0f / kSide);
        glFinish();
    }
    benchcheck::expect(state, holdsDrawing(gScene->blurY), "the blur drew nothing");
}
BENCHMARK(BM_BlurTwoPasses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBack(benchmark::State& state)
{
    gScene->paint.getTexture();
    gScene->readBack.clear();
    for (auto _ : state)
        gScene->paint.readToPixels(gScene->readBack);
    benchcheck::expect(state, gScene->readBack.getWidth() == kSide && gScene->readBack.getHeight() == kSide,
                       "the buffer was not read back");
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PngEncodeRgb(benchmark::State& state)
{
    ofBuffer png;
    for (auto _ : state)
        ofSaveImage(gScene->readBack, png, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST);
    state.counters["bytes"] = double(png.size());
    ofPixels decoded;
    benchcheck::expect(state, png.size() > 0 && ofLoadImage(decoded, png) && decoded == gScene->readBack,
                       "the PNG does not decode to the image");
}
BENCHMARK(BM_PngEncodeRgb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZlibLevel1SameBytes(benchmark::State& state)
{
    const ofPixels& pixels = gScene->readBack;
    std::vector<Bytef> out(compressBound(uLong(pixels.size())));
    uLongf size = 0;
    int status = Z_OK;
    for (auto _ : state) {
        size = uLongf(out.size());
        status = compress2(out.data(), &size, pixels.getData(), uLong(pixels.size()), 1);
    }
    state.counters["bytes"] = double(size);
    std::vector<Bytef> inflated(pixels.size());
    uLongf inflatedSize = uLongf(inflated.size());
    const bool roundTrips = status == Z_OK && size > 0 &&
                            uncompress(inflated.data(), &inflatedSize, out.data(), size) == Z_OK &&
                            inflatedSize == pixels.size() &&
                            std::equal(inflated.begin(), inflated.end(), pixels.getData());
    benchcheck::expect(state, roundTrips, "the deflated bytes do not inflate to the image");
}
BENCHMARK(BM_ZlibLevel1SameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    useTemporaryHomeUntilExit("mirovane-bench");
    ofKeepWorkingMemoryBetweenFrames();
    ofGLFWWindowSettings settings;
    settings.setGLVersion(3, 0);
    settings.width = 64;
    settings.height = 64;
    settings.visible = false;
    ofAppGLFWWindow window;
    window.setup(settings);
    ofSetDataPathRoot(MIROVANE_BENCH_DATA_DIR);

    {
        Scene scene;
        scene.paint.allocate(kSide, kSide, GL_RGB, 4);
        scene.blurX.allocate(kSide, kSide, GL_RGB);
        scene.blurY.allocate(kSide, kSide, GL_RGB);
        if (!scene.blurXShader.load("shaders/blurX") || !scene.blurYShader.load("shaders/blurY")) {
            std::fprintf(stderr, "The blur shaders did not load\n");
            return 1;
        }
        scene.dabs = makeDabs();
        drawDabs(scene);
        scene.paint.readToPixels(scene.readBack);
        gScene = &scene;

        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        gScene = nullptr;
    }
    return benchcheck::exitStatus();
}
