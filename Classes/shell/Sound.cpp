/*
 * Turns small integer ids into audio engine calls. The constructor creates the voice groups and
 * then registers the tables, which binds each id to a file and a group and preloads the file. The
 * one-shot play methods set pendingGain and pendingPitch as needed and end in playSound, which
 * uses them up; loops go to the engine directly. Positional sounds take their gain from the
 * distance to the global centerPoint, so that must be current before they are played.
 */
#include "shell/Sound.h"

#include <cstdlib>

#include "engine/AudioEngine.h"
#include "engine/Number.h"
#include "engine/String.h"
#include "shell/Random.h"
#include "shell/SharedGlobals.h"

namespace {

struct EffectEntry {
    int id;
    const char* name;
};

// Group 0: gunfire and impacts.
constexpr EffectEntry kGroup0[] = {
    {0, "dryfire"},  {5, "mp5"},    {6, "impale"},    {7, "m16"},       {8, "jet"},     {10, "impact"},
    {11, "impact2"}, {15, "clank"}, {16, "ricochet"}, {18, "deagle"},   {19, "magnum"}, {20, "uzi"},
    {21, "shotgun"}, {23, "ak47"},  {35, "m14"},      {37, "tavor"},    {38, "tec9"},   {39, "rg6"},
    {40, "xm8"},     {41, "m61"},   {42, "m61Pre"},   {51, "silencer"}, {54, "energy"},
};
// Group 1: action, death and chat voices; "hoorah" is registered here first.
constexpr EffectEntry kGroup1[] = {
    {1, "checkpoint"}, {2, "swipe"},     {3, "throw"},     {4, "reload"},   {9, "explode"},  {12, "impact3"},
    {13, "grenade1"},  {14, "grenade2"}, {17, "snatch"},   {22, "m93ba"},   {24, "death1"},  {25, "death2"},
    {26, "death3"},    {27, "death4"},   {28, "death5"},   {29, "death6"},  {30, "death7"},  {31, "death8"},
    {32, "death9"},    {46, "bringit"},  {47, "cmonboy"},  {48, "piece"},   {49, "yeah"},    {50, "gotme"},
    {55, "proxy"},     {56, "goodgame"}, {82, "destroy"},  {98, "readyup"}, {99, "moveout"}, {100, "coverme"},
    {101, "niceshot"}, {102, "no"},      {103, "getsome"}, {97, "hoorah"},
};
// Group 2: the drill sergeant's lines.
constexpr EffectEntry kGroup2[] = {
    {43, "lock"},        {44, "control"},    {45, "ugly"},        {57, "dead"},      {58, "time"},
    {59, "green"},       {60, "basics"},     {61, "look"},        {62, "good"},      {63, "weps"},
    {64, "pickup"},      {65, "well"},       {66, "switch"},      {67, "zoom"},      {68, "live"},
    {69, "pull"},        {70, "center"},     {71, "will"},        {72, "targets"},   {73, "awol"},
    {74, "grenades"},    {75, "explosives"}, {76, "made"},        {77, "mecha"},     {78, "future"},
    {79, "perfect"},     {80, "think"},      {81, "malfunction"}, {83, "standdown"}, {84, "bolt"},
    {85, "nuts"},        {86, "over"},       {87, "melee"},       {88, "back"},      {89, "thanks"},
    {90, "boots"},       {91, "jumps"},      {92, "thrust"},      {93, "gotit"},     {94, "base"},
    {95, "disassemble"}, {96, "welcome"},    {97, "hoorah"},
};
// Group 3: long effects.
constexpr EffectEntry kGroup3[] = {{33, "saw"}, {34, "rocket"}, {36, "laser"}, {52, "flame"}, {53, "gas"}};

// Two-letter chat codes mapped to effect ids. An id must also stand in one of the group tables, or
// the code is accepted but stays silent; "GS" gives 103, which is "getsome" in group 1.
constexpr struct {
    const char* code;
    int id;
} kTaunts[] = {
    {"RU", 98}, {"MO", 99}, {"CM", 100}, {"NS", 101}, {"NN", 102}, {"GM", 50}, {"BI", 46},
    {"CB", 47}, {"WP", 48}, {"GS", 103}, {"LG", 49},  {"HH", 97},  {"GG", 56},
};

// Effect ids that getRandomTaunt draws from, each with the same weight in the list.
constexpr int kRandomTaunts[] = {46, 47, 48, 103, 49, 97};

// Voice groups in creation order with their voices.
constexpr struct {
    int group;
    int voices;
} kVoiceGroups[] = {{0, 10}, {3, 6}, {1, 6}, {2, 2}};

// With these two values a sound at centerPoint itself plays at 1000 / 1300, about 0.77, one 350
// points away at 0.5, and one 1000 points or more away at 0.
constexpr float kPositionNear = 1000.0f;
constexpr float kPositionRange = 1300.0f;

eng::AudioEngine* audio() {
    return eng::AudioEngine::sharedAudioEngine();
}

}  // namespace

Sound::Sound()
    : effectFiles(eng::Dictionary::create()),
      tauntCodes(eng::Dictionary::create()),
      randomTaunts(eng::Array::create()) {
    // The groups come first because every registration below preloads its file into a group by
    // number.
    for (const auto& g : kVoiceGroups) audio()->createVoiceGroup(g.group, g.voices);
    for (const auto& e : kGroup0) registerEffect(e.id, e.name, 0);
    for (const auto& e : kGroup1) registerEffect(e.id, e.name, 1);
    // Must follow group 1: id 97 is in both tables, and the later registration decides its entry
    // in effectGroups, which is therefore 2.
    for (const auto& e : kGroup2) registerEffect(e.id, e.name, 2);
    for (const auto& e : kGroup3) registerEffect(e.id, e.name, 3);
    for (const auto& t : kTaunts) tauntCodes->setObject(eng::Integer::create(t.id), t.code);
    for (int id : kRandomTaunts) randomTaunts->addObject(eng::Integer::create(id));
}

Sound::~Sound() = default;

// Keeps effectFiles and effectGroups in step: an id has a file in one exactly when it has a group
// in the other. Registering an id again overwrites its group.
void Sound::registerEffect(int id, const std::string& name, int group) {
    const std::string file = name + ".wav";
    // The cast selects the dictionary's integer key; tauntCodes uses string keys instead.
    effectFiles->setObject(eng::String::create(file), static_cast<intptr_t>(id));
    effectGroups[id] = group;
    audio()->preloadEffect(file, group);
}

std::string Sound::fileForEffect(int id) const {
    const auto* file = effectFiles->objectAs<eng::String>(static_cast<intptr_t>(id));
    return file ? file->getString() : "";
}

int Sound::groupForEffect(int id) const {
    const auto it = effectGroups.find(id);
    return it == effectGroups.end() ? -1 : it->second;
}

int Sound::playSound(int id) {
    int handle = 0;
    const std::string file = fileForEffect(id);
    if (effectsOn && !file.empty())
        handle = audio()->playEffect(file, false, pendingPitch, 0.0f, pendingGain, groupForEffect(id));
    // Reset even when nothing was played, so that the gain or pitch of a muted or unknown sound
    // does not carry over to the next one.
    pendingGain = 1.0f;
    pendingPitch = 1.0f;
    return handle;
}

int Sound::playSoundWithVoice(int id, int) {
    return playSound(id);
}

// Passes its values through the pending fields, which playSound reads and resets before this
// returns.
int Sound::playSoundVP(int id, float volume, float pitch) {
    pendingGain = volume;
    pendingPitch = pitch;
    return playSound(id);
}

// Hands volume and pitch straight to the engine, and still resets the pending pair. The caller
// needs the returned handle to end the loop with stopSound.
int Sound::loopSoundVP(int id, float volume, float pitch) {
    int handle = 0;
    const std::string file = fileForEffect(id);
    if (effectsOn && !file.empty()) handle = audio()->playEffect(file, true, pitch, 0.0f, volume, 0);
    pendingGain = 1.0f;
    pendingPitch = 1.0f;
    return handle;
}

void Sound::stopSound(int handle) {
    audio()->stopEffect(handle);
}

float Sound::volumeForPosition(const eng::Point& point, float nearDistance, float range) {
    // Guards the division below; a zero or negative range counts as silent.
    if (range <= 0) return 0.0f;
    // Falls linearly with distance and reaches 0 at nearDistance, not at nearDistance + range.
    // With 1000 and 1300, a distance of 480 gives 520 / 1300 = 0.4.
    const float gain = (nearDistance - point.distance(centerPoint)) / range;
    return gain < 0.0f ? 0.0f : (gain > 1.0f ? 1.0f : gain);
}

int Sound::playSoundPosition(int id, const eng::Point& point) {
    pendingGain = volumeForPosition(point, kPositionNear, kPositionRange);
    return playSound(id);
}

int Sound::playSoundPositionVP(int id, const eng::Point& point, float volume, float pitch) {
    // The volume is applied after the clamp, so the product can exceed 1 when volume does: 0.77 *
    // 2 is about 1.54.
    pendingGain = volumeForPosition(point, kPositionNear, kPositionRange) * volume;
    pendingPitch = pitch;
    return playSound(id);
}

// True means only that the code is known; the taunt may still be inaudible because effects are off
// or the point is too far away.
bool Sound::playTaunt(const std::string& code, const eng::Point& point) {
    const auto* id = tauntCodes->objectAs<eng::Integer>(code);
    if (!id) return false;
    playSoundPosition(id->getValue(), point);
    return true;
}

int Sound::getRandomTaunt() const {
    const long n = static_cast<long>(randomTaunts->count());
    if (n == 0) return 0;
    long i = Random::next() % n;
    // The remainder takes the sign of the draw, so a negative one is folded back: with six taunts,
    // -8 % 6 is -2 and picks index 2.
    if (i < 0) i = -i;
    const auto* id = randomTaunts->objectAt<eng::Integer>(i < n ? static_cast<size_t>(i) : 0);
    return id ? id->getValue() : 0;
}

// Rebinds an id to another file. The old file name has to be read before registerEffect overwrites
// it, or it could no longer be unloaded. An id without a file is simply registered.
void Sound::swapEffect(int id, const std::string& name, int group) {
    const std::string old = fileForEffect(id);
    if (!old.empty()) {
        audio()->unloadEffect(old);
        effectFiles->removeObjectForKey(static_cast<intptr_t>(id));
        effectGroups.erase(id);
    }
    registerEffect(id, name, group);
}

// Never interrupts a running track: asking for another file while music plays changes only the
// volume. To switch tracks, call stopMusic first. The volume is set even when musicOn is false.
void Sound::playMusicFile(const std::string& file, float volume, bool loop) {
    if (musicOn && !audio()->isBackgroundMusicPlaying()) audio()->playBackgroundMusic(file, loop);
    audio()->setBackgroundMusicVolume(volume);
}

bool Sound::isPlayingMusic() const {
    return audio()->isBackgroundMusicPlaying();
}

void Sound::stopMusic() {
    audio()->stopBackgroundMusic();
}

// Leaves effectsOn and musicOn as they are, so later calls can start sounds again.
void Sound::stopAll() {
    audio()->stopBackgroundMusic();
    audio()->stopAllEffects();
}
