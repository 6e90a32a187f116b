/*
 * Sets up the view for a given frame size and builds one layer holding a sample of the engine's
 * node types. prepareView comes first: it fixes the design size, the resource folder and the
 * sheets that the layer's init then relies on. Each add method builds one part and attaches it to
 * the layer; where artwork is missing, most parts are left out and the rest still appears. Later
 * input arrives through callbacks of the button and the table, which meet in setStatus.
 */
#include "DemoScene.h"

#include <algorithm>
#include <cstdio>

#include "DemoTableSource.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/ParticleSystem.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TMXTiledMap.h"
#include "engine/TableView.h"

namespace host {

namespace {

constexpr const char* kTag = "demo";
constexpr const char* kMap = "training_new.tmx";
constexpr const char* kAtlasFont = "font02_new.png";
constexpr unsigned int kAtlasCell = 32;
// Narrower than the 32 of the atlas cell; both atlas labels get it through setDrawWidth.
constexpr float kAtlasAdvance = 24;
constexpr const char* kMapNames[] = {"Outpost",    "High Tower",  "Subdivision", "Bottle Neck",
                                     "No Escape",  "So Long",     "Lunarcy",     "Icebox",
                                     "Snow Blind", "Pyramid",     "Catacombs",   "Overseer",
                                     "Suspension", "Cliffhanger", "Crossfire",   "Undermine"};

// Panels of the 480 x 320 layout.
const eng::Rect kMapPanel{10, 102, 220, 166};
const eng::Rect kTablePanel{292, 102, 178, 156};

// Returns null after logging the name when the frame is missing. Callers test the result, so one
// absent picture costs one sprite and not the scene.
eng::Sprite* frameSprite(const char* name) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(name);
    if (!s) eng::logMessage(eng::LogLevel::Warn, kTag, "no sprite frame %s", name);
    return s;
}

// A framed panel behind a part of the layout.
void addPanel(eng::Node* parent, const eng::Rect& r) {
    if (auto* frame = eng::Scale9Sprite::createWithSpriteFrameName("dialog.png")) {
        // Six points of margin on each side: the map panel at (10, 102) sized 220 x 166 gets a
        // frame at (4, 96) sized 232 x 178. Order -1 puts it behind the panel's content but in
        // front of the background at -10.
        frame->setPreferredSize({r.size.width + 12, r.size.height + 12});
        frame->setAnchorPoint({0, 0});
        frame->setPosition({r.origin.x - 6, r.origin.y - 6});
        parent->addChild(frame, -1);
    }
}

}  // namespace

// Has to run before scene(), because init reads the window size and takes frames from the sheets
// loaded here.
void DemoScene::prepareView(int frameWidth, int frameHeight) {
    auto* view = eng::GLView::sharedGLView();
    view->setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    // As the game: tablets keep the design width, phones its height.
    const bool tablet = frameHeight > 0 && static_cast<float>(frameWidth) / frameHeight < 1.5f;
    // A 1024 x 768 frame has a ratio of 1.33 and keeps the width of 480; 1280 x 720 has 1.78 and
    // keeps the height of 320.
    view->setDesignResolutionSize(
        kDesignWidth, kDesignHeight,
        tablet ? eng::ResolutionPolicy::FixedWidth : eng::ResolutionPolicy::FixedHeight);
    // The shorter side decides for the largest art and must exceed 768, so 1024 x 768 still gets
    // hd at scale 2, while 2048 x 1536 gets hdr at scale 4. A frame no higher than 320 stays with
    // sd at scale 1. Folder and scale must be changed together, as the scale tells the engine how
    // dense the folder's pictures are.
    const bool large = std::min(frameWidth, frameHeight) > 768;
    const bool medium = frameHeight > static_cast<int>(kDesignHeight);
    const char* folder = large ? "hdr" : medium ? "hd" : "sd";
    const float scale = large ? 4.0f : medium ? 2.0f : 1.0f;
    auto* director = eng::Director::sharedDirector();
    director->setContentScaleFactor(scale);
    director->setAnimationInterval(1.0 / 60.0);
    // The search path is set before the sheets are loaded, since their plain file names are looked
    // up in the chosen folder.
    eng::FileUtils::sharedFileUtils()->setSearchPaths({folder});
    auto* frames = eng::SpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("menuTexture.plist");
    frames->addSpriteFramesWithFile("partsTexture.plist");
}

eng::Scene* DemoScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    if (auto* layer = eng::createObject<DemoScene>()) scene->addChild(layer);
    return scene;
}

// Constructor and destructor are defined here and not in the header, because the unique_ptr member
// needs the complete DemoTableSource to delete it and the header only declares that class.
DemoScene::DemoScene() = default;
DemoScene::~DemoScene() = default;

// Layer::init comes first, and nothing is added when it fails. The parts carry explicit z orders,
// so what lies over what mostly does not hang on the order of these calls.
bool DemoScene::init() {
    if (!Layer::init()) return false;
    addBackground();
    addTitle();
    addMapView();
    addSprites();
    addSmoke();
    addMenu();
    addTable();
    addEditBox();
    return true;
}

void DemoScene::addBackground() {
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    if (auto* bg = eng::Sprite::create("bg_new.png")) {
        const eng::Size own = bg->getContentSize();
        if (own.width > 0 && own.height > 0) {
            // The larger ratio makes the picture cover the window in both directions, cutting off
            // what sticks out. For a 480 x 320 window and a 512 x 512 picture it is max(0.94,
            // 0.63), so the picture becomes 480 x 480. The test above keeps an empty picture from
            // dividing by zero.
            bg->setScale(std::max(size.width / own.width, size.height / own.height));
        }
        bg->setPosition({size.width / 2, size.height / 2});
        addChild(bg, -10);
    }
}

void DemoScene::addTitle() {
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    auto* title = eng::LabelTTF::create("Engine demo", "Arial-BoldMT", 20);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition({12, size.height - 20});
    addChild(title, 2);

    // The member is a plain pointer for setStatus; the label belongs to the layer as its child.
    status_ = eng::LabelTTF::create("Drag the map, scroll the list, press the button", "Arial", 10);
    status_->setAnchorPoint({0, 0.5f});
    status_->setPosition({12, size.height - 38});
    status_->setColor({230, 230, 180});
    addChild(status_, 2);

    if (auto* score = eng::LabelAtlas::create("SCORE 2400", kAtlasFont, kAtlasCell, kAtlasCell, ' ')) {
        score->setDrawWidth(kAtlasAdvance);
        score->setScale(0.5f);
        score->setColor({255, 220, 60});
        score->setPosition({12, 8});
        addChild(score, 2);
    }
}

void DemoScene::addMapView() {
    addPanel(this, kMapPanel);
    eng::TMXTiledMap* map = eng::TMXTiledMap::create(kMap);
    if (!map) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "no tile map %s", kMap);
        return;
    }
    // A small map in a clipped window that the mouse drags.
    const float scale = 0.14f;
    // The holder gets the map's size after scaling, because the scale set on the map does not
    // alter the map's own content size. At 0.14 a map 2000 points wide gives a holder of 280, and
    // the scroll range is taken from the holder.
    const eng::Size full = map->getContentSize();
    auto* holder = eng::Node::create();
    holder->setContentSize({full.width * scale, full.height * scale});
    map->setScale(scale);
    map->setAnchorPoint({0, 0});
    map->setPosition({0, 0});
    holder->addChild(map);
    eng::ScrollView* view = eng::ScrollView::create(kMapPanel.size, holder);
    view->setContentSize(holder->getContentSize());
    view->setPosition(kMapPanel.origin);
    view->setContentOffset(view->minContainerOffset());
    addChild(view, 1);
}

void DemoScene::addSprites() {
    // A row of weapons along the bottom.
    const char* weapons[] = {"ak47.png", "m16.png", "shotgun.png", "sniper.png"};
    float x = 40;
    for (const char* name : weapons) {
        if (auto* s = frameSprite(name)) {
            s->setScale(0.55f);
            s->setPosition({x, 76});
            addChild(s, 1);
        }
        // The step is taken even when a frame is missing, so the other weapons keep their places
        // at 40, 104, 168 and 232.
        x += 64;
    }
    // A few pickups that move.
    if (auto* medPack = frameSprite("medPack.png")) {
        medPack->setPosition({40, 34});
        medPack->setScale(0.6f);
        // The two moves cancel out, so each round of 1.6 seconds ends where it began and the
        // pickup does not drift away.
        medPack->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.8f, {0, 6}), eng::MoveBy::create(0.8f, {0, -6}))));
        addChild(medPack, 1);
    }
    if (auto* grenade = frameSprite("grenade.png")) {
        grenade->setPosition({80, 34});
        grenade->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.5f, 360)));
        addChild(grenade, 1);
    }
    if (auto* cog = frameSprite("cog.png")) {
        cog->setPosition({116, 34});
        cog->setColor({120, 220, 255});
        cog->runAction(eng::RepeatForever::create(eng::RotateBy::create(3.0f, -360)));
        addChild(cog, 1);
    }
    if (auto* flag = frameSprite("flagBlue.png")) {
        flag->setPosition({150, 40});
        flag->setScale(0.6f);
        flag->setFlipX(true);
        addChild(flag, 1);
    }
    // A soldier put together from avatar parts.
    const eng::Point at{262, 240};
    // The offsets are meant for full-size parts and are halved below to match the sprite scale of
    // 0.5; change both together. The head, 28 above the body, lands at (262, 254) and the legs at
    // (262, 228).
    const std::pair<const char*, eng::Point> parts[] = {
        {"leg1.png", {0, -24}}, {"body1.png", {0, 0}}, {"arm1.png", {6, -2}}, {"head1.png", {0, 28}}};
    for (const auto& [name, offset] : parts) {
        if (auto* s = frameSprite(name)) {
            s->setScale(0.5f);
            s->setPosition(at + offset * 0.5f);
            addChild(s, 3);
        }
    }
}

void DemoScene::addSmoke() {
    if (auto* barrel = frameSprite("decoBarrel.png")) {
        barrel->setScale(0.6f);
        barrel->setPosition({262, 122});
        addChild(barrel, 2);
    }
    eng::ParticleSystem* smoke = eng::ParticleSystem::create("Smoke.plist");
    if (!smoke) {
        eng::logMessage(eng::LogLevel::Warn, kTag, "no particles Smoke.plist");
        return;
    }
    // Replaces the duration from the particle file so that the smoke does not run out.
    smoke->setDuration(eng::ParticleSystem::kDurationInfinity);
    smoke->setPosition({262, 144});
    addChild(smoke, 1);
}

void DemoScene::addMenu() {
    // Builds a complete face for one button state. It is called once per state, as a node can have
    // only one parent and the two faces differ in tint. The label sits at (60, 17), the middle of
    // the 120 x 34 face.
    auto makeButton = [](const eng::Color3B& tint) -> eng::Node* {
        eng::Scale9Sprite* face = eng::Scale9Sprite::createWithSpriteFrameName("b03_box.png");
        if (!face) return nullptr;
        face->setPreferredSize({120, 34});
        face->setColor(tint);
        auto* label = eng::LabelTTF::create("PRESS", "Arial-BoldMT", 14);
        label->setPosition({60, 17});
        face->addChild(label);
        return face;
    };
    eng::Node* normal = makeButton({255, 255, 255});
    eng::Node* selected = makeButton({255, 200, 80});
    // Without the button's frame there is no menu and no tap counter either, so counter_ stays
    // null.
    if (!normal) return;
    eng::MenuItemSprite* button =
        eng::MenuItemSprite::create(normal, selected, [this](eng::Ref* sender) { onPressed(sender); });
    eng::Menu* menu = eng::Menu::createWithItems({button});
    menu->setPosition({381, 62});
    addChild(menu, 2);

    counter_ = eng::LabelAtlas::create("TAPS 0", kAtlasFont, kAtlasCell, kAtlasCell, ' ');
    if (counter_) {
        counter_->setDrawWidth(kAtlasAdvance);
        counter_->setScale(0.5f);
        counter_->setPosition({340, 8});
        addChild(counter_, 2);
    }
}

void DemoScene::onPressed(eng::Ref*) {
    ++presses_;
    // The counter label may be absent, but presses are counted all the same.
    if (counter_) counter_->setString("TAPS " + std::to_string(presses_));
    setStatus("Button pressed");
}

void DemoScene::addTable() {
    addPanel(this, kTablePanel);
    // The layer owns the row source, while the table is handed bare pointers to it, once as data
    // source and once as delegate. Do not replace tableSource_ while the table is in use.
    tableSource_ = std::make_unique<DemoTableSource>(
        std::vector<std::string>(std::begin(kMapNames), std::end(kMapNames)), kTablePanel.size.width);
    tableSource_->setOnTouched([this](unsigned int, const std::string& text) { setStatus("Map: " + text); });
    eng::TableView* table = eng::TableView::create(tableSource_.get(), kTablePanel.size);
    table->setTableDelegate(tableSource_.get());
    table->setDirection(eng::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(eng::TableViewFillOrder::TopDown);
    table->setPosition(kTablePanel.origin);
    // Rows are loaded after direction and fill order are set, so that the first layout already
    // uses them.
    table->reloadData();
    addChild(table, 1);
}

void DemoScene::addEditBox() {
    const eng::Size size = eng::Director::sharedDirector()->getWinSize();
    eng::Scale9Sprite* field = eng::Scale9Sprite::createWithSpriteFrameName("b03_box.png");
    eng::EditBox* box = eng::EditBox::create({178, 24}, field);
    box->setPlaceHolder("Click and type");
    box->setFont("Arial", 12);
    box->setFontColor({255, 255, 255});
    box->setMaxLength(24);
    box->setInputFlag(eng::EditBoxInputFlag::InitialCapsWord);
    // Centred over the table: 292 + 178 / 2 = 381, the same x as the menu button. The y follows
    // the window height, which the design policy may change.
    box->setPosition({kTablePanel.getMidX(), size.height - 26});
    addChild(box, 2);
}

void DemoScene::setStatus(const std::string& text) {
    if (status_) status_->setString(text);
}

}  // namespace host
