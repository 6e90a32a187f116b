// The radar's arrows: alerts for shooters off screen within range, the fade
// and shrink of each frame, fast movers and flag carriers lighting up, the
// colours of team mates and others, the range finder's short arrows, and
// the HUD keeping one arrow per registered player.
#include <gtest/gtest.h>

#include <string>

#include "ScreensTestSupport.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/String.h"
#include "modes/screens/ArrowAlert.h"
#include "modes/screens/HUD.h"
#include "modes/screens/Radar.h"
#include "shell/NotificationNames.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierController.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "weapons/ItemPurchase.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponFactory.h"
#include "world/DroneGlobals.h"
#include "world/WorldGlobals.h"

namespace {

// A drone-like target: where it is, how fast it goes, its team.
class Target : public CollisionObject {
  public:
    static Target* create(cpVect at, int team = 0) {
        Target* t = eng::createObject<Target>();
        t->at = at;
        t->teamId_ = team;
        return t;
    }
    cpVect getBodyPosition() override { return at; }
    cpVect getBodyVelocity() override { return velocity; }
    cpVect at = cpvzero;
    cpVect velocity = cpvzero;
};

// A player's soldier standing still with a weapon in its hand.
class Carrier : public SoldierController {
  public:
    static Carrier* create(cpVect at, Weapon* held) {
        Carrier* c = eng::createObject<Carrier>();
        c->at = at;
        c->primaryWeapon_ = held;
        return c;
    }
    cpVect getBodyPosition() override { return at; }
    cpVect getBodyVelocity() override { return cpvzero; }
    cpVect at = cpvzero;
};

class RadarTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        savedScreen = screenSize;
        screenSize = eng::Size(480, 320);
        centerPoint = eng::Point(1000, 1000);
        drones = eng::Dictionary::create();
        players = eng::Dictionary::create();
        allEnemies = drones.get();
        peerSoldiers = players.get();
        radar = Radar::create();
        ASSERT_TRUE(radar);
    }
    void TearDown() override {
        radar.reset();
        allEnemies = nullptr;
        peerSoldiers = nullptr;
        hostSoldier = nullptr;
        CTF_MODE = false;
        screenSize = savedScreen;
        centerPoint = eng::Point();
        ScreensTest::TearDown();
    }
    Target* drone(const std::string& id, cpVect offset, int team = 0) {
        Target* t = Target::create(cpvadd(cpv(centerPoint.x, centerPoint.y), offset), team);
        drones->setObject(t, id);
        radar->addAlert(id);
        return t;
    }
    void alert(const std::string& id) {
        eng::RefPtr<eng::String> payload(eng::String::create(id));
        eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::RadarAlert,
                                                                              payload.get());
    }
    uint8_t opacity(const std::string& id) const { return radar->getAlert(id)->getSprite()->getOpacity(); }
    eng::Color3B colour(const std::string& id) const { return radar->getAlert(id)->getSprite()->getColor(); }

    eng::Size savedScreen;
    eng::RefPtr<eng::Dictionary> drones, players;
    eng::RefPtr<Radar> radar;
};

TEST_F(RadarTest, AlertsShowOnlyForShootersOffScreenWithinRange) {
    const struct {
        const char* name;
        cpVect offset;
        bool arrow;  // registered with the radar
        bool lit;
    } cases[] = {
        // Half the screen (240) plus the margin (100) plus 10 still counts as on screen.
        {"on screen within the margin", cpv(340, 0), true, false},
        {"just off screen", cpv(360, 0), true, true},
        {"off screen below", cpv(0, -400), true, true},
        {"1300 away", cpv(1300, 0), true, false},
        {"just within range", cpv(1299, 0), true, true},
        {"no arrow for it", cpv(400, 0), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = c.name;
        drones->setObject(Target::create(cpvadd(cpv(centerPoint.x, centerPoint.y), c.offset)), id);
        if (c.arrow) radar->addAlert(id);
        alert(id);
        if (!c.arrow) {
            EXPECT_EQ(radar->getAlert(id), nullptr);
            continue;
        }
        ArrowAlert* arrow = radar->getAlert(id);
        EXPECT_EQ(arrow->isVisible(), c.lit);
        EXPECT_EQ(arrow->getSprite()->getOpacity(), c.lit ? 200 : 0);
    }
    // An alert for an id that has neither soldier nor drone changes nothing.
    radar->addAlert("ghost");
    alert("ghost");
    EXPECT_FALSE(radar->getAlert("ghost")->isVisible());
    EXPECT_EQ(opacity("ghost"), 0);
}

TEST_F(RadarTest, AnAlertFadesAndShrinksFrameByFrameOnItsCircle) {
    drone("hawk", cpv(0, -600));
    alert("hawk");
    radar->getAlert("hawk")->setArrowViewScale(1.0f);
    const float expectedScales[] = {0.95f, 0.9f, 0.85f, 0.8f, 0.8f, 0.8f};
    for (float expected : expectedScales) {
        radar->updateStep(1.0f / 60);
        EXPECT_NEAR(radar->getAlert("hawk")->getArrowViewScale(), expected, 1e-4f);
    }
    EXPECT_EQ(opacity("hawk"), 200 - 6 * 5);
    // Straight below: heading 90, the arrow rides the circle of 3/8 of the window height under the centre.
    ArrowAlert* arrow = radar->getAlert("hawk");
    EXPECT_NEAR(arrow->getRotation(), 90, 1e-3);
    EXPECT_NEAR(arrow->getPosition().x, 240, 1e-3);
    EXPECT_NEAR(arrow->getPosition().y, 160 - 320.0f * 3 / 8, 1e-3);
    for (int i = 0; i < 34; ++i) radar->updateStep(1.0f / 60);
    EXPECT_EQ(opacity("hawk"), 0);
    EXPECT_FALSE(arrow->isVisible());
    // Without its target the arrow keeps its last rotation and only fades.
    drones->removeObjectForKey("hawk");
    radar->updateStep(1.0f / 60);
    EXPECT_NEAR(arrow->getRotation(), 90, 1e-3);
}

TEST_F(RadarTest, FastMoversWithinRangeLightUpAndParkedDronesNever) {
    Target* runner = drone("runner", cpv(-500, 0));
    runner->velocity = cpv(0, 200);
    Target* parked = drone("parked", cpv(9000, -9000));
    Target* slow = drone("slow", cpv(-500, 100));
    slow->velocity = cpv(100, 0);
    const int expected[] = {10, 15, 20, 25};
    for (int frame : expected) {
        radar->updateStep(1.0f / 60);
        EXPECT_EQ(opacity("runner"), frame);
    }
    for (int i = 0; i < 60; ++i) radar->updateStep(1.0f / 60);
    EXPECT_EQ(opacity("runner"), 200);
    EXPECT_TRUE(radar->getAlert("runner")->isVisible());
    EXPECT_EQ(opacity("parked"), 0);
    EXPECT_FALSE(radar->getAlert("parked")->isVisible());
    EXPECT_EQ(opacity("slow"), 0);
    // On screen (within the margin of 50) a fast mover is not shown.
    runner->at = cpvadd(cpv(centerPoint.x, centerPoint.y), cpv(200, 0));
    radar->updateStep(1.0f / 60);
    EXPECT_EQ(opacity("runner"), 195);
    (void)parked;
}

TEST_F(RadarTest, TeamMatesAreGreenOthersRedAndFlagCarriersTakeTheFlagsColour) {
    eng::RefPtr<SoldierHostController> self(SoldierHostController::create());
    hostSoldier = self.get();
    const struct {
        int ownTeam, theirTeam;
        eng::Color3B colour;
    } cases[] = {
        {2, 2, {0, 255, 0}},
        {2, 3, {255, 0, 0}},
        // Without teams nobody is a team mate.
        {0, 0, {255, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownTeam * 10 + c.theirTeam);
        self->setTeamId(c.ownTeam);
        const std::string id = "t" + std::to_string(c.ownTeam) + std::to_string(c.theirTeam);
        drone(id, cpv(600, 0), c.theirTeam);
        alert(id);
        EXPECT_EQ(colour(id), c.colour);
    }

    CTF_MODE = true;
    self->setTeamId(1);
    eng::RefPtr<Weapon> flag(
        WeaponFactory::sharedWeaponFactory()->createWeaponFromAmmoType(ItemType::FlagOrange));
    ASSERT_TRUE(flag);
    // Far beyond range and standing still: the carrier still shows, every frame.
    Carrier* carrier = Carrier::create(cpvadd(cpv(centerPoint.x, centerPoint.y), cpv(5000, 0)), flag.get());
    carrier->setTeamId(1);
    players->setObject(carrier, "runner");
    radar->addAlert("runner");
    EXPECT_EQ(Radar::playerHasFlag("runner"), 3);
    EXPECT_EQ(Radar::playerHasFlag("nobody"), 0);
    for (int i = 0; i < 5; ++i) {
        radar->updateStep(1.0f / 60);
        EXPECT_EQ(opacity("runner"), 200);
        EXPECT_EQ(colour("runner"), teamColors[3]);
    }
    // A soldier of that id goes before a drone of the same id.
    drones->setObject(Target::create(cpvzero), "runner");
    EXPECT_EQ(Radar::findCollisionObjectById("runner"), carrier);
    CTF_MODE = false;
}

TEST_F(RadarTest, TheRangeFinderShortensArrowsForFarTargets) {
    const struct {
        float distance;
        float height;
    } cases[] = {{0, 1.0f}, {400, 0.6f}, {700, 0.3f}, {1200, 0.3f}};
    ItemPurchase::purchaseItem("rangefinder");
    for (const auto& c : cases) {
        const std::string id = "d" + std::to_string(static_cast<int>(c.distance));
        drone(id, cpv(0, c.distance));
        radar->updateStep(1.0f / 60);
        EXPECT_NEAR(radar->getAlert(id)->getSprite()->getScaleY(), c.height, 1e-4f) << c.distance;
        EXPECT_EQ(radar->getAlert(id)->getSprite()->getScaleX(), 1.0f);
    }
    ItemPurchase::sellItem("rangefinder");
    radar->updateStep(1.0f / 60);
    EXPECT_EQ(radar->getAlert("d700")->getSprite()->getScaleY(), 1.0f);
}

TEST_F(RadarTest, TheHudKeepsOneArrowPerRegisteredPlayerAndStepsThem) {
    eng::RefPtr<HUD> hud(HUD::create());
    ASSERT_TRUE(hud);
    Radar* hudRadar = hud->getRadar();
    ASSERT_TRUE(hudRadar);
    EXPECT_EQ(hudRadar->getParent(), hud.get());
    // A peer without a soldier gets its arrow but no score row.
    hud->addPlayer("p4");
    hud->addPlayer("p5");
    EXPECT_EQ(hudRadar->getAlertCount(), 2u);
    EXPECT_NE(hudRadar->getAlert("p4"), nullptr);
    hud->removePlayer("p4");
    EXPECT_EQ(hudRadar->getAlertCount(), 1u);
    EXPECT_EQ(hudRadar->getAlert("p4"), nullptr);

    players->setObject(Target::create(cpvadd(cpv(centerPoint.x, centerPoint.y), cpv(0, 500))), "p5");
    hud->updateStep(1.0f / 60);
    EXPECT_NEAR(hudRadar->getAlert("p5")->getRotation(), 270, 1e-3);
}

}  // namespace
