#pragma once
// The asset names the game's code looks up, written down from its own tables
// (launch tables, sound effects, weapons, items, avatar parts, screens), not
// from the generators' lists, so that the two can be checked against each other.
#include <string>
#include <vector>

namespace assets {

// How the code takes a picture: a frame of the sheets loaded at launch, a file
// found through the search paths, or either (sprites and nine-slices that
// accept both).
enum class Look { Frame, File, FrameOrFile };
// The sheet a frame must be in when the code pairs its rectangle with that
// sheet's texture; Any when any loaded sheet will do.
enum class Sheet { Any, Menu, Parts };

struct ImageName {
    std::string name;
    Look look;
    Sheet sheet;
};

struct ResourceFolder {
    const char* folder;
    float scale;
};

struct MapEntry {
    const char* file;
    const char* background;
    bool multiplayer;
};

struct SoundEffect {
    int id;
    const char* name;
    int group;
};

const char* const kMenuSheet = "menuTexture.plist";
const char* const kPartsSheet = "partsTexture.plist";
const char* const kMenuTexture = "menuTexture.png";
const char* const kPartsTexture = "partsTexture.png";
const char* const kMusic = "presMix.mp3";

// The folders launch chooses by frame size, with their content scales.
const std::vector<ResourceFolder>& resourceFolders();
// The search paths launch adds after the chosen folder.
const std::vector<std::string>& soundAndFileSearchPaths();

// Every picture name, numbered families expanded.
const std::vector<ImageName>& imageNames();
// Frames whose rectangles the code swaps on one sprite: each group must share a texture.
const std::vector<std::vector<std::string>>& sharedTextureGroups();
// Particle descriptions.
const std::vector<std::string>& particleFiles();
// Training, survival and the sixteen multiplayer maps (in map-number order).
const std::vector<MapEntry>& maps();
// The sound effect table, ids 0 to 103; file name = name + ".wav".
const std::vector<SoundEffect>& soundEffects();

// "head" 1..3 ".png" -> head1.png, head2.png, head3.png.
std::vector<std::string> numbered(const std::string& stem, int first, int last, const std::string& suffix);

}  // namespace assets
