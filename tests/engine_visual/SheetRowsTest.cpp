// What the software device keeps of a file texture: the top rows of a big
// sheet drawn so far, pieces of an image, and nothing once it lets the file
// textures go; every way gives the pixels the whole image gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "VisualFixture.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace eng;
using namespace visual;

namespace {

// Every channel varies with the position, alpha included.
Color4B patternAt(int x, int y) {
    return Color4B{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + x / 3),
                   static_cast<uint8_t>((x * y) % 251), static_cast<uint8_t>((x * 29 + y * 7) % 256)};
}

void paintPattern(Image& image) {
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) image.setPixel(x, y, patternAt(x, y));
}

bool samePixel(const uint8_t* p, const Color4B& c) {
    return p[0] == c.r && p[1] == c.g && p[2] == c.b && p[3] == c.a;
}

}  // namespace

class SheetRowsTest : public VisualTest {
  protected:
    // The device copy's rows, 0 when there is none.
    int deviceRows(Texture2D* texture) {
        auto* device = static_cast<SDL_Texture*>(texture->getDeviceTexture(renderer_.get()));
        int rows = 0;
        if (!device || SDL_QueryTexture(device, nullptr, nullptr, nullptr, &rows) != 0) return 0;
        return rows;
    }
    std::vector<Color4B> frame() {
        std::vector<Color4B> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(renderer_->readPixel(x, y));
        return pixels;
    }
    // Sprites cut from the texture's rectangle in every way the renderer
    // draws: upright, scaled, turned, mirrored and tinted; and the same into
    // a render texture drawn on top (SDL's own triangles).
    std::vector<Color4B> drawCuts(Texture2D* texture, const Rect& rect) {
        Node* root = Node::create();
        struct Cut {
            Point at;
            float scale, rotation;
            bool mirrored;
        };
        for (const Cut& c : {Cut{{12, 12}, 1, 0, false}, Cut{{40, 16}, 1.7f, 0, false}, Cut{{20, 44}, 1.3f, 31, false},
                             Cut{{48, 46}, 0.8f, -17, true}}) {
            Sprite* sprite = Sprite::createWithTexture(texture, rect);
            sprite->setPosition(c.at);
            sprite->setScale(c.scale);
            sprite->setRotation(c.rotation);
            if (c.mirrored) sprite->setFlipX(true);
            sprite->setColor(Color3B{250, 200, 120});
            root->addChild(sprite);
        }
        RenderTexture* target = RenderTexture::create(32, 32);
        EXPECT_NE(target, nullptr);
        if (target) {
            target->clear(0, 0, 0, 0);
            Sprite* into = Sprite::createWithTexture(texture, rect);
            into->setPosition(14, 15);
            into->setRotation(23);
            target->begin();
            target->visitNode(into);
            target->end();
            Sprite* shown = Sprite::createWithTexture(target->getTexture());
            shown->setPosition(32, 32);
            root->addChild(shown);
        }
        drawFrame(root);
        return frame();
    }
};

// The first rows alone, and pieces placed anew, decode as the whole image
// does; rows below and pixels outside the pieces are left alone or clear;
// pieces off the texture are refused.
TEST_F(SheetRowsTest, TopRowsAndPiecesDecodeAsTheWholeImage) {
    const std::string file = writeImage("pattern.png", 45, 40, paintPattern);
    Image whole;
    ASSERT_TRUE(whole.initWithImageFile(file));
    const int pitch = 45 * 4 + 8;
    {
        auto texture = std::make_unique<Texture2D>();
        ASSERT_TRUE(texture->initWithFileOfSize(file, 45, 40));
        std::vector<uint8_t> device(static_cast<size_t>(pitch) * 40, 0xab);
        ASSERT_TRUE(texture->decodeInto(device.data(), pitch, 10));
        int differing = 0, touched = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 45; ++x) {
                const uint8_t* p = device.data() + static_cast<size_t>(y) * pitch + x * 4;
                if (y < 10 && !samePixel(p, whole.getPixel(x, y))) ++differing;
                if (y >= 10 && !samePixel(p, Color4B{0xab, 0xab, 0xab, 0xab})) ++touched;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(touched, 0);
        // Rows below are not known to be opaque.
        EXPECT_FALSE(texture->isOpaque(0, 8, 4, 4));
    }
    const std::vector<TexturePiece> pieces{{0, 0, 10, 2, 7, 5}, {30, 33, 0, 9, 15, 7}, {44, 20, 3, 0, 1, 1}};
    for (const bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "into the device" : "into memory");
        auto texture = std::make_unique<Texture2D>();
        ASSERT_TRUE(texture->initWithFilePieces(file, 20, 16, pieces));
        std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * 16, 0xab);
        int rowPitch = pitch;
        const uint8_t* got = pixels.data();
        if (straight) {
            ASSERT_TRUE(texture->decodeInto(pixels.data(), pitch));
        } else {
            SDL_Surface* surface = texture->loadSurface();
            ASSERT_NE(surface, nullptr);
            got = static_cast<const uint8_t*>(surface->pixels);
            rowPitch = surface->pitch;
        }
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x) {
                Color4B want{0, 0, 0, 0};
                for (const TexturePiece& p : pieces)
                    if (x >= p.toX && x < p.toX + p.wide && y >= p.toY && y < p.toY + p.high)
                        want = whole.getPixel(p.fromX + x - p.toX, p.fromY + y - p.toY);
                if (!samePixel(got + static_cast<size_t>(y) * rowPitch + x * 4, want)) ++differing;
            }
        EXPECT_EQ(differing, 0);
    }
    auto offTexture = std::make_unique<Texture2D>();
    EXPECT_FALSE(offTexture->initWithFilePieces(file, 20, 16, {{0, 0, 15, 0, 7, 5}}));
    auto offImage = std::make_unique<Texture2D>();
    ASSERT_TRUE(offImage->initWithFilePieces(file, 20, 16, {{40, 0, 0, 0, 7, 5}}));
    std::vector<uint8_t> small(static_cast<size_t>(20) * 4 * 16);
    EXPECT_FALSE(offImage->decodeInto(small.data(), 20 * 4));
}

// A big sheet drawn from its top keeps an eighth of its rows on the device,
// grows when a frame lower down is drawn, and lets go of its copy when the
// renderer drops file textures; the frames drawn are those of the whole
// image in memory every time.
TEST_F(SheetRowsTest, ABigSheetKeepsTheRowsDrawnAndDrawsAsTheWholeImage) {
    const int side = 1024;  // 4 MiB of pixels
    const std::string file = writeImage("big.png", side, side, paintPattern);
    Image whole;
    ASSERT_TRUE(whole.initWithImageFile(file));
    Texture2D* inMemory = Texture2D::createWithImage(whole);
    ASSERT_NE(inMemory, nullptr);
    Texture2D* sheet = TextureCache::sharedTextureCache()->addImage(file);
    ASSERT_NE(sheet, nullptr);

    const Rect top(100, 90, 21, 23), lower(600, 700, 19, 17);
    const std::vector<Color4B> wantTop = drawCuts(inMemory, top);
    EXPECT_EQ(drawCuts(sheet, top), wantTop);
    EXPECT_EQ(deviceRows(sheet), side / 8);
    EXPECT_EQ(deviceRows(inMemory), side);

    const std::vector<Color4B> wantLower = drawCuts(inMemory, lower);
    EXPECT_EQ(drawCuts(sheet, lower), wantLower);
    EXPECT_EQ(deviceRows(sheet), side);

    renderer_->dropFileTextureCopies();
    EXPECT_EQ(deviceRows(sheet), 0);
    EXPECT_EQ(deviceRows(inMemory), side);  // its pixels are not in a file
    EXPECT_EQ(drawCuts(sheet, top), wantTop);
    EXPECT_EQ(deviceRows(sheet), side / 8);
}
