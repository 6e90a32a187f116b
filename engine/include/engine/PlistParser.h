#pragma once
// XML property lists into engine containers: dict -> Dictionary, array ->
// Array, string/date/data -> String, integer -> Integer, real -> Float,
// true/false -> Bool. Malformed input logs a line and gives nullptr. The
// results are autoreleased.
#include <string>

#include "engine/Geometry.h"

namespace eng {

class Array;
class Dictionary;
class Ref;

class PlistParser {
  public:
    static Ref* parseString(const std::string& xml, const std::string& nameForLog = "plist");
    // The file is found through FileUtils.
    static Ref* parseFile(const std::string& file);
    // nullptr also when the root is of another kind.
    static Dictionary* dictionaryFromFile(const std::string& file);
    static Dictionary* dictionaryFromString(const std::string& xml);
    static Array* arrayFromFile(const std::string& file);

    // Reading values whatever kind the file used (a number written as a
    // string or the other way round).
    static std::string textValue(const Ref* value, const std::string& fallback = "");
    static double numberValue(const Ref* value, double fallback = 0);
    static int intValue(const Ref* value, int fallback = 0);
    static bool boolValue(const Ref* value, bool fallback = false);

    // "{x,y}", "{w,h}", "{{x,y},{w,h}}"; false (and the output untouched)
    // when the text is not of that form.
    static bool parsePoint(const std::string& text, Point& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);
};

}  // namespace eng
