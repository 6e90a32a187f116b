#pragma once
// Turns a skin index and an avatar value into the four soldier textures
// (head, torso, arm, leg) by drawing layers of the parts sprite sheet, or one
// preset picture of the menu sheet, into new render textures; also stores and
// loads the local player's custom avatar value. It holds the rectangle and
// colour tables of every avatar part, which the avatar editor reads.
//
// Every texture request renders anew; the render texture is autoreleased, so
// the caller keeps the texture alive by attaching it to a sprite (or
// retaining it) before the frame ends.
#include <array>
#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

class AvatarRenderer : public eng::Node {
  public:
    // One drawn layer of a custom composer, in drawing order.
    struct Layer {
        std::string frame;  // the sprite frame the rectangle comes from ("" = empty)
        eng::Rect rect;
        eng::Point offset;  // from the render texture's centre
        eng::Point anchor;
        bool tinted = false;
        eng::Color3B tint;
        bool mirrored = false;  // x scale -1 as well as y
    };
    enum class Part { Head, Torso, Arm, Leg };

    static AvatarRenderer* sharedAvatarRenderer();
    // Drops the renderer (tests that load other sheets).
    static void purgeSharedAvatarRenderer();

    eng::Texture2D* getHeadTexture(const eng::Array* value, int skin);
    eng::Texture2D* getBodyTexture(const eng::Array* value, int skin);
    eng::Texture2D* getArmTexture(const eng::Array* value, int skin);
    eng::Texture2D* getLegTexture(const eng::Array* value, int skin);
    int getBodyType(const eng::Array* value, int skin) const;

    eng::Texture2D* getCustomHeadTexture(const eng::Array* value);
    eng::Texture2D* getCustomBodyTexture(const eng::Array* value);
    eng::Texture2D* getCustomArmTexture(const eng::Array* value);
    eng::Texture2D* getCustomLegTexture(const eng::Array* value);

    // The layers a custom composer draws for the value (hidden layers left out).
    std::vector<Layer> layersFor(Part part, const eng::Array* value) const;
    // Render texture size of a part, custom or preset.
    static eng::Size customSize(Part part);
    static eng::Size presetSize(Part part);

    // Element i under "avatarProp%d"; keys beyond the value's end are removed,
    // so a shorter value does not keep the elements of an older one.
    static void saveCustomAvatarProperties(const eng::Array* value);
    // The stored elements up to the first missing one; empty when none.
    static eng::Array* getCustomAvatarProperties();
    static std::string storageKey(int index);

    // Tables (the editor reads their sizes).
    static const std::array<eng::Color3B, 7> kSkinColors;
    static const std::array<eng::Color3B, 17> kHairColors;
    static const std::array<eng::Color3B, 5> kFootColors;
    static const std::array<eng::Color3B, 5> kHandColors;
    static const std::array<eng::Point, 22> kHatBackOffsets;
    const std::vector<std::string>& frameTable(const std::string& table) const;
    eng::Rect rectOf(const std::string& frame) const;

  private:
    AvatarRenderer() = default;
    bool initRenderer();
    eng::Texture2D* renderPreset(Part part, int skin);
    eng::Texture2D* renderLayers(Part part, const std::vector<Layer>& layers);
    static bool isCustom(const eng::Array* value, int skin);
    std::string entry(const std::string& table, int index) const;
    Layer layer(const std::string& table, int index, eng::Point offset, eng::Point anchor) const;

    std::vector<std::pair<std::string, std::vector<std::string>>> tables_;
    eng::Texture2D* partsTexture_ = nullptr;
};
