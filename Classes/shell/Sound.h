#pragma once
// The one front end for sound effects and background music. Effects are
// played by small integer ids, each bound to a "<name>.wav" file and a voice
// group of the audio engine. The one instance lives in sndEng.
#include <map>
#include <string>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

class Sound {
  public:
    Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    virtual ~Sound();

    // Plays once with the pending gain and pitch, which then return to 1.
    // Returns the audio engine's handle, 0 when nothing played.
    int playSound(int id);
    // The voice does not choose the group.
    int playSoundWithVoice(int id, int voice);
    int playSoundVP(int id, float volume, float pitch);
    // Loops in group 0; 0 when effects are off.
    int loopSoundVP(int id, float volume, float pitch);
    void stopSound(int handle);

    // (near - distance to centerPoint) / range, clamped to 0..1.
    static float volumeForPosition(const eng::Point& point, float nearDistance, float range);
    int playSoundPosition(int id, const eng::Point& point);
    int playSoundPositionVP(int id, const eng::Point& point, float volume, float pitch);
    // False for an unknown chat code.
    bool playTaunt(const std::string& code, const eng::Point& point);
    int getRandomTaunt() const;
    void swapEffect(int id, const std::string& name, int group);
    void loadMapSounds(int) {}

    void playMusicFile(const std::string& file, float volume, bool loop);
    bool isPlayingMusic() const;
    void stopMusic();
    void stopAll();

    // The file bound to an id, "" when none.
    std::string fileForEffect(int id) const;
    // The voice group of an id, -1 when none.
    int groupForEffect(int id) const;

    bool effectsOn = true;
    bool musicOn = true;
    float pendingGain = 1.0f;
    float pendingPitch = 1.0f;

  private:
    void registerEffect(int id, const std::string& name, int group);

    eng::RefPtr<eng::Dictionary> effectFiles;
    eng::RefPtr<eng::Dictionary> tauntCodes;
    eng::RefPtr<eng::Array> randomTaunts;
    std::map<int, int> effectGroups;
};
