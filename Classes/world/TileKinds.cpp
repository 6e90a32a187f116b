/*
 * Turns a map GID into a kind, and a kind into a polygon, from constant tables. The GID rows are
 * grouped by kind and turned round into a hash map on the first lookup, while the polygons sit in
 * a map keyed by kind. A caller takes a kind from kindOf to polygon or isBoundaryKind; kind 0,
 * meaning none, gives an empty polygon and false.
 */
#include "world/TileKinds.h"

#include <array>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace {

// The list only refers to its numbers, so rows must be written in place in kKindRows, where the
// arrays live as long as the table.
struct KindRow {
    int kind;
    std::initializer_list<int> gids;
};

// Kind by GID; GIDs 70 to 72 and everything outside 20..162 have no kind.
const KindRow kKindRows[] = {
    {1, {22,  44,  51,  52,  60,  69,  73,  77,  78,  91,  92,  93,  106, 107, 108, 119, 120, 121, 122,
         128, 129, 130, 131, 132, 133, 134, 135, 136, 145, 146, 147, 148, 149, 150, 151, 152, 161, 162}},
    {4, {46, 90}},
    {5, {31, 89}},
    {6, {58}},
    {7, {59}},
    {8, {21}},
    {9, {20, 68}},
    {10, {25}},
    {11, {26}},
    {12, {28, 50, 56, 75}},
    {13, {27, 49, 55, 74}},
    {14, {45, 48, 54, 88}},
    {15, {43, 47, 53, 87}},
    {18, {66, 67, 111, 138}},
    {19, {23, 24, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 57, 85, 98, 105, 109, 137}},
    {20, {61, 62, 63, 112, 139}},
    {21, {80, 81, 82, 110, 140}},
    {24, {64, 97, 157}},
    {25, {65, 96, 158}},
    {26, {79, 154}},
    {27, {30, 156}},
    {28, {76, 153}},
    {29, {29, 155}},
    {30, {101, 114, 124, 126, 141}},
    {31, {102, 116, 125, 127, 144}},
    {32, {36, 86, 123}},
    {33, {100, 159}},
    {34, {99, 160}},
    {35, {94, 115, 143}},
    {36, {95, 113, 142}},
    {37, {103, 117}},
    {38, {104, 118}},
    {39, {83}},
    {40, {84}},
};

// Half a tile and a quarter of one, for 64-point tiles.
constexpr double H = 32;
// Used by kind 32 alone, whose sides rise to the centre line and then lean in to a top 32 points
// wide, from -16 to 16.
constexpr double Q = 16;

const std::map<int, std::vector<cpVect>>& polygons() {
    static const std::map<int, std::vector<cpVect>> table = {
        {1, {{-H, -H}, {-H, H}, {H, H}, {H, -H}}},
        {4, {{-H, -H}, {-H, 0}, {0, 0}, {0, -H}}},
        {5, {{0, -H}, {0, 0}, {H, 0}, {H, -H}}},
        {6, {{-H, H}, {H, H}, {H, -H}}},
        {7, {{-H, -H}, {-H, H}, {H, H}}},
        {8, {{-H, H}, {H, -H}, {-H, -H}}},
        {9, {{-H, -H}, {H, H}, {H, -H}}},
        {10, {{0, H}, {H, H}, {H, 0}}},
        {11, {{-H, 0}, {-H, H}, {0, H}}},
        {12, {{-H, -H}, {-H, 0}, {0, -H}}},
        {13, {{0, -H}, {H, 0}, {H, -H}}},
        {14, {{-H, -H}, {-H, H}, {0, H}, {H, 0}, {H, -H}}},
        {15, {{-H, -H}, {-H, 0}, {0, H}, {H, H}, {H, -H}}},
        {18, {{-H, 0}, {-H, H}, {H, H}, {H, 0}}},
        {19, {{-H, -H}, {-H, 0}, {H, 0}, {H, -H}}},
        {20, {{0, -H}, {0, H}, {H, H}, {H, -H}}},
        {21, {{-H, -H}, {-H, H}, {0, H}, {0, -H}}},
        {24, {{-H, H}, {H, H}, {H, 0}}},
        {25, {{-H, 0}, {-H, H}, {H, H}}},
        {26, {{-H, -H}, {-H, H}, {0, H}}},
        {27, {{-H, -H}, {-H, H}, {0, -H}}},
        {28, {{0, H}, {H, H}, {H, -H}}},
        {29, {{0, -H}, {H, H}, {H, -H}}},
        {30, {{-H, -H}, {-H, 0}, {H, -H}}},
        {31, {{-H, -H}, {H, 0}, {H, -H}}},
        {32, {{-H, -H}, {-H, 0}, {-Q, H}, {Q, H}, {H, 0}, {H, -H}}},
        {33, {{-H, H}, {H, 0}, {H, -H}, {-H, -H}}},
        {34, {{-H, -H}, {-H, 0}, {H, H}, {H, -H}}},
        {35, {{-H, 0}, {-H, H}, {H, H}, {H, -H}}},
        {36, {{-H, -H}, {-H, H}, {H, H}, {H, 0}}},
        {37, {{-H, -H}, {-H, H}, {0, H}, {H, -H}}},
        {38, {{-H, -H}, {0, H}, {H, H}, {H, -H}}},
        {39, {{-H, -H}, {-H, H}, {H, H}, {0, -H}}},
        {40, {{-H, 0}, {-H, H}, {H, H}, {H, -H}}},
    };
    return table;
}

}  // namespace

const std::unordered_map<int, int>& TileKinds::table() {
    static const std::unordered_map<int, int> kinds = [] {
        std::unordered_map<int, int> result;
        // The row of kind 4 gives 46 -> 4 and 90 -> 4. A GID listed twice would keep the kind of
        // the later row.
        for (const KindRow& row : kKindRows)
            for (int gid : row.gids) result[gid] = row.kind;
        return result;
    }();
    return kinds;
}

int TileKinds::kindOf(int gid) {
    const auto& kinds = table();
    // An unknown GID, such as 70, must give 0 without gaining an entry, hence find.
    const auto found = kinds.find(gid);
    return found == kinds.end() ? 0 : found->second;
}

// Not only full squares count: 14 and 15 lack one top corner and 32 lacks both. GID 45 has kind 14
// and seals a neighbour; GID 46 has kind 4 and does not.
bool TileKinds::isBoundaryKind(int kind) {
    static constexpr std::array<int, 6> kBoundaryKinds = {1, 14, 15, 16, 17, 32};
    for (int k : kBoundaryKinds)
        if (k == kind) return true;
    return false;
}

std::span<const cpVect> TileKinds::polygon(int kind) {
    const auto& table = polygons();
    const auto found = table.find(kind);
    if (found == table.end()) return {};
    // A view of the static table's own vertices, not a copy, so it stays valid until the program
    // ends. Kind 12 gives three: (-32, -32), (-32, 0) and (0, -32).
    return found->second;
}
