// Speed of the artwork files at the largest size preset ("4K 16:9": a 2400 x 2400 RGB
// canvas and a 4096 x 2160 scene). Saving runs on the main thread at Esc, at the gallery
// button and at exit, so the window stands still while it runs; the gallery reads the
// thumbnail of every file at each reload.
//
// Targets on the reference machine: save under 250 ms, open under 150 ms, a gallery of
// 100 files under 500 ms. Absolute times drift between machines, so the run also times
// zlib's level-1 deflate of the same canvas bytes as the floor to compare with.
//
// Run with `make bench` (a virtual X server gives the frame buffer cases an OpenGL
// context; without one they are skipped). Each case checks that it did its work; the
// program exits with 1 when one did not.

#include "ArtworkFile.h"
#include "TemporaryHome.h"
#include "bench_check.h"
#include "ofAppGLFWWindow.h"
#include "ofFbo.h"
#include "ofHeap.h"
#include "ofImage.h"

#include <benchmark/benchmark.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCanvasSide = 2400;
constexpr int kSceneWidth = 4096;
constexpr int kSceneHeight = 2160;
constexpr int kGalleryFiles = 100;

// A painting-like canvas: a dark background crossed by bundles of soft strokes in
// gradient colours, built from dabs like the brush draws them.
ofPixels paintedCanvas(int side)
{
    ofPixels pixels;
    pixels.allocate(std::size_t(side), std::size_t(side), std::size_t(3));
    std::fill(pixels.getData(), pixels.getData() + pixels.size(), 10);
    unsigned state = 12345u;
    const auto random = [&state] {
        state = state * 1103515245u + 12345u;
        return float(state >> 8) / float(1u << 24);
    };
    for (int stroke = 0; stroke < 120; ++stroke) {
        float x = random() * side;
        float y = random() * side;
        float angle = random() * 6.2832f;
        const float hue = random();
        for (int step = 0; step < 1500; ++step) {
            angle += (random() - 0.5f) * 0.3f;
            x += std::cos(angle) * 2.0f;
            y += std::sin(angle) * 2.0f;
            for (int line = 0; line < 5; ++line) {
                const int cx = int(x) + line * 7;
                const int cy = int(y) + line * 3;
                const float t = hue + float(step) / 3000.0f + float(line) * 0.05f;
                const unsigned char color[3] = {static_cast<unsigned char>(128 + 127 * std::sin(t * 6.28f)),
                                                static_cast<unsigned char>(128 + 127 * std::sin(t * 6.28f + 2.1f)),
                                                static_cast<unsigned char>(128 + 127 * std::sin(t * 6.28f + 4.2f))};
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int px = cx + dx;
                        const int py = cy + dy;
                        if (px < 0 || py < 0 || px >= side || py >= side || dx * dx + dy * dy > 5)
                            continue;
                        unsigned char* target = pixels.getData() + (std::size_t(py) * side + px) * 3;
                        for (int c = 0; c < 3; ++c)
                            target[c] = static_cast<unsigned char>(target[c] + (color[c] - target[c]) * 20 / 255);
                    }
                }
            }
        }
    }
    return pixels;
}

// The scene: the canvas repeated in mirrored tiles, as the symmetry models show it.
ofPixels sceneFrom(const ofPixels& canvas, int width, int height)
{
    ofPixels scene;
    scene.allocate(std::size_t(width), std::size_t(height), std::size_t(3));
    const int side = int(canvas.getWidth());
    for (int y = 0; y < height; ++y) {
        const int sy = (y / side) % 2 ? side - 1 - y % side : y % side;
        for (int x = 0; x < width; ++x) {
            const int sx = (x / side) % 2 ? side - 1 - x % side : x % side;
            const unsigned char* source = canvas.getData() + (std::size_t(sy) * side + sx) * 3;
            std::copy(source, source + 3, scene.getData() + (std::size_t(y) * width + x) * 3);
        }
    }
    return scene;
}

struct Fixture
{
    std::filesystem::path folder;
    ofPixels canvas;
    ofPixels scene;
    ArtworkInfo info;

    Fixture()
    {
        char pattern[] = "/tmp/mirovane-bench-XXXXXX";
        folder = mkdtemp(pattern);
        canvas = paintedCanvas(kCanvasSide);
        scene = sceneFrom(canvas, kSceneWidth, kSceneHeight);
        info.version = 0;  // the settings text is a few hundred bytes whatever it holds
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void reportBytes(benchmark::State& state, const std::string& path)
{
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}

void BM_ZlibLevel1FloorOfTheCanvas(benchmark::State& state)
{
    const ofPixels& canvas = fixture().canvas;
    std::vector<Bytef> compressed(compressBound(uLong(canvas.size())));
    uLongf size = 0;
    int status = Z_OK;
    for (auto _ : state) {
        size = uLongf(compressed.size());
        status = compress2(compressed.data(), &size, canvas.getData(), uLong(canvas.size()), 1);
        benchmark::DoNotOptimize(size);
    }
    state.counters["deflated_MB"] = double(size) / 1e6;
    std::vector<Bytef> inflated(canvas.size());
    uLongf inflatedSize = uLongf(inflated.size());
    benchcheck::expect(state,
                       status == Z_OK && uncompress(inflated.data(), &inflatedSize, compressed.data(), size) == Z_OK &&
                           inflatedSize == canvas.size(),
                       "the deflated canvas does not inflate to its size");
}

void BM_SaveArtwork(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string path = f.path("save.mrv");
    bool saved = true;
    for (auto _ : state)
        saved = saveArtworkFile(f.scene, f.canvas, f.info, path) && saved;
    if (benchcheck::expect(state, saved && loadArtworkFile(path, ARTWORK_CANVAS).ok, "save failed"))
        reportBytes(state, path);
}

void BM_OpenArtwork(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::string path = f.path("open.mrv");
    if (!benchcheck::expect(state, saveArtworkFile(f.scene, f.canvas, f.info, path), "the file to open was not saved"))
        return;
    bool opened = true;
    for (auto _ : state) {
        const LoadedArtwork artwork = loadArtworkFile(path, ARTWORK_CANVAS);
        opened = artwork.ok && *artwork.canvas == f.canvas && opened;
    }
    benchcheck::expect(state, opened, "open failed");
}

void BM_GalleryReloadOf100Files(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::filesystem::path gallery = f.folder / "Gallery";
    std::filesystem::create_directories(gallery);
    const std::string first = (gallery / "0.mrv").string();
    if (!benchcheck::expect(state, saveArtworkFile(f.scene, f.canvas, f.info, first), "the gallery was not written"))
        return;
    for (int i = 1; i < kGalleryFiles; ++i)
        std::filesystem::copy_file(first, gallery / (std::to_string(i) + ".mrv"),
                                   std::filesystem::copy_options::overwrite_existing);
    bool allRead = true;
    for (auto _ : state) {
        int tiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(gallery))
            tiles += loadArtworkFile(entry.path().string(), ARTWORK_THUMBNAIL).ok;
        allRead = tiles == kGalleryFiles && allRead;
    }
    benchcheck::expect(state, allRead, "a file was not read");
}

// The parts of a save, to see where the time goes.
void BM_PartCanvasPng(benchmark::State& state)
{
    ofBuffer png;
    for (auto _ : state) {
        png.clear();
        ofSaveImage(fixture().canvas, png, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST);
    }
    state.counters["png_MB"] = double(png.size()) / 1e6;
    ofPixels decoded;
    benchcheck::expect(state, png.size() > 0 && ofLoadImage(decoded, png) && decoded == fixture().canvas,
                       "the PNG does not decode to the canvas");
}

// The archive alone, with the entries as the save adds them (deflate level 1).
void BM_PartZipOfTheEncodedEntries(benchmark::State& state)
{
    Fixture& f = fixture();
    ofBuffer canvasPng;
    ofSaveImage(f.canvas, canvasPng, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST);
    const std::string path = f.path("zip.mrv");
    bool written = true;
    for (auto _ : state) {
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        zip_source_t* source = zip_source_buffer(archive, canvasPng.getData(), canvasPng.size(), 0);
        const zip_int64_t index = zip_file_add(archive, "canvas.png", source, ZIP_FL_OVERWRITE);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFAULT, 1);
        if (zip_close(archive) != 0) {
            zip_discard(archive);
            written = false;
        }
    }
    benchcheck::expect(state, written && std::filesystem::file_size(path) > 0, "zip failed");
}

void BM_PartCanvasPngDecode(benchmark::State& state)
{
    ofBuffer png;
    ofSaveImage(fixture().canvas, png, OF_IMAGE_FORMAT_PNG, OF_IMAGE_QUALITY_BEST);
    bool decoded = true;
    for (auto _ : state) {
        ofPixels pixels;
        decoded = ofLoadImage(pixels, png) && decoded;
        benchmark::DoNotOptimize(pixels.getData());
    }
    ofPixels pixels;
    benchcheck::expect(state, decoded && ofLoadImage(pixels, png) && pixels == fixture().canvas,
                       "the PNG does not decode to the canvas");
}

// Saving as the program does it: the pixels are first read back from the frame buffers.
void BM_SaveArtworkFromFrameBuffers(benchmark::State& state)
{
    std::unique_ptr<ofAppGLFWWindow> window;
    try {
        ofGLFWWindowSettings settings;
        settings.setGLVersion(3, 0);
        settings.width = 64;
        settings.height = 64;
        settings.visible = false;
        window = std::make_unique<ofAppGLFWWindow>();
        window->setup(settings);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Fixture& f = fixture();
    ofFbo scene;
    ofFbo canvas;
    scene.allocate(kSceneWidth, kSceneHeight, GL_RGB);
    canvas.allocate(kCanvasSide, kCanvasSide, GL_RGB, 4);
    for (auto [fbo, pixels] : {std::pair{&scene, &f.scene}, std::pair{&canvas, &f.canvas}}) {
        ofImage image(*pixels);
        fbo->begin();
        image.draw(0, 0);
        fbo->end();
    }
    const std::string path = f.path("fbo.mrv");
    bool saved = true;
    for (auto _ : state)
        saved = saveArtworkFile(scene, canvas, f.info, path) && saved;
    benchcheck::expect(state, saved && loadArtworkFile(path, ARTWORK_CANVAS).ok, "save failed");
}

} // namespace

BENCHMARK(BM_ZlibLevel1FloorOfTheCanvas)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveArtwork)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenArtwork)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GalleryReloadOf100Files)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartCanvasPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartZipOfTheEncodedEntries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartCanvasPngDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveArtworkFromFrameBuffers)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    useTemporaryHomeUntilExit("mirovane-bench");
    ofKeepWorkingMemoryBetweenFrames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchcheck::exitStatus();
}
