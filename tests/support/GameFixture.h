#pragma once
// Game-side test helpers: a package folder of our own for data files written by a test, and the
// managers of the game scene on plain nodes.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Resources.h"
#include "lessons/ClassEventManager.h"
#include "ui/DialogeManeger.h"
#include "ui/UIPanelManager.h"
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

// The managers of the game scene on one node, without running the start-up (no frame is stepped).
class ManagersTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Node* n = Canvas()->AddChild("managers");
        ui = n->AddComponent<game::UIPanelManager>();
        dialogue = n->AddComponent<game::DialogeManeger>();
        n->AddComponent<game::AchivementManager>();
        player = n->AddComponent<game::Player>();
        events = n->AddComponent<game::ClassEventManager>();
        gm = n->AddComponent<game::GameManager>();
    }
    game::UIPanelManager* ui = nullptr;
    game::DialogeManeger* dialogue = nullptr;
    game::Player* player = nullptr;
    game::ClassEventManager* events = nullptr;
    game::GameManager* gm = nullptr;
};

}  // namespace testsupport
