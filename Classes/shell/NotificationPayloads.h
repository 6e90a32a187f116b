#pragma once
// The array payloads of the game's notifications as small structs. Posters
// build the engine array with toArray() and observers read it back with
// fromArray(), so the positions and the boxed kinds live here only. A
// payload that is not an array, is too short or holds another kind at a
// position reads as nothing. Floats travel as eng::Float, integers and flags
// as eng::Integer, texts as eng::String. The explosion record of "Explosive"
// and "ExplosiveCreate" is world/ExplosionRecord.h, the damage report of
// "PlayerDamaged" weapons/DamageReport.h.
#include <chipmunk/chipmunk.h>

#include <optional>
#include <string>

#include "engine/Array.h"

// "WeaponFired", "FlameThrown", "RocketLaunched", "ShellLaunched", "SawLaunched".
struct FirePayload {
    // The firing weapon (not retained by the struct; the array retains it).
    eng::Ref* weapon = nullptr;
    // Degrees.
    float angle = 0;
    // The shooter's velocity and body position.
    cpVect velocity = cpvzero;
    cpVect position = cpvzero;
    // The bullets' collision type.
    int bulletClass = 0;
    std::string shooter;

    // Null without a weapon.
    eng::Array* toArray() const;
    static std::optional<FirePayload> fromArray(const eng::Ref* payload);
};

// "GrenadeLaunched".
struct GrenadeLaunch {
    cpVect position = cpvzero;
    // Degrees.
    float angle = 0;
    cpVect velocity = cpvzero;
    std::string thrower;
    int itemType = 0;

    eng::Array* toArray() const;
    static std::optional<GrenadeLaunch> fromArray(const eng::Ref* payload);
};

// "Blood" and "GroundHit": a point and a direction in degrees.
struct PointAndAngle {
    float x = 0, y = 0;
    float angle = 0;

    eng::Array* toArray() const;
    static std::optional<PointAndAngle> fromArray(const eng::Ref* payload);
};

// "Spark".
struct SparkHit {
    float vx = 0, vy = 0;
    float x = 0, y = 0;
    int red = 255, green = 255, blue = 255;
    // 1: no rock particles.
    int noRocks = 0;

    eng::Array* toArray() const;
    static std::optional<SparkHit> fromArray(const eng::Ref* payload);
};

// "PlayerScored".
struct ScoredKill {
    std::string killerId;
    std::string victimId;
    int points = 1;
    int ammoType = 0;
    bool valid = true;

    eng::Array* toArray() const;
    static std::optional<ScoredKill> fromArray(const eng::Ref* payload);
};

// Two texts: "DisconnectedByServer" [title, text], "ReceivedInstantMessage"
// [sender, text], "PlayerIdentified" [number, text], "SetCustomGameHost"
// [host peer id, room key].
struct TextPair {
    std::string first;
    std::string second;

    eng::Array* toArray() const;
    static std::optional<TextPair> fromArray(const eng::Ref* payload);
};
