#pragma once
// Sound effects and background music over SDL2_mixer.
//
// Effects play in voice groups: a group owns a fixed number of mixer channels
// and never sounds more effects at once; a new effect in a full group takes
// the voice of the group's oldest one. Effects not given a group play in the
// group they were preloaded into, else in a default group of 8 voices.
// Every play returns a handle that is never reused (0: nothing played), so a
// stale handle cannot stop another effect.
//
// Pitch: the mixer has none per voice, so an effect with pitch != 1 plays a
// resampled copy (faster and higher), cached per file and per pitch step of
// 0.01 within 0.25..4; past 16 copies of a file the nearest one is used. Pan runs from -1 (left) to 1
// (right), gain from 0 to 1.
//
// Effects are decoded on first play: preloading binds a file to its group
// and checks that it is there, so starting the game reads no sound data. The
// mixer runs at kMixerRate, the rate the game's effects are made at, so a
// decoded effect is only spread over the output channels, never resampled.
// A file that does not decode is remembered as unreadable (nothing of it is
// kept) and not read again until it is unloaded.
//
// File names are resolved through FileUtils. When no audio device can be
// opened the engine works silently: every call is logged and answers as if
// it had played, and nothing fails. All calls come from the engine's thread.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

// The sound library's own complaints (ALSA's, when there is no sound card)
// go to the log at debug level instead of straight to standard error. Call
// before SDL's audio starts; once is enough, more calls do nothing.
void routeSoundLibraryMessagesToLog();

class AudioEngine {
  public:
    static constexpr int kDefaultVoiceGroup = -2;
    static constexpr int kDefaultVoices = 8;
    static constexpr size_t kCallLogLength = 256;
    static constexpr int kMixerRate = 22050;

    static AudioEngine* sharedAudioEngine();
    static bool hasSharedAudioEngine();
    // Stops everything, frees all sounds and closes the device; the next
    // sharedAudioEngine() starts afresh.
    static void end();

    bool isDeviceOpen() const { return deviceOpen_; }

    // False (with a log line) for an id already in use or a voice count outside 1..256.
    bool createVoiceGroup(int group, int voices);
    // 0 for an unknown group.
    int voiceCount(int group) const;

    // Binds the file to the group; it is decoded when first played. False
    // when the file is missing or cannot be opened.
    bool preloadEffect(const std::string& file, int group = kDefaultVoiceGroup);
    // Stops the file's voices and frees it.
    void unloadEffect(const std::string& file);
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain, int group);
    void stopEffect(int handle);
    bool isEffectPlaying(int handle) const;
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    bool playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // False while paused or stopped.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Effects decoded so far and the bytes their samples take, for tests and benchmarks.
    size_t decodedEffectCount() const;
    size_t decodedEffectBytes() const;
    // Output rate and channels of the open device (0 when silent).
    int deviceRate() const { return deviceRate_; }
    int deviceChannels() const { return deviceOpen_ ? deviceChannels_ : 0; }

    // The latest calls, one line each (at most kCallLogLength), for tests.
    std::vector<std::string> callLog() const { return {log_.begin(), log_.end()}; }
    void clearCallLog() { log_.clear(); }

    ~AudioEngine();

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
    struct Pitched {
        std::vector<unsigned char> pcm;  // the chunk points into it
        ChunkPtr chunk;
    };
    struct Effect {
        ChunkPtr chunk;  // null when silent or not yet played
        bool unreadable = false;
        int group = kDefaultVoiceGroup;
        std::map<int, Pitched> pitched;  // by pitch x 100
    };
    struct Group {
        int first = 0;
        int count = 0;
    };
    struct Voice {
        int handle = 0;
        float gain = 1.0f;
        const Effect* effect = nullptr;
    };
    enum class MusicState { Stopped, Playing, Paused };

    AudioEngine();
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The effect of the path, decoded; null (and nothing kept) when it does not decode.
    Effect* decoded(const std::string& file, const std::string& path);
    Mix_Chunk* chunkForPitch(Effect& effect, float pitch);
    int pickChannel(const Group& group, int tag);
    void freeMusic();

    bool deviceOpen_ = false;
    bool pitchSupported_ = false;
    int deviceChannels_ = 2;
    int deviceRate_ = 0;
    std::map<int, Group> groups_;
    std::vector<Voice> voices_;              // by mixer channel
    std::map<std::string, Effect> effects_;  // by full path
    _Mix_Music* music_ = nullptr;
    MusicState musicState_ = MusicState::Stopped;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::deque<std::string> log_;
    static int nextHandle_;
};

}  // namespace eng
