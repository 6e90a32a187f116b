/*
 * Plays sound effects and background music through SDL_mixer. Effects run on voices: each voice
 * group owns a block of mixer channels, and index i in voices_ is always mixer channel i.
 * playEffect() resolves the file, decodes it on first use, picks a channel in the group and
 * returns a handle that later calls use to find the voice. If no device opens, deviceOpen_ stays
 * false and the mixer calls are skipped, while handles, volumes and music state are still kept.
 * Many calls also leave a line in a short call log.
 */
#include "engine/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "PcmResampler.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {

namespace {

// ALSA's error handler type: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void alsaToLog(const char* file, int line, const char* function, int err, const char* format, ...) {
    // Messages longer than 511 characters are cut off by vsnprintf.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    // ALSA reports errors as negative errno values, so -2 is looked up as 2. With an error of 0
    // the suffix is left out.
    logMessage(LogLevel::Debug, "alsa", "%s:%d (%s) %s%s%s", file ? file : "", line, function ? function : "",
               text, err ? ": " : "", err ? std::strerror(err < 0 ? -err : err) : "");
}

}  // namespace

void routeSoundLibraryMessagesToLog() {
    // One attempt per process, whether or not the library turns out to be present.
    static bool routed = false;
    if (routed) return;
    routed = true;
    // Only where SDL would load ALSA itself; without it nothing is to be quieted.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&alsaToLog);
    // Kept loaded: the handler must outlive every later use of the library.
}
namespace {
AudioEngine* instance = nullptr;
constexpr const char* kTag = "audio";
constexpr int kMaxVoices = 256;
constexpr size_t kMaxPitchedCopies = 16;

// Values that are not finite become 0, which is silence for a volume and the centre for a pan.
// Others are limited: 1.7 gives 1, and a pan of -3 gives -1.
float clampUnit(float v, float lo) {
    return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f;
}
}  // namespace

// Starts at 1 because 0 means failure to callers and an unused voice in voices_. Being static, the
// count goes on when end() is followed by a new engine, so an old handle does not match a new
// sound.
int AudioEngine::nextHandle_ = 1;

void AudioEngine::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

// Creates the engine on first use, and again on the first call after end(). hasSharedAudioEngine()
// asks without creating it.
AudioEngine* AudioEngine::sharedAudioEngine() {
    if (!instance) instance = new AudioEngine();
    return instance;
}

bool AudioEngine::hasSharedAudioEngine() {
    return instance != nullptr;
}

void AudioEngine::end() {
    delete instance;
    instance = nullptr;
}

AudioEngine::AudioEngine() {
    // Done before the audio subsystem starts, so that messages from its device search already go
    // to the log.
    routeSoundLibraryMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logMessage(LogLevel::Warn, kTag, "no audio (%s): sound stays silent", SDL_GetError());
        return;
    }
    // 512 frames at the effects' rate: the latency 1024 frames have at 44.1 kHz, halved.
    if (Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        logMessage(LogLevel::Warn, kTag, "no audio device (%s): sound stays silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceOpen_ = true;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // a missing decoder only fails those files
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with other values than those requested. Decoded samples are in
    // the device's format, so the pitch code needs the real channel count.
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceChannels_ = channels > 0 ? channels : 2;
    deviceRate_ = frequency;
    // The resampler works on 16-bit samples in native byte order; with another format,
    // chunkForPitch() returns the unchanged sound.
    pitchSupported_ = format == AUDIO_S16SYS;
    if (!pitchSupported_)
        logMessage(LogLevel::Info, kTag, "device format without pitch support: pitch ignored");
    // SDL_mixer starts with channels of its own. Dropping them lets createVoiceGroup() number
    // channels from 0, in step with voices_.
    Mix_AllocateChannels(0);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

AudioEngine::~AudioEngine() {
    if (deviceOpen_) {
        // Playback stops before the sounds are freed, because the mixer reads their memory, and
        // they are freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    freeMusic();
    effects_.clear();
    if (deviceOpen_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Formats one line, writes it to the debug log and keeps it in log_, where the oldest lines drop
// out beyond kCallLogLength. Lines are cut at 511 characters.
void AudioEngine::record(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    logMessage(LogLevel::Debug, kTag, "%s", line);
    log_.emplace_back(line);
    while (log_.size() > kCallLogLength) log_.pop_front();
}

// Appends a block of channels to those already in use: a group of 4 and then one of 2 get channels
// 0 to 3 and 4 to 5. Groups are not resized or removed, so their ranges stay fixed.
bool AudioEngine::createVoiceGroup(int group, int voices) {
    record("createVoiceGroup(%d, %d)", group, voices);
    // -1 is refused because SDL_mixer uses that tag for all channels.
    if (groups_.count(group) || voices < 1 || voices > kMaxVoices || group == -1) {
        logMessage(LogLevel::Warn, kTag, "voice group %d with %d voices refused", group, voices);
        return false;
    }
    Group g;
    g.first = static_cast<int>(voices_.size());
    g.count = voices;
    voices_.resize(voices_.size() + voices);
    if (deviceOpen_) {
        Mix_AllocateChannels(static_cast<int>(voices_.size()));
        // The tag lets Mix_GroupAvailable() look for a free channel in this block alone; the last
        // channel is included in the range.
        Mix_GroupChannels(g.first, g.first + voices - 1, group);
    }
    groups_[group] = g;
    return true;
}

int AudioEngine::voiceCount(int group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 0 : it->second.count;
}

// Returns the cached effect and decodes it when it has no chunk yet. Without a device the entry
// comes back with a null chunk, which callers must not play. Null means the file could not be
// decoded.
AudioEngine::Effect* AudioEngine::decoded(const std::string& file, const std::string& path) {
    auto it = effects_.find(path);
    const bool bound = it != effects_.end();
    if (!bound) it = effects_.emplace(path, Effect{}).first;
    Effect& effect = it->second;
    // A failed file that had an entry is not tried again until unloadEffect() removes that entry.
    if (effect.unreadable) return nullptr;
    if (effect.chunk || !deviceOpen_) return &effect;
    // The file is opened and closed here: SDL_mixer leaves a file it was
    // handed to close unclosed when it is too short to be a sound.
    if (SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb")) {
        effect.chunk.reset(Mix_LoadWAV_RW(source, 0));
        SDL_RWclose(source);
    }
    if (effect.chunk) return &effect;
    logMessage(LogLevel::Warn, kTag, "cannot load \"%s\": %s", file.c_str(), Mix_GetError());
    if (bound) {
        effect.unreadable = true;  // its group binding stays; the file is not read again
    } else {
        // An entry made just for this attempt is dropped, so a later play tries the file again.
        effects_.erase(it);
    }
    return nullptr;
}

// Binds a file to a voice group after checking that it exists and can be opened. Nothing is
// decoded here; that waits for the first play. Calling it again moves the file to the new group
// for later plays.
bool AudioEngine::preloadEffect(const std::string& file, int group) {
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    if (path.empty()) {
        record("preloadEffect(%s, %d) -> missing file", file.c_str(), group);
        logMessage(LogLevel::Warn, kTag, "sound \"%s\" not found", file.c_str());
        return false;
    }
    SDL_RWops* readable = SDL_RWFromFile(path.c_str(), "rb");
    if (!readable) {
        record("preloadEffect(%s, %d) -> unreadable", file.c_str(), group);
        logMessage(LogLevel::Warn, kTag, "cannot open \"%s\": %s", file.c_str(), SDL_GetError());
        return false;
    }
    SDL_RWclose(readable);
    record("preloadEffect(%s, %d)", file.c_str(), group);
    effects_[path].group = group;
    return true;
}

size_t AudioEngine::decodedEffectCount() const {
    return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                             [](const auto& e) { return e.second.chunk != nullptr; }));
}

// Adds up the original samples and the resampled copies, so an effect played at several pitches
// counts once for each copy.
size_t AudioEngine::decodedEffectBytes() const {
    size_t bytes = 0;
    for (const auto& [path, effect] : effects_) {
        if (effect.chunk) bytes += effect.chunk->alen;
        for (const auto& [step, copy] : effect.pitched) bytes += copy.pcm.size();
    }
    return bytes;
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect(%s)", file.c_str());
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    auto it = effects_.find(path);
    if (it == effects_.end()) return;
    // Each channel still playing this effect is halted first, since the mixer reads the chunk's
    // memory and the voice points to the entry about to be erased.
    for (size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].effect != &it->second) continue;
        if (deviceOpen_) Mix_HaltChannel(static_cast<int>(ch));
        voices_[ch] = Voice{};
    }
    effects_.erase(it);
}

// Returns the sound at the wanted pitch, resampling it once per step of a hundredth. 1.234 becomes
// step 123 and is made at 1.23; 1.004 becomes step 100 and uses the original. Pitches are held to
// 0.25 to 4, that is steps 25 to 400. When a copy cannot be made, the original plays instead. The
// effect must already have a chunk.
Mix_Chunk* AudioEngine::chunkForPitch(Effect& effect, float pitch) {
    const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    if (step == 100 || !pitchSupported_) return effect.chunk.get();
    auto it = effect.pitched.find(step);
    if (it != effect.pitched.end()) return it->second.chunk.get();
    if (effect.pitched.size() >= kMaxPitchedCopies) {
        // Memory stays bounded: the nearest pitch already made stands in.
        auto nearest = std::min_element(effect.pitched.begin(), effect.pitched.end(),
                                        [step](const auto& a, const auto& b) {
                                            // With copies at 120 and 150, a request for 130 gets
                                            // 120.
                                            return std::abs(a.first - step) < std::abs(b.first - step);
                                        });
        return nearest->second.chunk.get();
    }
    Pitched p;
    p.pcm = PcmResampler::resampleS16(effect.chunk->abuf, effect.chunk->alen, deviceChannels_, step / 100.0f);
    if (p.pcm.empty()) return effect.chunk.get();
    // The mixer wraps these samples without copying them, so pcm is stored beside the chunk and
    // must live as long as it does.
    p.chunk.reset(Mix_QuickLoad_RAW(p.pcm.data(), static_cast<Uint32>(p.pcm.size())));
    if (!p.chunk) return effect.chunk.get();
    // A chunk made from raw samples starts at full volume, so the original's own level is carried
    // over.
    p.chunk->volume = effect.chunk->volume;
    Mix_Chunk* chunk = p.chunk.get();
    effect.pitched.emplace(step, std::move(p));
    return chunk;
}

// Returns a channel that is ready for a new sound, taking one from the group if none is free. With
// handles 7, 5 and 9 on channels 4, 5 and 6, channel 5 is taken.
int AudioEngine::pickChannel(const Group& group, int tag) {
    int ch = Mix_GroupAvailable(tag);
    if (ch >= 0) return ch;
    // The group is full: its oldest effect gives up its voice. Handles count
    // up, so the smallest is the oldest; the mixer's own start times only
    // count milliseconds and tie for effects started together.
    ch = group.first;
    for (int i = group.first; i < group.first + group.count; ++i) {
        const auto at = static_cast<size_t>(i);
        if (at < voices_.size() && voices_[at].handle < voices_[static_cast<size_t>(ch)].handle) ch = i;
    }
    Mix_HaltChannel(ch);
    return ch;
}

// Uses the group the file was bound to by preloadEffect(), or the default group when it has no
// entry, and leaves reporting a missing file to the overload below.
int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    auto it = path.empty() ? effects_.end() : effects_.find(path);
    return playEffect(file, loop, pitch, pan, gain,
                      it == effects_.end() ? kDefaultVoiceGroup : it->second.group);
}

// Returns a positive handle, or 0 when the file is missing, the group is unknown, decoding fails
// or the mixer refuses. Without a device it still returns a handle, so callers need no special
// case for silent running.
int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain,
                            int group) {
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    char args[320];
    std::snprintf(args, sizeof args, "playEffect(%s, loop=%d, pitch=%.2f, pan=%.2f, gain=%.2f, group=%d)",
                  file.c_str(), loop ? 1 : 0, pitch, pan, gain, group);
    if (path.empty()) {
        record("%s -> 0 missing file", args);
        logMessage(LogLevel::Warn, kTag, "sound \"%s\" not found", file.c_str());
        return 0;
    }
    // The default group comes into being at its first use; other groups must have been created
    // beforehand.
    if (group == kDefaultVoiceGroup && !groups_.count(group)) createVoiceGroup(group, kDefaultVoices);
    auto g = groups_.find(group);
    if (g == groups_.end()) {
        record("%s -> 0 unknown voice group", args);
        logMessage(LogLevel::Warn, kTag, "no voice group %d for \"%s\"", group, file.c_str());
        return 0;
    }
    Effect* effect = decoded(file, path);
    if (!effect) {
        record("%s -> 0 unreadable", args);
        return 0;
    }
    // The negated comparison also catches NaN, for which every ordered comparison is false. Such
    // pitches, and those of zero or less, play at normal speed.
    if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1.0f;
    gain = clampUnit(gain, 0.0f);
    pan = clampUnit(pan, -1.0f);
    const int handle = nextHandle_++;
    if (deviceOpen_) {
        const int ch = pickChannel(g->second, group);
        // Volume and panning are set before the sound starts, so its first samples already have
        // them. A gain of 0.5 with an effects volume of 0.8 gives 0.4 of 128, rounded to 51.
        Mix_Volume(ch, static_cast<int>(std::lround(gain * effectsVolume_ * MIX_MAX_VOLUME)));
        // Panning only lowers the far side: 0 gives 255 on both, 0.5 gives 128 left and 255 right,
        // and -1 gives 255 left and 0 right.
        const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
        const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
        Mix_SetPanning(ch, left, right);
        if (Mix_PlayChannel(ch, chunkForPitch(*effect, pitch), loop ? -1 : 0) < 0) {
            record("%s -> 0 mixer error", args);
            logMessage(LogLevel::Warn, kTag, "cannot play \"%s\": %s", file.c_str(), Mix_GetError());
            return 0;
        }
        // The entry stays after the sound ends by itself, until the channel is reused or cleared,
        // so having a handle here does not mean it is still playing.
        voices_[ch] = Voice{handle, gain, effect};
    }
    record("%s -> %d", args, handle);
    return handle;
}

// A handle whose channel has since been given to another sound matches nothing, so the newer sound
// is not stopped by mistake.
void AudioEngine::stopEffect(int handle) {
    record("stopEffect(%d)", handle);
    if (handle <= 0) return;
    for (size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].handle != handle) continue;
        if (deviceOpen_) Mix_HaltChannel(static_cast<int>(ch));
        voices_[ch] = Voice{};
    }
}

bool AudioEngine::isEffectPlaying(int handle) const {
    if (!deviceOpen_ || handle <= 0) return false;
    for (size_t ch = 0; ch < voices_.size(); ++ch) {
        // The mixer has the last word, as voices_ is not updated when a sound runs out.
        if (voices_[ch].handle == handle) return Mix_Playing(static_cast<int>(ch)) != 0;
    }
    return false;
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects()");
    // Channel -1 addresses all channels at once.
    if (deviceOpen_ && !voices_.empty()) Mix_HaltChannel(-1);
    std::fill(voices_.begin(), voices_.end(), Voice{});
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects()");
    if (deviceOpen_ && !voices_.empty()) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects()");
    if (deviceOpen_ && !voices_.empty()) Mix_Resume(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume, 0.0f);
    record("setEffectsVolume(%.2f)", effectsVolume_);
    if (!deviceOpen_) return;
    for (size_t ch = 0; ch < voices_.size(); ++ch) {
        if (voices_[ch].handle == 0) continue;
        Mix_Volume(static_cast<int>(ch),
                   static_cast<int>(std::lround(voices_[ch].gain * effectsVolume_ * MIX_MAX_VOLUME)));
    }
}

// Also resets the state, so repeated calls do nothing further and a paused track cannot be resumed
// after it is freed.
void AudioEngine::freeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicState_ = MusicState::Stopped;
}

bool AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = FileUtils::sharedFileUtils()->fullPathForFilename(file);
    // This return comes before the halt, so a missing file leaves the current music playing. A
    // file that is found but cannot be played has already ended it.
    if (path.empty()) {
        record("playBackgroundMusic(%s, loop=%d) -> missing file", file.c_str(), loop ? 1 : 0);
        logMessage(LogLevel::Warn, kTag, "music \"%s\" not found", file.c_str());
        return false;
    }
    if (deviceOpen_) Mix_HaltMusic();
    freeMusic();
    if (deviceOpen_) {
        music_ = Mix_LoadMUS(path.c_str());
        // For music, 1 means played once and -1 repeated without end, whereas effects count extra
        // repeats and use 0 for once.
        if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            record("playBackgroundMusic(%s, loop=%d) -> unplayable", file.c_str(), loop ? 1 : 0);
            logMessage(LogLevel::Warn, kTag, "cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
            freeMusic();
            return false;
        }
        Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    }
    musicState_ = MusicState::Playing;
    record("playBackgroundMusic(%s, loop=%d)", file.c_str(), loop ? 1 : 0);
    return true;
}

void AudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic()");
    if (deviceOpen_) Mix_HaltMusic();
    freeMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic()");
    // Only playing music can become paused, so resumeBackgroundMusic() has no effect on a stopped
    // track.
    if (musicState_ != MusicState::Playing) return;
    if (deviceOpen_) Mix_PauseMusic();
    musicState_ = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic()");
    if (musicState_ != MusicState::Paused) return;
    if (deviceOpen_) Mix_ResumeMusic();
    musicState_ = MusicState::Playing;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Checked first because Mix_PlayingMusic() also reports paused music as playing.
    if (musicState_ != MusicState::Playing) return false;
    // Music played once ends by itself.
    return !deviceOpen_ || Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Kept even when no music is loaded; playBackgroundMusic() applies it to the next track.
    musicVolume_ = clampUnit(volume, 0.0f);
    record("setBackgroundMusicVolume(%.2f)", musicVolume_);
    if (deviceOpen_) Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

}  // namespace eng
