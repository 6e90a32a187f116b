// Sprites: sheet frames, tint and opacity, mirroring, z order, batching,
// content scale, bad files and a lost device.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "VisualFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

using namespace eng;
using namespace visual;

namespace {

// A 32x16 sheet: left 16x16 red, right 16x16 split: top half green, bottom blue.
void paintSheet(Image& image) {
    // Image rows count down from the top, so y 0 to 7 of the right half is the picture's top
    // (green) and y 8 to 15 its bottom (blue). Drawn upright, green therefore has the larger y on
    // screen, where y grows upwards.
    image.fillRect(0, 0, 16, 16, kRed);
    image.fillRect(16, 0, 16, 8, kGreen);
    image.fillRect(16, 8, 16, 8, kBlue);
}

// The frames argument is pasted unescaped between the dict tags, so it must be ready-made XML of
// key and dict pairs. An empty string gives a well-formed sheet without frames, which the bad-file
// test uses to fail on the metadata alone.
std::string sheetPlist(const std::string& textureName, int format, const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + textureName + "</string></dict></dict></plist>";
}

}  // namespace

// Adds nothing to VisualTest. It gives the tests below their suite name, and they take the
// renderer, the file writers, drawFrame and the pixel reader at() from the base class.
class SpriteTest : public VisualTest {};

// Describes one and the same frame in each of the four sheet formats and holds all of them to a
// single set of expected values, so a format that reads a key differently fails under its own
// trace.
TEST_F(SpriteTest, SheetFormatsGiveTheSameFrameRectangles) {
    writeImage("sheet.png", 32, 16, paintSheet);
    struct Case {
        int format;
        std::string frame;
    };
    // Format 0 spells each number as its own key, and its height of -22 must come out as 22.
    // Formats 1 and 2 pack numbers into brace strings, with spaces inside the rectangle in format
    // 2. Format 3 uses other key names and adds a list of aliases.
    const Case cases[] = {
        {0,
         "<key>f.png</key><dict><key>x</key><real>16</real><key>y</key><real>0</real><key>width</"
         "key><real>16</real>"
         "<key>height</key><real>16</real><key>offsetX</key><real>1</real><key>offsetY</key><real>-2</real>"
         "<key>originalWidth</key><real>20</real><key>originalHeight</key><real>-22</real></dict>"},
        {1,
         "<key>f.png</key><dict><key>frame</key><string>{{16,0},{16,16}}</string><key>offset</key>"
         "<string>{1,-2}</string><key>sourceSize</key><string>{20,22}</string></dict>"},
        {2,
         "<key>f.png</key><dict><key>frame</key><string>{{16, 0}, {16, 16}}</string><key>offset</key>"
         "<string>{1,-2}</string><key>rotated</key><false/><key>sourceSize</key><string>{20,22}</string></"
         "dict>"},
        {3,
         "<key>f.png</key><dict><key>textureRect</key><string>{{16,0},{16,16}}</string><key>spriteOffset</"
         "key>"
         "<string>{1,-2}</string><key>textureRotated</key><false/><key>spriteSourceSize</"
         "key><string>{20,22}</string>"
         "<key>aliases</key><array><string>alias.png</string></array></dict>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        auto* frames = SpriteFrameCache::sharedSpriteFrameCache();
        // All four sheets call their frame "f.png". Without emptying the cache, a format that
        // failed to add its frame could still pass on the one left by the format before it.
        frames->removeSpriteFrames();
        const std::string plist = writeText("sheet" + std::to_string(c.format) + ".plist",
                                            sheetPlist("sheet.png", c.format, c.frame));
        ASSERT_TRUE(frames->addSpriteFramesWithFile(plist));
        SpriteFrame* f = frames->spriteFrameByName("f.png");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), Rect(16, 0, 16, 16));
        EXPECT_EQ(f->getOffset(), Point(1, -2));
        EXPECT_EQ(f->getOriginalSize(), Size(20, 22));
        // The frame's texture is the whole 32 pixel wide sheet, not a cut-out of 16; the rectangle
        // alone picks the part to draw.
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 32);
        // The alias is listed only in the format 3 sheet, so finding it under another format would
        // mean the cache still held old frames.
        EXPECT_EQ(frames->hasSpriteFrame("alias.png"), c.format == 3);
        EXPECT_FALSE(frames->hasSpriteFrame("absent.png"));
    }
}

TEST_F(SpriteTest, FrameSpriteDrawsItsRectangleUprightAndRotatedFramesTurnBack) {
    // Frame "up.png" is the right 16x16 (green over blue). "turned.png" is the
    // same picture stored turned clockwise in a 16x16 sheet: green on the right.
    writeImage("sheet.png", 32, 16, paintSheet);
    // Turning green-over-blue clockwise moves the top to the right, hence blue in columns 0 to 7
    // and green in 8 to 15. Drawing the frame must undo that turn.
    writeImage("turned.png", 16, 16, [](Image& image) {
        image.fillRect(0, 0, 8, 16, kBlue);
        image.fillRect(8, 0, 8, 16, kGreen);
    });
    const std::string frames =
        "<key>up.png</key><dict><key>frame</key><string>{{16,0},{16,16}}</string><key>offset</key>"
        "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></"
        "dict>";
    const std::string turned =
        "<key>turned.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key>"
        "<string>{0,0}</string><key>rotated</key><true/><key>sourceSize</key><string>{16,16}</string></dict>";
    auto* cache = SpriteFrameCache::sharedSpriteFrameCache();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(writeText("a.plist", sheetPlist("sheet.png", 2, frames))));
    // Loading a second sheet adds to the cache and must leave the first one's frames in place,
    // since the loop looks up a name from each.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(writeText("b.plist", sheetPlist("turned.png", 2, turned))));

    // Both frames must look the same on screen, so the same pixels are checked for the plain and
    // the turned one.
    for (const char* name : {"up.png", "turned.png"}) {
        SCOPED_TRACE(name);
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
        sprite->setPosition(32, 32);
        drawFrame(sprite);
        // The 16x16 sprite centred on (32,32) covers 24 to 40 on both axes. A y of 36 lies in its
        // upper half, 28 in its lower half, and 44 is past its top edge.
        EXPECT_TRUE(near(at(32, 36), kGreen)) << describe(at(32, 36));
        EXPECT_TRUE(near(at(32, 28), kBlue)) << describe(at(32, 28));
        EXPECT_TRUE(near(at(32, 44), kBlack)) << "outside the frame";
        // A quarter turn clockwise puts the top (green) on the right.
        sprite->setRotation(90);
        // The node's own rotation comes on top of the turn already undone for the stored frame. If
        // the two were mixed up, "turned.png" would fail here or in the upright check above.
        drawFrame(sprite);
        EXPECT_TRUE(near(at(36, 32), kGreen)) << describe(at(36, 32));
        EXPECT_TRUE(near(at(28, 32), kBlue)) << describe(at(28, 32));
    }
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetInsideTheUntrimmedBox) {
    writeImage("sheet.png", 32, 16, paintSheet);
    // 16x16 red picture trimmed from a 32x32 box, shifted 8 right of centre.
    const std::string frame =
        "<key>t.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key>"
        "<string>{8,0}</string><key>sourceSize</key><string>{32,32}</string></dict>";
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
        writeText("t.plist", sheetPlist("sheet.png", 2, frame))));
    Sprite* sprite = Sprite::createWithSpriteFrameName("t.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is the untrimmed 32x32 box, not the 16x16 of stored pixels, so anchoring
    // and layout do not depend on how tightly the sheet was packed.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    // The offset is measured from centre to centre, while the position is that of the frame's
    // lower left corner in the box: x is (32 - 16) / 2 + 8 = 16 and y is (32 - 16) / 2 + 0 = 8.
    EXPECT_EQ(sprite->getOffsetPosition(), Point(16, 8));
    sprite->setPosition(32, 32);
    drawFrame(sprite);
    // The box spans 16 to 48 and the red part starts 16 in, so it covers x 32 to 48. The point at
    // x 40 is its middle, while x 28 is inside the box but in the part that was trimmed away.
    EXPECT_TRUE(near(at(40, 32), kRed));
    EXPECT_TRUE(near(at(28, 32), kBlack));
}

TEST_F(SpriteTest, TintOpacityAndAdditiveBlend) {
    const std::string white = writeImage("white.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kWhite); });
    struct Case {
        Color3B tint;
        uint8_t opacity;
        bool additive;
        Color4B background;
        Color4B expected;
    };
    // On a white picture the tint is the drawn colour. Opacity 128 over black leaves 255 * 128 /
    // 255 = 128 of green, and opacity 0 leaves the blue background as it was. Adding red to blue
    // keeps both channels full, where normal blending would have replaced the blue.
    const Case cases[] = {
        {{255, 0, 0}, 255, false, kBlack, kRed},
        {{0, 255, 0}, 128, false, kBlack, {0, 128, 0, 255}},
        {{255, 255, 255}, 0, false, kBlue, kBlue},
        {{255, 0, 0}, 255, true, kBlue, {255, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::create(white);
        ASSERT_NE(sprite, nullptr);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setBlendAdditive(c.additive);
        sprite->setPosition(10, 10);
        renderer_->setClearColor(c.background);
        drawFrame(sprite);
        // A tolerance of 4 per channel allows for rounding in the tint and blend steps without
        // letting a wrong blend mode through.
        EXPECT_TRUE(near(at(10, 10), c.expected, 4))
            << describe(at(10, 10)) << " vs " << describe(c.expected);
    }
}

TEST_F(SpriteTest, NegativeScaleAndFlipMirror) {
    // Left half red, right half blue.
    const std::string file = writeImage("lr.png", 16, 16, [](Image& i) {
        i.fillRect(0, 0, 8, 16, kRed);
        i.fillRect(8, 0, 8, 16, kBlue);
    });
    struct Case {
        float scaleX, scaleY;
        bool flipX;
        Color4B left;
    };
    // A negative scale and a flip each mirror the picture, so the two together cancel out and red
    // is back on the left. The last row checks that mirroring still holds when the size changes as
    // well.
    const Case cases[] = {{1, 1, false, kRed},
                          {-1, 1, false, kBlue},
                          {1, 1, true, kBlue},
                          {-1, 1, true, kRed},
                          {-2, 2, false, kBlue}};
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setFlipX(c.flipX);
        sprite->setPosition(32, 32);
        drawFrame(sprite);
        // Three points left of the centre falls in the left half at either size: that half spans x
        // 24 to 32 at scale 1 and 16 to 32 at scale 2.
        EXPECT_TRUE(near(at(29, 32), c.left)) << c.scaleX << " " << c.flipX;
    }
}

TEST_F(SpriteTest, ZOrderDecidesWhatIsOnTop) {
    const std::string red = writeImage("r.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kRed); });
    const std::string blue = writeImage("b.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kBlue); });
    Node* root = Node::create();
    Sprite* a = Sprite::create(red);
    Sprite* b = Sprite::create(blue);
    a->setPosition(20, 20);
    b->setPosition(20, 20);
    // The red sprite is added first but with the higher z. Drawing in order of adding would put
    // blue on top, so red at the shared point shows that z decides.
    root->addChild(a, 2);
    root->addChild(b, 1);
    drawFrame(root);
    EXPECT_TRUE(near(at(20, 20), kRed));
    // Moving blue from 1 to 3 lifts it above red's 2. The change has to take effect on a tree that
    // has already been drawn once, so a sorted child list must be sorted again.
    root->reorderChild(b, 3);
    drawFrame(root);
    EXPECT_TRUE(near(at(20, 20), kBlue));
    // Below-zero children go under the parent sprite itself.
    a->addChild(Sprite::create(blue), -1);
    // Blue still has z 3 and would cover the point; hiding it leaves red and its own child to be
    // seen.
    b->setVisible(false);
    drawFrame(root);
    EXPECT_TRUE(near(at(20, 20), kRed));
}

TEST_F(SpriteTest, QuadsOfOneTextureGoOutInOneCall) {
    const std::string red = writeImage("r.png", 4, 4, [](Image& i) { i.fillRect(0, 0, 4, 4, kRed); });
    const std::string blue = writeImage("b.png", 4, 4, [](Image& i) { i.fillRect(0, 0, 4, 4, kBlue); });
    SpriteBatchNode* batch = SpriteBatchNode::create(red);
    ASSERT_NE(batch, nullptr);
    // The sprites are made from the batch's own texture object rather than from the file, so all
    // 50 quads share the texture the batch draws with.
    for (int i = 0; i < 50; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()));
    drawFrame(batch);
    EXPECT_EQ(renderer_->getDrawCallCount(), 1u);

    Node* mixed = Node::create();
    // Textures alternate blue, red, blue, red, so no two neighbours share one and no quads can be
    // joined without changing the drawing order.
    for (int i = 0; i < 4; ++i) mixed->addChild(Sprite::create(i % 2 ? red : blue));
    drawFrame(mixed);
    // Four calls and not five: the count covers the last frame only, without the batch drawn
    // before it.
    EXPECT_EQ(renderer_->getDrawCallCount(), 4u);
}

TEST_F(SpriteTest, ContentScaleMakesPointsFromPixels) {
    // Set before the sprite is made, because the sizes checked below are the picture's pixels
    // divided by this factor: 16x8 pixels become 8x4 points.
    Director::sharedDirector()->setContentScaleFactor(2.0f);
    const std::string file = writeImage("hd.png", 16, 8, [](Image& i) {
        i.fillRect(0, 0, 8, 8, kRed);
        i.fillRect(8, 0, 8, 8, kBlue);
    });
    Sprite* sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->getContentSizeInPixels(), Size(16, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    // The right half in points is the blue half in pixels.
    sprite->setTextureRect(Rect(4, 0, 4, 4));
    // Anchoring the lower left corner puts the 4x4 point rectangle at 10 to 14 on both axes, with
    // no half sizes to work out.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(10, 10);
    drawFrame(sprite);
    // The rectangle's x of 4 points means pixel 8, where blue starts. Taken as pixels, it would
    // start at column 4, and this point near the left edge would show red.
    EXPECT_TRUE(near(at(11, 11), kBlue));
}

TEST_F(SpriteTest, TexturesComeBackAfterALostDevice) {
    const std::string file = writeImage("g.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kGreen); });
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(16, 16);
    drawFrame(sprite);
    ASSERT_TRUE(near(at(16, 16), kGreen));
    // The new device holds none of the old one's textures. The test reloads nothing itself, so the
    // next draw has to bring the picture back on its own.
    ASSERT_TRUE(renderer_->recreateDevice());
    drawFrame(sprite);
    EXPECT_TRUE(near(at(16, 16), kGreen));

    // Reloading reads the file again into the same texture object.
    Texture2D* texture = sprite->getTexture();
    // Overwriting the same file with another colour makes the reload visible. With green again, a
    // reload that did nothing would look the same.
    writeImage("g.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kBlue); });
    TextureCache::sharedTextureCache()->reloadAllTextures();
    EXPECT_EQ(sprite->getTexture(), texture);
    drawFrame(sprite);
    EXPECT_TRUE(near(at(16, 16), kBlue));
}

TEST_F(SpriteTest, SavedPicturesReadBackPixelForPixel) {
    // Every channel varies, alpha included, so each filtered byte is checked.
    const std::string file = writeImage("ramp.png", 37, 23, [](Image& i) {
        // Red reaches 36 * 7 = 252 and green 22 * 11 = 242, so neither wraps. Blue does: 36 * 22 =
        // 792 becomes 24. Alpha falls from 255 to 197 and is never 0, so no pixel is fully
        // transparent.
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                i.setPixel(x, y,
                           Color4B(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                                   static_cast<uint8_t>((x * y) % 256), static_cast<uint8_t>(255 - x - y)));
    });
    Image read;
    ASSERT_TRUE(read.initWithImageFile(file));
    ASSERT_EQ(read.getWidth(), 37);
    ASSERT_EQ(read.getHeight(), 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const Color4B c = read.getPixel(x, y);
            // The expected colour is worked out again with the same formulas as in the painter
            // above; the two must be changed together. The assertion stops at the first wrong
            // pixel and prints its place, rather than reporting hundreds.
            ASSERT_TRUE(c.r == static_cast<uint8_t>(x * 7) && c.g == static_cast<uint8_t>(y * 11) &&
                        c.b == static_cast<uint8_t>((x * y) % 256) &&
                        c.a == static_cast<uint8_t>(255 - x - y))
                << x << "," << y << " " << describe(c);
        }
    // A folder that is not there: false, a log line, no file.
    Image one;
    ASSERT_TRUE(one.initWithSize(2, 2));
    // GoogleTest allows one stderr capture at a time, so each capture must be closed with
    // GetCapturedStderr before the next one begins.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(one.saveToFile(path("absent/one.png")));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(path("absent/one.png")));
}

TEST_F(SpriteTest, APngIsDecodedWhenFirstDrawnAndKeptOnlyOnTheDevice) {
    const std::string file = writeImage("r.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kRed); });
    // Making the texture reads just enough of the file to know its size; the pixels wait for the
    // first draw.
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(file);
    ASSERT_NE(texture, nullptr);
    // The size comes from the file's header; nothing is decoded yet.
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
    EXPECT_EQ(texture->getSurface(), nullptr);
    // Before decoding, the answer has to be false even for a fully opaque picture, because nothing
    // is known about its alpha yet.
    EXPECT_FALSE(texture->isOpaque(0, 0, 8, 8));
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(16, 16);
    drawFrame(sprite);
    EXPECT_TRUE(near(at(16, 16), kRed));
    EXPECT_EQ(texture->getSurface(), nullptr);  // on the device only
    // The alpha information must be recorded while the pixels pass to the device, as no surface is
    // kept to look it up in later. The same question that gave false before the draw now gives
    // true.
    EXPECT_TRUE(texture->isOpaque(0, 0, 8, 8));

    // A file whose header is sound but whose pixels are not draws nothing, with a log line.
    const std::string whole = writeImage("cut.png", 8, 8, [](Image& i) { i.fillRect(0, 0, 8, 8, kBlue); });
    const auto size = std::filesystem::file_size(whole);
    // A PNG starts with an 8 byte signature and a 25 byte header chunk. Half of the file still
    // holds these, so the size can be read, but the pixel data breaks off.
    std::filesystem::resize_file(whole, size / 2);
    Texture2D* cut = TextureCache::sharedTextureCache()->addImage(whole);
    ASSERT_NE(cut, nullptr);
    Sprite* broken = Sprite::createWithTexture(cut);
    broken->setPosition(16, 16);
    // The capture starts after addImage has succeeded, so the log line it catches comes from the
    // draw, where decoding is first tried.
    testing::internal::CaptureStderr();
    drawFrame(broken);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(near(at(16, 16), kBlue));
    // Asking for the pixels directly fails in the same way as drawing did: null, and no
    // half-decoded surface.
    EXPECT_EQ(cut->loadSurface(), nullptr);
}

// What the software device decodes a PNG into is what the image decoder gives,
// texel for texel (a generated sheet, and a picture with every alpha); a file
// of another size, with a gamma chunk, no PNG or pixels already in memory are
// left to the decoder.
TEST_F(SpriteTest, APngDecodesStraightIntoTheDeviceAsTheDecoderGivesIt) {
    // Colour and alpha vary independently, so some pixels have strong colour under little alpha.
    // At x 9, y 0 red is 117 while alpha is 261 % 256 = 5; losing or scaling colour by alpha would
    // show there.
    const std::string pattern = writeImage("alphas.png", 19, 13, [](Image& i) {
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 19; ++x)
                i.setPixel(
                    x, y,
                    Color4B{static_cast<uint8_t>(x * 13), static_cast<uint8_t>(y * 19),
                            static_cast<uint8_t>(x * y), static_cast<uint8_t>((x * 29 + y * 7) % 256)});
    });
    for (const std::string& file : {pattern, std::string(KV2_TEST_ASSETS) + "/sd/partsTexture.png"}) {
        SCOPED_TRACE(file);
        Image decoded;
        ASSERT_TRUE(decoded.initWithImageFile(file));
        // The 12 spare bytes per row stand for a device whose rows are wider than the picture. For
        // 19 pixels the pitch is 88, not 76, and a decoder that packed its rows tightly would
        // shift every row after the first.
        const int w = decoded.getWidth(), h = decoded.getHeight(), pitch = w * 4 + 12;
        auto texture = std::make_unique<Texture2D>();
        ASSERT_TRUE(texture->initWithFileOfSize(file, w, h));
        std::vector<uint8_t> device(static_cast<size_t>(pitch) * h, 0);
        ASSERT_TRUE(texture->decodeInto(device.data(), pitch));
        EXPECT_EQ(texture->getSurface(), nullptr);
        // Mismatches are counted and checked once, so a wrong decode gives one failure with its
        // extent instead of one for each pixel.
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are reached through the pitch, while texels within a row are four bytes
                // each in the order red, green, blue, alpha.
                const uint8_t* p = device.data() + static_cast<size_t>(y) * pitch + x * 4;
                const Color4B want = decoded.getPixel(x, y);
                if (p[0] != want.r || p[1] != want.g || p[2] != want.b || p[3] != want.a) ++differing;
            }
        EXPECT_EQ(differing, 0);

        auto wrongSize = std::make_unique<Texture2D>();
        // The stated size is accepted without comparing it to the file. The mismatch must be
        // caught in decodeInto, which compares against the real width; the pitch grows by 4 bytes
        // to fit the extra texel.
        ASSERT_TRUE(wrongSize->initWithFileOfSize(file, w + 1, h));
        EXPECT_FALSE(wrongSize->decodeInto(device.data(), pitch + 4));
    }
    // A gamma chunk would have the reader convert the colours: left to the decoder.
    std::ifstream in(pattern, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const unsigned char gamma[] = {0, 0, 0, 4, 'g', 'A', 'M', 'A', 0, 0, 0xb1, 0x8f};
    // In a PNG chunk the length field counts the data alone, and the checksum covers type and data
    // but not the length. So it starts 4 bytes in and runs over 4 + 4 = 8 bytes.
    const uLong crc = crc32(0, gamma + 4, 8);
    std::vector<unsigned char> chunk(std::begin(gamma), std::end(gamma));
    // PNG stores numbers with the highest byte first, so the checksum is appended by shifts of 24,
    // 16, 8 and 0.
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<unsigned char>(crc >> shift));
    // 33 is the 8 byte signature plus the header chunk: 4 for length, 4 for type, 13 of data and 4
    // for checksum. A gamma chunk has to come before the pixel data.
    bytes.insert(bytes.begin() + 33, chunk.begin(), chunk.end());  // after the header chunk
    // The string is built from a pair of iterators because the bytes include zeros, at which a
    // plain C string would end.
    const std::string withGamma = writeText("gamma.png", std::string(bytes.begin(), bytes.end()));
    Image gammaDecoded;
    // The ordinary decoder reading this file shows that the added chunk is well formed, so the
    // refusal below is not due to a damaged file.
    ASSERT_TRUE(gammaDecoded.initWithImageFile(withGamma));
    auto gammaTexture = std::make_unique<Texture2D>();
    ASSERT_TRUE(gammaTexture->initWithFileOfSize(withGamma, 19, 13));
    std::vector<uint8_t> gammaPixels(19 * 13 * 4);
    EXPECT_FALSE(gammaTexture->decodeInto(gammaPixels.data(), 19 * 4));

    auto notPng = std::make_unique<Texture2D>();
    // Here too the size is taken on trust, and the text is found not to be a PNG only when
    // decoding is asked for.
    ASSERT_TRUE(notPng->initWithFileOfSize(writeText("fake.png", "not a picture"), 4, 4));
    std::vector<uint8_t> small(64);
    EXPECT_FALSE(notPng->decodeInto(small.data(), 16));
    auto inMemory = std::make_unique<Texture2D>();
    Image one;
    ASSERT_TRUE(one.initWithSize(4, 4));
    ASSERT_TRUE(inMemory->initWithImage(one));
    inMemory->setFilePath(pattern);
    EXPECT_FALSE(inMemory->decodeInto(small.data(), 16));
}

TEST_F(SpriteTest, BadFilesLogAndGiveNothing) {
    // The sheet picture exists, so the plists that name it fail for their own reasons and not for
    // want of a texture.
    writeImage("sheet.png", 32, 16, paintSheet);
    const std::string garbage = writeText("garbage.png", "not a picture");
    const std::string malformed = writeText("bad.plist", "<plist><dict><key>frames</key><dict>");
    const std::string wrongRoot = writeText("root.plist", "<plist><array/></plist>");
    // The sheet is 32 wide, and "big.png" would reach to 16 + 64 = 80. "junk.png" has a rectangle
    // that cannot be parsed. Between them, "ok.png" shows that one bad entry does not end the
    // reading.
    const std::string outside = writeText(
        "outside.plist",
        sheetPlist("sheet.png", 2,
                   "<key>big.png</key><dict><key>frame</key><string>{{16,0},{64,16}}</string></dict>"
                   "<key>ok.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>"
                   "<key>junk.png</key><dict><key>frame</key><string>nonsense</string></dict>"));
    const std::string badFormat = writeText("format.plist", sheetPlist("sheet.png", 7, ""));
    const std::string noTexture = writeText("notex.plist", sheetPlist("missing.png", 2, ""));

    auto* frames = SpriteFrameCache::sharedSpriteFrameCache();
    struct Case {
        const char* what;
        // Each attempt is kept as a function so that it runs inside the loop, between starting and
        // reading the capture. It returns true for success, whatever the call itself returns.
        std::function<bool()> attempt;
    };
    const Case cases[] = {
        {"missing image", [&] { return Sprite::create(path("absent.png")) != nullptr; }},
        {"undecodable image", [&] { return Sprite::create(garbage) != nullptr; }},
        {"unknown frame", [&] { return Sprite::createWithSpriteFrameName("nope.png") != nullptr; }},
        {"malformed plist", [&] { return frames->addSpriteFramesWithFile(malformed); }},
        {"plist of another kind", [&] { return frames->addSpriteFramesWithFile(wrongRoot); }},
        {"unknown format", [&] { return frames->addSpriteFramesWithFile(badFormat); }},
        {"sheet without its texture", [&] { return frames->addSpriteFramesWithFile(noTexture); }},
        {"missing plist", [&] { return frames->addSpriteFramesWithFile(path("none.plist")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.attempt());
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");
        // A failed load must leave no frames behind. This also needs the cache to be empty when
        // the test starts.
        EXPECT_EQ(frames->count(), 0u);
    }
    // Frames with bad rectangles are skipped, the rest of the sheet loads.
    testing::internal::CaptureStderr();
    // Kept after the loop because it puts a frame in the cache, and the count of 0 checked for
    // each case would then no longer hold.
    EXPECT_TRUE(frames->addSpriteFramesWithFile(outside));
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(frames->hasSpriteFrame("ok.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("big.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("junk.png"));
}
