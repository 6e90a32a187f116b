// The array payloads of the game's notifications: each struct goes out as the
// positional array its observers read and comes back unchanged, and anything
// else reads as nothing.
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/NotificationPayloads.h"

namespace {

class NotificationPayloads : public ::testing::Test {
  protected:
    void TearDown() override { eng::AutoreleasePool::sharedPool()->clear(); }
};

TEST_F(NotificationPayloads, EveryPayloadComesBackAsSent) {
    const GrenadeLaunch grenade{
        .position = cpv(1, 2), .angle = 45, .velocity = cpv(3, 4), .thrower = "7", .itemType = 13};
    eng::Array* grenadeArray = grenade.toArray();
    EXPECT_EQ(grenadeArray->objectAt<eng::String>(5)->getString(), "7");
    EXPECT_EQ(grenadeArray->objectAt<eng::Integer>(6)->getValue(), 13);
    const auto g = GrenadeLaunch::fromArray(grenadeArray);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->angle, 45.0f);
    EXPECT_EQ(g->velocity.y, 4.0);
    EXPECT_EQ(g->thrower, "7");

    const SparkHit spark{.vx = 1, .vy = -1, .x = 5, .y = 6, .red = 10, .green = 20, .blue = 30, .noRocks = 1};
    const auto s = SparkHit::fromArray(spark.toArray());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->blue, 30);
    EXPECT_EQ(s->noRocks, 1);

    const auto p = PointAndAngle::fromArray(PointAndAngle{.x = 3, .y = 4, .angle = 90}.toArray());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->angle, 90.0f);

    const auto k = ScoredKill::fromArray(ScoredKill{"S", "5", 1, 3, false}.toArray());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->killerId, "S");
    EXPECT_EQ(k->ammoType, 3);
    EXPECT_FALSE(k->valid);

    const auto t = TextPair::fromArray(TextPair{"Server Down", "Bye"}.toArray());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->first, "Server Down");
    EXPECT_EQ(t->second, "Bye");
}

TEST_F(NotificationPayloads, FirePayloadCarriesTheWeaponFirst) {
    eng::Ref* weapon = eng::String::create("the weapon");
    const FirePayload fire{.weapon = weapon,
                           .angle = 30,
                           .velocity = cpv(1, 2),
                           .position = cpv(3, 4),
                           .bulletClass = 1024,
                           .shooter = "2"};
    eng::Array* array = fire.toArray();
    ASSERT_EQ(array->count(), 8u);
    EXPECT_EQ(array->objectAtIndex(0), weapon);
    const auto f = FirePayload::fromArray(array);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->weapon, weapon);
    EXPECT_EQ(f->bulletClass, 1024);
    EXPECT_EQ(f->shooter, "2");
    EXPECT_EQ(f->position.y, 4.0);
    // Nothing to post without a weapon.
    EXPECT_EQ(FirePayload{}.toArray(), nullptr);
}

TEST_F(NotificationPayloads, MalformedPayloadsReadAsNothing) {
    // Not an array, no payload at all, too short, another kind at a position.
    EXPECT_FALSE(GrenadeLaunch::fromArray(eng::String::create("12")));
    EXPECT_FALSE(GrenadeLaunch::fromArray(nullptr));
    eng::Array* shortThrow = GrenadeLaunch{}.toArray();
    shortThrow->removeObjectAtIndex(6);
    EXPECT_FALSE(GrenadeLaunch::fromArray(shortThrow));
    eng::Array* wrongKind = eng::Array::create();
    wrongKind->addObject(eng::Integer::create(1));
    wrongKind->addObject(eng::String::create("text"));
    EXPECT_FALSE(TextPair::fromArray(wrongKind));
    // A double where a float belongs is refused too: posters box floats as Float.
    eng::Array* doubles = eng::Array::create();
    for (int i = 0; i < 3; ++i) doubles->addObject(eng::Double::create(1.0));
    EXPECT_FALSE(PointAndAngle::fromArray(doubles));
    // Extra positions after the known ones are left alone.
    eng::Array* longer = TextPair{"a", "b"}.toArray();
    longer->addObject(eng::Integer::create(3));
    EXPECT_TRUE(TextPair::fromArray(longer));
}

}  // namespace
