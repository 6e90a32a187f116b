// Nine-slice sprites, atlas labels, render textures, motion streaks and
// debug primitives.
#include <gtest/gtest.h>

#include <vector>

#include "VisualFixture.h"
#include "engine/DrawPrimitives.h"
#include "engine/LabelAtlas.h"
#include "engine/MotionStreak.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

using namespace eng;
using namespace visual;

// Draws composite nodes into a small frame and probes single pixels against flat test colours.
// Where a test needs a picture it paints one in code, builds the node from it, places it, draws it
// with drawFrame and reads the result with at. Image rows count down from the top while probes
// count y up from the bottom, so the top of an image shows at the larger y. Probe points are
// worked out from the node's position and size, so changing either means working them out again.
class CompositeNodesTest : public VisualTest {};

namespace {

// 12x12: 4-pixel red corners, green edges, blue centre.
void paintNine(Image& image) {
    // The fills overlap, so their order matters: green covers everything, then the centre and
    // corners go over it. Corners start at 0 and 8, which leaves pixels 4 to 7 as the stretchable
    // middle on both axes.
    image.fillRect(0, 0, 12, 12, kGreen);
    image.fillRect(4, 4, 4, 4, kBlue);
    for (int x : {0, 8}) {
        for (int y : {0, 8}) image.fillRect(x, y, 4, 4, kRed);
    }
}

}  // namespace

TEST_F(CompositeNodesTest, NineSliceCornersKeepTheirSize) {
    Scale9Sprite* box = Scale9Sprite::create(writeImage("nine.png", 12, 12, paintNine), Rect(4, 4, 4, 4));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOriginalSize(), Size(12, 12));
    // Nearest filtering keeps the slice borders exact for the probes.
    box->getSpriteFrame()->getTexture()->setAliasTexParameters();
    box->setPreferredSize(Size(40, 30));
    box->setAnchorPoint(Point(0, 0));
    box->setPosition(10, 10);
    drawFrame(box);
    struct Probe {
        int x, y;
        Color4B expected;
    };
    // The box covers x 10 to 49 and y 10 to 39. With 4-pixel corners the top-right one starts at
    // (46, 36), so that probe is its innermost pixel and (44, 34) is already centre; (50, 20) and
    // (20, 40) lie just outside the box.
    const Probe probes[] = {
        {11, 11, kRed}, {13, 13, kRed}, {15, 15, kBlue}, {30, 11, kGreen}, {11, 25, kGreen}, {30, 25, kBlue},
        {48, 38, kRed}, {46, 36, kRed}, {44, 34, kBlue}, {48, 25, kGreen}, {50, 20, kBlack}, {20, 40, kBlack},
    };
    for (const auto& p : probes) {
        EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << p.x << "," << p.y << " " << describe(at(p.x, p.y));
    }
    // Smaller than both caps: the caps shrink to fit and nothing spills out.
    box->setPreferredSize(Size(4, 4));
    // Two 4-pixel caps need 8 pixels and get 4. The box now ends at 14, so (15, 15) has to be
    // black.
    drawFrame(box);
    EXPECT_TRUE(near(at(11, 11), kRed));
    EXPECT_TRUE(near(at(15, 15), kBlack));
}

TEST_F(CompositeNodesTest, NineSliceOfARotatedFrame) {
    // The upright picture: green with a red top-left corner. Stored turned
    // clockwise, that corner sits at the texture's top-right.
    writeImage("turned.png", 12, 12, [](Image& i) {
        i.fillRect(0, 0, 12, 12, kGreen);
        i.fillRect(8, 0, 4, 4, kRed);
    });
    const std::string plist =
        writeText("turned.plist",
                  "<plist><dict><key>frames</key><dict><key>n.png</key><dict><key>frame</"
                  "key><string>{{0,0},{12,12}}</string>"
                  "<key>rotated</key><true/></dict></dict><key>metadata</key><dict><key>format</"
                  "key><integer>2</integer>"
                  "<key>textureFileName</key><string>turned.png</string></dict></dict></plist>");
    ASSERT_TRUE(SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plist));
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("n.png", Rect(4, 4, 4, 4));
    ASSERT_NE(box, nullptr);
    box->getSpriteFrame()->getTexture()->setAliasTexParameters();
    box->setPreferredSize(Size(40, 30));
    box->setAnchorPoint(Point(0, 0));
    box->setPosition(10, 10);
    drawFrame(box);
    // This is the box's top-left corner. Drawn as stored, the red would show at (48, 38) instead;
    // turned clockwise once more, at (48, 11). Both are among the green probes below.
    EXPECT_TRUE(near(at(11, 38), kRed)) << describe(at(11, 38));
    for (const auto& [x, y] : {std::pair{48, 38}, {11, 11}, {48, 11}, {30, 38}, {11, 25}}) {
        EXPECT_TRUE(near(at(x, y), kGreen)) << x << "," << y << " " << describe(at(x, y));
    }
}

TEST_F(CompositeNodesTest, AtlasLabelAdvancesByDrawWidthAndSkipsUnknownCharacters) {
    // Cells of 4x4 in a 8x8 atlas from '0': '0' red, '1' green, '2' blue, '3' white.
    const std::string atlas = writeImage("digits.png", 8, 8, [](Image& i) {
        i.fillRect(0, 0, 4, 4, kRed);
        i.fillRect(4, 0, 4, 4, kGreen);
        i.fillRect(0, 4, 4, 4, kBlue);
        i.fillRect(4, 4, 4, 4, kWhite);
    });
    LabelAtlas* label = LabelAtlas::create("0123", atlas, 4, 4, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(16, 4));
    label->setDrawWidth(6);
    EXPECT_EQ(label->getContentSize(), Size(24, 4));
    label->setPosition(10, 10);
    drawFrame(label);
    const Color4B expected[] = {kRed, kGreen, kBlue, kWhite};
    // Characters start at x 10, 16, 22 and 28 and are 4 wide, so 11 + 6 * i lies inside one and 15
    // + 6 * i in the 2-pixel gap after it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(at(11 + 6 * i, 11), expected[i])) << i;
        EXPECT_TRUE(near(at(15 + 6 * i, 11), kBlack)) << "gap after " << i;
    }

    // Characters without a cell draw nothing but keep their place.
    label->setString("1/9X2");
    // '/' comes just before '0', and '9' and 'X' lie past the four cells, so only '1' and '2' are
    // drawn. All five characters still advance by 6: the width is 30 and '2' starts at 10 + 24.
    EXPECT_EQ(label->getDrawnCharacterCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 30);
    drawFrame(label);
    EXPECT_TRUE(near(at(11, 11), kGreen));
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(near(at(11 + 6 * i, 11), kBlack)) << i;
    EXPECT_TRUE(near(at(11 + 24, 11), kBlue));

    EXPECT_EQ(LabelAtlas::create("0", path("missing.png"), 4, 4, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("0", atlas, 0, 4, '0'), nullptr);
}

TEST_F(CompositeNodesTest, AtlasLabelIsLaidOutOncePerTextAndLooksAsItsCharactersDrawnOneByOne) {
    // Cells of 8x8 from '0' with half-transparent edges, drawn 5 apart so that they overlap.
    const std::string atlas = writeImage("soft.png", 16, 8, [](Image& i) {
        i.fillRect(0, 0, 8, 8, Color4B{255, 0, 0, 128});
        i.fillRect(2, 2, 4, 4, kRed);
        i.fillRect(8, 0, 8, 8, Color4B{0, 0, 255, 96});
        i.fillRect(10, 2, 4, 4, kWhite);
    });
    LabelAtlas* label = LabelAtlas::create("0101", atlas, 8, 8, '0');
    ASSERT_NE(label, nullptr);
    // Cells 8 wide and 5 apart share 3 columns with their neighbour. The half-transparent edges
    // make a wrong drawing order or a missing blend visible there.
    label->setDrawWidth(5);
    label->setPosition(10, 10);
    label->setColor(Color3B{200, 255, 120});
    drawFrame(label);
    drawFrame(label);
    EXPECT_EQ(label->getLayoutCount(), 1u);
    // The area read holds the whole text, x 10 to 32 and y 10 to 17, and a margin around it where
    // spill would show.
    std::vector<Color4B> laidOut;
    for (int y = 8; y < 20; ++y)
        for (int x = 8; x < 40; ++x) laidOut.push_back(at(x, y));

    // The same text as one label per character, each drawn over the one before.
    RefPtr<Node> row(Node::create());
    for (int i = 0; i < 4; ++i) {
        LabelAtlas* one = LabelAtlas::create(i % 2 ? "1" : "0", atlas, 8, 8, '0');
        one->setPosition(10.0f + 5 * i, 10);
        one->setColor(Color3B{200, 255, 120});
        row->addChild(one);
    }
    drawFrame(row.get());
    size_t k = 0;
    // k walks laidOut in the order it was filled, so these bounds must stay the same as those of
    // the first reading.
    for (int y = 8; y < 20; ++y)
        for (int x = 8; x < 40; ++x, ++k)
            EXPECT_TRUE(near(laidOut[k], at(x, y), 2))
                << x << "," << y << " " << describe(laidOut[k]) << " against " << describe(at(x, y));

    // Only a change of text or advance lays it out again.
    label->setString("0101");
    drawFrame(label);
    EXPECT_EQ(label->getLayoutCount(), 1u);
    label->setString("10");
    drawFrame(label);
    EXPECT_EQ(label->getLayoutCount(), 2u);
    label->setDrawWidth(8);
    drawFrame(label);
    EXPECT_EQ(label->getLayoutCount(), 3u);
}

TEST_F(CompositeNodesTest, RenderTextureShowsUprightAndItsTextureFeedsOtherSprites) {
    // Top half red, bottom half blue as an image.
    const std::string file = writeImage("tb.png", 16, 16, [](Image& i) {
        i.fillRect(0, 0, 16, 8, kRed);
        i.fillRect(0, 8, 16, 8, kBlue);
    });
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    Sprite* picture = Sprite::create(file);
    picture->setPosition(8, 8);
    // What is visited between beginWithClear and end lands in the texture. The 16 x 16 picture
    // centred at (8, 8) fills it exactly.
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(picture);
    rt->end();

    rt->setPosition(20, 20);
    drawFrame(rt);
    EXPECT_TRUE(near(at(20, 24), kRed)) << describe(at(20, 24));
    EXPECT_TRUE(near(at(20, 16), kBlue));

    // Drawn upside down into the texture, the texture is upright elsewhere.
    picture->setScaleY(-1);
    rt->clear(0, 0, 0, 0);
    rt->begin();
    rt->visitNode(picture);
    rt->end();
    // A plain sprite shows the texture upside down compared with the render texture's own view.
    // The flipped picture has blue on top in that view, so red is on top here.
    Sprite* user = Sprite::createWithTexture(rt->getTexture());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getContentSize(), Size(16, 16));
    user->setPosition(40, 40);
    drawFrame(user);
    EXPECT_TRUE(near(at(40, 44), kRed));
    EXPECT_TRUE(near(at(40, 36), kBlue));

    // The saved picture is the sprite's upright view.
    ASSERT_TRUE(rt->saveToFile(path("saved.png")));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(path("saved.png")));
    // The texture still holds the flipped picture, and row 0 of an image is its top, so row 2 is
    // blue and row 13 red.
    EXPECT_TRUE(near(saved.getPixel(8, 2), kBlue));
    EXPECT_TRUE(near(saved.getPixel(8, 13), kRed));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);

    // A recreated device keeps what was drawn into the texture.
    ASSERT_TRUE(renderer_->recreateDevice());
    drawFrame(user);
    EXPECT_TRUE(near(at(40, 44), kRed));
    EXPECT_TRUE(near(at(40, 36), kBlue));
}

TEST_F(CompositeNodesTest, RenderTextureWithoutRendererStaysQuiet) {
    // With no renderer there is nothing to draw into, so the begin, visit and end calls must pass
    // without effect and newImage gives an invalid image. The texture object exists all the same
    // and stays the sprite's.
    Director::sharedDirector()->setRenderer(nullptr);
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(Sprite::create());
    rt->end();
    EXPECT_FALSE(rt->newImage().isValid());
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
}

TEST_F(CompositeNodesTest, MotionStreakLaysFadesAndDrawsItsRibbon) {
    MotionStreak* streak =
        MotionStreak::create(0.5f, 1, 4, Color3B{255, 255, 255}, path("missing_streak.png"));
    ASSERT_NE(streak, nullptr);
    Node* world = Node::create();
    world->addChild(streak);
    // Each step moves the streak by 4, more than the minimum of 1, so each update lays a point.
    // Eleven updates take about 0.18 s, well within the 0.5 s fade, so none has gone yet.
    for (int i = 0; i <= 10; ++i) {
        streak->setPosition(10 + i * 4, 32);
        streak->update(1 / 60.0f);
    }
    EXPECT_EQ(streak->getPointCount(), 11u);
    // Not moving far enough lays no point.
    streak->setPosition(50.5f, 32);
    streak->update(1 / 60.0f);
    EXPECT_EQ(streak->getPointCount(), 11u);
    drawFrame(world);
    // The ribbon is centred on y 32. With a stroke of 4 it reaches y 34 and misses 40; with 20 it
    // reaches 42 and covers it. Its points are already fading, so red only has to pass a low
    // threshold.
    EXPECT_GT(at(30, 32).r, 100);
    EXPECT_TRUE(near(at(30, 40), kBlack));
    streak->setStroke(20);
    drawFrame(world);
    EXPECT_GT(at(30, 40).r, 50);
    // Everything laid fades within the fade time.
    for (int i = 0; i < 40; ++i) streak->update(1 / 60.0f);
    // Forty updates last about 0.67 s, longer than the 0.5 s fade of the points laid above.
    EXPECT_LE(streak->getPointCount(), 1u);
    streak->setFadeTime(0);
    streak->update(1 / 60.0f);
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(CompositeNodesTest, DrawPrimitivesUseTheDrawColour) {
    struct LineNode : Node {
        void draw(Renderer* r, const AffineTransform& t, uint8_t) override {
            // The draw colour is state shared by the outline calls, so it is set before each of
            // them. drawSolidPoly takes its colour as an argument instead.
            DrawPrimitives::setDrawColor(kGreen);
            DrawPrimitives::drawLine(r, t, Point(0, 0), Point(30, 0));
            DrawPrimitives::setDrawColor4F(1, 0, 0, 1);
            DrawPrimitives::drawCircle(r, t, Point(15, 20), 8, 0, 16, true);
            const Point square[4] = {{40, 0}, {50, 0}, {50, 10}, {40, 10}};
            DrawPrimitives::drawSolidPoly(r, t, square, 4, kBlue);
        }
    };
    auto* node = new LineNode();
    node->autorelease();
    node->setPosition(5, 5);
    drawFrame(node);
    // A line lies on a pixel boundary: either row next to it is fine.
    EXPECT_TRUE(near(at(20, 5), kGreen) || near(at(20, 4), kGreen));
    // The node's (5, 5) is added to each point: the circle's centre is at (20, 25), and the square
    // runs from (45, 5) to (55, 15).
    EXPECT_TRUE(near(at(20, 25), kBlack));
    EXPECT_TRUE(near(at(50, 10), kBlue));
    // Row 25 crosses the circle of radius 8 near x 12 and x 28, so at least two red pixels prove
    // the outline was drawn.
    int red = 0;
    for (int x = 0; x < kWidth; ++x) red += at(x, 25).r > 200 ? 1 : 0;
    EXPECT_GE(red, 2);
}
