// Every character the game can show has a glyph in the font: the characters of the data files
// under assets/XmlSetting/ and of the string literals in the code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Font.h"
#include "engine/Utf8.h"
#include "support/StringLiterals.h"

namespace fs = std::filesystem;

namespace {
using testsupport::StringLiterals;

// An unopened file reads as an empty string, so it adds no characters. Binary mode keeps the bytes
// as stored, for the UTF-8 decoder.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ASCII is skipped. emplace keeps an existing entry, so a character found in many files is
// reported once, with the first file met.
void Collect(const std::string& text, const std::string& where, std::map<char32_t, std::string>& chars) {
    for (char32_t cp : eng::utf8::Decode(text))
        if (cp >= 0x80) chars.emplace(cp, where);
}
}  // namespace

TEST(FontCoverage, EveryCharacterOfTheDataAndTheCodeHasAGlyph) {
    ASSERT_FALSE(eng::Font::File().empty()) << "no CJK font found";
    const fs::path root = CHALKDUST_SOURCE_DIR;
    std::map<char32_t, std::string> chars;  // character -> first file it appears in
    // Given ec, opening a missing directory yields an empty walk instead of throwing; the size
    // check after the loops then fails if nothing at all was collected.
    std::error_code ec;
    if (fs::is_directory(root / "assets" / "XmlSetting"))
        for (auto& e : fs::recursive_directory_iterator(root / "assets" / "XmlSetting", ec))
            if (e.is_regular_file()) Collect(ReadAll(e.path()), e.path().string(), chars);
    for (auto& e : fs::recursive_directory_iterator(root / "src", ec)) {
        auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            Collect(StringLiterals(ReadAll(e.path())), e.path().string(), chars);
    }
    EXPECT_GT(chars.size(), 0u);
    std::string missing;
    // U+FEFF is the byte order mark a file may start with; ReadAll keeps it, and it needs no
    // glyph.
    for (auto& [cp, where] : chars)
        if (cp != 0xFEFF && !eng::Font::HasGlyph(cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            missing += std::string(hex) + " \"" + eng::utf8::Encode(cp) + "\" in " + where + "\n";
        }
    EXPECT_TRUE(missing.empty()) << "characters without a glyph in " << eng::Font::File() << ":\n" << missing;
}

TEST(FontCoverage, LiteralScannerSkipsCommentsAndReadsRawStrings) {
    // The escaped quotes, in the string and in the char literal, must not end or open a string.
    // Each literal found is followed by a newline.
    std::string src = "// 注释\nauto a = \"文字\\\"\"; /* 块 */ char c = '\\''; auto r = R\"x(原)x\";";
    EXPECT_EQ(StringLiterals(src), "文字\"\n原\n");
}
