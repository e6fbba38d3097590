// Draws a villager's line and the option box that follows it (the bond option first) and writes
// it beside the test program ("village-*.png") for a person to look at; every text must fit.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/TalkingIcon.h"
#include "engine/Resources.h"
#include "support/ProgramFolder.h"
#include "support/TextFit.h"
#include "village/VillageFixture.h"

namespace villagetest {
namespace {

using testsupport::ProgramDir;

// Renders the same conversation at two screen sizes in one test, so the app is opened and closed
// by the test body.
class OptionBoxScreenshotTest : public VillageTest {
protected:
    // Left empty so the base set-up does not run; the test calls Open itself with each size.
    void SetUp() override {}
    void TearDown() override {
        VillageTest::TearDown();
        // The package roots are static state, so they are cleared to keep this test's art out of
        // later tests.
        eng::Resources::SetPackageRoots({});
    }
};

TEST_F(OptionBoxScreenshotTest, AVillagersOptionBox) {
    for (auto [width, height, name] : std::vector<std::tuple<int, int, std::string>>{{1280, 720, "optionbox"},
                                                                                       {2400, 1080, "phone-optionbox"}}) {
        SCOPED_TRACE(name);
        testsupport::UseGeneratedArt();
        if (app) {
            // On the second pass the app from the first size is still up. The base version is
            // named because this class's own TearDown would also clear the package roots.
            VillageTest::TearDown();
        }
        Open(width, height, true);
        Cha("老张").Relationship = 30;
        player->Fame = 120;
        auto* icon = eng::SceneManager::Active().Root()->AddChild("老张")->AddComponent<game::TalkingIcon>();
        icon->talkingIconType = game::TalkingIconType::Character;
        icon->Name = "老张";
        icon->ActivityName = "日常";
        gm->DoTalkingIconActivity(*icon);
        auto* b = tk.dialogue->dialougeBox;
        // The line must be ready for a tap before Tap can move on to the options, which in turn
        // need time before their first button is ready.
        ASSERT_TRUE(StepUntil([&] { return b->ClickerContinueIsReady; }, 900));
        Tap();
        ASSERT_TRUE(StepUntil([&] { return box->node()->activeSelf() && box->worldOptionDisplaysList[0]->BtnIsReady; }, 300));
        app->Step(10);
        // Comparing with an empty list makes a failure print the texts that overflow.
        EXPECT_EQ(testsupport::OverflowingTexts({eng::SceneManager::Active().Canvas()}), std::vector<std::string>{});
        std::string error;
        ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / ("village-" + name + ".png")).string(), &error)) << error;
    }
}

}  // namespace
}  // namespace villagetest
