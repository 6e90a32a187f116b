// Every picture the code names is there in every resource folder, as a file
// or as a frame of the sheets loaded at launch, at one size in points.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "AssetNames.h"
#include "LaunchResources.h"
#include "engine/Dictionary.h"
#include "engine/PlistParser.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace {

using assets::ImageName;
using assets::LaunchResources;
using assets::Look;
using assets::ResourceFolder;
using assets::Sheet;

// Asks for the shared cache at each use and keeps no pointer, because ~LaunchResources() purges it
// between folders.
eng::SpriteFrameCache* frames() {
    return eng::SpriteFrameCache::sharedSpriteFrameCache();
}
eng::TextureCache* textures() {
    return eng::TextureCache::sharedTextureCache();
}

// The slash at the end is needed: without it the prefix for "hd" would also match paths in "hdr".
std::string folderPrefix(const ResourceFolder& folder) {
    return LaunchResources::files()->getAssetRoot() + "/" + folder.folder + "/";
}

// A string shorter than the prefix, such as the empty path of a file that wasn't found, compares
// unequal and gives false.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Sizes must agree across folders up to the rounding of a downscaled picture.
bool sameSizeInPoints(const eng::Size& a, const eng::Size& b) {
    // The limit is one whole point each way. A picture 33 pixels wide in "sd" is 33 points; at 130
    // pixels in "hdr" it is 32.5 points, which still agrees.
    return std::fabs(a.width - b.width) <= 1.0f && std::fabs(a.height - b.height) <= 1.0f;
}

std::string describe(const eng::Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Frame names of a sheet as the file lists them.
std::vector<std::string> frameNamesOf(const std::string& sheet) {
    std::vector<std::string> names;
    // Reads the sheet's own list and not imageNames(), so that frames no table names are checked
    // as well. A file that can't be read, or has no "frames" entry, gives an empty list, which the
    // caller reports as a failure.
    eng::Dictionary* root = eng::PlistParser::dictionaryFromFile(sheet);
    if (!root) return names;
    auto* list = root->objectAs<eng::Dictionary>("frames");
    if (!list) return names;
    for (size_t i = 0; i < list->count(); ++i) names.push_back(list->textKeyAt(i));
    return names;
}

// True when some pixel of the rectangle (pixels, y down) is not fully transparent.
bool hasVisiblePixel(const SDL_Surface* surface, int x0, int y0, int w, int h) {
    // A missing surface, or one that must be locked before its pixels are read, counts as having
    // nothing visible, so the check fails instead of reading bad memory.
    if (!surface || SDL_MUSTLOCK(surface)) return false;
    for (int y = y0; y < y0 + h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the
        // width.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = x0; x < x0 + w; ++x) {
            // Relies on four bytes to a pixel with alpha last: for x = 2 the pixel is bytes 8 to
            // 11 and alpha is byte 11.
            if (row[x * 4 + 3] != 0) return true;
        }
    }
    return false;
}

using SizeByName = std::map<std::string, eng::Size>;

// Goes from finding the file to loading, decoding and measuring it. Each ASSERT leaves this
// function only, so one bad picture doesn't stop the checks of the rest. firstSize must be the
// same map for all folders, or there is nothing to compare with.
void checkPictureFile(const ResourceFolder& folder, const ImageName& image, SizeByName& firstSize) {
    SCOPED_TRACE(std::string(folder.folder) + " " + image.name);
    const std::string path = LaunchResources::files()->fullPathForFilename(image.name);
    ASSERT_FALSE(path.empty()) << "not found";
    // A copy outside the folder would be drawn at the wrong scale.
    EXPECT_TRUE(startsWith(path, folderPrefix(folder))) << path;
    eng::Texture2D* texture = textures()->addImage(image.name);
    ASSERT_NE(texture, nullptr) << "not an image";
    ASSERT_NE(texture->loadSurface(), nullptr) << "does not decode";
    const eng::Size points = texture->getContentSize();
    // emplace() leaves an existing entry alone, so "first" is true only when the name is new. If a
    // picture fails in "sd", the next folder where it loads sets the size to match.
    const auto [it, first] = firstSize.emplace(image.name, points);
    EXPECT_TRUE(first || sameSizeInPoints(it->second, points))
        << describe(points) << " points, " << describe(it->second) << " in the first folder";
}

// The sheets must be loaded before this is called, and sheetTexture needs an entry for Menu and
// for Parts.
void checkFrameName(const ResourceFolder& folder, const ImageName& image,
                    const std::map<Sheet, eng::Texture2D*>& sheetTexture) {
    SCOPED_TRACE(std::string(folder.folder) + " " + image.name);
    eng::SpriteFrame* frame =
        frames()->hasSpriteFrame(image.name) ? frames()->spriteFrameByName(image.name) : nullptr;
    // Either source will do here, so a missing frame is no failure as long as the file lies in
    // this folder. The sheet is not looked at for these names.
    if (image.look == Look::FrameOrFile) {
        const std::string path = LaunchResources::files()->fullPathForFilename(image.name);
        EXPECT_TRUE(frame || startsWith(path, folderPrefix(folder))) << "neither a frame nor a file";
        return;
    }
    ASSERT_NE(frame, nullptr) << "no such frame";
    // Any has no entry in the map, and at() would throw for it.
    if (image.sheet != Sheet::Any) {
        // Compares texture pointers, not contents: the frame must use the very texture object that
        // loading the sheet's picture by name returns.
        EXPECT_EQ(frame->getTexture(), sheetTexture.at(image.sheet)) << "frame lies in the other sheet";
    }
}

// Uses two sizes of the frame: the rectangle in pixels to test it against the texture, and the one
// in points to compare folders with different scales.
void checkFrameRectangle(const ResourceFolder& folder, const std::string& name, SizeByName& firstSize) {
    SCOPED_TRACE(std::string(folder.folder) + " " + name);
    eng::SpriteFrame* frame = frames()->spriteFrameByName(name);
    ASSERT_NE(frame, nullptr);
    eng::Texture2D* texture = frame->getTexture();
    const eng::Rect r = frame->getRectInPixels();
    // A rotated frame lies turned in the sheet.
    const float w = frame->isRotated() ? r.size.height : r.size.width;
    // A frame 40 wide and 20 high that is stored rotated takes up 20 by 40 pixels of the sheet, so
    // width and height change places for both the bounds test and the pixel scan.
    const float h = frame->isRotated() ? r.size.width : r.size.height;
    // Allows for float rounding at the right and bottom edges, where a frame may end exactly on
    // the texture's border.
    constexpr float kSlack = 0.01f;
    const bool inside = w > 0 && h > 0 && r.origin.x >= 0 && r.origin.y >= 0 &&
                        r.origin.x + w <= texture->getPixelsWide() + kSlack &&
                        r.origin.y + h <= texture->getPixelsHigh() + kSlack;
    // This check is fatal because hasVisiblePixel() reads the rectangle without testing bounds.
    ASSERT_TRUE(inside) << "rectangle (" << r.origin.x << "," << r.origin.y << " " << w << "x" << h
                        << ") outside the " << texture->getPixelsWide() << "x" << texture->getPixelsHigh()
                        << " texture";
    const eng::Size points = frame->getRect().size;
    const auto [it, first] = firstSize.emplace(name, points);
    EXPECT_TRUE(first || sameSizeInPoints(it->second, points))
        << describe(points) << " points, " << describe(it->second) << " in the first folder";
    // Only the power-up's starting picture is meant to be empty.
    if (name != "blank.png") {
        EXPECT_TRUE(hasVisiblePixel(texture->loadSurface(), static_cast<int>(r.origin.x),
                                    static_cast<int>(r.origin.y), static_cast<int>(w), static_cast<int>(h)))
            << "fully transparent";
    }
}

}  // namespace

TEST(PictureFiles, ResolveInEachFolderAtOneSizeInPoints) {
    // An empty list would pass the loop below unchecked.
    ASSERT_FALSE(assets::resourceFolders().empty());
    ASSERT_FALSE(assets::imageNames().empty());
    // Declared outside the loop so that sizes from the first folder are still there for the next
    // ones.
    SizeByName firstSize;
    for (const ResourceFolder& folder : assets::resourceFolders()) {
        // Made anew for each folder. Its destructor purges the texture cache, so the same name is
        // loaded from the next folder and not taken from the one before.
        LaunchResources launch(folder);
        for (const ImageName& image : assets::imageNames()) {
            if (image.look == Look::File) checkPictureFile(folder, image, firstSize);
        }
    }
}

TEST(SpriteSheets, EveryFrameNameResolvesInTheLoadedSheets) {
    for (const ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        // Not fatal on purpose of reporting: when a sheet fails to load, the loop still names each
        // frame that is missing.
        EXPECT_TRUE(launch.loadSheets()) << folder.folder;
        // The code pairs these frames' rectangles with the sheet pictures loaded by file name.
        const std::map<Sheet, eng::Texture2D*> sheetTexture = {
            {Sheet::Menu, textures()->addImage(assets::kMenuTexture)},
            {Sheet::Parts, textures()->addImage(assets::kPartsTexture)}};
        for (const ImageName& image : assets::imageNames()) {
            if (image.look != Look::File) checkFrameName(folder, image, sheetTexture);
        }
    }
}

TEST(SpriteSheets, FrameRectanglesLieInsideTheirTexturesAtOneSizeInPoints) {
    // Keyed by frame name alone and kept across folders, as in the picture file test.
    SizeByName firstSize;
    for (const ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        EXPECT_TRUE(launch.loadSheets()) << folder.folder;
        // The sheet names carry no folder; the search paths set by launch decide which folder's
        // copy is read.
        for (const char* sheet : {assets::kMenuSheet, assets::kPartsSheet}) {
            const std::vector<std::string> names = frameNamesOf(sheet);
            EXPECT_FALSE(names.empty()) << folder.folder << " " << sheet;
            for (const std::string& name : names) checkFrameRectangle(folder, name, firstSize);
        }
    }
}

TEST(SpriteSheets, FramesSwappedOnOneSpriteShareATexture) {
    for (const ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        EXPECT_TRUE(launch.loadSheets()) << folder.folder;
        for (const std::vector<std::string>& group : assets::sharedTextureGroups()) {
            // The first name is also compared with itself in the loop, which looks pointless but
            // reports it when its own frame is missing. In that case every other name of the group
            // fails too.
            const eng::SpriteFrame* first = frames()->spriteFrameByName(group.front());
            for (const std::string& name : group) {
                const eng::SpriteFrame* frame = frames()->spriteFrameByName(name);
                EXPECT_TRUE(first && frame && frame->getTexture() == first->getTexture())
                    << folder.folder << ": " << name << " is not in the sheet of " << group.front();
            }
        }
    }
}
