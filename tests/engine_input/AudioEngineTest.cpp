/*
 * Drives the audio engine on SDL's dummy driver and checks voice handles, decoding on demand, bad
 * input, music state and the behaviour without a device. The suite writes its own sound files into
 * a temporary directory once and removes it at the end. playEffect returns a handle that later
 * calls use to query or stop that one voice, and 0 stands for no handle. TearDown ends the engine
 * after each test, so the next call to audio() starts from a new one. Why a call was refused is
 * read from the engine's call log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/AudioEngine.h"

using namespace eng;

namespace {

// A mono 16-bit sine of the given length, written as a WAV file.
void writeWav(const std::string& path, float seconds) {
    const uint32_t rate = 22050;
    // Half a second gives 22050 * 0.5 = 11025 frames, and with one 16-bit sample per frame 22050
    // bytes of data.
    const uint32_t frames = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Both helpers write a value's bytes as they lie in memory, which matches WAV's little-endian
    // fields on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own field and the tag before it: a 44-byte header less 8 is 36,
    // plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format block that follows: PCM, one channel, sample rate, bytes per second,
    // bytes per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Samples go through int16_t first because converting a negative floating-point value straight
    // to an unsigned type is undefined. The peak of 8000 stays well inside the 16-bit range.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

// Looks for the text in any line, so two calls joined with && may be satisfied by different lines.
bool logHas(const std::string& text) {
    for (const auto& line : AudioEngine::sharedAudioEngine()->callLog()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

class AudioEngineTest : public ::testing::Test {
  protected:
    // Static because the files are written once for the suite; the tests share them and do not
    // change them.
    static inline std::filesystem::path dir;
    static inline std::string shot, music, garbage;

    // Runs before the first audio() call, since the driver is chosen when the engine opens its
    // device. The 0 given to setenv leaves a driver that is already set in the environment
    // untouched.
    static void SetUpTestSuite() {
        // Never a real device, also when run outside CTest.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test programs that run at the same time out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() / ("kv2-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        shot = (dir / "shot.wav").string();
        music = (dir / "music.wav").string();
        writeWav(shot, 0.5f);
        writeWav(music, 1.0f);
        garbage = (dir / "garbage.wav").string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test opens it. It begins with the RIFF mark but has no usable header behind it.
        std::ofstream(garbage, std::ios::binary) << "RIFF this is no sound at all";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    void TearDown() override { AudioEngine::end(); }
    // Fetches the engine anew on each call, because a pointer kept across end() would no longer be
    // valid.
    AudioEngine* audio() { return AudioEngine::sharedAudioEngine(); }
};

TEST_F(AudioEngineTest, HandlesAreUniqueAndAFullGroupGivesUpItsOldestVoice) {
    ASSERT_TRUE(audio()->isDeviceOpen());  // the dummy driver
    ASSERT_TRUE(audio()->createVoiceGroup(3, 2));
    // Group 3 exists already, so the request for 4 voices is refused and the count stays at 2; a
    // group without voices is refused as well.
    EXPECT_FALSE(audio()->createVoiceGroup(3, 4));
    EXPECT_FALSE(audio()->createVoiceGroup(9, 0));
    EXPECT_EQ(audio()->voiceCount(3), 2);
    // Ties the effect to group 3, so the first two plays below fill that group's two voices
    // without naming it.
    ASSERT_TRUE(audio()->preloadEffect(shot, 3));
    // Looping effects never end by themselves, so the test does not depend on time.
    const int h1 = audio()->playEffect(shot, true, 1.0f, 0.0f, 1.0f);
    const int h2 = audio()->playEffect(shot, true, 1.5f, -1.0f, 0.5f);
    EXPECT_TRUE(audio()->isEffectPlaying(h1));
    // Both voices are taken, so the new effect gets the one that has been playing longest, and h1
    // stops being valid while h2 goes on.
    const int h3 = audio()->playEffect(shot, true, 0.8f, 1.0f, 1.0f, 3);
    EXPECT_EQ((std::set<int>{h1, h2, h3}).size(), 3u);
    EXPECT_FALSE(audio()->isEffectPlaying(h1));
    EXPECT_TRUE(audio()->isEffectPlaying(h2));
    EXPECT_TRUE(audio()->isEffectPlaying(h3));
    audio()->stopEffect(h2);
    audio()->stopEffect(h1);  // stale: must not touch h3, which took h1's voice
    EXPECT_FALSE(audio()->isEffectPlaying(h2));
    EXPECT_TRUE(audio()->isEffectPlaying(h3));
    audio()->pauseAllEffects();
    audio()->resumeAllEffects();
    audio()->stopAllEffects();
    EXPECT_FALSE(audio()->isEffectPlaying(h3));

    // Ending and restarting the engine does not hand out old handles again.
    AudioEngine::end();
    const int h4 = audio()->playEffect(shot, true);
    // Numbering continues across end(), so a handle kept from the earlier engine cannot match a
    // voice of the new one.
    EXPECT_GT(h4, h3);
    // Unloading also stops voices still playing the effect, even a looping one.
    audio()->unloadEffect(shot);
    EXPECT_FALSE(audio()->isEffectPlaying(h4));
}

TEST_F(AudioEngineTest, EffectsAreDecodedOnFirstPlayAtTheirOwnRate) {
    ASSERT_TRUE(audio()->isDeviceOpen());
    EXPECT_EQ(audio()->deviceRate(), AudioEngine::kMixerRate);
    ASSERT_TRUE(audio()->createVoiceGroup(0, 2));
    ASSERT_TRUE(audio()->preloadEffect(shot, 0));
    // Preloading has registered the file but decoded nothing; the first play below does that.
    EXPECT_EQ(audio()->decodedEffectCount(), 0u);
    EXPECT_GT(audio()->playEffect(shot, true, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(audio()->decodedEffectCount(), 1u);
    // Half a second of mono at the mixer's rate, spread over the device's
    // channels: resampled, it would take a multiple of that.
    const size_t frames = static_cast<size_t>(AudioEngine::kMixerRate * 0.5f);
    // The 2 is the size of a 16-bit sample. With a stereo device, each mono frame would take 2 * 2
    // = 4 bytes.
    EXPECT_EQ(audio()->decodedEffectBytes(), frames * 2 * static_cast<size_t>(audio()->deviceChannels()));
    // Playing again decodes nothing more.
    EXPECT_GT(audio()->playEffect(shot, true, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(audio()->decodedEffectCount(), 1u);
    audio()->unloadEffect(shot);
    EXPECT_EQ(audio()->decodedEffectCount(), 0u);
}

TEST_F(AudioEngineTest, AnEffectThatDoesNotDecodeGivesNoHandleAndKeepsNothing) {
    ASSERT_TRUE(audio()->createVoiceGroup(0, 2));
    // Preloading only finds the file; playing finds it unreadable, every time.
    ASSERT_TRUE(audio()->preloadEffect(garbage, 0));
    // Repeating the call shows that a failed decode leaves no half-made entry that a later play
    // would take for a loaded effect.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio()->playEffect(garbage, false, 1.5f, 0.0f, 1.0f), 0);
    EXPECT_TRUE(logHas("playEffect(" + garbage) && logHas("-> 0 unreadable"));
    EXPECT_EQ(audio()->decodedEffectCount(), 0u);
    EXPECT_EQ(audio()->decodedEffectBytes(), 0u);
    // Not preloaded: refused the same way; the sound ones still play.
    audio()->unloadEffect(garbage);
    EXPECT_EQ(audio()->playEffect(garbage), 0);
    // The refusals before this must not have used up or blocked the group's voices.
    EXPECT_GT(audio()->playEffect(shot), 0);
    EXPECT_EQ(audio()->decodedEffectCount(), 1u);
}

TEST_F(AudioEngineTest, MissingFilesAndUnknownGroupsGiveNoHandleAndALogLine) {
    EXPECT_EQ(audio()->playEffect("no-such-sound.wav"), 0);
    EXPECT_TRUE(logHas("playEffect(no-such-sound.wav") && logHas("-> 0 missing file"));
    EXPECT_FALSE(audio()->preloadEffect("no-such-sound.wav", 0));
    // The file is fine here, so the refusal comes from group 42, which was not created; the log
    // line tells this case from a missing file.
    EXPECT_EQ(audio()->playEffect(shot, false, 1, 0, 1, 42), 0);
    EXPECT_TRUE(logHas("-> 0 unknown voice group"));
    EXPECT_FALSE(audio()->playBackgroundMusic("no-such-music.mp3"));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Odd values are clamped, not passed on.
    EXPECT_GT(audio()->playEffect(shot, false, NAN, 7.0f, -3.0f), 0);
}

// Files that are there but are no sound: each decode fails with a log line
// and leaves nothing allocated behind (the sanitizer build checks for leaks).
TEST_F(AudioEngineTest, FilesThatAreNoSoundFailToLoadAndLeakNothing) {
    struct Broken {
        const char* name;
        std::string bytes;
    };
    std::string riffHeaderOnly = "RIFF\x24\0\0\0WAVEfmt ";
    // The last two entries start with the marks of their formats, so they get past a check of the
    // first bytes. Their explicit lengths of 6 and 4 keep the zero bytes, which would otherwise
    // end the text early.
    const Broken broken[] = {
        {"short.wav", "garbage\n"},  // shorter than any sound file's header
        {"text.wav", "this is not a sound"},
        {"empty.wav", ""},
        {"header.wav", riffHeaderOnly},
        {"vorbis.ogg", std::string("OggS\0\x02", 6) + std::string(40, '\x7f')},
        {"layer3.mp3", std::string("\xff\xfb\x90\x00", 4) + std::string(64, '\0')},
    };
    for (const Broken& b : broken) {
        const std::string path = (dir / b.name).string();
        std::ofstream(path, std::ios::binary) << b.bytes;
        // Played without and with a preload, so that both decoding paths run.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The first round plays a file that was not preloaded, and the preload at the end of
            // that round sets up the second.
            EXPECT_EQ(audio()->playEffect(path), 0) << b.name;
            EXPECT_FALSE(audio()->playBackgroundMusic(path)) << b.name;
            // The result is ignored on purpose: the call may find the file, and whether it can be
            // decoded is settled by the play.
            audio()->preloadEffect(path, 0);
        }
        EXPECT_TRUE(logHas("playEffect(" + path) && logHas("-> 0 unreadable")) << b.name;
        // Drops the registration, so the next file starts with nothing left from this one.
        audio()->unloadEffect(path);
    }
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->decodedEffectCount(), 0u);
}

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop) {
    audio()->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    ASSERT_TRUE(audio()->playBackgroundMusic(music, true));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    // Paused music counts as not playing, although it can still be resumed.
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    ASSERT_TRUE(audio()->playBackgroundMusic(music, true));  // replaces the running music
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // After a stop there is nothing to pause, so the resume that follows must not bring the music
    // back.
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutADeviceEverythingAnswersSilently) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The engine has to be created here, while the unusable driver is set. The environment is put
    // back straight afterwards, so that later tests get their device again.
    AudioEngine* silent = audio();
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        // A variable that was not set before is removed, since setting it to an empty value would
        // be a different state.
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_FALSE(silent->isDeviceOpen());
    EXPECT_TRUE(silent->createVoiceGroup(0, 10));
    EXPECT_TRUE(silent->preloadEffect(shot, 0));
    const int h = silent->playEffect(shot, true, 2.0f, 0, 1);
    EXPECT_GT(h, 0);
    // The handle is a normal one, so callers need no special case, but no voice stands behind it.
    EXPECT_FALSE(silent->isEffectPlaying(h));
    silent->stopEffect(h);
    EXPECT_TRUE(silent->playBackgroundMusic(music, false));
    // Music state is kept even without a device, so playing and pausing answer as a caller
    // expects.
    EXPECT_TRUE(silent->isBackgroundMusicPlaying());
    silent->pauseBackgroundMusic();
    EXPECT_FALSE(silent->isBackgroundMusicPlaying());
    silent->stopAllEffects();
    // Calls are logged without a device too, which lets a test check what was asked for when
    // nothing can be heard.
    EXPECT_TRUE(logHas("stopEffect(" + std::to_string(h) + ")"));
    EXPECT_TRUE(logHas("pauseBackgroundMusic()"));
}

}  // namespace
