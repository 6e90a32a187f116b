// Particle emission, simulation and drawing.
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "TMXDataDecoder.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Number.h"
#include "engine/PlistParser.h"
#include "engine/String.h"
#include "engine/TextureCache.h"

namespace eng {
namespace {

constexpr const char* kTag = "Particles";
constexpr float kPi = 3.14159265358979f;
constexpr float toRadians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Values of a parsed plist: text, or boxed numbers when the parser boxes them.
bool readNumber(const Dictionary* dict, const std::string& key, double& out) {
    // On every failure path out keeps its old value, and the caller decides on the fallback.
    const Ref* value = dict->objectForKey(key);
    if (!value) return false;
    double number = 0;
    if (const auto* s = dynamic_cast<const String*>(value)) {
        number = s->doubleValue();
    } else if (const auto* f = dynamic_cast<const Float*>(value)) {
        number = f->getValue();
    } else if (const auto* d = dynamic_cast<const Double*>(value)) {
        number = d->getValue();
    } else if (const auto* i = dynamic_cast<const Integer*>(value)) {
        number = i->getValue();
    } else if (const auto* b = dynamic_cast<const Bool*>(value)) {
        number = b->getValue() ? 1 : 0;
    } else {
        return false;
    }
    // NaN and infinity are treated like a missing key, so they can't spread into particle state.
    if (!std::isfinite(number)) return false;
    out = number;
    return true;
}

float number(const Dictionary* dict, const std::string& key, float fallback = 0) {
    double value = 0;
    return readNumber(dict, key, value) ? static_cast<float>(value) : fallback;
}

Color4F color(const Dictionary* dict, const std::string& prefix) {
    return {number(dict, prefix + "Red"), number(dict, prefix + "Green"), number(dict, prefix + "Blue"),
            number(dict, prefix + "Alpha")};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createObject<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithDictionary(Dictionary* description) {
    auto* system = new ParticleSystem();
    // A failed object has not been handed to the autorelease pool yet, so it is deleted directly.
    if (system->initWithDictionary(description)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int count) {
    auto* system = new ParticleSystem();
    if (system->initWithTotalParticles(count)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    // Gives back the reference that setTexture took.
    setTexture(nullptr);
}

bool ParticleSystem::initWithTotalParticles(unsigned int count) {
    if (count == 0 || count > kMaxTotalParticles) {
        logMessage(LogLevel::Error, kTag, "bad particle count %u", count);
        return false;
    }
    totalParticles_ = count;
    // The vector's size is the number of live particles; the configured count sets only its
    // capacity here.
    particles_.reserve(count);
    active_ = true;
    // Off until the node enters a running scene (the node pauses its timers until then).
    scheduleUpdateWithPriority(1);
    return true;
}

bool ParticleSystem::initWithDictionary(Dictionary* d) {
    // The fields below are looked up by string key, which an integer-keyed dictionary can't serve.
    if (!d || d->keyKind() == Dictionary::KeyKind::Integer) {
        logMessage(LogLevel::Error, kTag, "not a particle description");
        return false;
    }
    const float maxParticles = number(d, "maxParticles", -1);
    // The range is checked while the value is still a float, because converting a negative or
    // oversized float to unsigned is undefined. A missing key yields -1 and fails here; 12.7
    // passes and becomes 12.
    if (!(maxParticles >= 1 && maxParticles <= static_cast<float>(kMaxTotalParticles))) {
        logMessage(LogLevel::Error, kTag, "bad or missing maxParticles");
        return false;
    }
    // Has to run before the emission rate is worked out below, which divides totalParticles_ by
    // the lifespan.
    if (!initWithTotalParticles(static_cast<unsigned int>(maxParticles))) return false;

    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    duration_ = number(d, "duration", kDurationInfinity);
    // Without blend entries the pair is the same as the one setBlendAdditive(false) sets.
    blendFunc_.src = static_cast<unsigned int>(number(d, "blendFuncSource", 770));
    blendFunc_.dst = static_cast<unsigned int>(number(d, "blendFuncDestination", 771));
    startColor_ = color(d, "startColor");
    startColorVar_ = color(d, "startColorVariance");
    endColor_ = color(d, "finishColor");
    endColorVar_ = color(d, "finishColorVariance");
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize");
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    // The editor's source position places the node; particles start at sourcePosition_ inside it.
    setPosition(Point(number(d, "sourcePositionx"), number(d, "sourcePositiony")));
    posVar_ = Point(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");
    const int mode = static_cast<int>(number(d, "emitterType", 0));
    // Checked before the cast to EmitterMode so that no value outside the two modes gets stored.
    // Fields set so far stay set on failure; the create functions discard the object.
    if (mode != 0 && mode != 1) {
        logMessage(LogLevel::Error, kTag, "unknown emitterType %d", mode);
        return false;
    }
    emitterMode_ = static_cast<EmitterMode>(mode);
    const int positionType = static_cast<int>(number(d, "positionType", 0));
    // An unknown position type falls back to Free, whereas an unknown emitterType fails the whole
    // load.
    positionType_ = positionType == 1   ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;
    gravity_ = Point(number(d, "gravityx"), number(d, "gravityy"));
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");
    rotationIsDir_ = number(d, "rotationIsDir") != 0;
    // In radius mode a particle travels from maxRadius to minRadius, so the larger name feeds the
    // start value and the smaller one the end value.
    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");
    life_ = std::max(0.0f, number(d, "particleLifespan"));
    lifeVar_ = number(d, "particleLifespanVariance");
    double rate = 0;
    if (readNumber(d, "emissionRate", rate)) {
        emissionRate_ = std::max(0.0f, static_cast<float>(rate));
    } else {
        // Without an explicit rate, emission is set to keep the system about full: 100 particles
        // living 2 seconds each need 50 per second. A zero lifespan gives rate 0, and update()
        // then emits nothing.
        emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0.0f;
    }
    // A missing or unreadable image doesn't fail the load; the particles are then drawn without a
    // texture.
    loadTexture(d);
    return true;
}

void ParticleSystem::setTotalParticles(unsigned int count) {
    if (count == 0 || count > kMaxTotalParticles) return;
    totalParticles_ = count;
    // Shrinking drops the particles at the end of the vector at once, without letting them live
    // out their time. The emission rate is not recomputed from the new count.
    if (particles_.size() > count) particles_.resize(count);
    particles_.reserve(count);
}

float ParticleSystem::random11() {
    // Built from raw 32-bit draws so that the sequence is the same everywhere.
    return static_cast<float>(static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0);
}

Point ParticleSystem::currentEmitterPosition() const {
    // Gives the reference point that initParticle stores in startPos and positionInNode later
    // compares with: the node's origin in world space for Free, its position in the parent for
    // Relative, and zero for Grouped. Both callers must use the same space, or particles would
    // jump.
    switch (positionType_) {
        case PositionType::Free:
            return convertToWorldSpace(Point());
        case PositionType::Relative:
            return position_;
        case PositionType::Grouped:
            break;
    }
    return Point();
}

Point ParticleSystem::positionInNode(const Particle& p) const {
    return positionInNode(p, currentEmitterPosition());
}

Point ParticleSystem::positionInNode(const Particle& p, const Point& emitter) const {
    if (positionType_ == PositionType::Grouped) return p.pos;
    // Free and relative particles stay where the emitter was when they left it.
    return p.pos - (emitter - p.startPos);
}

bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    particles_.emplace_back();
    initParticle(particles_.back());
    return true;
}

void ParticleSystem::initParticle(Particle& p) {
    // Each random11() call advances the generator shared by all particles, so adding, dropping or
    // reordering draws in this method changes the look of every later particle. The clamp keeps a
    // large variance from giving a negative lifetime.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    // A particle that lives no time changes by nothing rather than by infinity.
    const float inverseLife = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.pos = Point(sourcePosition_.x + posVar_.x * random11(), sourcePosition_.y + posVar_.y * random11());

    // Start and end are both clamped before the rate of change is taken, so a particle heads for a
    // colour that can be shown. Red going from 1 to 0.5 over 2 seconds gets a delta of -0.25 per
    // second.
    const Color4F start{clamp01(startColor_.r + startColorVar_.r * random11()),
                        clamp01(startColor_.g + startColorVar_.g * random11()),
                        clamp01(startColor_.b + startColorVar_.b * random11()),
                        clamp01(startColor_.a + startColorVar_.a * random11())};
    const Color4F end{clamp01(endColor_.r + endColorVar_.r * random11()),
                      clamp01(endColor_.g + endColorVar_.g * random11()),
                      clamp01(endColor_.b + endColorVar_.b * random11()),
                      clamp01(endColor_.a + endColorVar_.a * random11())};
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    p.size = startSize;
    // This value is a marker, not a size: the particle keeps its start size, and the end variance
    // is ignored.
    if (endSize_ == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11());
        p.deltaSize = (endSize - startSize) * inverseLife;
    }

    const float startSpin = startSpin_ + startSpinVar_ * random11();
    const float endSpin = endSpin_ + endSpinVar_ * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;

    // Remembers where the emitter was at birth, which lets positionInNode leave the particle
    // behind when the node moves.
    p.startPos = currentEmitterPosition();
    const float a = toRadians(angle_ + angleVar_ * random11());
    if (emitterMode_ == EmitterMode::Gravity) {
        const float speed = speed_ + speedVar_ * random11();
        // An angle of 90 degrees with speed 50 gives a velocity of about (0, 50).
        p.dir = Point(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
        // Negated because draw() turns clockwise for positive angles while atan2 counts the other
        // way: a velocity of (0, 50) gives -90. The direction is read only at birth; stepParticle
        // then applies the spin delta and doesn't follow later changes of velocity.
        if (rotationIsDir_) p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180.0f / kPi;
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * random11();
        // Another marker value: the end radius equals the start radius, so deltaRadius becomes 0
        // and the particle circles at a fixed distance.
        const float endRadius = endRadius_ == kStartRadiusEqualToEndRadius
                                    ? startRadius
                                    : endRadius_ + endRadiusVar_ * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inverseLife;
        p.angle = a;
        // Holds radians per second despite the field's name, to match p.angle, which is in radians
        // as well.
        p.degreesPerSecond = toRadians(rotatePerSecond_ + rotatePerSecondVar_ * random11());
    }
}

void ParticleSystem::stepParticle(Particle& p, float dt) {
    if (emitterMode_ == EmitterMode::Gravity) {
        Point radial;
        const float length = p.pos.length();
        // A particle exactly on the origin has no outward direction. Its radial vector stays zero,
        // which avoids a division by zero and leaves gravity as its only pull.
        if (length > 0) radial = p.pos * (1.0f / length);
        // The radial vector turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
        const Point accel = radial * p.radialAccel + tangential + gravity_;
        // Velocity is advanced before position, so the new speed already counts in this step. With
        // gravity y -100, dt 0.1 and a particle at rest, dir.y becomes -10 and the particle moves
        // by -1; the other order would leave it in place for one step.
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius on every step, so the start position
        // chosen in initParticle has no effect in this mode after the first step. Because of the
        // minus signs, angle 0 lies at (-radius, 0).
        p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // Emission comes before the simulation loop, so a new particle is already aged and moved by
    // the full dt in the call that creates it. The rate test also guards the division.
    if (active_ && emissionRate_ > 0) {
        const float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // Time left over carries to the next frame, which keeps the average rate independent of
        // frame length. At 10 per second the interval is 0.1: a dt of 0.25 emits two particles and
        // leaves about 0.05 in the counter.
        while (!isFull() && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        // A full system does not save up emissions for later.
        if (isFull()) emitCounter_ = std::min(emitCounter_, interval);
    }
    if (active_) {
        elapsed_ += dt;
        // Ends emission only; particles already alive go on being simulated below until their time
        // runs out.
        if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
    }

    size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            stepParticle(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle instead of shifting the rest. The index must
            // not advance here, since the particle moved into this slot hasn't been stepped yet.
            // Drawing order can change as a result.
            p = particles_.back();
            particles_.pop_back();
        }
    }

    // Waits until the last particle has died, so an effect with automatic removal doesn't vanish
    // while parts of it can still be seen.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        unscheduleUpdate();
        // Keep this node alive until the frame ends: the caller may still be on our stack.
        RefCounting::retain(this);
        // Pairs with the retain above, so the count is balanced once the pool drains. Both must
        // come before the removal, which may drop the last other reference.
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Again here, because a clean-up on leaving a parent drops the update.
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Live particles disappear at once. The random generator is not reseeded, so a restarted
    // effect goes on with the sequence instead of repeating its first run.
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // Live particles are kept and fade out through update(); resetSystem() starts emission again.
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    blendFunc_ = additive ? BlendFunc{770, 1} : BlendFunc{770, 771};
}

}  // namespace eng

namespace eng {

bool ParticleSystem::init(const std::string& plistFile) {
    Dictionary* description = PlistParser::dictionaryFromFile(plistFile);
    if (!description) {
        logMessage(LogLevel::Error, kTag, "no particle description in \"%s\"", plistFile.c_str());
        return false;
    }
    // Set before the description is read, because loadEmbeddedTexture builds its cache key from
    // it.
    sourceFile_ = plistFile;
    // Each description gets its own sequence (still the same on every run).
    uint32_t seed = 2166136261u;
    // The multiplication wraps modulo 2^32, which is well defined for uint32_t. Reading the
    // characters as unsigned keeps bytes above 127 from being sign-extended, which would change
    // the seed between platforms. The seed depends on the name passed in, not on the file's
    // content.
    for (const unsigned char c : plistFile) seed = (seed ^ c) * 16777619u;
    random_.seed(seed);
    return initWithDictionary(description);
}

void ParticleSystem::loadTexture(const Dictionary* d) {
    textureFileName_ = PlistParser::textValue(d->objectForKey("textureFileName"));
    if (!textureFileName_.empty()) {
        // A name that fails this check is never looked up on disk; the embedded image still gets
        // its chance below.
        if (FileUtils::isSafeDataName(textureFileName_)) {
            FileUtils* files = FileUtils::sharedFileUtils();
            // Also without the folder the editor wrote, since all images are on the search paths.
            const size_t slash = textureFileName_.find_last_of('/');
            const std::string plain =
                slash == std::string::npos ? textureFileName_ : textureFileName_.substr(slash + 1);
            // The name as written wins over the bare file name: for "editor/fire.png" that path is
            // tried first, then "fire.png".
            const std::string& name = files->isFileExist(textureFileName_) ? textureFileName_ : plain;
            if (files->isFileExist(name)) setTexture(TextureCache::sharedTextureCache()->addImage(name));
        }
        if (texture_) return;
    }
    const std::string embedded = PlistParser::textValue(d->objectForKey("textureImageData"));
    if (!embedded.empty() && loadEmbeddedTexture(embedded)) return;
    // A description that mentions no image at all is left untextured without a warning.
    if (!textureFileName_.empty() || !embedded.empty())
        logMessage(LogLevel::Warn, kTag, "particle image \"%s\" not found: particles are drawn untextured",
                   textureFileName_.c_str());
}

bool ParticleSystem::loadEmbeddedTexture(const std::string& data) {
    // Upper limit handed to inflate for the unpacked image: 16 * 1048576 = 16777216 bytes.
    constexpr size_t kMaxImageBytes = size_t{16} << 20;
    std::vector<unsigned char> packed;
    std::vector<unsigned char> bytes;
    if (!TMXDataDecoder::decodeBase64(data, packed)) return false;
    // The editors gzip the image; plain data is accepted too.
    if (!TMXDataDecoder::inflate(packed, kMaxImageBytes, bytes)) bytes.swap(packed);
    Image image;
    if (!image.initWithImageData(bytes, "particle image")) return false;
    // The suffix separates the embedded picture from cache entries under plain file names, as in
    // "fire.plist#textureImageData".
    const std::string key =
        (sourceFile_.empty() ? std::string("particles") : sourceFile_) + "#textureImageData";
    setTexture(TextureCache::sharedTextureCache()->addImage(image, key));
    return texture_ != nullptr;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retaining before releasing matters when the same texture is set again: releasing first could
    // destroy it if this was the last reference.
    if (texture) RefCounting::retain(texture);
    if (texture_) RefCounting::release(texture_);
    texture_ = texture;
}

BlendMode ParticleSystem::blendMode() const {
    // Reduces the factor pair to the three modes the renderer is given. A destination factor of 1
    // is enough for additive, whatever the source; pairs not matched here are drawn as ordinary
    // alpha blending.
    if (blendFunc_.dst == 1) return BlendMode::Additive;  // GL_ONE
    if (blendFunc_.src == 1 && blendFunc_.dst == 0) return BlendMode::None;
    return BlendMode::Alpha;
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!renderer || particles_.empty() || opacity == 0) return;
    // Clearing keeps the capacity, so the buffers are reused from frame to frame.
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    const float alpha = static_cast<float>(opacity) / 255.0f;
    // Clamps again because the last colour step can overshoot its end value, and an out-of-range
    // number would not fit the byte. 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    static constexpr Point kUV[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    static constexpr Point kCorner[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    const Point emitter = currentEmitterPosition();
    for (const Particle& p : particles_) {
        const Point centre = positionInNode(p, emitter);
        const Color4B color{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * alpha)};
        // Clockwise turn, as for nodes.
        const float a = toRadians(p.rotation);
        // The corners lie 0.5 from the centre on each axis, so scaling by p.size gives a square
        // with sides of exactly that length.
        const float c = std::cos(a) * p.size, s = std::sin(a) * p.size;
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            const Point local(centre.x + kCorner[k].x * c + kCorner[k].y * s,
                              centre.y - kCorner[k].x * s + kCorner[k].y * c);
            vertices_.push_back({nodeToWorld.apply(local), color, kUV[k]});
        }
        // Two triangles share the edge between corners 1 and 2. Adding base is needed because all
        // particles go out in one draw call with one vertex array.
        for (const int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    renderer->drawTriangles(texture_, vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                            blendMode());
}

}  // namespace eng
