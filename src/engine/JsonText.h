#pragma once
// JSON documents as the game's tools and dumps read and write them: nlohmann's ordered_json (members
// keep the order they were given in), written with two-space indentation, read with the place of
// any fault.
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace eng {

using Json = nlohmann::ordered_json;

// A malformed JSON text, or a document that cannot be written.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number that JsonText writes exactly as `text` (a JSON number, such as "%.9g" gives). Plain
// numbers print as their shortest form that reads back, with ".0" added to whole reals; this is for
// the reals whose printed form is ours to choose.
Json JsonNumberText(const std::string& text);

// The document as text, laid out as nlohmann's dump(2) lays it out, ending in a newline. A string
// that is not UTF-8 throws JsonError naming where it stands, unless `replaceBadUtf8` (which writes
// U+FFFD for the bad bytes).
std::string JsonText(const Json& doc, bool replaceBadUtf8 = false);
// The same, choosing what a string that is not UTF-8 does: refuse, U+FFFD, or each bad byte
// written as the text "\xNN" (for looking into a file whose strings hold such bytes).
// Escape also writes a backslash of the string as two, so that UnescapeBadUtf8 gives back every
// string as it was.
enum class BadUtf8 { Refuse, Replace, Escape };
std::string JsonText(const Json& doc, BadUtf8 mode);
// A string written with BadUtf8::Escape, as it was: "\xNN" is the byte NN and "\\" one backslash.
std::string UnescapeBadUtf8(const std::string& escaped);

// Reads a JSON text. A fault throws JsonError beginning with its place: "line 3, column 14: ...",
// the column counted in characters. A member named twice in one object is a fault too.
Json ParseJson(const std::string& text);

}  // namespace eng
