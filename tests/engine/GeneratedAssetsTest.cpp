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
    eng::Resources::UseDefaultRoots((dir / "build" / "chalkdust").string());
    EXPECT_EQ(eng::Resources::LoadText("XmlSetting/Both").value_or(""), "real");
    EXPECT_EQ(eng::Resources::LoadText("XmlSetting/OnlyMade").value_or(""), "placeholder");
    eng::Resources::SetPackageRoots({});
    fs::remove_all(dir);
}

namespace {
std::vector<std::string> Expand(const std::string& path) {
    size_t a = path.find('{'), dots = path.find("..", a), b = path.find('}', a);
    if (a == std::string::npos || dots == std::string::npos || b == std::string::npos) return {path};
    std::vector<std::string> out;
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
            if (!(ls >> kind >> path) || kind[0] == '#') continue;
            for (const auto& p : Expand(path)) {
                bool found = false;
                for (const char* ext : m.extensions)
                    for (const auto& root : {made, real}) found = found || fs::exists(root / fs::u8path(m.folder + p + ext));
                EXPECT_TRUE(found) << m.folder << p;
                ++names;
            }
        }
    }
    EXPECT_GT(names, 180);
}
