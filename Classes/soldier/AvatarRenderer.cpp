/*
 * Draws the head, torso, arm and leg textures of a soldier. The general getters send skin 0 with a
 * non-empty value to layersFor, which looks up frame names in tables_ and returns an ordered list,
 * and then to renderLayers, which draws that list; other requests cut one rectangle out of the
 * menu sheet in renderPreset. The tables are filled by initRenderer when sharedAvatarRenderer
 * makes the instance. Elements of the avatar value serve as positions in these tables, so
 * reordering a table changes how stored avatars look.
 */
#include "soldier/AvatarRenderer.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "shell/SharedGlobals.h"
#include "soldier/CustomAvatarProperties.h"

namespace {

using P = CustomAvatarProperties;

// Held until purged, else freed at exit; the engine's shared objects (the
// director, the caches) are never freed, so they still stand then.
eng::RefPtr<AvatarRenderer>& shared() {
    static eng::RefPtr<AvatarRenderer> held;
    return held;
}

// Both ends are included: "faceType" from 1 to 3 gives faceType1.png, faceType2.png and
// faceType3.png, at positions 0 to 2.
std::vector<std::string> numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(stem + std::to_string(i) + ".png");
    return names;
}

// Position 0 becomes "nothing worn", and the numbers in the file names then match the positions:
// hat 5 is hat5.png. renderLayers skips the empty name.
std::vector<std::string> withEmptyFirst(std::vector<std::string> names) {
    names.insert(names.begin(), "");
    return names;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const eng::Point kTopLeft(0, 1), kCentre(0.5f, 0.5f);

}  // namespace

// layersFor indexes the colour tables with the result of boundedValue and no further test, so a
// change of length here has to go together with the bound used there.
const std::array<eng::Color3B, 7> AvatarRenderer::kSkinColors = {{{215, 200, 180},
                                                                  {212, 172, 154},
                                                                  {180, 150, 130},
                                                                  {88, 72, 58},
                                                                  {125, 100, 78},
                                                                  {200, 160, 80},
                                                                  {230, 225, 185}}};
const std::array<eng::Color3B, 17> AvatarRenderer::kHairColors = {{{10, 10, 10},
                                                                   {51, 51, 51},
                                                                   {73, 54, 37},
                                                                   {104, 66, 45},
                                                                   {128, 88, 57},
                                                                   {92, 75, 50},
                                                                   {143, 114, 64},
                                                                   {201, 175, 124},
                                                                   {142, 142, 142},
                                                                   {225, 100, 10},
                                                                   {235, 40, 0},
                                                                   {240, 230, 0},
                                                                   {10, 225, 15},
                                                                   {10, 100, 225},
                                                                   {130, 10, 225},
                                                                   {230, 70, 195},
                                                                   {255, 255, 255}}};
const std::array<eng::Color3B, 5> AvatarRenderer::kFootColors = {
    {{0, 0, 0}, {25, 25, 25}, {50, 50, 50}, {100, 100, 100}, {255, 255, 255}}};
// Objects of one file are initialised in the order of their definitions, so this copy has to stay
// below kFootColors.
const std::array<eng::Color3B, 5> AvatarRenderer::kHandColors = kFootColors;
// Filled at the same five positions where initRenderer names a hat back frame. The values are in a
// larger scale than the layer offsets; layersFor multiplies them by 0.25.
const std::array<eng::Point, 22> AvatarRenderer::kHatBackOffsets = [] {
    std::array<eng::Point, 22> offsets{};
    offsets[5] = eng::Point(40, 29);
    offsets[8] = eng::Point(239, 135);
    offsets[9] = eng::Point(241, 140);
    offsets[10] = eng::Point(78, 132);
    offsets[14] = eng::Point(105, 101);
    return offsets;
}();

// Created on first use. The caller gets a plain pointer to the held instance, which a purge may
// leave dangling.
AvatarRenderer* AvatarRenderer::sharedAvatarRenderer() {
    eng::RefPtr<AvatarRenderer>& renderer = shared();
    if (!renderer) {
        renderer = eng::RefPtr<AvatarRenderer>::adopt(new AvatarRenderer());
        renderer->initRenderer();
    }
    return renderer.get();
}

// The next sharedAvatarRenderer call builds a new instance, so references from frameTable must not
// be kept across a purge.
void AvatarRenderer::purgeSharedAvatarRenderer() {
    shared().reset();
}

bool AvatarRenderer::initRenderer() {
    if (!eng::Node::init()) return false;
    // Runs parallel to the hats table, which also has 22 entries: an empty one and hat1 to hat21.
    // One hat number picks from both, so hat 8 shows hat8.png in front and hatBack2.png behind.
    std::vector<std::string> hatBacks(22);
    hatBacks[5] = "hatBack1.png";
    hatBacks[8] = "hatBack2.png";
    hatBacks[9] = "hatBack3.png";
    hatBacks[10] = "hatBack4.png";
    hatBacks[14] = "hatBack5.png";
    // Some tables share an index and must stay aligned. Shirts and sleeves both have 15 entries:
    // the extra empty name gives shirt 9 no sleeve and moves sleeve9.png to position 10. Belts and
    // pants are both picked by the legs element. Brows have their empty entry at position 12
    // rather than 0, so brow 0 is brow1.png and brow 13 is brow13.png.
    tables_ = {
        {"faces", numbered("faceType", 1, 3)},
        {"eyes", numbered("eye", 1, 22)},
        {"brows", concat(numbered("brow", 1, 12), {"", "brow13.png"})},
        {"categoryIcons",
         {"faceType2.png", "avatarOption1.png", "avatarOption2.png", "avatarOption3.png", "avatarOption5.png",
          "avatarOption4.png", "avatarOption6.png"}},
        {"mouths", numbered("mouth", 1, 22)},
        {"hairs", numbered("hair", 1, 40)},
        {"backHairs", withEmptyFirst(numbered("hairBack", 1, 7))},
        {"burns", withEmptyFirst(numbered("burn", 1, 8))},
        {"staches", withEmptyFirst(numbered("mustache", 1, 5))},
        {"eyewears", withEmptyFirst(numbered("glasses", 1, 6))},
        {"beards", withEmptyFirst(numbered("beard", 1, 7))},
        {"hats", withEmptyFirst(numbered("hat", 1, 21))},
        {"hatBacks", hatBacks},
        {"bodyTypes", numbered("bodyType", 1, 2)},
        {"shirts", withEmptyFirst(numbered("shirt", 1, 14))},
        {"sleeves",
         concat(withEmptyFirst(numbered("sleeve", 1, 8)), concat({""}, numbered("sleeve", 9, 13)))},
        {"armTypes", numbered("armType", 1, 2)},
        {"belts", withEmptyFirst(numbered("belt", 1, 14))},
        {"pants", withEmptyFirst(numbered("pant", 1, 14))},
        {"legTypes", numbered("legType", 1, 2)},
        {"vests", withEmptyFirst(numbered("vest", 1, 6))},
        {"singles", {"hand.png", "glove.png", "foot.png", "shoe.png"}},
    };
    return true;
}

const std::vector<std::string>& AvatarRenderer::frameTable(const std::string& table) const {
    // An unknown table name yields this shared empty list; being static, it outlives the call that
    // returns a reference to it.
    static const std::vector<std::string> none;
    for (const auto& [name, frames] : tables_)
        if (name == table) return frames;
    return none;
}

std::string AvatarRenderer::entry(const std::string& table, int index) const {
    const auto& frames = frameTable(table);
    // A position outside the table gives an empty name, which ends as a layer that draws nothing
    // instead of a read past the end.
    return index >= 0 && index < static_cast<int>(frames.size()) ? frames[index] : std::string();
}

eng::Rect AvatarRenderer::rectOf(const std::string& frame) const {
    if (frame.empty()) return eng::Rect();
    auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
    // The answer depends on the frames loaded at the time of the call; a frame not in the cache
    // gives an empty rectangle.
    if (!cache->hasSpriteFrame(frame)) return eng::Rect();
    return cache->spriteFrameByName(frame)->getRect();
}

AvatarRenderer::Layer AvatarRenderer::layer(const std::string& table, int index, eng::Point offset,
                                            eng::Point anchor) const {
    // The rectangle is filled in for readers of the layer list. renderLayers takes the rectangle
    // from the cached frame again and uses only the name, offset, anchor, tint and mirroring.
    Layer l;
    l.frame = entry(table, index);
    l.rect = rectOf(l.frame);
    l.offset = offset;
    l.anchor = anchor;
    return l;
}

eng::Size AvatarRenderer::customSize(Part part) {
    switch (part) {
        case Part::Head:
            return {70, 70};
        case Part::Torso:
            return {70, 70};
        case Part::Arm:
            return {58, 22};
        case Part::Leg:
            return {34, 41};
    }
    // The switch covers the four parts, so only a value cast from outside the enum gets here.
    return {};
}

// Head, torso and arm differ from their custom sizes, and a leg is one unit higher, so whoever
// places a texture has to know which kind it is.
eng::Size AvatarRenderer::presetSize(Part part) {
    switch (part) {
        case Part::Head:
            return {80, 60};
        case Part::Torso:
            return {60, 60};
        case Part::Arm:
            return {44, 22};
        case Part::Leg:
            return {34, 42};
    }
    return {};
}

// The list runs from back to front: a later layer covers an earlier one, so the order of the
// pushes makes the picture. Layers with an empty frame name may be in it and are skipped only when
// drawn.
std::vector<AvatarRenderer::Layer> AvatarRenderer::layersFor(Part part, const eng::Array* value) const {
    auto v = [value](int position) { return P::boundedValue(value, position); };
    const eng::Color3B skin = kSkinColors[v(P::kSkinColor)];
    const eng::Color3B hair = kHairColors[v(P::kHairColor)];
    // This helper and mirrored take the layer by value and return the changed copy, so they can be
    // nested around one call of layer.
    auto tinted = [](Layer l, eng::Color3B colour) {
        l.tinted = true;
        l.tint = colour;
        return l;
    };
    auto mirrored = [](Layer l) {
        l.mirrored = true;
        return l;
    };
    std::vector<Layer> layers;
    switch (part) {
        case Part::Head: {
            const int hat = v(P::kHat);
            // Hats 2 and 11 leave out back hair, beard, eyewear and, through hidesHair, the front
            // hair. Hat 5 leaves out only the front hair, while hats 12 and 21, like no hat, leave
            // out nothing.
            const bool hidesAll = hat == 2 || hat == 11;
            const bool hidesHair = hat != 0 && hat != 12 && hat != 21;
            const eng::Color3B brows = kHairColors[v(P::kFaceHairColor)];
            // Pushed first so that it lies behind the head. For hat 5 the offset is (-45, -32) +
            // (40, 29) * 0.25 = (-35, -24.75).
            layers.push_back(
                layer("hatBacks", hat, eng::Point(-45, -32) + kHatBackOffsets[hat] * 0.25f, kTopLeft));
            if (!hidesAll)
                layers.push_back(tinted(layer("backHairs", v(P::kBackHair), {-30, -26}, kTopLeft), hair));
            layers.push_back(tinted(layer("faces", v(P::kHead), {-28, -24}, kTopLeft), skin));
            if (!hidesAll) layers.push_back(tinted(layer("beards", v(P::kBeard), {-24, 4}, kTopLeft), hair));
            layers.push_back(tinted(layer("burns", v(P::kBurn), {-25, -1}, kTopLeft), hair));
            // A mirrored layer extends to the left of its position, an unmirrored one to the
            // right. The eyes start at 25 and -7 and the brows below at 27 and -9, so both pairs
            // lie evenly about x = 9.
            layers.push_back(mirrored(layer("eyes", v(P::kEye), {25, 3}, kTopLeft)));
            layers.push_back(layer("eyes", v(P::kEye), {-7, 3}, kTopLeft));
            layers.push_back(layer("mouths", v(P::kMouth), {-10, 14}, kTopLeft));
            layers.push_back(mirrored(tinted(layer("brows", v(P::kBrow), {27, 0}, kTopLeft), brows)));
            layers.push_back(tinted(layer("brows", v(P::kBrow), {-9, 0}, kTopLeft), brows));
            if (!hidesAll) layers.push_back(layer("eyewears", v(P::kEyewear), {-27, -8}, kTopLeft));
            if (!hidesHair) layers.push_back(tinted(layer("hairs", v(P::kHair), {-29, -30}, kTopLeft), hair));
            layers.push_back(tinted(layer("staches", v(P::kMoustache), {-7, 10}, kTopLeft), hair));
            // The hat goes on last to cover whatever hair is still drawn.
            layers.push_back(layer("hats", hat, {-45, -32}, kTopLeft));
            break;
        }
        case Part::Torso:
            layers.push_back(tinted(layer("bodyTypes", v(P::kBodyType), {-24, -28}, kTopLeft), skin));
            // The legs element also picks the belt, which belongs to the torso texture; shirt and
            // vest are drawn over it.
            layers.push_back(layer("belts", v(P::kLegs), {1, 13}, kCentre));
            layers.push_back(layer("shirts", v(P::kShirt), {-24, -28}, kTopLeft));
            layers.push_back(layer("vests", v(P::kVest), {-24, -28}, kTopLeft));
            break;
        case Part::Arm:
            layers.push_back(tinted(layer("armTypes", v(P::kBodyType), {-13, 0}, kCentre), skin));
            layers.push_back(tinted(layer("singles", 0, {8, -1}, kCentre), skin));
            // Hand value 0 means no glove, so the first entry of kHandColors is not used here.
            // Other values draw the glove over the bare hand in their colour.
            if (v(P::kHand) != 0)
                layers.push_back(tinted(layer("singles", 1, {8, -1}, kCentre), kHandColors[v(P::kHand)]));
            // The sleeve follows the shirt element, so the arm has to be drawn again when the
            // shirt changes.
            layers.push_back(layer("sleeves", v(P::kShirt), {-13, 0}, kCentre));
            break;
        case Part::Leg:
            layers.push_back(tinted(layer("legTypes", v(P::kBodyType), {-3, -4}, kCentre), skin));
            // The colour goes on the foot shape; the shoe is then drawn over it untinted, and the
            // trousers cover both.
            layers.push_back(tinted(layer("singles", 2, {1, 12}, kCentre), kFootColors[v(P::kFoot)]));
            layers.push_back(layer("singles", 3, {1, 12}, kCentre));
            layers.push_back(layer("pants", v(P::kLegs), {-3, -4}, kCentre));
            break;
    }
    return layers;
}

eng::Texture2D* AvatarRenderer::renderLayers(Part part, const std::vector<Layer>& layers) {
    const eng::Size size = customSize(part);
    eng::RenderTexture* target =
        eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return nullptr;
    const eng::Rect box = target->getSprite()->getTextureRect();
    // The halves are cut to whole numbers, so whole offsets give whole positions: a height of 41
    // gives 20, not 20.5.
    const eng::Point c(static_cast<float>(static_cast<int>(box.size.width / 2)),
                       static_cast<float>(static_cast<int>(box.size.height / 2)));
    auto* cache = eng::SpriteFrameCache::sharedSpriteFrameCache();
    target->clear(0, 0, 0, 0);
    target->begin();
    for (const Layer& l : layers) {
        // A missing frame costs only its own layer; the rest of the part is still drawn.
        if (l.frame.empty() || !cache->hasSpriteFrame(l.frame)) continue;
        eng::SpriteFrame* frame = cache->spriteFrameByName(l.frame);
        eng::Sprite* sprite =
            eng::Sprite::createWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
        if (!sprite) continue;
        if (eng::Texture2D* texture = sprite->getTexture()) texture->setAntiAliasTexParameters();
        if (l.tinted) sprite->setColor(l.tint);
        sprite->setPosition(c + l.offset);
        sprite->setAnchorPoint(l.anchor);
        // The flip turns about the anchor. With kTopLeft the picture therefore extends from its
        // position towards greater y, which is why the head offsets are mostly negative.
        sprite->setScaleY(-1);
        if (l.mirrored) sprite->setScaleX(-1);
        target->visitNode(sprite);
    }
    target->end();
    return target->getTexture();
}

eng::Texture2D* AvatarRenderer::renderPreset(Part part, int skin) {
    // Keeps the index within the preset tables: a negative or too large skin shows preset 0.
    if (skin < 0 || skin >= kAvatarPartCount) skin = 0;
    const eng::Rect& rect = part == Part::Head    ? qHeads[skin]
                            : part == Part::Torso ? qBodies[skin]
                            : part == Part::Arm   ? qArms[skin]
                                                  : qLegs[skin];
    // Indexed by the numeric value of Part, so the order of the enum and of these points must
    // agree. They are not all exact centres: the torso sits at y 27 in a texture 60 high.
    static const eng::Point kPositions[] = {{40, 29}, {30, 27}, {22, 12}, {17, 21}};
    const eng::Size size = presetSize(part);
    eng::RenderTexture* target =
        eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return nullptr;
    target->clear(0, 0, 0, 0);
    eng::Texture2D* menu = nullptr;
    // With an empty rectangle the sheet is not requested at all, and the caller gets a fully
    // transparent texture rather than null.
    if (rect.size.width > 0 && rect.size.height > 0)
        menu = eng::TextureCache::sharedTextureCache()->addImage("menuTexture.png");
    if (menu) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(menu, rect);
        menu->setAntiAliasTexParameters();
        sprite->setAnchorPoint(kCentre);
        sprite->setScaleY(-1);
        sprite->setPosition(kPositions[static_cast<int>(part)]);
        target->begin();
        target->visitNode(sprite);
        target->end();
    }
    return target->getTexture();
}

bool AvatarRenderer::isCustom(const eng::Array* value, int skin) {
    // Skin 0 stands for the custom avatar, but without a value, or with an empty one, it falls
    // back to preset 0. A value given along with another skin is ignored.
    return skin == 0 && value && !value->empty();
}

eng::Texture2D* AvatarRenderer::getHeadTexture(const eng::Array* value, int skin) {
    return isCustom(value, skin) ? getCustomHeadTexture(value) : renderPreset(Part::Head, skin);
}
eng::Texture2D* AvatarRenderer::getBodyTexture(const eng::Array* value, int skin) {
    return isCustom(value, skin) ? getCustomBodyTexture(value) : renderPreset(Part::Torso, skin);
}
eng::Texture2D* AvatarRenderer::getArmTexture(const eng::Array* value, int skin) {
    return isCustom(value, skin) ? getCustomArmTexture(value) : renderPreset(Part::Arm, skin);
}
eng::Texture2D* AvatarRenderer::getLegTexture(const eng::Array* value, int skin) {
    return isCustom(value, skin) ? getCustomLegTexture(value) : renderPreset(Part::Leg, skin);
}

// The four custom getters skip the isCustom test and draw layers whatever skin the soldier has.
eng::Texture2D* AvatarRenderer::getCustomHeadTexture(const eng::Array* value) {
    return renderLayers(Part::Head, layersFor(Part::Head, value));
}
eng::Texture2D* AvatarRenderer::getCustomBodyTexture(const eng::Array* value) {
    return renderLayers(Part::Torso, layersFor(Part::Torso, value));
}
eng::Texture2D* AvatarRenderer::getCustomArmTexture(const eng::Array* value) {
    return renderLayers(Part::Arm, layersFor(Part::Arm, value));
}
eng::Texture2D* AvatarRenderer::getCustomLegTexture(const eng::Array* value) {
    return renderLayers(Part::Leg, layersFor(Part::Leg, value));
}

int AvatarRenderer::getBodyType(const eng::Array* value, int skin) const {
    // A preset's body type is its own skin number: skin 3 gives 3, while a skin outside the
    // presets gives 0, the same fallback as in renderPreset.
    if (skin != 0) return skin > 0 && skin < kAvatarPartCount ? skin : 0;
    return isCustom(value, skin) ? P::intAtArrayIndex(value, 0) : 0;
}

std::string AvatarRenderer::storageKey(int index) {
    // The ten letters, up to eleven characters for an int and the closing zero need at most 22
    // bytes.
    char key[24];
    std::snprintf(key, sizeof key, "avatarProp%d", index);
    return key;
}

void AvatarRenderer::saveCustomAvatarProperties(const eng::Array* value) {
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    const std::vector<std::string> texts = P::texts(value);
    for (size_t i = 0; i < texts.size(); ++i) {
        // An empty element would end the stored value early; it reads 0 anyway.
        settings->setStringForKey(storageKey(static_cast<int>(i)), texts[i].empty() ? "0" : texts[i]);
    }
    // Starts just past the new value and stops at the first gap. When 18 elements replace 20,
    // avatarProp18 and avatarProp19 go; otherwise loading would append them to the new value.
    for (int i = static_cast<int>(texts.size()); settings->hasKey(storageKey(i)); ++i)
        settings->removeKey(storageKey(i));
}

eng::Array* AvatarRenderer::getCustomAvatarProperties() {
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    eng::Array* value = eng::Array::create();
    // Reads at most 256 elements, even if more keys are stored.
    for (int i = 0; i < 256; ++i) {
        const std::string text = settings->getStringForKey(storageKey(i), "");
        // A missing key reads as the empty default and ends the value. With nothing stored the
        // result is an empty array, which isCustom treats as no custom avatar.
        if (text.empty()) break;
        value->addObject(eng::String::create(text));
    }
    return value;
}
