// XML property list reading with pugixml.
#include "engine/PlistParser.h"

#include <cerrno>
#include <cstdlib>
#include <pugixml.hpp>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Number.h"
#include "engine/String.h"

namespace eng {

namespace {

constexpr const char* kTag = "PlistParser";
// Deeper documents are refused rather than risking the stack.
constexpr int kMaxDepth = 64;

// Walks the XML tree recursively, with read() choosing by element name and the container methods
// calling it again for their children. A null from any child is passed straight up, so one bad
// value rejects the whole document.
class Reader {
  public:
    explicit Reader(const std::string& name) : name_(name) {}

    // Returns an autoreleased value or nullptr (after logging) on error.
    Ref* read(const pugi::xml_node& node, int depth) {
        // The root has depth 0, so a value at depth 64 is still read and one at 65 is refused.
        if (depth > kMaxDepth) return fail("nested too deeply");
        const std::string tag = node.name();
        if (tag == "dict") return readDict(node, depth);
        if (tag == "array") return readArray(node, depth);
        // Dates and data stay plain text; Base64 content is not decoded here, so users of a data
        // entry must do that. An empty element gives an empty string.
        if (tag == "string" || tag == "date" || tag == "data") return String::create(node.child_value());
        if (tag == "integer") {
            const char* text = node.child_value();
            char* end = nullptr;
            // strtoll sets errno on overflow but never resets it, so an old ERANGE would make a
            // good number look bad.
            errno = 0;
            const long long v = std::strtoll(text, &end, 10);
            // Only a text with no leading number, or one beyond long long, is refused; "12px"
            // reads as 12.
            if (end == text || errno == ERANGE) return fail("bad integer");
            return Integer::create(static_cast<int>(v));
        }
        if (tag == "real") {
            const char* text = node.child_value();
            char* end = nullptr;
            const double v = std::strtod(text, &end);
            if (end == text) return fail("bad real");
            return Float::create(static_cast<float>(v));
        }
        if (tag == "true") return Bool::create(true);
        if (tag == "false") return Bool::create(false);
        return fail(("unknown element <" + tag + ">").c_str());
    }

  private:
    Ref* fail(const char* what) {
        logMessage(LogLevel::Error, kTag, "%s: %s", name_.c_str(), what);
        return nullptr;
    }

    Ref* readDict(const pugi::xml_node& node, int depth) {
        Dictionary* dict = Dictionary::create();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Comments and other non-element nodes may stand between entries.
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "key") return fail("dict entry without <key>");
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) return fail("key without value");
            Ref* v = read(value, depth + 1);
            // The cause has already been logged where it was found.
            if (!v) return nullptr;
            dict->setObject(v, std::string(child.child_value()));
            // Jumps to the value just consumed, so the loop's next_sibling() lands on the
            // following key. Without this the value would be taken for a key and rejected.
            child = value;
        }
        return dict;
    }

    Ref* readArray(const pugi::xml_node& node, int depth) {
        Array* array = Array::create();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Ref* v = read(child, depth + 1);
            if (!v) return nullptr;
            array->addObject(v);
        }
        return array;
    }

    std::string name_;
};

// The numbers of "{a,b}" or "{{a,b},{c,d}}"; false unless exactly `count`.
bool parseNumbers(const std::string& text, size_t count, float* out) {
    if (text.empty() || text.front() != '{') return false;
    std::string cleaned;
    for (char c : text) {
        // Braces are dropped, so their nesting isn't checked: "{{1,2},{3,4}}" turns into
        // "1,2,3,4", and a flat "{1,2,3,4}" reads the same.
        if (c != '{' && c != '}' && c != ' ' && c != '\t' && c != '\n') cleaned.push_back(c);
    }
    size_t found = 0;
    const char* p = cleaned.c_str();
    while (*p) {
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        // Testing the count before the write keeps a longer list from running past the caller's
        // array. A strtof that consumes nothing must stop here too, or the loop would never
        // advance.
        if (end == p || found == count) return false;
        out[found++] = v;
        p = end;
        if (*p == ',')
            ++p;
        else if (*p)
            return false;
    }
    return found == count;
}

}  // namespace

Ref* PlistParser::parseString(const std::string& xml, const std::string& nameForLog) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        logMessage(LogLevel::Error, kTag, "%s: not XML (%s)", nameForLog.c_str(), result.description());
        return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    // The <plist> wrapper is optional: a document whose root is itself a value element, such as
    // <dict>, is read as well.
    if (std::string(root.name()) == "plist") {
        root = root.first_child();
        while (root && root.type() != pugi::node_element) root = root.next_sibling();
    }
    if (!root) {
        logMessage(LogLevel::Error, kTag, "%s: empty property list", nameForLog.c_str());
        return nullptr;
    }
    return Reader(nameForLog).read(root, 0);
}

Ref* PlistParser::parseFile(const std::string& file) {
    auto* files = FileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        logMessage(LogLevel::Error, kTag, "file not found: %s", file.c_str());
        return nullptr;
    }
    const std::string text = files->getStringFromFile(path);
    // The text is all that comes back from the read, so an empty file and a failed read can't be
    // told apart here.
    if (text.empty()) {
        logMessage(LogLevel::Error, kTag, "file empty or unreadable: %s", path.c_str());
        return nullptr;
    }
    // Passes the requested name instead of the resolved path, so parse errors show the name the
    // caller used.
    return parseString(text, file);
}

Dictionary* PlistParser::dictionaryFromFile(const std::string& file) {
    Ref* root = parseFile(file);
    auto* dict = dynamic_cast<Dictionary*>(root);
    // A null root was already reported by parseFile; only a wrong root type needs its own message.
    if (root && !dict) logMessage(LogLevel::Error, kTag, "%s: root is not a dict", file.c_str());
    return dict;
}

Dictionary* PlistParser::dictionaryFromString(const std::string& xml) {
    // Null stands for both a parse error and a root of another type; the latter isn't logged here,
    // unlike in dictionaryFromFile.
    return dynamic_cast<Dictionary*>(parseString(xml));
}

Array* PlistParser::arrayFromFile(const std::string& file) {
    Ref* root = parseFile(file);
    auto* array = dynamic_cast<Array*>(root);
    if (root && !array) logMessage(LogLevel::Error, kTag, "%s: root is not an array", file.c_str());
    return array;
}

std::string PlistParser::textValue(const Ref* value, const std::string& fallback) {
    // A null value fails every cast and ends at the fallback, so results of a failed lookup can be
    // passed in directly.
    if (auto* s = dynamic_cast<const String*>(value)) return s->getString();
    if (auto* i = dynamic_cast<const Integer*>(value)) return std::to_string(i->getValue());
    // std::to_string writes six decimals: 1.5 becomes "1.500000".
    if (auto* f = dynamic_cast<const Float*>(value)) return std::to_string(f->getValue());
    if (auto* d = dynamic_cast<const Double*>(value)) return std::to_string(d->getValue());
    if (auto* b = dynamic_cast<const Bool*>(value)) return b->getValue() ? "true" : "false";
    return fallback;
}

double PlistParser::numberValue(const Ref* value, double fallback) {
    if (auto* s = dynamic_cast<const String*>(value)) {
        const char* text = s->getCString();
        char* end = nullptr;
        const double v = std::strtod(text, &end);
        // Only text without a leading number gives the fallback, which includes "true" and "yes";
        // boolValue therefore handles such words before it comes here.
        return end == text ? fallback : v;
    }
    if (auto* i = dynamic_cast<const Integer*>(value)) return i->getValue();
    if (auto* f = dynamic_cast<const Float*>(value)) return f->getValue();
    if (auto* d = dynamic_cast<const Double*>(value)) return d->getValue();
    if (auto* b = dynamic_cast<const Bool*>(value)) return b->getValue() ? 1 : 0;
    return fallback;
}

int PlistParser::intValue(const Ref* value, int fallback) {
    // Cuts the fraction off toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(numberValue(value, fallback));
}

bool PlistParser::boolValue(const Ref* value, bool fallback) {
    if (auto* b = dynamic_cast<const Bool*>(value)) return b->getValue();
    if (auto* s = dynamic_cast<const String*>(value)) {
        const std::string& t = s->getString();
        if (t == "true" || t == "YES" || t == "yes") return true;
        // Other text goes on to the numeric test below: "1" is true, "0" is false, and a word such
        // as "maybe" returns the fallback, passed through as 1 or 0.
        if (t == "false" || t == "NO" || t == "no") return false;
    }
    if (value && (dynamic_cast<const Integer*>(value) || dynamic_cast<const Float*>(value) ||
                  dynamic_cast<const String*>(value)))
        return numberValue(value, fallback ? 1 : 0) != 0;
    return fallback;
}

bool PlistParser::parsePoint(const std::string& text, Point& out) {
    float v[2];
    // On failure out is left untouched, so callers can preset a default; parseSize and parseRect
    // do the same.
    if (!parseNumbers(text, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool PlistParser::parseSize(const std::string& text, Size& out) {
    float v[2];
    if (!parseNumbers(text, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool PlistParser::parseRect(const std::string& text, Rect& out) {
    float v[4];
    // Exactly four numbers are required, so the text of a point or a size is refused here.
    if (!parseNumbers(text, 4, v)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace eng
