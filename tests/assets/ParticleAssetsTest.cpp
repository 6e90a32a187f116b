// Every particle description loads in every folder, names a texture found
// there, and emits visible particles.
#include <gtest/gtest.h>

#include <string>

#include "AssetNames.h"
#include "LaunchResources.h"
#include "engine/Dictionary.h"
#include "engine/ParticleSystem.h"
#include "engine/PlistParser.h"
#include "engine/Texture2D.h"

using assets::LaunchResources;

namespace {

void checkDescription(const assets::ResourceFolder& folder, const std::string& file) {
    SCOPED_TRACE(std::string(folder.folder) + " " + file);
    eng::Dictionary* description = eng::PlistParser::dictionaryFromFile(file);
    ASSERT_NE(description, nullptr) << "not a property list";
    const std::string textureName = eng::PlistParser::textValue(description->objectForKey("textureFileName"));
    ASSERT_FALSE(textureName.empty()) << "names no texture";
    EXPECT_FALSE(LaunchResources::files()->fullPathForFilename(textureName).empty()) << textureName;

    eng::ParticleSystem* system = eng::ParticleSystem::create(file);
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->getTexture(), nullptr) << textureName << " does not load";
    EXPECT_GT(system->getTotalParticles(), 0u);
    EXPECT_GT(system->getLife() + system->getLifeVar(), 0.0f);
    EXPECT_TRUE(system->getStartSize() > 0 || system->getStartSizeVar() > 0);
    // The game starts some systems by adding particles one at a time.
    EXPECT_TRUE(system->addParticle());
    EXPECT_EQ(system->getParticleCount(), 1u);
}

}  // namespace

TEST(ParticleDescriptions, LoadAndNameATextureInEveryFolder) {
    // An empty list would pass the loops below unchecked.
    ASSERT_FALSE(assets::resourceFolders().empty());
    ASSERT_FALSE(assets::particleFiles().empty());
    for (const assets::ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        for (const std::string& file : assets::particleFiles()) checkDescription(folder, file);
    }
}
