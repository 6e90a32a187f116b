/*
 * Checks which calls Sound makes on the audio engine, by comparing the engine's text log instead
 * of listening to output. Each test works on a Sound built over a fresh engine with an emptied
 * log, and plays() reads the log and clears it, so each comparison covers only the calls since the
 * last one. Positional tests also depend on the global centerPoint, which the fixture puts at the
 * origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "ShellFixture.h"
#include "engine/AudioEngine.h"
#include "shell/Random.h"
#include "shell/Sound.h"
#include "world/WorldGlobals.h"

namespace {

using eng::AudioEngine;

class SoundTest : public ShellFixture {
  protected:
    // The engine is ended first so the new Sound sets up its voice groups on a fresh one; clearing
    // the log then hides those set-up calls from the tests.
    void SetUp() override {
        ShellFixture::SetUp();
        AudioEngine::end();
        centerPoint = eng::Point(0, 0);
        sound = new Sound();
        AudioEngine::sharedAudioEngine()->clearCallLog();
    }
    // Sound goes before the engine it plays through.
    void TearDown() override {
        delete sound;
        AudioEngine::end();
        ShellFixture::TearDown();
    }

    // The play lines of the log, from the call's "playEffect(" on, without the handle.
    static std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const std::string& line : AudioEngine::sharedAudioEngine()->callLog()) {
            if (line.rfind("playEffect(", 0) != 0) continue;
            // Cuts after the closing bracket, so the handle, which differs from play to play,
            // stays out of the comparison.
            out.push_back(line.substr(0, line.find(") -> ") + 1));
        }
        AudioEngine::sharedAudioEngine()->clearCallLog();
        return out;
    }

    Sound* sound = nullptr;
};

// Builds a second Sound because SetUp has already cleared the first one's set-up calls from the
// log. The new one is left in the member for TearDown to delete.
TEST_F(SoundTest, CreatesTheVoiceGroupsAndBindsEveryEffect) {
    AudioEngine::end();
    delete sound;
    sound = new Sound();
    std::vector<std::string> groups;
    for (const std::string& line : AudioEngine::sharedAudioEngine()->callLog())
        if (line.rfind("createVoiceGroup(", 0) == 0) groups.push_back(line);
    EXPECT_EQ(groups, (std::vector<std::string>{"createVoiceGroup(0, 10)", "createVoiceGroup(3, 6)",
                                                "createVoiceGroup(1, 6)", "createVoiceGroup(2, 2)"}));
    // Ids 0 to 103 are all bound to a file; 104 is the first beyond them and reads as an empty
    // name, not an error.
    for (int id = 0; id <= 103; ++id) EXPECT_FALSE(sound->fileForEffect(id).empty()) << id;
    EXPECT_EQ(sound->fileForEffect(104), "");
    EXPECT_EQ(sound->fileForEffect(97), "hoorah.wav");
    // Registered in group 1 and then in group 2; the later one holds.
    EXPECT_EQ(sound->groupForEffect(97), 2);
    EXPECT_EQ(sound->groupForEffect(33), 3);
    EXPECT_EQ(sound->groupForEffect(13), 1);
    EXPECT_EQ(sound->groupForEffect(0), 0);
}

// Four plays are asked for but only two reach the engine: the one with effects off and the unknown
// id 999 return 0. The second logged line has pitch and gain 1.00, which shows that the silent
// call's 0.2 and 2.0 did not carry over.
TEST_F(SoundTest, PendingGainAndPitchApplyOnceAndResetEvenWhenSilent) {
    EXPECT_GT(sound->playSoundVP(5, 0.5f, 1.5f), 0);
    EXPECT_EQ(sound->pendingGain, 1.0f);
    EXPECT_EQ(sound->pendingPitch, 1.0f);

    sound->effectsOn = false;
    EXPECT_EQ(sound->playSoundVP(5, 0.2f, 2.0f), 0);
    EXPECT_EQ(sound->pendingGain, 1.0f);
    EXPECT_EQ(sound->pendingPitch, 1.0f);
    sound->effectsOn = true;
    sound->playSound(5);
    EXPECT_EQ(sound->playSound(999), 0);

    EXPECT_EQ(plays(), (std::vector<std::string>{
                           "playEffect(mp5.wav, loop=0, pitch=1.50, pan=0.00, gain=0.50, group=0)",
                           "playEffect(mp5.wav, loop=0, pitch=1.00, pan=0.00, gain=1.00, group=0)",
                       }));
}

// The gain is the range less the distance, over the divisor, and never below 0. At (100, 600) the
// distance is 500, so (1000 - 500) / 1300 is about 0.38; at (5000, 100) it is 4900 and the result
// is held at 0.
TEST_F(SoundTest, PositionalGainFallsWithDistanceFromTheViewCentre) {
    centerPoint = eng::Point(100, 100);
    EXPECT_FLOAT_EQ(Sound::volumeForPosition(eng::Point(100, 100), 1000, 1300), 1000.0f / 1300.0f);
    EXPECT_FLOAT_EQ(Sound::volumeForPosition(eng::Point(100, 600), 1000, 1300), 500.0f / 1300.0f);
    EXPECT_FLOAT_EQ(Sound::volumeForPosition(eng::Point(1100, 100), 1000, 1300), 0.0f);
    EXPECT_FLOAT_EQ(Sound::volumeForPosition(eng::Point(5000, 100), 1000, 1300), 0.0f);

    // An effect at the edge of hearing is still played, with gain 0.
    sound->playSoundPosition(10, eng::Point(1100, 100));
    // The caller's volume multiplies the positional one: 1000 / 1300 * 0.5 is logged as 0.38.
    sound->playSoundPositionVP(9, eng::Point(100, 100), 0.5f, 0.8f);
    EXPECT_EQ(plays(), (std::vector<std::string>{
                           "playEffect(impact.wav, loop=0, pitch=1.00, pan=0.00, gain=0.00, group=0)",
                           "playEffect(explode.wav, loop=0, pitch=0.80, pan=0.00, gain=0.38, group=1)",
                       }));
}

// A known code plays at the positional gain, 0.77 at the view centre; an unknown one returns false
// and plays nothing.
TEST_F(SoundTest, TauntsByCodeAndAtRandom) {
    EXPECT_TRUE(sound->playTaunt("HH", eng::Point(0, 0)));
    EXPECT_FALSE(sound->playTaunt("ZZ", eng::Point(0, 0)));
    EXPECT_EQ(plays(), (std::vector<std::string>{
                           "playEffect(hoorah.wav, loop=0, pitch=1.00, pan=0.00, gain=0.77, group=2)",
                       }));
    // A fixed seed makes the 200 picks the same on each run, so the check that all six taunts turn
    // up cannot fail by chance.
    Random::seed(7);
    const std::vector<int> allowed = {46, 47, 48, 103, 49, 97};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int taunt = sound->getRandomTaunt();
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), taunt), allowed.end()) << taunt;
        seen.insert(taunt);
    }
    EXPECT_EQ(seen.size(), allowed.size());
}

TEST_F(SoundTest, SwapEffectRebindsAndLoopsPlayInGroupZero) {
    // swapEffect takes the name without its extension and adds .wav. It also accepts an id that
    // had no binding, such as 200 below.
    sound->swapEffect(5, "uzi", 3);
    EXPECT_EQ(sound->fileForEffect(5), "uzi.wav");
    EXPECT_EQ(sound->groupForEffect(5), 3);
    sound->swapEffect(200, "gas", 1);
    EXPECT_EQ(sound->fileForEffect(200), "gas.wav");

    // Effect 33 is bound to group 3, yet its loop is logged in group 0.
    const int handle = sound->loopSoundVP(33, 0.5f, 1.0f);
    EXPECT_GT(handle, 0);
    sound->stopSound(handle);
    const std::vector<std::string> played = plays();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], "playEffect(saw.wav, loop=1, pitch=1.00, pan=0.00, gain=0.50, group=0)");
}

TEST_F(SoundTest, MusicStartsOnlyWhenOnAndNotPlaying) {
    auto* audio = AudioEngine::sharedAudioEngine();
    // Like plays(), this empties the log, so each call gives only the music lines since the
    // previous one.
    auto musicCalls = [audio] {
        std::vector<std::string> out;
        for (const std::string& line : audio->callLog())
            if (line.find("BackgroundMusic") != std::string::npos) out.push_back(line);
        audio->clearCallLog();
        return out;
    };
    sound->musicOn = false;
    // With music off the volume is still set, but no file is started.
    sound->playMusicFile("presMix.mp3", 0.4f, true);
    EXPECT_EQ(musicCalls(), (std::vector<std::string>{"setBackgroundMusicVolume(0.40)"}));
    sound->musicOn = true;
    sound->playMusicFile("presMix.mp3", 0.5f, true);
    std::vector<std::string> started = musicCalls();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].rfind("playBackgroundMusic(presMix.mp3, loop=1)", 0), 0u) << started[0];
    // Whether the music is really playing is the engine's answer, so this part runs only if the
    // start succeeded. A second file asked for meanwhile is not started; only its volume is taken.
    if (sound->isPlayingMusic()) {
        sound->playMusicFile("other.ogg", 0.7f, false);
        EXPECT_EQ(musicCalls(), (std::vector<std::string>{"setBackgroundMusicVolume(0.70)"}));
    }
    sound->stopAll();
    EXPECT_FALSE(sound->isPlayingMusic());
}

}  // namespace
