#pragma once
// Game-side test helpers: a package folder of our own for data files written by a test, and the
// managers of the game scene on plain nodes.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/AchivementManager.h"
#include "app/GameFlow.h"
#include "core/Player.h"
#include "engine/Resources.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "app/GamePanels.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A temporary package folder that the resource store reads instead of the shipped one while it lives.
class TempPackage {
public:
    TempPackage() : saved_(eng::Resources::PackageRoots()), dir_(MakeTempDir("package")) {
        std::filesystem::create_directories(dir_ + "/XmlSetting");
        eng::Resources::SetPackageRoots({dir_});
    }
    ~TempPackage() {
        eng::Resources::SetPackageRoots(saved_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempPackage(const TempPackage&) = delete;
    TempPackage& operator=(const TempPackage&) = delete;
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + "/XmlSetting/" + name + ".xml", std::ios::binary) << text;
    }
    // Copies the data files of the package it stands in for, for a test that alters one of them.
    void CopyShippedData() {
        for (const std::string& root : saved_) {
            std::error_code ec;
            for (const auto& f : std::filesystem::directory_iterator(root + "/XmlSetting", ec))
                std::filesystem::copy_file(f.path(), dir_ + "/XmlSetting/" + f.path().filename().string(),
                                           std::filesystem::copy_options::skip_existing, ec);
        }
    }

private:
    std::vector<std::string> saved_;
    std::string dir_;
};

// A headless app whose package is a temporary folder the test fills with data files.
class DataFolderTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        package = std::make_unique<TempPackage>();
    }
    void TearDown() override {
        package.reset();
        HeadlessTest::TearDown();
    }
    void WriteData(const std::string& name, const std::string& text) { package->Write(name, text); }
    std::unique_ptr<TempPackage> package;
};

// The managers of the game scene on one node, without running the start-up (no frame is stepped).
class ManagersTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Node* n = Canvas()->AddChild("managers");
        ui = n->AddComponent<game::GamePanels>();
        dialogue = n->AddComponent<game::DialogeManeger>();
        n->AddComponent<game::AchivementManager>();
        player = n->AddComponent<game::Player>();
        events = n->AddComponent<game::ClassEventManager>();
        gm = n->AddComponent<game::GameFlow>();
    }
    game::UIPanelManager* ui = nullptr;
    game::DialogeManeger* dialogue = nullptr;
    game::Player* player = nullptr;
    game::ClassEventManager* events = nullptr;
    game::GameManager* gm = nullptr;
};

}  // namespace testsupport
