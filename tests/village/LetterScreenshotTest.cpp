// Draws an opened letter written out in its columns and the answer being written, with the
// shipped letters and art, and writes them beside the test program ("letter-*.png") for a person
// to look at; every text must fit.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "support/ProgramFolder.h"
#include "support/TextFit.h"
#include "village/LettersFixture.h"

namespace villagetest {
namespace {

using testsupport::ProgramDir;

class LetterScreenshotTest : public LettersTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        if (app) LettersTest::TearDown();
        eng::Resources::SetPackageRoots({});
    }
    void Shoot(const std::string& name) {
        EXPECT_EQ(testsupport::OverflowingTexts({eng::SceneManager::Active().Canvas()}), std::vector<std::string>{});
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("letter-" + name + ".png")).string(), &error)) << error;
    }
};

TEST_F(LetterScreenshotTest, AnOpenedLetterAndItsAnswer) {
    for (auto [width, height, name] : std::vector<std::tuple<int, int, std::string>>{{1280, 720, ""}, {2400, 1080, "phone-"}}) {
        SCOPED_TRACE(name);
        if (app) LettersTest::TearDown();
        testsupport::UseGeneratedArt();
        Open(width, height, true);
        tk.panels->letterPanelPrefabs = &game::LetterPanel::Template;
        player->PlayerName = "林老师";
        d().LoadLetter();
        d().SendLetterByName("老校长", "老校长来信一");
        ASSERT_EQ(d().TodayLettersStack.size(), 1u);
        tk.panels->ShowTodayLetter();
        app->Step(30);
        Shoot(name + "envelope");
        Press("Envelope");
        ASSERT_TRUE(StepUntil([&] { return ReadyButton("ReturnBtn") != nullptr; }, 900));
        Shoot(name + "opened");
        Press("ReturnBtn");
        ASSERT_TRUE(StepUntil([&] { return ReadyButton("SingleReplayOption3") != nullptr; }, 900));
        app->Step(20);
        Shoot(name + "reply-choices");
        Press("SingleReplayOption2");
        ASSERT_TRUE(StepUntil([&] { return ReadyButton("SendBtn") != nullptr; }, 900));
        Shoot(name + "reply");
    }
}

}  // namespace
}  // namespace villagetest
