/*
 * Builds constant tables of asset names and hands each out by const reference. The picture list is
 * the one table put together by code: makeImageNames() expands numbered families through
 * numbered(), adds the single names, and tags each entry with how it is looked up and which sheet
 * it must lie in. The other tables are written out as literals. Each table is a function-local
 * static, so it is built on the first call and its reference stays good until static objects are
 * destroyed at exit. The tests loop over these tables, so a name added here is checked without a
 * change to the test code.
 */
#include "AssetNames.h"

#include <initializer_list>

namespace assets {

namespace {

// A run of names that differ only in their number. Both ends are included, so {"mine", 1, 4}
// stands for mine1 to mine4, and a run of one has first equal to last.
struct Family {
    const char* stem;
    int first;
    int last;
};

// Gives all the names one look and one sheet. The sheet defaults to Any because most single names
// may come from whichever sheet holds them; a name goes in unchecked, so listing it twice would
// give two entries.
void addNames(std::vector<ImageName>& out, std::initializer_list<const char*> names, Look look,
              Sheet sheet = Sheet::Any) {
    for (const char* name : names) out.push_back({name, look, sheet});
}

// Expands each family with numbered() and marks every result Look::Frame, so a numbered picture
// that is loaded as a file can't be added this way. The suffix holds for the whole call, which is
// why a family with another ending needs a call of its own.
void addFamilies(std::vector<ImageName>& out, std::initializer_list<Family> families, Sheet sheet,
                 const char* suffix = ".png") {
    for (const Family& f : families) {
        for (const std::string& name : numbered(f.stem, f.first, f.last, suffix)) {
            out.push_back({name, Look::Frame, sheet});
        }
    }
}

// Appends the groups in the order written. The sheet argument matters as much as the name: Menu
// and Parts make the tests compare the frame's texture with that sheet's picture, while Any only
// asks that the frame exists. Moving a family between calls therefore changes what is checked, not
// just the layout of the list.
std::vector<ImageName> makeImageNames() {
    std::vector<ImageName> out;
    // Preset avatar pictures and shop pictures are drawn from menuTexture.png
    // with the frames' rectangles.
    addFamilies(out, {{"head", 1, 17}, {"body", 1, 18}, {"arm", 1, 18}, {"leg", 1, 17}, {"item", 1, 17}},
                Sheet::Menu);
    // The avatar renderer cuts every part from partsTexture.png.
    addFamilies(out, {{"faceType", 1, 3}, {"eye", 1, 22},     {"brow", 1, 13},    {"avatarOption", 1, 6},
                      {"mouth", 1, 22},   {"hair", 1, 40},    {"hairBack", 1, 7}, {"burn", 1, 8},
                      {"mustache", 1, 5}, {"glasses", 1, 6},  {"beard", 1, 7},    {"hat", 1, 21},
                      {"hatBack", 1, 5},  {"bodyType", 1, 2}, {"shirt", 1, 14},   {"sleeve", 1, 13},
                      {"armType", 1, 2},  {"belt", 1, 14},    {"pant", 1, 14},    {"legType", 1, 2},
                      {"vest", 1, 6}},
                Sheet::Parts);
    // These have no number, so they can't go through addFamilies(), but they are still tied to the
    // parts sheet like the families above.
    addNames(out, {"hand.png", "glove.png", "foot.png", "shoe.png"}, Look::Frame, Sheet::Parts);
    // With Any, neither sheet is demanded here. Those that must lie together, such as emp1.png and
    // emp2.png, are held to one texture by sharedTextureGroups() instead.
    addFamilies(out, {{"rank", 1, 21}, {"mine", 1, 4}, {"emp", 1, 2}, {"flame", 1, 2}, {"wormDroneT", 1, 2}},
                Sheet::Any);
    // This family counts from 0 and has an upper-case ending: it gives the 16 names minimap0.PNG
    // to minimap15.PNG. The manifest test compares names exactly, so the case of the suffix
    // matters.
    addFamilies(out, {{"minimap", 0, 15}}, Sheet::Any, ".PNG");
    addNames(
        out,
        {// launch tables and badges
         "badgeIOS.png", "badgeAND.png", "badgeAMZ.png", "badgeWIN.png", "badge.png",
         // weapons, grenades, launchers, melee, power-ups and flags
         "ak47.png", "desertEagle.png", "gDesertEagle.png", "hunting.png", "m16.png", "sniper.png",
         "magnum.png", "m61.png", "m61B.png", "mp5.png", "shotgun.png", "tavor.png", "tec9.png", "uzi.png",
         "xm8.png", "laser.png", "flamethrower.png", "emp.png", "smaw.png", "rg6.png", "sawgun.png",
         "machete.png", "shield.png", "grenade.png", "gasNade.png", "empNade.png", "rocket.png", "mortar.png",
         "wormDroneSaw.png", "flagBlue.png", "flagOrange.png", "blank.png", "medPack.png", "boost.png",
         "flare.png", "bar.png", "flame.png", "explosion.png", "smoke.png", "empBubble.png",
         // drones and lessons
         "hawkDrone.png", "wormDrone.png", "pointer.png", "arrowAlert.png",
         // heads-up display and controls
         "aim.png", "ammoBar.png", "healthBar.png", "ammoBtn.png", "grenadeBtn.png", "meleeBtn.png",
         "zoomBtn.png", "dualBtn.png", "wepChangeBtn.png", "wepSwitchArea.png", "nadeSwitchArea.png",
         "firePad.png", "fireStick.png", "movePad.png", "moveStick.png", "mvp.png", "rec.png", "team_bar.png",
         "team_mask.png", "progressBar.png",
         // menus, lobbies and social screens
         "b03_top.png", "b03_mid.png", "b03_bot.png", "b03_big.png", "b03_sml.png", "b03_left.png",
         "b03_right.png", "b03_box.png", "b03_sq.png", "b03_square.png", "cog.png", "msg.png",
         "msgFriend.png", "exit.png", "invite.png", "lock.png", "unlock.png", "clear.png", "refresh.png",
         "vid.png", "stop.png", "spin.png", "googlePlus.png", "itemBackground.png", "colorSelection.png",
         "KVad.png", "kvoAd.png"},
        Look::Frame);
    // Sprites and nine-slices made by a name that may be a frame or a file.
    addNames(
        out,
        {"dialog.png", "dot.png", "spark_new.png", "splatter_new.png", "applink_new.png", "moregames.png"},
        Look::FrameOrFile);
    // Pictures, textures and atlas fonts loaded as files.
    addNames(
        out,
        {kMenuTexture, kPartsTexture, "bg_new.png", "bgMoon_new.png", "bgSnow_new.png", "bgDesert_new.png",
         "bullet_new.png", "streak_new.png", "title_ret_new.png", "title_ret2_new.png", "title_ret_logo.png",
         "kv_new.png", "marl_new.png", "credits_new.png", "font02_new.png", "ammoText_new.png"},
        Look::File);
    return out;
}

}  // namespace

// Counts from first to last with both ends included and no zero padding: ("rank", 1, 21, ".png")
// gives 21 names, rank1.png to rank21.png. When first is greater than last the loop never runs and
// the result is empty.
std::vector<std::string> numbered(const std::string& stem, int first, int last, const std::string& suffix) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(stem + std::to_string(i) + suffix);
    return out;
}

// The order counts: the tests walk the folders from the front and take a picture's size in the
// first one where it loads as the size the later folders must match. The scale is pixels per
// point, so a 32 point cell is 32 pixels wide in "sd", 64 in "hd" and 128 in "hdr".
const std::vector<ResourceFolder>& resourceFolders() {
    static const std::vector<ResourceFolder> folders = {{"sd", 1.0f}, {"hd", 2.0f}, {"hdr", 4.0f}};
    return folders;
}

// LaunchResources adds these after the resource folder, in this order. The manifest test also uses
// them as prefixes when it looks for a sound, so they must be spelled as the manifest spells its
// folders, with no slash at the end.
const std::vector<std::string>& soundAndFileSearchPaths() {
    static const std::vector<std::string> paths = {"sound", "sound/tutorial", "sound/survival", "files"};
    return paths;
}

// Expands the families once, on the first call; later calls return the same vector.
const std::vector<ImageName>& imageNames() {
    static const std::vector<ImageName> names = makeImageNames();
    return names;
}

// The first name of a group is the one the others are compared with, so no group may be empty.
// Groups that share a name are tied together: "mine1.png" is in both the pick-up group and the
// mine group, so all the mines must lie in the same texture as the weapons. "blank.png" joins the
// power-ups and the flames in the same way.
const std::vector<std::vector<std::string>>& sharedTextureGroups() {
    static const std::vector<std::vector<std::string>> groups = {
        // The pick-up icon keeps the texture of "uzi.png" and takes any held item's rectangle.
        {"uzi.png",     "ak47.png",   "desertEagle.png", "gDesertEagle.png", "hunting.png", "m16.png",
         "sniper.png",  "magnum.png", "m61.png",         "mp5.png",          "shotgun.png", "tavor.png",
         "tec9.png",    "xm8.png",    "laser.png",       "flamethrower.png", "emp.png",     "smaw.png",
         "rg6.png",     "sawgun.png", "machete.png",     "shield.png",       "grenade.png", "gasNade.png",
         "empNade.png", "mine1.png",  "flagBlue.png",    "flagOrange.png"},
        // A power-up starts as "blank.png" and switches rectangles by kind.
        {"blank.png", "medPack.png", "boost.png"},
        // A flame starts blank, then flies and sticks.
        {"blank.png", "flame1.png", "flame2.png"},
        // A mine shows "mine2.png" and blinks through the others.
        {"mine1.png", "mine2.png", "mine3.png", "mine4.png"},
        {"emp1.png", "emp2.png"},
    };
    return groups;
}

// These descriptions are looked up in the images manifest, next to the pictures, and not in a list
// of their own.
const std::vector<std::string>& particleFiles() {
    static const std::vector<std::string> files = {"Blood.plist",    "Shell.plist", "Rock.plist",
                                                   "Shrapnel.plist", "Smoke.plist", "Path.plist"};
    return files;
}

// The two single-player maps come first, so a multiplayer map's number is its index less one:
// index 2 is "1outpost_new.tmx" and index 17 is "16undermine_new.tmx". Each background is also
// listed in makeImageNames() as a Look::File picture, which is where its file gets checked; a new
// background must be added there too.
const std::vector<MapEntry>& maps() {
    static const std::vector<MapEntry> entries = {
        {"training_new.tmx", "bg_new.png", false},         {"survival_new.tmx", "bg_new.png", false},
        {"1outpost_new.tmx", "bg_new.png", true},          {"2highTower_new.tmx", "bg_new.png", true},
        {"3subdivision_new.tmx", "bg_new.png", true},      {"4bottleNeck_new.tmx", "bg_new.png", true},
        {"5noEscape_new.tmx", "bg_new.png", true},         {"6solong_new.tmx", "bg_new.png", true},
        {"7lunarcy_new.tmx", "bgMoon_new.png", true},      {"8icebox_new.tmx", "bgSnow_new.png", true},
        {"9snowblind_new.tmx", "bgSnow_new.png", true},    {"10pyramid_new.tmx", "bgDesert_new.png", true},
        {"11catacombs_new.tmx", "bgDesert_new.png", true}, {"12overseer_new.tmx", "bgDesert_new.png", true},
        {"13suspension_new.tmx", "bg_new.png", true},      {"14cliffhanger_new.tmx", "bg_new.png", true},
        {"15crossfire_new.tmx", "bg_new.png", true},       {"16undermine_new.tmx", "bg_new.png", true},
    };
    return entries;
}

// Entries stand in id order without gaps, so an entry's index equals its id: index 43 holds {43,
// "lock", 2}. Names have no extension, and whoever needs the file adds ".wav".
const std::vector<SoundEffect>& soundEffects() {
    // Effect 97 is registered in group 1 and again in group 2; the later one holds.
    static const std::vector<SoundEffect> effects = {
        {0, "dryfire", 0},   {1, "checkpoint", 1},   {2, "swipe", 1},     {3, "throw", 1},
        {4, "reload", 1},    {5, "mp5", 0},          {6, "impale", 0},    {7, "m16", 0},
        {8, "jet", 0},       {9, "explode", 1},      {10, "impact", 0},   {11, "impact2", 0},
        {12, "impact3", 1},  {13, "grenade1", 1},    {14, "grenade2", 1}, {15, "clank", 0},
        {16, "ricochet", 0}, {17, "snatch", 1},      {18, "deagle", 0},   {19, "magnum", 0},
        {20, "uzi", 0},      {21, "shotgun", 0},     {22, "m93ba", 1},    {23, "ak47", 0},
        {24, "death1", 1},   {25, "death2", 1},      {26, "death3", 1},   {27, "death4", 1},
        {28, "death5", 1},   {29, "death6", 1},      {30, "death7", 1},   {31, "death8", 1},
        {32, "death9", 1},   {33, "saw", 3},         {34, "rocket", 3},   {35, "m14", 0},
        {36, "laser", 3},    {37, "tavor", 0},       {38, "tec9", 0},     {39, "rg6", 0},
        {40, "xm8", 0},      {41, "m61", 0},         {42, "m61Pre", 0},   {43, "lock", 2},
        {44, "control", 2},  {45, "ugly", 2},        {46, "bringit", 1},  {47, "cmonboy", 1},
        {48, "piece", 1},    {49, "yeah", 1},        {50, "gotme", 1},    {51, "silencer", 0},
        {52, "flame", 3},    {53, "gas", 3},         {54, "energy", 0},   {55, "proxy", 1},
        {56, "goodgame", 1}, {57, "dead", 2},        {58, "time", 2},     {59, "green", 2},
        {60, "basics", 2},   {61, "look", 2},        {62, "good", 2},     {63, "weps", 2},
        {64, "pickup", 2},   {65, "well", 2},        {66, "switch", 2},   {67, "zoom", 2},
        {68, "live", 2},     {69, "pull", 2},        {70, "center", 2},   {71, "will", 2},
        {72, "targets", 2},  {73, "awol", 2},        {74, "grenades", 2}, {75, "explosives", 2},
        {76, "made", 2},     {77, "mecha", 2},       {78, "future", 2},   {79, "perfect", 2},
        {80, "think", 2},    {81, "malfunction", 2}, {82, "destroy", 1},  {83, "standdown", 2},
        {84, "bolt", 2},     {85, "nuts", 2},        {86, "over", 2},     {87, "melee", 2},
        {88, "back", 2},     {89, "thanks", 2},      {90, "boots", 2},    {91, "jumps", 2},
        {92, "thrust", 2},   {93, "gotit", 2},       {94, "base", 2},     {95, "disassemble", 2},
        {96, "welcome", 2},  {97, "hoorah", 2},      {98, "readyup", 1},  {99, "moveout", 1},
        {100, "coverme", 1}, {101, "niceshot", 1},   {102, "no", 1},      {103, "getsome", 1},
    };
    return effects;
}

}  // namespace assets
