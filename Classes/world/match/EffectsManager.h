#pragma once
// Blood, sparks, shell casings, ground hits, explosions and their after-effects
// (gas clouds, plasma balls and fields, proximity mines), death ragdolls and
// the screen shake of a match, driven by notifications and stepped once per
// frame right after the physics step. Small effects reuse one sprite or one
// particle system each; explosions (5) and ragdolls (4) come from fixed pools;
// hazards live from their record until they end. Small effects are spawned
// only within 25 points of the view, blasts and ragdolls within 150.
// Main thread only.
#include <chipmunk/chipmunk.h>

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "world/SweptList.h"

class Explosion;
class GasCloud;
class PlasmaBall;
class PlasmaEnergy;
class ProxyMine;

class EffectsManager : public eng::Node {
  public:
    static constexpr int kExplosionPoolSize = 5;
    static constexpr int kDeathPoolSize = 4;

    static EffectsManager* create();
    ~EffectsManager() override;
    bool init() override;

    virtual void updateStep(float dt);
    // The hazards that end wait in their lists, skipped by every walk, until
    // the holds go (the stage holds them for the whole world step).
    void holdRemovals(std::vector<RemovalMarks::Hold>& holds);
    void setBlood(bool on) { showBlood_ = on; }
    bool getBlood() const { return showBlood_; }
    // The camera's shake offset this frame.
    virtual cpVect getShakeOffset() { return shakeOffset_; }

    // A blast, when it is near the view (its sound plays in any case); with
    // `chain`, mines close to it go off harmlessly.
    Explosion* addExplosionAt(cpVect position, float scale, const std::string& owner, int type, bool chain);
    void addBloodAt(cpVect position, float speed, float count);
    void addSplatterAt(cpVect position, float angle);
    void addSparkAt(cpVect position, float angle, const eng::Color3B& colour);
    void addGroundHitAt(cpVect position, float angle, int count);
    void addShellAt(cpVect position, float angle);
    void addGasCloudAt(cpVect position, float scale, const std::string& owner, int type);
    void addPlasmaBallAt(cpVect position, cpVect velocity, float scale, float lifetime,
                         const std::string& owner, int type);
    void addPlasmaField(const std::string& owner);
    void addProxyNade(cpVect position, const std::string& owner, int type, int id);
    // Every mine named "owner:id" ends with a harmless blast.
    void removeProxyNade(const std::string& mineName);

    // Notification handlers.
    void onSplatter(eng::Ref* object);
    void onGroundImpact(eng::Ref* object);
    void onExplosion(eng::Ref* object);
    void onExplosionRemove(eng::Ref* object);
    void onExplosionNoDamage(eng::Ref* object);
    void onPlayerDead(eng::Ref* object);
    void weaponFired(eng::Ref* object);
    void onGroundHit(eng::Ref* object);
    void onShakeScreen(eng::Ref* object);
    void onHazardPos(eng::Ref* object);
    void onFlameCheck(eng::Ref* object);
    void onGasRemove(eng::Ref* object);

    eng::Sprite* getSparkSprite() const { return sparkSprite_.get(); }
    eng::Sprite* getSplatterSprite() const { return splatterSprite_.get(); }
    eng::ParticleSystem* getBloodParticles() const { return bloodParticles_.get(); }
    eng::ParticleSystem* getShellParticles() const { return shellParticles_.get(); }
    eng::ParticleSystem* getRockParticles() const { return rockParticles_.get(); }
    eng::Array* getDeaths() const { return deaths_.get(); }
    eng::Array* getExplosions() const { return explosions_.get(); }
    eng::Array* getGasClouds() const { return gasClouds_.items(); }
    eng::Array* getPlasmaBalls() const { return plasmaBalls_.items(); }
    eng::Array* getPlasmaFields() const { return plasmaFields_.items(); }
    eng::Array* getMines() const { return mines_.items(); }
    float getShakeAmplitude() const { return shakeAmplitude_; }

  private:
    // Adds a hazard node to its list and to the world layer.
    template <class T>
    void addHazard(SweptArray<T>& list, T* node);
    // Takes an ended hazard out of the world layer and off its list.
    template <class T>
    void dropHazard(SweptArray<T>& list, T* node);
    void stepGasClouds(float dt);
    void stepMines(float dt);
    void stepPlasmaFields(float dt);
    void stepPlasmaBalls(float dt);
    void stepDeaths(float dt);
    void stepShake(float dt);

    eng::RefPtr<eng::Sprite> sparkSprite_;
    eng::RefPtr<eng::Sprite> splatterSprite_;
    eng::RefPtr<eng::ParticleSystem> bloodParticles_;
    eng::RefPtr<eng::ParticleSystem> shellParticles_;
    eng::RefPtr<eng::ParticleSystem> rockParticles_;
    eng::RefPtr<eng::Array> deaths_;
    eng::RefPtr<eng::Array> explosions_;
    SweptArray<GasCloud> gasClouds_;
    SweptArray<PlasmaBall> plasmaBalls_;
    SweptArray<PlasmaEnergy> plasmaFields_;
    SweptArray<ProxyMine> mines_;
    float splatterTimer_ = 0;
    int nextExplosion_ = kExplosionPoolSize;
    int nextDeath_ = kDeathPoolSize;
    int bloodDripIndex_ = 0;
    float shakeTimer_ = 2;
    cpVect shakeOffset_ = cpvzero;
    float shakeAmplitude_ = 0;
    bool showBlood_ = true;
    bool flameCheckPending_ = false;
    cpVect flameCheckPoint_ = cpvzero;
    bool gasRemovePending_ = false;
    cpVect gasRemovePoint_ = cpvzero;
};
