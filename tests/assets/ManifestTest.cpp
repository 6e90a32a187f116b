// The generators' manifests as a second check: they list every name the game
// looks up (a missing one says which generator must add it), and every file
// they list is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "AssetNames.h"
#include "LaunchResources.h"

namespace {

using assets::Look;

// The tests here build full paths from this root themselves, so they don't need LaunchResources to
// set up the search paths.
std::string assetRoot() {
    return eng::FileUtils::sharedFileUtils()->getAssetRoot();
}

// Blank lines are skipped and repeated lines fall together in the set. A file that can't be opened
// gives an empty set and no error, so callers must check for that.
std::set<std::string> readManifest(const std::string& name) {
    std::set<std::string> lines;
    std::ifstream in(assetRoot() + "/" + name);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.insert(line);
    }
    return lines;
}

// Frames are listed as sheet and name joined by a colon, such as "menuTexture.plist:head1.png". A
// name tied to one sheet must be listed under that sheet; being in the other one doesn't count.
bool listsFrame(const std::set<std::string>& images, const assets::ImageName& image) {
    const bool menu = images.count(std::string(assets::kMenuSheet) + ":" + image.name) > 0;
    const bool parts = images.count(std::string(assets::kPartsSheet) + ":" + image.name) > 0;
    switch (image.sheet) {
        case assets::Sheet::Menu:
            return menu;
        case assets::Sheet::Parts:
            return parts;
        case assets::Sheet::Any:
            break;
    }
    return menu || parts;
}

// Sounds are listed with their folder ("sound/tutorial/x.wav").
bool listsSound(const std::set<std::string>& sounds, const std::string& file) {
    // One hit in any of the folders is enough, so "lock.wav" passes whether it is listed under
    // "sound" or "sound/tutorial".
    for (const std::string& folder : assets::soundAndFileSearchPaths()) {
        if (sounds.count(folder + "/" + file)) return true;
    }
    return false;
}

}  // namespace

TEST(Manifests, ListEveryNameTheGameLooksUp) {
    const std::set<std::string> images = readManifest("asset_manifest_images.txt");
    const std::set<std::string> maps = readManifest("asset_manifest_maps.txt");
    const std::set<std::string> sounds = readManifest("asset_manifest_sounds.txt");
    // Stops here if a manifest is empty or unreadable, instead of reporting every single name as
    // missing.
    ASSERT_FALSE(images.empty());
    ASSERT_FALSE(maps.empty());
    ASSERT_FALSE(sounds.empty());
    for (const assets::ImageName& image : assets::imageNames()) {
        // Files are listed by bare name, without a resource folder, so one line stands for the
        // copies in all of them.
        const bool asFile = images.count(image.name) > 0;
        const bool asFrame = listsFrame(images, image);
        const bool listed = image.look == Look::File    ? asFile
                            : image.look == Look::Frame ? asFrame
                                                        : asFile || asFrame;
        EXPECT_TRUE(listed) << image.name << ": tools/images does not make it";
    }
    for (const std::string& file : assets::particleFiles()) {
        EXPECT_TRUE(images.count(file)) << file << ": tools/images does not make it";
    }
    for (const assets::MapEntry& map : assets::maps()) {
        EXPECT_TRUE(maps.count(map.file)) << map.file << ": tools/maps does not make it";
    }
    for (const assets::SoundEffect& effect : assets::soundEffects()) {
        const std::string file = std::string(effect.name) + ".wav";
        EXPECT_TRUE(listsSound(sounds, file)) << file << ": tools/sounds does not make it";
    }
    // The music name already has its extension, so unlike the effects nothing is added to it.
    EXPECT_TRUE(listsSound(sounds, assets::kMusic)) << assets::kMusic << ": tools/sounds does not make it";
}

TEST(Manifests, ListOnlyFilesThatExist) {
    namespace fs = std::filesystem;
    for (const char* manifest :
         {"asset_manifest_images.txt", "asset_manifest_maps.txt", "asset_manifest_sounds.txt"}) {
        for (const std::string& entry : readManifest(manifest)) {
            if (entry.find(':') != std::string::npos) continue;  // a frame, checked through its sheet
            // An entry is either a path straight under the root, as sounds are, or a name that
            // must be in the resource folders.
            bool found = fs::is_regular_file(assetRoot() + "/" + entry);
            if (!found) {
                // Starts at true and is cleared by the first folder without the file, so an entry
                // present in "sd" and "hd" but not in "hdr" fails. This works because the folder
                // list is never empty.
                found = true;
                for (const assets::ResourceFolder& folder : assets::resourceFolders()) {
                    found = found && fs::is_regular_file(assetRoot() + "/" + folder.folder + "/" + entry);
                }
            }
            EXPECT_TRUE(found) << manifest << " lists " << entry;
        }
    }
}
