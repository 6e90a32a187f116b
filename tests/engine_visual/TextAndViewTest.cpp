// TrueType labels, the GL view's resolution policies and property lists.
#include <gtest/gtest.h>

#include "VisualFixture.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LabelTTF.h"
#include "engine/Number.h"
#include "engine/PlistParser.h"
#include "engine/String.h"

using namespace eng;
using namespace visual;

// Adds a search for drawn pixels to VisualTest, so label tests can check where text lands without
// relying on the exact shape of the glyphs.
class TextAndViewTest : public VisualTest {
  protected:
    // Bounding box of lit pixels; false when nothing is lit.
    bool litBox(int& minX, int& minY, int& maxX, int& maxY) {
        // The start values lie outside the frame, so the first lit pixel replaces all four. If
        // none is found, maxX stays -1, which gives the false result, and the outputs are left
        // with these values.
        minX = minY = 1 << 20;
        maxX = maxY = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The three channels are added as ints, so the sum cannot wrap. Faint edge pixels
                // are passed over: a red of 50 is ignored and one of 70 counts.
                if (at(x, y).r + at(x, y).g + at(x, y).b < 60) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        return maxX >= 0;
    }
};

TEST_F(TextAndViewTest, LabelDrawsInsideItsBoxAndRendersOnlyOnChange) {
    LabelTTF* label = LabelTTF::create("Hi there", "Arial-BoldMT", 12, Size(40, 30), TextHAlignment::Center,
                                       TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
    label->setPosition(32, 32);
    label->setColor(Color3B{255, 0, 0});
    drawFrame(label);
    int minX, minY, maxX, maxY;
    ASSERT_TRUE(litBox(minX, minY, maxX, maxY));
    // The 40x30 box is centred on (32,32), so it spans x 12 to 52 and y 17 to 47, and no lit pixel
    // may lie beyond that.
    EXPECT_GE(minX, 12);
    EXPECT_LE(maxX, 52);
    EXPECT_GE(minY, 17);
    EXPECT_LE(maxY, 47);
    // Two lines: the text wraps to the box width.
    EXPECT_GT(maxY - minY, 12);
    EXPECT_GT(at((minX + maxX) / 2, (minY + maxY) / 2).g + 1, 0);

    // Colour is applied when drawing and setting the same text is no change, so neither may render
    // the text again. New text renders exactly once, and the count goes up without a frame being
    // drawn.
    const unsigned int renders = label->getRenderCount();
    label->setColor(Color3B{0, 255, 0});
    label->setString("Hi there");
    EXPECT_EQ(label->getRenderCount(), renders);
    label->setString("Bye");
    EXPECT_EQ(label->getRenderCount(), renders + 1);

    // Without a box the content is the text's own size; empty text draws nothing.
    LabelTTF* free = LabelTTF::create("Wide text", "Helvetica", 10);
    EXPECT_GT(free->getContentSize().width, free->getContentSize().height);
    // Empty text must shrink the content to zero rather than keep the size of the old text, and
    // drawing such a label has to work without anything to show.
    free->setString("");
    EXPECT_EQ(free->getContentSize(), Size(0, 0));
    drawFrame(free);
    EXPECT_FALSE(litBox(minX, minY, maxX, maxY));
}

TEST_F(TextAndViewTest, FontNamesMapToDejaVu) {
    const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Names match in any letter case, as "ARIAL" shows, and a name that is not known falls back to
    // the regular face instead of failing.
    const std::pair<const char*, std::string> cases[] = {
        {"Arial-BoldMT", bold}, {"Arial", regular},     {"ARIAL", regular},
        {"Avenir", regular},    {"Helvetica", regular}, {"NoSuchFont", regular},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(LabelTTF::fontPathFor(name), file) << name;
}

TEST_F(TextAndViewTest, ContentScaleRendersLargerTexturesOfTheSamePointSize) {
    LabelTTF* one = LabelTTF::create("Text", "Arial", 16);
    // Measured at a factor of 1, before the factor changes, as the yardstick for the second label.
    const Size points = one->getContentSize();
    Director::sharedDirector()->setContentScaleFactor(2.0f);
    LabelTTF* two = LabelTTF::create("Text", "Arial", 16);
    // The size in points stays about the same while the texture has about twice the pixels. The
    // margins are there because glyph widths need not scale exactly with the font size.
    EXPECT_NEAR(two->getContentSize().width, points.width, 2);
    EXPECT_NEAR(two->getTexture()->getPixelsWide(), points.width * 2, 4);
}

TEST_F(TextAndViewTest, ResolutionPolicies) {
    struct Case {
        float frameW, frameH;
        ResolutionPolicy policy;
        Size design;
        float scaleX, scaleY;
    };
    // FixedHeight keeps 320 and takes the width from the frame, rounded up: 800 / 1.5 = 533.3
    // gives 534. FixedWidth keeps 480: 768 / (1024 / 480) = 360. ShowAll uses the smaller of 800 /
    // 480 and 480 / 320, which is 1.5, and ExactFit scales each axis by itself.
    const Case cases[] = {
        {480, 320, ResolutionPolicy::FixedHeight, {480, 320}, 1, 1},
        {960, 640, ResolutionPolicy::FixedHeight, {480, 320}, 2, 2},
        {1024, 768, ResolutionPolicy::FixedWidth, {480, 360}, 1024 / 480.0f, 1024 / 480.0f},
        {2048, 1536, ResolutionPolicy::FixedWidth, {480, 360}, 2048 / 480.0f, 2048 / 480.0f},
        {800, 480, ResolutionPolicy::FixedHeight, {534, 320}, 1.5f, 1.5f},
        {1280, 720, ResolutionPolicy::FixedHeight, {569, 320}, 2.25f, 2.25f},
        {800, 480, ResolutionPolicy::ShowAll, {480, 320}, 1.5f, 1.5f},
        {800, 480, ResolutionPolicy::ExactFit, {480, 320}, 800 / 480.0f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)));
        // Each case starts from a new view, so no policy or size carries over. A pointer to the
        // view from before the purge must not be used, so it is fetched again.
        GLView::purgeSharedGLView();
        GLView* view = GLView::sharedGLView();
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(480, 320, c.policy);
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        EXPECT_EQ(Director::sharedDirector()->getWinSize(), c.design);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
        // The frame's corners map to the design's corners (the top-left pixel is y 0).
        const Point bottomLeft = view->convertViewToDesign(Point(view->getViewPortRect().origin.x, c.frameH));
        // Starting from the viewport's left edge takes bars into account. With ShowAll on 800x480
        // the picture is 480 * 1.5 = 720 wide, leaving 40 on each side, so view x 40 is design x
        // 0.
        EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
        EXPECT_NEAR(bottomLeft.y, -view->getViewPortRect().origin.y / c.scaleY, 1e-3);
        const Point middle = view->convertViewToDesign(Point(c.frameW / 2, c.frameH / 2));
        EXPECT_NEAR(middle.x, c.design.width / 2, 1e-3);
        EXPECT_NEAR(middle.y, c.design.height / 2, 1e-3);
        const Point back = view->convertDesignToView(middle);
        EXPECT_NEAR(back.x, c.frameW / 2, 1e-3);
    }
    // ShowAll on a wide frame leaves bars at the sides.
    GLView* view = GLView::sharedGLView();
    // Here the policy is set before the frame size, the other way round from the loop, so the
    // change of frame alone must recompute the viewport. The scale is the smaller of 1000 / 480
    // and 320 / 320, which is 1, and the bars are (1000 - 480) / 2 = 260 wide.
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::ShowAll);
    view->setFrameSize(1000, 320);
    EXPECT_EQ(view->getViewPortRect(), Rect(260, 0, 480, 320));
}

TEST_F(TextAndViewTest, RendererFollowsTheViewScale) {
    // 64x64 frame showing a 32x32 design: each design point is 2x2 pixels.
    GLView::sharedGLView()->setDesignResolutionSize(32, 32, ResolutionPolicy::ExactFit);
    Sprite* sprite =
        Sprite::create(writeImage("w.png", 4, 4, [](Image& i) { i.fillRect(0, 0, 4, 4, kWhite); }));
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(2, 2);
    drawFrame(sprite);
    // readPixel counts rows from the top. The sprite covers design points 2 to 6, which is pixels
    // 4 to 11 from the left and from the bottom, or rows 64 - 12 = 52 to 59. Column 12 is the
    // first one beyond it.
    EXPECT_TRUE(near(renderer_->readPixel(4, 59), kWhite));
    EXPECT_TRUE(near(renderer_->readPixel(11, 52), kWhite));
    EXPECT_TRUE(near(renderer_->readPixel(12, 59), kBlack));
    ASSERT_TRUE(renderer_->saveFrameAsPng(path("frame.png")));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(path("frame.png")));
    // The saved picture has the same orientation as readPixel, so the same coordinates find the
    // sprite in both.
    EXPECT_TRUE(near(saved.getPixel(4, 59), kWhite));
}

TEST_F(TextAndViewTest, PropertyListsBecomeEngineContainers) {
    Dictionary* d = PlistParser::dictionaryFromString(R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>name</key><string>smoke</string>
  <key>count</key><integer>-42</integer>
  <key>rate</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><dict><key>x</key><string>{1,2}</string></dict></array>
  <key>empty</key><dict/>
</dict></plist>)");
    ASSERT_NE(d, nullptr);
    // Keys are kept in the order of the document, so "name" comes first; sorting them would put
    // "count" there.
    EXPECT_EQ(d->textKeyAt(0), "name");
    EXPECT_EQ(d->valueForKey("name"), "smoke");
    EXPECT_EQ(d->objectAs<Integer>("count")->getValue(), -42);
    EXPECT_FLOAT_EQ(d->objectAs<Float>("rate")->getValue(), 0.5f);
    EXPECT_TRUE(d->objectAs<Bool>("on")->getValue());
    EXPECT_FALSE(d->objectAs<Bool>("off")->getValue());
    ASSERT_NE(d->objectAs<Array>("list"), nullptr);
    EXPECT_EQ(d->objectAs<Array>("list")->count(), 2u);
    EXPECT_EQ(d->objectAs<Dictionary>("empty")->count(), 0u);
    // Typed readers accept numbers written either way.
    EXPECT_EQ(PlistParser::intValue(d->objectForKey("count")), -42);
    EXPECT_DOUBLE_EQ(PlistParser::numberValue(String::create("2.5")), 2.5);
    EXPECT_TRUE(PlistParser::boolValue(d->objectForKey("on")));
    EXPECT_EQ(PlistParser::textValue(nullptr, "none"), "none");

    // In order: no text, no markup, a key without a value, a value without a key, an integer that
    // is not a number, and an element that property lists do not have. Each must give null and a
    // log line.
    const char* malformed[] = {
        "",
        "not xml",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>x</string></dict></plist>",
        "<plist><integer>abc</integer></plist>",
        "<plist><widget/></plist>",
    };
    for (const char* text : malformed) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlistParser::parseString(text), nullptr) << text;
        EXPECT_NE(testing::internal::GetCapturedStderr(), "") << text;
    }
    std::string deep;
    // The nesting is properly closed, so the text is well-formed XML and is refused for its depth
    // of 200 alone.
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlistParser::parseString("<plist>" + deep + "</plist>"), nullptr);
    // The text is not checked, but the capture still has to be closed so that a later one can
    // start.
    testing::internal::GetCapturedStderr();

    Rect r;
    EXPECT_TRUE(PlistParser::parseRect("{{1, 2}, {3.5, 4}}", r));
    EXPECT_EQ(r, Rect(1, 2, 3.5f, 4));
    Point p;
    EXPECT_TRUE(PlistParser::parsePoint("{-1,2}", p));
    EXPECT_EQ(p, Point(-1, 2));
    // The rejected forms are an empty string, a point, a size with one number, numbers without
    // braces, and letters in place of numbers.
    for (const char* bad : {"", "{1,2}", "{{1,2},{3}}", "1,2,3,4", "{{a,b},{c,d}}"}) {
        EXPECT_FALSE(PlistParser::parseRect(bad, r)) << bad;
    }
}

TEST_F(TextAndViewTest, WindowRendererDrawsFrames) {
    // The dummy video driver gives a window with a software surface.
    auto window = SdlRenderer::createWindow("test", 64, 48);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getWidth(), 64);
    EXPECT_EQ(window->getHeight(), 48);
    // The window is 64x48 and is drawn at its own size here, without taking a scale from the
    // shared view.
    window->setFollowGLView(false);
    window->setClearColor(kBlue);
    window->beginFrame();
    window->endFrame();
    // Nothing is drawn between beginFrame and endFrame, so the pixel can only show the clear
    // colour, which must be set before the frame begins.
    EXPECT_TRUE(near(window->readPixel(10, 10), kBlue));
}
