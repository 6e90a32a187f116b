/*
 * Turns each payload struct into an engine array of boxed values and back. Position is all that
 * ties a value to its field, so toArray() and fromArray() of a struct must go through the fields
 * in the same order and change together. Writing chains calls on a PayloadWriter; reading walks a
 * PayloadReader that puts defaults in place of bad values, and readIf() decides once, at the end,
 * whether the struct is handed out.
 */
#include "shell/NotificationPayloads.h"

#include "engine/Number.h"
#include "engine/String.h"

namespace {

// Reads the positions in turn; one wrong kind or a missing position spoils
// the whole read.
class PayloadReader {
  public:
    // A null payload or one that is no array leaves array_ null; the reads then give defaults and
    // good() is false throughout.
    explicit PayloadReader(const eng::Ref* payload) : array_(dynamic_cast<const eng::Array*>(payload)) {}

    // A failed read gives 0, which looks like a real 0; only good() tells them apart, so it must
    // be asked before the values are used.
    float number() {
        auto* value = next<eng::Float>();
        return value ? value->getValue() : 0;
    }
    int integer() {
        auto* value = next<eng::Integer>();
        return value ? value->getValue() : 0;
    }
    std::string text() {
        auto* value = next<eng::String>();
        return value ? value->getString() : std::string();
    }
    // Takes an object of whatever kind; only a null spoils the read. The caller has to check the
    // type itself.
    eng::Ref* object() {
        eng::Ref* value = array_ ? array_->objectAtIndex(index_++) : nullptr;
        if (!value) good_ = false;
        return value;
    }
    // Values left over after the last read are not looked at, so an array longer than expected
    // still reads as good.
    bool good() const { return array_ && good_; }

  private:
    template <class T>
    T* next() {
        // The index moves on even when the kind is wrong, so later fields stay at their own
        // positions; good_ never turns true again.
        T* value = array_ ? array_->objectAt<T>(index_++) : nullptr;
        if (!value) good_ = false;
        return value;
    }

    const eng::Array* array_;
    size_t index_ = 0;
    bool good_ = true;
};

class PayloadWriter {
  public:
    PayloadWriter() : array_(eng::Array::create()) {}
    PayloadWriter& number(float value) {
        array_->addObject(eng::Float::create(value));
        return *this;
    }
    PayloadWriter& integer(int value) {
        array_->addObject(eng::Integer::create(value));
        return *this;
    }
    PayloadWriter& text(const std::string& value) {
        array_->addObject(eng::String::create(value));
        return *this;
    }
    PayloadWriter& object(eng::Ref* value) {
        array_->addObject(value);
        return *this;
    }
    eng::Array* array() const { return array_; }

  private:
    // A plain pointer with no clean-up, so the array is still there when the temporary writer in
    // toArray() is gone.
    eng::Array* array_;
};

template <class T>
std::optional<T> readIf(PayloadReader& reader, const T& value) {
    // The struct is copied out only after a good read, so a half-filled one never reaches an
    // observer.
    return reader.good() ? std::optional<T>(value) : std::nullopt;
}

}  // namespace

eng::Array* FirePayload::toArray() const {
    // The weapon is position 0; without one there is nothing to post.
    if (!weapon) return nullptr;
    // Positions: weapon 0, angle 1, velocity 2 and 3, position 4 and 5, bullet class 6, shooter 7.
    // The vectors are narrowed to float on the way.
    return PayloadWriter()
        .object(weapon)
        .number(angle)
        .number(static_cast<float>(velocity.x))
        .number(static_cast<float>(velocity.y))
        .number(static_cast<float>(position.x))
        .number(static_cast<float>(position.y))
        .integer(bulletClass)
        .text(shooter)
        .array();
}

std::optional<FirePayload> FirePayload::fromArray(const eng::Ref* payload) {
    PayloadReader r(payload);
    FirePayload f;
    // A bare pointer borrowed from the array: an observer that keeps the struct longer than the
    // array must retain the weapon itself.
    f.weapon = r.object();
    f.angle = r.number();
    f.velocity.x = r.number();
    f.velocity.y = r.number();
    f.position.x = r.number();
    f.position.y = r.number();
    f.bulletClass = r.integer();
    f.shooter = r.text();
    return readIf(r, f);
}

eng::Array* GrenadeLaunch::toArray() const {
    return PayloadWriter()
        .number(static_cast<float>(position.x))
        .number(static_cast<float>(position.y))
        .number(angle)
        .number(static_cast<float>(velocity.x))
        .number(static_cast<float>(velocity.y))
        .text(thrower)
        .integer(itemType)
        .array();
}

std::optional<GrenadeLaunch> GrenadeLaunch::fromArray(const eng::Ref* payload) {
    PayloadReader r(payload);
    GrenadeLaunch g;
    g.position.x = r.number();
    g.position.y = r.number();
    g.angle = r.number();
    g.velocity.x = r.number();
    g.velocity.y = r.number();
    g.thrower = r.text();
    g.itemType = r.integer();
    return readIf(r, g);
}

eng::Array* PointAndAngle::toArray() const {
    return PayloadWriter().number(x).number(y).number(angle).array();
}

std::optional<PointAndAngle> PointAndAngle::fromArray(const eng::Ref* payload) {
    PayloadReader r(payload);
    PointAndAngle p;
    p.x = r.number();
    p.y = r.number();
    p.angle = r.number();
    return readIf(r, p);
}

// The first four values are all Floats, so mixing up velocity and point here or in fromArray()
// would not be caught by the kind check.
eng::Array* SparkHit::toArray() const {
    return PayloadWriter()
        .number(vx)
        .number(vy)
        .number(x)
        .number(y)
        .integer(red)
        .integer(green)
        .integer(blue)
        .integer(noRocks)
        .array();
}

std::optional<SparkHit> SparkHit::fromArray(const eng::Ref* payload) {
    PayloadReader r(payload);
    SparkHit s;
    s.vx = r.number();
    s.vy = r.number();
    s.x = r.number();
    s.y = r.number();
    s.red = r.integer();
    s.green = r.integer();
    s.blue = r.integer();
    s.noRocks = r.integer();
    return readIf(r, s);
}

eng::Array* ScoredKill::toArray() const {
    return PayloadWriter()
        .text(killerId)
        .text(victimId)
        .integer(points)
        .integer(ammoType)
        .integer(valid ? 1 : 0)
        .array();
}

std::optional<ScoredKill> ScoredKill::fromArray(const eng::Ref* payload) {
    PayloadReader r(payload);
    ScoredKill k;
    k.killerId = r.text();
    k.victimId = r.text();
    k.points = r.integer();
    k.ammoType = r.integer();
    // Any integer other than 0 counts as true: a 2 reads as valid and would be written back as 1.
    k.valid = r.integer() != 0;
    return readIf(r, k);
}

eng::Array* TextPair::toArray() const {
    return PayloadWriter().text(first).text(second).array();
}

std::optional<TextPair> TextPair::fromArray(const eng::Ref* payload) {
    PayloadReader r(payload);
    TextPair t;
    t.first = r.text();
    t.second = r.text();
    return readIf(r, t);
}
