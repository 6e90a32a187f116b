#pragma once
// A particle emitter read from a particle-description plist (gravity or
// radial emitters). Particles live in one of three spaces:
//   Free     - world space: they stay where they were emitted when the node moves;
//   Relative - the parent's space: they follow the parent, not the node;
//   Grouped  - the node's space: they move with the node.
// A duration of -1 emits forever; an emission rate of 0 emits only through
// addParticle(). Randomness comes from the system's own generator, so a run
// with the same seed and time steps gives the same particles.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
  public:
    enum class PositionType { Free, Relative, Grouped };
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // GL blend factors as written in the files (GL_ONE = 1, GL_SRC_ALPHA = 770, ...).
    struct BlendFunc {
        unsigned int src = 770;
        unsigned int dst = 771;
        bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    };
    static constexpr float kDurationInfinity = -1.0f;
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    static constexpr float kStartRadiusEqualToEndRadius = -1.0f;
    static constexpr unsigned int kMaxTotalParticles = 100000;
    static constexpr uint32_t kDefaultSeed = 5489u;

    struct Particle {
        Point pos;       // in the emitter's space, see PositionType
        Point startPos;  // where the emitter was when it was emitted
        Color4F color;
        Color4F deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Point dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // The file is found through FileUtils; nullptr with a log line when it is
    // missing or not a particle description.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithDictionary(Dictionary* description);
    // An empty gravity emitter with room for `count` particles.
    static ParticleSystem* createWithTotalParticles(unsigned int count);

    ParticleSystem();
    ~ParticleSystem() override;
    bool init(const std::string& plistFile);
    bool initWithDictionary(Dictionary* description);
    bool initWithTotalParticles(unsigned int count);

    // Emits one particle now, whatever the emission rate; false when full.
    bool addParticle();
    // Restarts emission and drops every live particle.
    void resetSystem();
    // Stops emission; live particles run out.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= totalParticles_; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where a particle is drawn, in this node's space (its position type applied).
    Point positionInNode(const Particle& p) const;
    // When set, the node leaves its parent once stopped and out of particles.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    float getElapsed() const { return elapsed_; }

    // Systems read from a file start from a seed made of its name, others from kDefaultSeed.
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

    // Settings.
    unsigned int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned int count);
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setEmitterMode(EmitterMode mode) { emitterMode_ = mode; }
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    const Point& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Point& p) { sourcePosition_ = p; }
    const Point& getPosVar() const { return posVar_; }
    void setPosVar(const Point& v) { posVar_ = v; }
    float getLife() const { return life_; }
    void setLife(float v) { life_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }

    float getStartSize() const { return startSize_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }

    // Gravity mode.
    const Point& getGravity() const { return gravity_; }
    void setGravity(const Point& g) { gravity_ = g; }
    float getSpeed() const { return speed_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    bool getRotationIsDir() const { return rotationIsDir_; }
    void setRotationIsDir(bool on) { rotationIsDir_ = on; }

    // Radius mode.
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float v) { startRadius_ = v; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float v) { endRadius_ = v; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float v) { endRadiusVar_ = v; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

    // Drawing.
    Texture2D* getTexture() const { return texture_; }
    // The image the description names ("" when none).
    const std::string& getTextureFileName() const { return textureFileName_; }
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    bool isBlendAdditive() const { return blendFunc_.src == 770 && blendFunc_.dst == 1; }
    void setBlendAdditive(bool additive);

  private:
    // Uniform in [-1, 1].
    float random11();
    void initParticle(Particle& p);
    void stepParticle(Particle& p, float dt);
    Point currentEmitterPosition() const;
    Point positionInNode(const Particle& p, const Point& emitter) const;
    void loadTexture(const Dictionary* description);
    bool loadEmbeddedTexture(const std::string& base64Data);
    BlendMode blendMode() const;

    std::vector<Particle> particles_;
    unsigned int totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::mt19937 random_{kDefaultSeed};

    float duration_ = kDurationInfinity;
    EmitterMode emitterMode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    Point sourcePosition_;
    Point posVar_;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float emissionRate_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Point gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    bool rotationIsDir_ = false;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    Texture2D* texture_ = nullptr;
    std::string textureFileName_;
    std::string sourceFile_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    BlendFunc blendFunc_;
};

}  // namespace eng
