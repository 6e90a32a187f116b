// Off-screen frames of a 60 by 40 tile map seen through a 480 by 320 view,
// with 500 sprites over it, and the same with particle systems running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/TMXTiledMap.h"
#include "engine/TextureCache.h"

using namespace eng;

namespace {

// The map comes to 3840 by 2560 pixels (60 * 64 by 40 * 64), eight times the view in each
// direction, so most tiles lie outside any one frame.
constexpr int kColumns = 60, kRows = 40, kTile = 64;

// A scene with the map, the sprites and `systems` particle emitters, drawn into an off-screen target.
class TileMapFrame {
  public:
    // Order matters here: the tileset is written and its folder made a search path before the map
    // and the texture cache ask for bench_tiles.png by bare name. A failed renderer or map does
    // not stop construction; ready() reports it afterwards.
    explicit TileMapFrame(int systems) {
        folder_ = std::filesystem::temp_directory_path() / "kv2-tilemap-bench";
        std::filesystem::create_directories(folder_);
        writeTileset();
        FileUtils::sharedFileUtils()->setSearchPaths({folder_.string()});
        Director* director = Director::sharedDirector();
        director->setVisibleRect(Point(), Size(480, 320));
        renderer_ = SdlRenderer::createOffscreen(480, 320);
        if (renderer_) {
            renderer_->setFollowGLView(false);
            renderer_->setViewTransform(1, 1, Point());
        }
        scene_ = Scene::create();
        TMXMapInfo* info = TMXMapInfo::createWithXML(mapXml(), "bench.tmx");
        map_ = info ? TMXTiledMap::createWithMapInfo(info) : nullptr;
        if (map_) scene_->addChild(map_.get());
        Texture2D* texture = TextureCache::sharedTextureCache()->addImage("bench_tiles.png");
        for (int i = 0; texture && i < 500; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 32, 32));
            // Since 37 shares no factor with 480, nor 53 with 320, the pair of coordinates repeats
            // only after 960 sprites, so all 500 positions differ. Sprite 10 lands at (370, 210).
            sprite->setPosition(
                Point(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 320)));
            scene_->addChild(sprite, 2);
        }
        for (int i = 0; i < systems; ++i) {
            ParticleSystem* system = ParticleSystem::createWithTotalParticles(400);
            // 400 particles a second, each living one second, level off at about the 400 the
            // system is created for.
            system->setEmissionRate(400);
            system->setLife(1);
            system->setSpeed(120);
            system->setAngleVar(180);
            system->setStartSize(8);
            system->setEndSize(2);
            system->setPositionType(ParticleSystem::PositionType::Grouped);
            // Five systems stand at x = 60, 150, 240, 330 and 420, all within the 480 wide view.
            system->setPosition(Point(60.0f + 90.0f * static_cast<float>(i), 160));
            scene_->addChild(system, 3);
            systems_.push_back(system);
        }
        // The scene, map and systems outlive this because the members hold their own references.
        AutoreleasePool::sharedPool()->clear();
    }
    // References to the nodes go first, then the pool and the texture cache, and only then the
    // renderer and the director. The shared objects are reset because every benchmark run builds a
    // new TileMapFrame in the same process.
    ~TileMapFrame() {
        systems_.clear();
        map_.reset();
        scene_.reset();
        AutoreleasePool::sharedPool()->clear();
        TextureCache::purgeSharedTextureCache();
        renderer_.reset();
        Director::purgeSharedDirector();
        FileUtils::sharedFileUtils()->setSearchPaths({});
    }
    bool ready() const { return renderer_ && map_; }

    // Call only when ready() is true, as map_ and renderer_ are used unchecked.
    void frame(float t) {
        // The camera wanders over the map, as in a match.
        map_->setPosition(Point(-1000 - 400 * std::sin(t), -800 - 300 * std::cos(t)));
        // A fixed step keeps the particle work independent of how fast the frames run.
        for (const auto& system : systems_) system->update(1.0f / 60.0f);
        renderer_->beginFrame();
        scene_->visit(renderer_.get());
        renderer_->endFrame();
    }

  private:
    void writeTileset() {
        Image image;
        image.initWithSize(4 * kTile, 4 * kTile);
        for (int i = 0; i < 16; ++i) {
            // Runs from 40 to 220, so the cast loses nothing.
            const auto shade = static_cast<uint8_t>(40 + i * 12);
            // Four tiles to a row: tile 6 is filled at x = 128, y = 64.
            image.fillRect((i % 4) * kTile, (i / 4) * kTile, kTile, kTile, Color4B{shade, 128, 255, 255});
        }
        image.saveToFile((folder_ / "bench_tiles.png").string());
    }
    static std::string mapXml() {
        std::string csv;
        for (int i = 0; i < kColumns * kRows; ++i) {
            if (i) csv += ',';
            // Ids run from 1 to 16, matching firstgid, as 0 means an empty cell in TMX. The first
            // cells are 1, 8, 15, 6, and all 16 tiles are used.
            csv += std::to_string(1 + (i * 7) % 16);
        }
        char head[512];
        std::snprintf(
            head, sizeof head,
            "<map orientation=\"orthogonal\" width=\"%d\" height=\"%d\" tilewidth=\"%d\" tileheight=\"%d\">"
            "<tileset firstgid=\"1\" name=\"b\" tilewidth=\"%d\" tileheight=\"%d\"><image "
            "source=\"bench_tiles.png\" width=\"%d\" height=\"%d\"/></tileset>"
            "<layer name=\"tile\" width=\"%d\" height=\"%d\"><data encoding=\"csv\">",
            kColumns, kRows, kTile, kTile, kTile, kTile, 4 * kTile, 4 * kTile, kColumns, kRows);
        return head + csv + "</data></layer></map>";
    }

    std::filesystem::path folder_;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<Scene> scene_;
    RefPtr<TMXTiledMap> map_;
    // Kept beside the scene's children so that frame() can update the systems directly.
    std::vector<RefPtr<ParticleSystem>> systems_;
};

void runFrames(benchmark::State& state, int systems) {
    // Built before the timed loop, so setup is not measured.
    TileMapFrame frame(systems);
    if (!frame.ready()) {
        state.SkipWithError("no off-screen renderer or map");
        return;
    }
    // Each run starts at zero and so follows the same camera path.
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        frame.frame(t);
    }
}

void BM_TileMapFrame(benchmark::State& state) {
    runFrames(state, 0);
}
BENCHMARK(BM_TileMapFrame)->Unit(benchmark::kMicrosecond);

void BM_TileMapFrameWithParticles(benchmark::State& state) {
    runFrames(state, 5);
}
BENCHMARK(BM_TileMapFrameWithParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
