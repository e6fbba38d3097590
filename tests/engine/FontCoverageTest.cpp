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

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The contents of the string literals of a C++ source (comments and character literals skipped).
std::string StringLiterals(const std::string& src) {
    std::string out;
    for (size_t i = 0; i < src.size(); ++i) {
        char c = src[i];
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {  // raw string R"d(...)d"
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string end = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t close = src.find(end, open + 1);
            if (close == std::string::npos) break;
            out += src.substr(open + 1, close - open - 1) + "\n";
            i = close + end.size() - 1;
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            std::string lit;
            while (j < src.size() && src[j] != c && src[j] != '\n') {
                if (src[j] == '\\' && j + 1 < src.size()) ++j;
                lit += src[j++];
            }
            if (c == '"') out += lit + "\n";
            i = j;
        }
    }
    return out;
}

void Collect(const std::string& text, const std::string& where, std::map<char32_t, std::string>& chars) {
    for (char32_t cp : eng::utf8::Decode(text))
        if (cp >= 0x80) chars.emplace(cp, where);
}
}  // namespace

TEST(FontCoverage, EveryCharacterOfTheDataAndTheCodeHasAGlyph) {
    ASSERT_FALSE(eng::Font::File().empty()) << "no CJK font found";
    const fs::path root = CHALKDUST_SOURCE_DIR;
    std::map<char32_t, std::string> chars;  // character -> first file it appears in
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
    for (auto& [cp, where] : chars)
        if (cp != 0xFEFF && !eng::Font::HasGlyph(cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            missing += std::string(hex) + " \"" + eng::utf8::Encode(cp) + "\" in " + where + "\n";
        }
    EXPECT_TRUE(missing.empty()) << "characters without a glyph in " << eng::Font::File() << ":\n" << missing;
}

TEST(FontCoverage, LiteralScannerSkipsCommentsAndReadsRawStrings) {
    std::string src = "// 注释\nauto a = \"文字\\\"\"; /* 块 */ char c = '\\''; auto r = R\"x(原)x\";";
    EXPECT_EQ(StringLiterals(src), "文字\"\n原\n");
}
