#include <gtest/gtest.h>

#include <cmath>

#include "PlatformClasses/ApplicationInterface.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "shell/SharedGlobals.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "world/WorldGlobals.h"
#include "world/match/Stage.h"

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gameType = 0;
        mapType = 1;
        PAUSED = false;
    }
    void TearDown() override {
        eng::AutoreleasePool::sharedPool()->clear();
        eng::Director::purgeSharedDirector();
        eng::AutoreleasePool::sharedPool()->clear();
    }
};

// The camera keeps the local soldier's body at the view centre, shifted by a
// lead along the aim that covers 2.5 % of the remaining way each frame, and
// zooms to the soldier's view scale.
TEST_F(CameraTest, FollowsTheSoldierWithALeadAlongTheAim) {
    eng::RefPtr<Stage> stage(Stage::create());
    ASSERT_TRUE(stage);
    ASSERT_NE(hostSoldier, nullptr);
    // The lead of a soldier with nothing in his hand: the spawn loadout goes.
    while (hostSoldier->getPrimaryWeapon()) hostSoldier->destroyPrimaryWeapon();
    const eng::Size win = eng::Director::sharedDirector()->getWinSize();
    const eng::Point viewCentre(win.width / 2, win.height / 2 - 15);
    const float frame = 1.0f / 60;
    for (int n = 1; n <= 120; ++n) {
        stage->updateStep(frame);
        const cpVect body = hostSoldier->getBodyPosition();
        const eng::Point at = worldLayer->getPosition() + eng::Point(body.x, body.y);
        // Aiming right (angle 0), the lead moves the world left.
        const float lead = -40 * (1 - std::pow(0.975f, static_cast<float>(n)));
        ASSERT_NEAR(at.x, viewCentre.x + lead, 0.05f) << "frame " << n;
        ASSERT_NEAR(at.y, viewCentre.y, 0.05f) << "frame " << n;
        eng::AutoreleasePool::sharedPool()->clear();
    }
    EXPECT_NEAR(centerPoint.x, viewCentre.x - worldLayer->getPositionX(), 50.0f);
    const float correction = ApplicationInterface::aspectCorrection() * ApplicationInterface::viewFactor();
    EXPECT_NEAR(scaleLayer->getScale(), correction, 1e-3f);
    // The soldier falls onto the training map's floor and the camera goes with him.
    EXPECT_TRUE(hostSoldier->getFootContact());
}

}  // namespace
