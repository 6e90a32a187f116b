#pragma once
// What one match owns: the world's layers, the physics space, the tile map,
// the soldiers, the projectiles, the loose items, the effects and the HUD.
// The globals the game shares (`space`, `staticBody`, `worldLayer`,
// `scaleLayer`, `mapManager`, `soldierManager`, `hostSoldier`,
// `peerSoldiers`) point into the match that is running; publishGlobals is
// the one place that sets and clears them, after each part is made or goes.
// A scene change builds the next match before the last one goes: a match
// whose parts the globals no longer show leaves them to the newer one.
//
// The members are declared in the order they must outlive each other: the
// destructor takes them down from the last to the first (the map first, the
// physics space last, so every owner of a body goes before the space). Only
// one match runs at a time.
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "modes/screens/HUD.h"
#include "soldier/SoldierManager.h"
#include "world/MapManager.h"
#include "world/PhysicsManager.h"
#include "world/match/EffectsManager.h"
#include "world/match/ProjectileManager.h"
#include "world/match/WeaponManager.h"

class Match {
  public:
    Match() = default;
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // The set-up steps, in the order the stage takes them. Each replaces what
    // the match held of that part (a test may put in a recording subclass).
    // The world's layers: scaleLayer holds worldLayer.
    void createLayers();
    template <class T = HUD>
    T* createHud() {
        T* hud = eng::createObject<T>();
        hud_ = hud;
        return hud;
    }
    // The space with the game's collision handlers.
    PhysicsManager& createPhysics();
    // The map of the current mode, or the named file; sets `gravityFactor`.
    MapManager& createMap();
    MapManager& createMap(const std::string& tmxFile);
    SoldierManager& createSoldiers();
    template <class T = ProjectileManager>
    T& createProjectiles() {
        auto made = std::make_unique<T>();
        T& result = *made;
        projectiles_ = std::move(made);
        return result;
    }
    template <class T = WeaponManager>
    T& createWeapons() {
        auto made = std::make_unique<T>();
        T& result = *made;
        weapons_ = std::move(made);
        return result;
    }
    template <class T = EffectsManager>
    T* createEffects() {
        T* effects = eng::createObject<T>();
        effects_ = effects;
        return effects;
    }

    PhysicsManager* getPhysics() const { return physics_.get(); }
    eng::Layer* getScaleLayer() const { return scaleLayer_.get(); }
    eng::Layer* getWorldLayer() const { return worldLayer_.get(); }
    ProjectileManager* getProjectiles() const { return projectiles_.get(); }
    EffectsManager* getEffects() const { return effects_.get(); }
    WeaponManager* getWeapons() const { return weapons_.get(); }
    SoldierManager* getSoldiers() const { return soldiers_.get(); }
    HUD* getHud() const { return hud_.get(); }
    MapManager* getMap() const { return map_.get(); }

    // Holds back what the parts' walks remove until the returned holds go:
    // the stage sweeps once, after the world step.
    std::vector<RemovalMarks::Hold> holdRemovals();

  private:
    MapManager& adoptMap(std::unique_ptr<MapManager> map);
    template <class P>
    void takeDown(P& part) {
        const bool published = isPublished();
        part.reset();
        if (published) publishGlobals();
    }
    void publishGlobals() const;
    bool isPublished() const;

    std::unique_ptr<PhysicsManager> physics_;
    eng::RefPtr<eng::Layer> scaleLayer_;
    eng::RefPtr<eng::Layer> worldLayer_;
    std::unique_ptr<ProjectileManager> projectiles_;
    eng::RefPtr<EffectsManager> effects_;
    std::unique_ptr<WeaponManager> weapons_;
    std::unique_ptr<SoldierManager> soldiers_;
    eng::RefPtr<HUD> hud_;
    std::unique_ptr<MapManager> map_;
};
