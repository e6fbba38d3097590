#pragma once
// Game-side test helpers: a package folder of our own for data files written by a test, and the
// managers of the game scene on plain nodes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A headless app whose package is a temporary folder the test fills with data files.
class DataFolderTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        savedRoots = eng::Resources::PackageRoots();
        packageDir = MakeTempDir("package");
        std::filesystem::create_directories(packageDir + "/XmlSetting");
        eng::Resources::SetPackageRoots({packageDir});
    }
    void TearDown() override {
        eng::Resources::SetPackageRoots(savedRoots);
        std::error_code ec;
        std::filesystem::remove_all(packageDir, ec);
        HeadlessTest::TearDown();
    }
    void WriteData(const std::string& name, const std::string& text) {
        std::ofstream(packageDir + "/XmlSetting/" + name + ".xml", std::ios::binary) << text;
    }
    std::string packageDir;
    std::vector<std::string> savedRoots;
};

}  // namespace testsupport
