/*
 * Checks the avatar value, an array of 21 short texts, on its way from storage and network forms
 * to drawn layers and textures. CustomAvatarProperties reads single elements within their ranges
 * and converts the whole array to profile text or setup bytes. AvatarRenderer stores the player's
 * own value in the settings and turns a value into ordered layers for head, torso and arm. The
 * store outlives a single test, so each test ends by saving an empty value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "soldier/AvatarRenderer.h"
#include "soldier/CustomAvatarProperties.h"

namespace {

using P = CustomAvatarProperties;

// One text for each of the 21 positions. The numbers in frame names follow no single rule: the eye
// "21" draws eye22.png, while the brow "13" draws brow13.png.
const std::vector<std::string> kFull = {"0", "2", "6", "21", "13", "16", "21", "39", "7", "8", "16",
                                        "7", "5", "6", "21", "1",  "14", "14", "4",  "4", "6"};

class AvatarTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // An empty value removes the custom avatar a test has saved, since the next test expects
        // to start with a count of 0.
        AvatarRenderer::saveCustomAvatarProperties(P::create({}));
        eng::AutoreleasePool::sharedPool()->clear();
    }
    static std::vector<std::string> frames(const std::vector<AvatarRenderer::Layer>& layers) {
        std::vector<std::string> names;
        for (const auto& l : layers) names.push_back(l.frame);
        return names;
    }
    static bool has(const std::vector<std::string>& names, const std::string& frame) {
        return std::find(names.begin(), names.end(), frame) != names.end();
    }
};

TEST_F(AvatarTest, ElementsReadWithinTheirRanges) {
    // Each element tries another kind of text: good, too large, without digits, empty, negative
    // and with letters after the digits. The array stops after seven, so later positions are
    // missing altogether.
    eng::Array* value = P::create({"0", "2", "7", "abc", "", "-3", "21x"});
    EXPECT_EQ(P::boundedValue(value, P::kHead), 2);
    EXPECT_EQ(P::boundedValue(value, P::kSkinColor), 0);  // 7 is past the 7 skin colours
    EXPECT_EQ(P::boundedValue(value, P::kEye), 0);        // no leading digits
    EXPECT_EQ(P::boundedValue(value, P::kBrow), 0);       // empty
    // A negative number reads as 0 here, though the conversions keep it.
    EXPECT_EQ(P::boundedValue(value, P::kFaceHairColor), 0);
    EXPECT_EQ(P::boundedValue(value, P::kMouth), 21);  // leading digits
    EXPECT_EQ(P::boundedValue(value, P::kVest), 0);    // beyond the end
    // No array at all reads like an array of zeros, so callers need not test for null first.
    EXPECT_EQ(P::boundedValue(nullptr, P::kHat), 0);
}

TEST_F(AvatarTest, TextFormsRoundTrip) {
    eng::Array* value = P::create(kFull);
    EXPECT_EQ(P::texts(P::fromProfileText(P::toProfileText(value))), kFull);
    EXPECT_EQ(P::toProfileText(P::create({"0", "1", "2"})), "0,1,2");
    EXPECT_EQ(P::toProfileText(P::create({})), "");
    EXPECT_EQ(P::fromProfileText("")->count(), 0u);

    const std::vector<uint8_t> bytes = P::toSetupBytes(value);
    // One byte for the count and one for each element: 1 + 21 = 22.
    ASSERT_EQ(bytes.size(), 22u);
    EXPECT_EQ(bytes[0], 21);
    EXPECT_EQ(P::texts(P::fromSetupBytes(bytes.data(), bytes.size())), kFull);
    // A block shorter than its count is refused, not read past its end.
    EXPECT_EQ(P::fromSetupBytes(bytes.data(), 10), nullptr);
    // A count of 1 and a single element. Elements are signed bytes, so 0xFD is 253 - 256 = -3.
    const uint8_t negative[] = {1, 0xFD};
    EXPECT_EQ(P::texts(P::fromSetupBytes(negative, 2)), std::vector<std::string>{"-3"});
}

TEST_F(AvatarTest, TheCustomAvatarIsStoredAndLoaded) {
    EXPECT_EQ(AvatarRenderer::getCustomAvatarProperties()->count(), 0u);
    std::vector<std::string> texts = kFull;
    texts[3] = "x9";  // kept as it is, drawn as 0
    AvatarRenderer::saveCustomAvatarProperties(P::create(texts));
    // Elements have a settings key each, ending in their position, so the last of the 21 is under
    // 20.
    EXPECT_EQ(eng::UserDefault::sharedUserDefault()->getStringForKey("avatarProp20"), "6");
    EXPECT_EQ(P::texts(AvatarRenderer::getCustomAvatarProperties()), texts);
    // A survives a restart of the settings store.
    eng::UserDefault::purgeSharedUserDefault();
    EXPECT_EQ(P::texts(AvatarRenderer::getCustomAvatarProperties()), texts);
    // A shorter value replaces the whole old one.
    AvatarRenderer::saveCustomAvatarProperties(P::create({"0", "1", "2"}));
    // If the old elements past the third stayed in the store, the count would still be 21 here.
    EXPECT_EQ(P::texts(AvatarRenderer::getCustomAvatarProperties()),
              (std::vector<std::string>{"0", "1", "2"}));
    // An empty element would cut the value short when read back.
    AvatarRenderer::saveCustomAvatarProperties(P::create({"0", "", "2"}));
    EXPECT_EQ(AvatarRenderer::getCustomAvatarProperties()->count(), 3u);
}

TEST_F(AvatarTest, HatsHideTheLayersUnderThem) {
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    // Changes nothing but the hat, so a difference between two results comes from the hat alone.
    auto headWith = [renderer](int hat) {
        std::vector<std::string> texts = kFull;
        texts[P::kHat] = std::to_string(hat);
        return frames(renderer->layersFor(AvatarRenderer::Part::Head, P::create(texts)));
    };
    // This hat hides the hair, the back hair, the beard and the glasses, but leaves the sideburns
    // and the mustache.
    const auto gasMask = headWith(2);
    for (const char* hidden : {"hair40.png", "hairBack7.png", "beard7.png", "glasses6.png"})
        EXPECT_FALSE(has(gasMask, hidden)) << hidden;
    for (const char* shown : {"faceType3.png", "eye22.png", "mouth22.png", "brow13.png", "burn8.png",
                              "mustache5.png", "hat2.png"})
        EXPECT_TRUE(has(gasMask, shown)) << shown;
    EXPECT_TRUE(has(headWith(12), "hair40.png"));
    EXPECT_TRUE(has(headWith(0), "hair40.png"));
    // Hat 5 hides the front hair and keeps the back hair, so the two are decided separately. It
    // also has a back part, and layers are listed from back to front.
    const auto hood = headWith(5);
    EXPECT_FALSE(has(hood, "hair40.png"));
    EXPECT_TRUE(has(hood, "hairBack7.png"));
    EXPECT_EQ(hood.front(), "hatBack1.png");  // behind everything
    // Asks again for the full layers, because headWith returns the frame names without their
    // offsets.
    const auto layers = renderer->layersFor(AvatarRenderer::Part::Head, [] {
        std::vector<std::string> texts = kFull;
        texts[P::kHat] = "5";
        return P::create(texts);
    }());
    // The offset is a base position plus the part's own shift: -45 + 10 = -35 across and -32 +
    // 7.25 = -24.75 down.
    EXPECT_FLOAT_EQ(layers.front().offset.x, -45 + 10);
    EXPECT_FLOAT_EQ(layers.front().offset.y, -32 + 7.25f);
}

TEST_F(AvatarTest, TintsFollowTheirColourPositions) {
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    std::vector<std::string> texts = kFull;
    // Without a hat no hair layer is hidden, so the tints of all of them can be checked.
    texts[P::kHat] = "0";
    // The two colours are far apart, 16 giving white and 0 giving near black, so a layer that used
    // the wrong position would show.
    texts[P::kHairColor] = "16";
    texts[P::kFaceHairColor] = "0";
    const eng::Color3B white{255, 255, 255};
    for (const auto& l : renderer->layersFor(AvatarRenderer::Part::Head, P::create(texts))) {
        // Beard, sideburns and mustache take the hair colour together with the hair. The brows are
        // the layers that follow kFaceHairColor, despite its name.
        const bool hairLayer = l.frame.rfind("hair", 0) == 0 || l.frame.rfind("beard", 0) == 0 ||
                               l.frame.rfind("burn", 0) == 0 || l.frame.rfind("mustache", 0) == 0;
        if (hairLayer) {
            EXPECT_TRUE(l.tinted && l.tint == white) << l.frame;
        }
        if (l.frame.rfind("brow", 0) == 0) {
            EXPECT_TRUE(l.tint == (eng::Color3B{10, 10, 10})) << l.frame;
        }
    }
}

TEST_F(AvatarTest, AShortValueReadsZeroForTheMissingParts) {
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    // Keeps positions 0 to 14, so 15 to 20 are missing and read as 0.
    std::vector<std::string> texts(kFull.begin(), kFull.begin() + 15);
    const auto torso = frames(renderer->layersFor(AvatarRenderer::Part::Torso, P::create(texts)));
    // A layer with nothing to draw keeps its place with an empty frame name, so the number and
    // order of the layers stay the same.
    EXPECT_EQ(torso, (std::vector<std::string>{"bodyType1.png", "", "", ""}));
    const auto arm = frames(renderer->layersFor(AvatarRenderer::Part::Arm, P::create(texts)));
    EXPECT_FALSE(has(arm, "glove.png"));  // hand 0: no glove
    texts = kFull;
    texts[P::kShirt] = "9";
    const auto sleeveless = frames(renderer->layersFor(AvatarRenderer::Part::Arm, P::create(texts)));
    EXPECT_EQ(sleeveless.back(), "");  // shirt 9 has no sleeve
}

TEST_F(AvatarTest, PresetsAndCustomTexturesHaveTheirSizes) {
    AvatarRenderer* renderer = AvatarRenderer::sharedAvatarRenderer();
    // The head's width tells which texture came back: 70 is the one built from the value, 80 a
    // preset.
    struct Case {
        const eng::Array* value;
        int skin;
        float headWidth;
    };
    eng::Array* value = P::create(kFull);
    // The value counts only for skin 0. With a null or empty value skin 0 falls back to a preset,
    // and skins 3, 18 and -1 give a preset although a full value is passed.
    for (const Case& c : {Case{value, 0, 70}, Case{nullptr, 0, 80}, Case{P::create({}), 0, 80},
                          Case{value, 3, 80}, Case{value, 18, 80}, Case{value, -1, 80}}) {
        eng::Texture2D* head = renderer->getHeadTexture(c.value, c.skin);
        ASSERT_NE(head, nullptr);
        EXPECT_FLOAT_EQ(head->getContentSize().width, c.headWidth) << c.skin;
    }
    EXPECT_EQ(renderer->getBodyType(value, 0), 0);
    // A preset skin is its own body type, so 5 gives 5, while 18 is out of range and falls back to
    // 0.
    EXPECT_EQ(renderer->getBodyType(value, 5), 5);
    EXPECT_EQ(renderer->getBodyType(value, 18), 0);
    EXPECT_FLOAT_EQ(renderer->getLegTexture(value, 0)->getContentSize().height, 41);
    EXPECT_FLOAT_EQ(renderer->getArmTexture(nullptr, 2)->getContentSize().width, 44);
}

}  // namespace
