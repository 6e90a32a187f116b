#pragma once
// Texts that reach the screens from the network: names and server
// lines are only ever arguments, never patterns, and every shown text is
// valid UTF-8 cut on code-point boundaries and bounded in length.
#include <initializer_list>
#include <string>
#include <string_view>

namespace feedtext {

// The longest line the feed shows, in bytes.
inline constexpr size_t kMaxLineBytes = 160;

// Invalid UTF-8 sequences become '?'; at most maxCodePoints code points and
// maxBytes bytes are kept, cut between code points.
std::string bounded(std::string_view text, size_t maxCodePoints, size_t maxBytes = kMaxLineBytes);
// Each "%s" of the pattern takes the next argument as it stands; the
// arguments are never read as patterns. Missing arguments read as empty.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace feedtext
