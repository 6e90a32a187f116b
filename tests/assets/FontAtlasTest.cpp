// The atlas fonts are whole cells of the size the labels are made with, and
// every character the labels show has a drawn cell.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AssetNames.h"
#include "LaunchResources.h"
#include "engine/Image.h"
#include "engine/LabelAtlas.h"

namespace {

using assets::LaunchResources;

// Describes an atlas whose cells run left to right, then top to bottom, in character code order.
// The cell size is in points and is multiplied by the folder's scale before it is compared with
// pixels.
struct AtlasFont {
    const char* file;
    int cellWidth;  // points
    int cellHeight;
    // The character in the top left cell; every other cell is found by its distance from this one.
    char first;
    // Characters the labels show: upper-case captions, digits and the map
    // names ("High Tower") for the menu font; the clip counter's digits.
    char lastNeeded;
};

// Both ends of the range count: ' ' to 'z' needs 122 - 32 + 1 = 91 cells, and '0' to '9' needs 10.
const AtlasFont kFonts[] = {
    {"font02_new.png", 32, 32, ' ', 'z'},
    {"ammoText_new.png", 14, 15, '0', '9'},
};

// Stops at the first pixel that isn't fully transparent. It does no bounds check, so the caller
// must pass a cell that lies inside the image.
bool cellHasInk(const eng::Image& image, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (image.getPixel(x, y).a != 0) return true;
        }
    }
    return false;
}

// GoogleTest finds this by argument type, so it must stay in AtlasFont's namespace; without it, a
// failing parameter is printed as raw bytes.
void PrintTo(const AtlasFont& font, std::ostream* out) {
    *out << font.file;
}

void checkAtlas(const assets::ResourceFolder& folder, const AtlasFont& font) {
    SCOPED_TRACE(std::string(folder.folder) + " " + font.file);
    // Must come before the image is loaded, since it points the file lookup at this folder.
    LaunchResources launch(folder);
    eng::Image image;
    ASSERT_TRUE(image.initWithImageFile(font.file));
    const int cellW = static_cast<int>(font.cellWidth * folder.scale);
    const int cellH = static_cast<int>(font.cellHeight * folder.scale);
    EXPECT_EQ(image.getWidth() % cellW, 0) << "width " << image.getWidth();
    EXPECT_EQ(image.getHeight() % cellH, 0) << "height " << image.getHeight();
    const int columns = image.getWidth() / cellW;
    const int cells = columns * (image.getHeight() / cellH);
    const int needed = font.lastNeeded - font.first + 1;
    // This also protects the loop below: an image narrower than one cell gives 0 columns and so 0
    // cells, and the test leaves here before i % columns could divide by zero.
    ASSERT_GE(cells, needed);
    for (int i = 0; i < needed; ++i) {
        const char c = static_cast<char>(font.first + i);
        if (c == ' ') continue;
        // With 16 columns of 32 pixel cells, 'A' has i = 33, so its cell is column 1, row 2 and
        // starts at (32, 64).
        EXPECT_TRUE(cellHasInk(image, (i % columns) * cellW, (i / columns) * cellH, cellW, cellH))
            << "no glyph for '" << c << "'";
    }
}

class FontAtlas : public ::testing::TestWithParam<AtlasFont> {};

}  // namespace

TEST_P(FontAtlas, IsWholeCellsWithADrawnCellForEveryShownCharacter) {
    ASSERT_FALSE(assets::resourceFolders().empty());
    for (const assets::ResourceFolder& folder : assets::resourceFolders()) checkAtlas(folder, GetParam());
}

TEST_P(FontAtlas, LabelsDrawEveryShownCharacter) {
    const AtlasFont& font = GetParam();
    std::string text;
    for (char c = font.first; c <= font.lastNeeded; ++c) text += c;
    for (const assets::ResourceFolder& folder : assets::resourceFolders()) {
        LaunchResources launch(folder);
        eng::LabelAtlas* label = eng::LabelAtlas::create(text, font.file, font.cellWidth, font.cellHeight,
                                                         static_cast<unsigned char>(font.first));
        EXPECT_TRUE(label && label->getDrawnCharacterCount() == text.size()) << folder.folder;
    }
}

// Test names may not hold a dot, so the name is cut at the first underscore: "font02_new.png"
// becomes "font02". A new font file needs an underscore before its extension and a front part that
// no other font has.
INSTANTIATE_TEST_SUITE_P(Fonts, FontAtlas, ::testing::ValuesIn(kFonts), [](const auto& info) {
    const std::string file = info.param.file;
    return file.substr(0, file.find('_'));
});
