// TMX parsing with pugixml. Everything read from the file is checked before
// it is used: sizes are bounded, tile data must match the layer size exactly.
#include "engine/TMXMapInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>

#include "TMXDataDecoder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"

namespace eng {
namespace {

// Turns TMX text into layers, tilesets, object groups and property dictionaries, which the map
// object then searches by name or gid. Loading runs through init, initWithXML and parse to Parser,
// which writes straight into the map's own containers. Bad input is reported by throwing
// ParseError; parse catches it, logs it with the file name and returns false. initWithXML clears
// the containers before parsing and again after a failure, so a failed load leaves no partial
// results behind.
constexpr const char* kTag = "TMX";
constexpr long kMaxMapSide = 100000;
constexpr long kMaxTileSide = 4096;

// Thrown by fail and caught in TMXMapInfo::parse, the one place that runs Parser, so callers see
// only a false result.
struct ParseError {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw ParseError{std::move(message)};
}

// Whole integer attribute; `fallback` when absent; a bad value is an error.
long intAttribute(const pugi::xml_node& node, const char* name, long fallback) {
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fallback;
    const char* text = attr.value();
    const char* end = text + std::char_traits<char>::length(text);
    long value = 0;
    // from_chars reports an empty value, a leading space or an overflow through ec. It stops
    // quietly at the first character that does not fit, so only the ptr test rejects "12px".
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end) fail(std::string("bad number in ") + node.name() + " " + name);
    return value;
}

double floatAttribute(const pugi::xml_node& node, const char* name, double fallback) {
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fallback;
    char* end = nullptr;
    const double value = std::strtod(attr.value(), &end);
    // strtod leaves end at the start when it read nothing, and before any trailing text. It
    // accepts "inf" and "nan" and turns 1e999 into infinity, so the isfinite test is needed as
    // well.
    if (end == attr.value() || *end != '\0' || !std::isfinite(value))
        fail(std::string("bad number in ") + node.name() + " " + name);
    return value;
}

// The range check covers the fallback too. Passing a fallback outside the range makes an attribute
// required: the map width uses -1 with a low bound of 1, so a missing width fails.
long boundedInt(const pugi::xml_node& node, const char* name, long fallback, long low, long high) {
    const long value = intAttribute(node, name, fallback);
    if (value < low || value > high) fail(std::string("out of range: ") + node.name() + " " + name);
    return value;
}

// Cuts at the last slash of either kind, so "../art/tiles.png" gives "tiles.png". A path that ends
// in a slash gives an empty string.
std::string plainName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Integral values as integers ("12"), others without trailing zeros.
std::string formatNumber(double value) {
    char text[64];
    // Below 1e15 a double holds whole numbers exactly, and the text needs at most 15 digits and a
    // sign, well inside the buffer.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.9g", value);
    }
    return text;
}

// An owner without a properties element yields null pugixml nodes and no iterations, so callers
// need not test for it. Properties without a name are skipped, not treated as errors.
void readProperties(const pugi::xml_node& owner, Dictionary* into) {
    for (const pugi::xml_node property : owner.child("properties").children("property")) {
        const std::string key = property.attribute("name").value();
        if (key.empty()) continue;
        // Multi-line values are written as the element's text.
        const pugi::xml_attribute value = property.attribute("value");
        into->setObject(String::create(value ? value.value() : property.text().get()), key);
    }
}

// Works on the map's fields through references and pointers it does not own. Results appear there
// while parsing goes on, and a throw leaves them half filled until TMXMapInfo::clear runs.
class Parser {
  public:
    Parser(Size& mapSize, Size& tileSize, Array* layers, Array* tilesets, Array* groups,
           Dictionary* properties, Dictionary* tileProperties)
        : mapSize_(mapSize),
          tileSize_(tileSize),
          layers_(layers),
          tilesets_(tilesets),
          groups_(groups),
          properties_(properties),
          tileProperties_(tileProperties) {}

    void parseMap(const pugi::xml_node& map) {
        if (!map) fail("no <map> element");
        const std::string orientation = map.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal") fail("unsupported orientation \"" + orientation + "\"");
        if (map.attribute("infinite").as_int(0) != 0) fail("infinite maps are not supported");
        // Both sizes must be set before the loop below: parseLayer falls back to mapSize_, and
        // parseObjectGroup needs the map height in pixels.
        mapSize_ = Size(static_cast<float>(boundedInt(map, "width", -1, 1, kMaxMapSide)),
                        static_cast<float>(boundedInt(map, "height", -1, 1, kMaxMapSide)));
        tileSize_ = Size(static_cast<float>(boundedInt(map, "tilewidth", -1, 1, kMaxTileSide)),
                         static_cast<float>(boundedInt(map, "tileheight", -1, 1, kMaxTileSide)));
        readProperties(map, properties_);
        // Children are handled in file order, which becomes the order of the layers array. Tags
        // that match no branch are passed over without a message.
        for (const pugi::xml_node child : map.children()) {
            const std::string kind = child.name();
            if (kind == "tileset") {
                parseTileset(child);
            } else if (kind == "layer") {
                parseLayer(child);
            } else if (kind == "objectgroup") {
                parseObjectGroup(child);
            } else if (kind == "group" || kind == "imagelayer") {
                // Layers nested inside a skipped group are skipped with it, because the loop does
                // not descend.
                logMessage(LogLevel::Warn, kTag, "%s \"%s\" skipped: not supported", kind.c_str(),
                           child.attribute("name").value());
            }
        }
    }

  private:
    void parseTileset(const pugi::xml_node& element) {
        // Read from the map's own element even when the rest comes from an external file. The
        // upper bound keeps it clear of the flip bits, which parseLayer strips from tile gids.
        const long firstGid =
            boundedInt(element, "firstgid", 1, 1, static_cast<long>(~TMXLayerInfo::kFlipMask));
        pugi::xml_node tileset = element;
        // Declared outside the if block because tileset may become a handle into this document and
        // is read until the end of the method.
        pugi::xml_document external;
        if (const char* source = element.attribute("source").value(); *source) {
            std::string path = FileUtils::sharedFileUtils()->fullPathForDataFilename(source);
            // When the path as written is not found, the bare file name is tried:
            // "../sets/ground.tsx" as "ground.tsx".
            if (path.empty()) path = FileUtils::sharedFileUtils()->fullPathForDataFilename(plainName(source));
            if (path.empty()) fail(std::string("tileset file not found: ") + source);
            const std::string text = FileUtils::sharedFileUtils()->getStringFromFile(path);
            const pugi::xml_parse_result result = external.load_buffer(text.data(), text.size());
            if (!result) fail(std::string("malformed tileset file ") + source + ": " + result.description());
            tileset = external.child("tileset");
            if (!tileset) fail(std::string("no <tileset> in ") + source);
        }
        RefPtr<TMXTilesetInfo> info(TMXTilesetInfo::create());
        info->firstGid = static_cast<uint32_t>(firstGid);
        info->name = tileset.attribute("name").value();
        info->tileSize = Size(static_cast<float>(boundedInt(tileset, "tilewidth", -1, 1, kMaxTileSide)),
                              static_cast<float>(boundedInt(tileset, "tileheight", -1, 1, kMaxTileSide)));
        info->spacing = static_cast<unsigned>(boundedInt(tileset, "spacing", 0, 0, kMaxTileSide));
        info->margin = static_cast<unsigned>(boundedInt(tileset, "margin", 0, 0, kMaxTileSide));
        const pugi::xml_node image = tileset.child("image");
        if (!image) fail("tileset \"" + info->name + "\" has no image (image collections are not supported)");
        // Directories are dropped, so TMXTileAtlas asks for the image by file name alone.
        info->sourceImage = plainName(image.attribute("source").value());
        if (info->sourceImage.empty()) fail("tileset \"" + info->name + "\" has an image without source");
        info->imageSize = Size(static_cast<float>(boundedInt(image, "width", 0, 0, 1 << 16)),
                               static_cast<float>(boundedInt(image, "height", 0, 0, 1 << 16)));
        for (const pugi::xml_node tile : tileset.children("tile")) {
            const long id = boundedInt(tile, "id", -1, 0, 1 << 20);
            if (!tile.child("properties")) continue;
            Dictionary* props = Dictionary::create();
            readProperties(tile, props);
            // The key is the map-wide gid, as TMXTiledMap::propertiesForGID expects: with firstgid
            // 101, tile id 4 is stored under 105.
            tileProperties_->setObject(props, static_cast<intptr_t>(firstGid + id));
        }
        tilesets_->addObject(info.get());
    }

    void parseLayer(const pugi::xml_node& element) {
        RefPtr<TMXLayerInfo> info(TMXLayerInfo::create());
        info->name = element.attribute("name").value();
        const long width = boundedInt(element, "width", static_cast<long>(mapSize_.width), 1, kMaxMapSide);
        const long height = boundedInt(element, "height", static_cast<long>(mapSize_.height), 1, kMaxMapSide);
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // Bounding each side is not enough, since 100000 by 100000 is ten billion tiles. The
        // product is checked before any memory is reserved for it.
        if (count > TMXMapInfo::kMaxLayerTiles) fail("layer \"" + info->name + "\" is too large");
        info->layerSize = Size(static_cast<float>(width), static_cast<float>(height));
        info->visible = element.attribute("visible").as_int(1) != 0;
        const double opacity = floatAttribute(element, "opacity", 1.0);
        // Values outside 0 to 1 are clamped before scaling, so the result fits a byte: 0.5 gives
        // 127.5, rounded to 128, and 1.7 gives 255.
        info->opacity = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
        // File y grows downward and node y upward, so an offsety of 16 is stored as -16.
        info->offset = Point(static_cast<float>(floatAttribute(element, "offsetx", 0)),
                             -static_cast<float>(floatAttribute(element, "offsety", 0)));
        readProperties(element, info->getProperties());

        const pugi::xml_node data = element.child("data");
        if (!data) fail("layer \"" + info->name + "\" has no data");
        if (data.child("chunk")) fail("layer \"" + info->name + "\" uses chunks (infinite maps)");
        std::vector<uint32_t>& gids = *info->tiles;
        const std::string encoding = data.attribute("encoding").value();
        if (encoding.empty()) {
            gids.reserve(count);
            for (const pugi::xml_node tile : data.children("tile")) {
                // Tested before the push, so the vector does not grow past the reserved count. The
                // check after the loop catches the opposite case.
                if (gids.size() == count) fail("layer \"" + info->name + "\" has more tiles than its size");
                // A tile without a gid counts as 0, an empty cell. All 32 bits are allowed because
                // the flip flags are still present here.
                gids.push_back(static_cast<uint32_t>(boundedInt(tile, "gid", 0, 0, 0xFFFFFFFFL)));
            }
            if (gids.size() != count) fail("layer \"" + info->name + "\" has too few tiles");
        } else {
            std::string error;
            if (!TMXDataDecoder::decode(data.text().get(), encoding, data.attribute("compression").value(),
                                        count, gids, error))
                fail("layer \"" + info->name + "\": " + error);
        }
        for (uint32_t& gid : gids) {
            // From here on the layer holds plain gids that can be compared with firstGid; the flip
            // state is not kept. This has to come before the range is updated, or a flipped tile
            // would give a huge maxGID.
            gid &= ~TMXLayerInfo::kFlipMask;
            // Empty cells stay out of the range, because a minGID of 0 stands for "no tile found
            // yet" and TMXTiledMap takes it to mean no tileset.
            if (gid == 0) continue;
            if (info->minGID == 0 || gid < info->minGID) info->minGID = gid;
            if (gid > info->maxGID) info->maxGID = gid;
        }
        layers_->addObject(info.get());
    }

    void parseObjectGroup(const pugi::xml_node& element) {
        RefPtr<TMXObjectGroup> group(TMXObjectGroup::create());
        group->setGroupName(element.attribute("name").value());
        group->setPositionOffset(Point(static_cast<float>(floatAttribute(element, "offsetx", 0)),
                                       -static_cast<float>(floatAttribute(element, "offsety", 0))));
        readProperties(element, group->getProperties());
        // Used to turn y over below. With 10 rows of 32 pixels this is 320, and an object at y 64
        // with height 48 is stored at 320 - 64 - 48 = 208.
        const double mapHeight = static_cast<double>(mapSize_.height) * static_cast<double>(tileSize_.height);
        for (const pugi::xml_node object : element.children("object")) {
            Dictionary* dict = Dictionary::create();
            const double x = floatAttribute(object, "x", 0);
            const double y = floatAttribute(object, "y", 0);
            const double width = floatAttribute(object, "width", 0);
            const double height = floatAttribute(object, "height", 0);
            // Newer files name the type "class".
            const char* type = object.attribute("type") ? object.attribute("type").value()
                                                        : object.attribute("class").value();
            dict->setObject(String::create(object.attribute("name").value()), "name");
            dict->setObject(String::create(type), "type");
            dict->setObject(String::create(formatNumber(x)), "x");
            // File y runs down from the top to the object's top edge.
            dict->setObject(String::create(formatNumber(mapHeight - y - height)), "y");
            dict->setObject(String::create(formatNumber(width)), "width");
            dict->setObject(String::create(formatNumber(height)), "height");
            // The flip flags are removed as in parseLayer, so the number can be passed to
            // tilesetForGID.
            if (object.attribute("gid"))
                dict->setObject(
                    String::create(std::to_string(static_cast<uint32_t>(intAttribute(object, "gid", 0)) &
                                                  ~TMXLayerInfo::kFlipMask)),
                    "gid");
            readProperties(object, dict);
            group->getObjects()->addObject(dict);
        }
        groups_->addObject(group.get());
    }

    Size& mapSize_;
    Size& tileSize_;
    Array* layers_;
    Array* tilesets_;
    Array* groups_;
    Dictionary* properties_;
    Dictionary* tileProperties_;
};

// Takes a reference and hands the pointer on, so the constructor can retain each container inside
// its initializer list. The destructor releases each one once.
template <class T>
T* retained(T* object) {
    RefCounting::retain(object);
    return object;
}

}  // namespace

// Returns an autoreleased object, or null when parsing fails. A plain delete is right on failure
// because autorelease has not been called yet.
TMXMapInfo* TMXMapInfo::createWithXML(const std::string& xml, const std::string& name) {
    auto* info = new TMXMapInfo();
    if (info->initWithXML(xml, name)) {
        info->autorelease();
        return info;
    }
    delete info;
    return nullptr;
}

TMXMapInfo::TMXMapInfo()
    : layers_(retained(Array::create())),
      tilesets_(retained(Array::create())),
      objectGroups_(retained(Array::create())),
      properties_(retained(Dictionary::create())),
      tileProperties_(retained(Dictionary::create())) {}

TMXMapInfo::~TMXMapInfo() {
    RefCounting::release(layers_);
    RefCounting::release(tilesets_);
    RefCounting::release(objectGroups_);
    RefCounting::release(properties_);
    RefCounting::release(tileProperties_);
}

bool TMXMapInfo::init(const std::string& tmxFile) {
    FileUtils* files = FileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(tmxFile);
    if (path.empty()) {
        logMessage(LogLevel::Error, kTag, "map file not found: \"%s\"", tmxFile.c_str());
        return false;
    }
    return initWithXML(files->getStringFromFile(path), tmxFile);
}

bool TMXMapInfo::initWithXML(const std::string& xml, const std::string& name) {
    fileName_ = name;
    clear();
    if (!parse(xml)) {
        clear();
        return false;
    }
    return true;
}

bool TMXMapInfo::parse(const std::string& xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        logMessage(LogLevel::Error, kTag, "%s: malformed XML at offset %ld: %s", fileName_.c_str(),
                   static_cast<long>(result.offset), result.description());
        return false;
    }
    try {
        Parser(mapSize_, tileSize_, layers_, tilesets_, objectGroups_, properties_, tileProperties_)
            .parseMap(document.child("map"));
    } catch (const ParseError& error) {
        logMessage(LogLevel::Error, kTag, "%s: %s", fileName_.c_str(), error.message.c_str());
        return false;
    } catch (const std::bad_alloc&) {
        // Large tile data can exhaust memory; this turns it into a failed load like any other, and
        // initWithXML then frees the partial results.
        logMessage(LogLevel::Error, kTag, "%s: out of memory", fileName_.c_str());
        return false;
    }
    return true;
}

// Empties the containers but keeps the container objects, whose pointers are handed to Parser and
// released in the destructor.
void TMXMapInfo::clear() {
    layers_->removeAllObjects();
    tilesets_->removeAllObjects();
    objectGroups_->removeAllObjects();
    properties_->removeAllObjects();
    tileProperties_->removeAllObjects();
    mapSize_ = Size();
    tileSize_ = Size();
}

// Searches in file order, so the first of several layers with the same name wins. The cast relies
// on the array holding only TMXLayerInfo objects, which is what parseLayer adds.
TMXLayerInfo* TMXMapInfo::layerNamed(const std::string& name) const {
    for (Ref* object : *layers_) {
        auto* layer = static_cast<TMXLayerInfo*>(object);
        if (layer->name == name) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXMapInfo::objectGroupNamed(const std::string& name) const {
    for (Ref* object : *objectGroups_) {
        auto* group = static_cast<TMXObjectGroup*>(object);
        if (group->getGroupName() == name) return group;
    }
    return nullptr;
}

// Picks the tileset with the highest firstGid that is not above gid: with tilesets starting at 1
// and 101, gid 150 gives the second and gid 100 the first. The order of the array does not matter.
// The tile count is not checked, so a gid past the last tile still gets a tileset, while one below
// every firstGid gets null.
TMXTilesetInfo* TMXMapInfo::tilesetForGID(uint32_t gid) const {
    TMXTilesetInfo* best = nullptr;
    for (Ref* object : *tilesets_) {
        auto* tileset = static_cast<TMXTilesetInfo*>(object);
        if (tileset->firstGid <= gid && (!best || tileset->firstGid > best->firstGid)) best = tileset;
    }
    return best;
}

}  // namespace eng
