// Generated placeholders fill what the package lacks, and real files win over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

TEST(GeneratedAssets, RealFilesWinOverPlaceholders) {
    fs::path dir = testsupport::MakeTempDir("roots");
    fs::create_directories(dir / "build" / "generated-assets" / "XmlSetting");
    fs::create_directories(dir / "assets" / "XmlSetting");
    std::ofstream(dir / "build" / "generated-assets" / "XmlSetting" / "Both.txt") << "placeholder";
    std::ofstream(dir / "build" / "generated-assets" / "XmlSetting" / "OnlyMade.txt") << "placeholder";
    std::ofstream(dir / "assets" / "XmlSetting" / "Both.txt") << "real";
    // No program exists at this path; only its place matters, with generated-assets beside it and
    // assets one level up.
    eng::Resources::UseDefaultRoots((dir / "build" / "chalkdust").string());
    // Both.txt exists under both roots with different text, so the text read tells which root won.
    // value_or turns a file not found into a failed comparison.
    EXPECT_EQ(eng::Resources::LoadText("XmlSetting/Both").value_or(""), "real");
    EXPECT_EQ(eng::Resources::LoadText("XmlSetting/OnlyMade").value_or(""), "placeholder");
    // The roots are shared by the whole process, so they are reset before the directory they point
    // into is removed.
    eng::Resources::SetPackageRoots({});
    fs::remove_all(dir);
}

namespace {
// Expands inclusive number ranges, recursing on what follows the brace: "a{1..2}b{3..4}" gives
// a1b3, a1b4, a2b3, a2b4. A path without a range comes back alone, which ends the recursion.
// Numbers are written without padding, and a range whose start exceeds its end gives no names.
std::vector<std::string> Expand(const std::string& path) {
    size_t a = path.find('{'), dots = path.find("..", a), b = path.find('}', a);
    if (a == std::string::npos || dots == std::string::npos || b == std::string::npos) return {path};
    std::vector<std::string> out;
    // For "p{1..12}", a is 1, dots 3 and b 7, so the bounds are substr(2, 1) = "1" and substr(5,
    // 2) = "12". std::stoi throws if a bound doesn't start with a number.
    for (int i = std::stoi(path.substr(a + 1, dots - a - 1)); i <= std::stoi(path.substr(dots + 2, b - dots - 2)); ++i)
        for (auto& rest : Expand(path.substr(b + 1))) out.push_back(path.substr(0, a) + std::to_string(i) + rest);
    return out;
}
}  // namespace

TEST(GeneratedAssets, EveryNameOfTheManifestsIsInThePackage) {
    const fs::path made = CHALKDUST_GENERATED_ASSETS, real = fs::path(CHALKDUST_SOURCE_DIR) / "assets";
    struct Manifest {
        const char* file;
        const char* folder;
        std::vector<const char*> extensions;
    } manifests[] = {{"art-manifest.txt", "ArtsResources/", {".png", ".jpg"}}, {"sound-manifest.txt", "Sounds/", {".wav", ".ogg"}}};
    int names = 0;
    for (const auto& m : manifests) {
        std::ifstream in(fs::path(CHALKDUST_SOURCE_DIR) / "tools" / m.file);
        ASSERT_TRUE(in) << m.file;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string kind, path;
            // Blank and one-word lines fail the extraction; kind[0] is read only after both words
            // were found.
            if (!(ls >> kind >> path) || kind[0] == '#') continue;
            for (const auto& p : Expand(path)) {
                bool found = false;
                // One file under either root, with any of the extensions, is enough.
                for (const char* ext : m.extensions)
                    for (const auto& root : {made, real}) found = found || fs::exists(root / fs::u8path(m.folder + p + ext));
                EXPECT_TRUE(found) << m.folder << p;
                ++names;
            }
        }
    }
    // Guards against passing on manifests that were read but gave few or no names.
    EXPECT_GT(names, 180);
}

namespace {
// Width and height from a PNG file's header; zero when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // The size is stored big-endian, width at byte 16 and height at byte 20, so 24 bytes suffice.
    // A width of 1920 is 00 00 07 80: 7 * 256 + 128.
    auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    return {be(16), be(20)};
}
}  // namespace

// The screens lay pictures out by their size: a place background is 1920 x 1080 whatever its
// style, a map marker 128 x 128, and so on.
TEST(GeneratedAssets, DrawnPicturesHaveTheSizeOfTheirKind) {
    const fs::path made = fs::path(CHALKDUST_GENERATED_ASSETS) / "ArtsResources", real = fs::path(CHALKDUST_SOURCE_DIR) / "assets" / "ArtsResources";
    struct Size {
        const char* kind;
        const char* style;  // empty: any
        int w, h;
    } sizes[] = {{"scene", "", 1920, 1080}, {"mapicon", "", 128, 128}, {"portrait", "", 256, 256}, {"emblem", "title-plate", 1200, 400}, {"emblem", "studio", 512, 512}};
    std::ifstream in(fs::path(CHALKDUST_SOURCE_DIR) / "tools" / "art-manifest.txt");
    ASSERT_TRUE(in);
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string kind, path, style;
        if (!(ls >> kind >> path) || kind[0] == '#') continue;
        // The third word is optional; without it style stays empty and matches only the rows that
        // accept any style.
        ls >> style;
        for (const auto& s : sizes) {
            if (kind != s.kind || (*s.style && style != s.style)) continue;
            for (const auto& p : Expand(path)) {
                // Only placeholders are measured; a name with a real picture is left out, whatever
                // its size.
                if (fs::exists(real / fs::u8path(p + ".png")) || fs::exists(real / fs::u8path(p + ".jpg"))) continue;
                // A missing or unreadable placeholder measures 0 x 0 and so fails here too.
                EXPECT_EQ(PngSize(made / fs::u8path(p + ".png")), std::make_pair(s.w, s.h)) << kind << " " << p;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
