// Every sound effect of the effect table and the music are found through the
// launch search paths, decode and are not silent; the generator's effect list
// agrees with the table.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AssetNames.h"
#include "LaunchResources.h"
#include "engine/AudioEngine.h"

namespace {

using assets::LaunchResources;
using assets::SoundEffect;

// -46 dBFS of full scale: quieter than any effect the game could mean.
constexpr double kMinRms = 0.005;
constexpr double kMinSeconds = 0.05;
// The rate and the channel count both open the device and turn sample counts into seconds in
// measure, so the two uses must stay in step.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

// The table holds bare names; lookup, preload and the comparison with the generator's list all add
// the extension here.
std::string effectFile(const SoundEffect& effect) {
    return std::string(effect.name) + ".wav";
}

// The mixer opened on the dummy driver in 16-bit stereo, so decoded chunks
// come out in one known format.
class Mixer {
  public:
    Mixer() {
        // The device is opened only if the audio subsystem started, and ok_ is true only when both
        // calls succeeded.
        ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
              Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024) == 0;
    }
    ~Mixer() {
        // The device is closed before the subsystem beneath it is shut down.
        if (ok_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A copy would close the device a second time from its own destructor.
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// The loudness is a fraction of full scale, from 0 to 1.
struct Level {
    double rms = 0;
    double seconds = 0;
};

// Decodes the whole file (wav or mp3) into the mixer's format.
bool measure(const std::string& path, Level& level) {
    // Needs an open Mixer, since SDL_mixer converts the file to the format of the open device. On
    // failure level is left untouched and the reason is in Mix_GetError.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // alen is in bytes, and the count covers both channels together.
    const size_t count = chunk->alen / sizeof(int16_t);
    double sum = 0;
    // Summed as double: one squared sample can reach 2^30, so a few loud ones would overflow an
    // int.
    for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // An empty chunk gets 0 rather than a division by zero, and so fails the loudness check. A
    // steady sample value of 164 gives 164 / 32768, about 0.005005, just above kMinRms.
    level.rms = count ? std::sqrt(sum / count) / 32768.0 : 0;
    // One second is 44100 * 2 = 88200 samples, so an effect needs more than 4410 to pass
    // kMinSeconds.
    level.seconds = static_cast<double>(count) / (kRate * kChannels);
    Mix_FreeChunk(chunk);
    return true;
}

std::string sourceRoot() {
    return std::string(KV2_TEST_FIXTURES) + "/../..";
}

// The lookup is always made; an open Mixer is needed only when decode is true.
void checkEffect(const assets::ResourceFolder& folder, const SoundEffect& effect, bool decode) {
    SCOPED_TRACE(std::string(folder.folder) + " " + effectFile(effect));
    const std::string path = LaunchResources::files()->fullPathForFilename(effectFile(effect));
    ASSERT_FALSE(path.empty()) << "not found";
    if (!decode) return;
    Level level;
    ASSERT_TRUE(measure(path, level)) << Mix_GetError();
    EXPECT_GT(level.rms, kMinRms);
    EXPECT_GT(level.seconds, kMinSeconds);
}

}  // namespace

TEST(SoundEffects, GeneratorTableAgreesWithTheGameTable) {
    std::ifstream in(sourceRoot() + "/tools/sounds/effects.tsv");
    ASSERT_TRUE(in) << "tools/sounds/effects.tsv";
    std::string line;
    std::getline(in, line);  // header
    size_t index = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        int id = -1;
        int group = -1;
        std::string name;
        std::string file;
        // Fields are split at white space, so no name may contain a space. A row that is too short
        // leaves file empty, which cannot equal a name ending in ".wav".
        fields >> id >> name >> group >> file;
        // Guards the index on the next line and stops at the first surplus row.
        ASSERT_LT(index, assets::soundEffects().size()) << "extra row: " << line;
        // Rows are matched by position, so both tables must keep the same order, not just the same
        // entries.
        const SoundEffect& want = assets::soundEffects()[index++];
        EXPECT_EQ(id, want.id) << line;
        EXPECT_EQ(name, want.name) << line;
        EXPECT_EQ(group, want.group) << line;
        EXPECT_EQ(file, effectFile(want)) << line;
    }
    // Catches a list that ends early, which the loop alone would accept.
    EXPECT_EQ(index, assets::soundEffects().size());
}

TEST(SoundEffects, ResolveDecodeAndAreNotSilent) {
    const Mixer mixer;
    ASSERT_TRUE(mixer.ok()) << Mix_GetError();
    for (const assets::ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        // The sounds are the same in every folder: decode them once.
        const bool decode = &folder == &assets::resourceFolders().front();
        // The decode flag compares addresses, which relies on resourceFolders() handing out the
        // same container at each call.
        for (const SoundEffect& effect : assets::soundEffects()) checkEffect(folder, effect, decode);
    }
}

TEST(SoundEffects, PreloadIntoTheirVoiceGroups) {
    LaunchResources launch(assets::resourceFolders().front());
    eng::AudioEngine* audio = eng::AudioEngine::sharedAudioEngine();
    // The groups are created first because each effect is then preloaded into one of them.
    for (const int group : {0, 1, 2, 3}) audio->createVoiceGroup(group, 2);
    for (const SoundEffect& effect : assets::soundEffects()) {
        EXPECT_TRUE(audio->preloadEffect(effectFile(effect), effect.group)) << effectFile(effect);
    }
    eng::AudioEngine::end();
}

TEST(Music, ResolvesDecodesAndIsNotSilent) {
    const Mixer mixer;
    ASSERT_TRUE(mixer.ok()) << Mix_GetError();
    for (const assets::ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        EXPECT_FALSE(LaunchResources::files()->fullPathForFilename(assets::kMusic).empty()) << folder.folder;
    }
    // The paths set up in the loop ended with each pass, so the first folder is set up again.
    LaunchResources launch(assets::resourceFolders().front());
    const std::string path = LaunchResources::files()->fullPathForFilename(assets::kMusic);
    ASSERT_FALSE(path.empty()) << assets::kMusic << " not found";
    // The file is opened twice: here as music, and then by measure as a chunk, which gives access
    // to the samples.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    EXPECT_NE(music, nullptr) << Mix_GetError();
    if (music) Mix_FreeMusic(music);
    Level level;
    ASSERT_TRUE(measure(path, level)) << Mix_GetError();
    EXPECT_GT(level.rms, kMinRms);
    EXPECT_GT(level.seconds, 1.0);
}
