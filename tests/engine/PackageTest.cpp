// The package's one reader: every file of the game package reads through it byte for byte, and a
// file it must not read (missing, or larger than the cap) is refused with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "engine/Package.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

TEST(PackageReader, ReadsEveryFileOfThePackageWhole) {
    std::map<std::string, int> kinds;
    for (const fs::path& root : {fs::path(CHALKDUST_SOURCE_DIR) / "assets", fs::path(CHALKDUST_GENERATED_ASSETS)}) {
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string error;
            auto bytes = eng::ReadPackageFile(e.path().string(), &error);
            ASSERT_TRUE(bytes) << error;
            EXPECT_TRUE(*bytes == eng::ReadWholeFile(e.path().string()).value_or("-")) << e.path() << " read otherwise than it is";
            ++kinds[e.path().extension().string()];
        }
    }
    for (const char* kind : {".xml", ".png", ".wav"}) EXPECT_GT(kinds[kind], 0) << "no " << kind << " file in the package";
}

// The listing written at build time names every file of the generated package, and nothing else.
TEST(PackageReader, TheBuildsListingNamesEveryFileOfTheGeneratedPackage) {
    const fs::path root(CHALKDUST_GENERATED_ASSETS);
    std::string error;
    auto listing = eng::ReadPackageFile((root / eng::Resources::kListingName).string(), &error);
    ASSERT_TRUE(listing) << error;
    std::set<std::string> listed, there;
    std::istringstream in(*listing);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) listed.insert(line);
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        if (e.is_regular_file() && rel != eng::Resources::kListingName && rel[0] != '.') there.insert(rel);
    }
    EXPECT_EQ(listed, there);
}

// A folder with a listing is searched by it: a file it does not name is not found, even on disk;
// one it names is read through the reader.
TEST(PackageReader, AFolderWithAListingIsSearchedByIt) {
    const fs::path dir = testsupport::MakeTempDir("listed");
    fs::create_directories(dir / "XmlSetting");
    std::ofstream(dir / "XmlSetting" / "Listed.xml", std::ios::binary) << "<a/>";
    std::ofstream(dir / "XmlSetting" / "Unlisted.xml", std::ios::binary) << "<b/>";
    std::ofstream(dir / eng::Resources::kListingName, std::ios::binary) << "XmlSetting/Listed.xml\n";
    eng::Resources::SetPackageRoots({dir.string()});
    EXPECT_EQ(eng::Resources::LoadText("XmlSetting/Listed").value_or(""), "<a/>");
    EXPECT_FALSE(eng::Resources::LoadText("XmlSetting/Unlisted"));
    eng::Resources::SetPackageRoots({});
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(PackageReader, RefusesWhatItMustNotRead) {
    const fs::path dir = testsupport::MakeTempDir("package");
    std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
    struct Case {
        const char* label;
        std::string file;
        size_t cap;
        bool read;
        const char* why;  // a part of the reason
    };
    const Case cases[] = {
        {"a file at the cap", (dir / "ten.txt").string(), 10, true, ""},
        {"a file over the cap", (dir / "ten.txt").string(), 9, false, "larger than 9 bytes"},
        {"a missing file", (dir / "none.txt").string(), 100, false, "none.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto bytes = eng::ReadPackageFile(c.file, &error, c.cap);
        EXPECT_EQ(bytes.has_value(), c.read) << error;
        if (c.read) EXPECT_EQ(*bytes, "0123456789");
        else EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
