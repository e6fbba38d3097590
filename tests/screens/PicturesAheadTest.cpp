// The pictures a screen asks for ahead of its opening are pictures the screen draws: a picture
// renamed in a screen and not in what it asks for ahead (or the other way round) would leave the
// decode ahead asking for a picture nobody draws, and the screen's first frames decoding their own.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/DialogueBoxes.h"
#include "core/MapPanel.h"
#include "core/UITemplates.h"
#include "engine/CanvasLayers.h"
#include "engine/Resources.h"
#include "goods/FarmPanel.h"
#include "goods/FishingPanel.h"
#include "lessons/CardLessonScreen.h"
#include "lessons/ClassPieces.h"
#include "ScreensFixture.h"
#include "students/ExamPanel.h"
#include "support/ProgramFolder.h"
#include "village/LetterPanel.h"

using namespace eng;

namespace {

using Names = std::set<std::string>;

// Every picture a subtree draws or turns to: its images' pictures, shown or not yet, and the
// pictures its parts swap in (a speaker's words, an opened envelope, a hazy classroom).
void AddNamed(Node* root, Names& names) {
    ASSERT_NE(root, nullptr);
    for (Image* i : root->GetComponentsInChildren<Image>(true))
        if (i->sprite()) names.insert(i->sprite()->path);
    for (auto* d : root->GetComponentsInChildren<game::DialougeBox>(true)) names.insert({d->MyWordImg, d->NPCWordImg});
    for (auto* e : root->GetComponentsInChildren<game::Envelope>(true)) names.insert({e->Opened, e->UnOpened});
    for (auto* c : root->GetComponentsInChildren<game::ClassEnviroment>(true)) names.insert({c->NormalClassSprite, c->HazyClassSprite});
}

class AheadLists : public testsupport::ScreensTest {
protected:
    void TearDown() override {
        ScreensTest::TearDown();
        Resources::SetPackageRoots({});
    }
    // The pictures a template builds, under a hidden holder of its own.
    Names Built(Node* (*make)(Node*)) {
        Node* holder = Canvas()->AddChild("Holder");
        holder->SetActive(false);
        Names names;
        AddNamed(make(holder), names);
        return names;
    }
};

TEST_F(AheadLists, EachScreenDrawsThePicturesItAsksForAhead) {
    testsupport::UseGeneratedArt();
    ASSERT_NE(NewGame(), nullptr);
    struct Case {
        const char* screen;
        std::vector<std::string> ahead;
        std::function<Names()> drawn;
    };
    const Case cases[] = {
        {"the map", game::MapPanelPictures(), [this] { return Built(&game::MapPanelTemplate); }},
        {"the farm", game::FarmPanel::OpeningPictures(), [this] { return Built(&game::FarmPanel::Template); }},
        {"the fishing trip", game::FishingPanel::OpeningPictures(), [this] { return Built(&game::FishingPanel::Template); }},
        {"the exam", game::ExamPanelPictures(), [this] { return Built(&game::ExamPanelTemplate); }},
        {"the letters", game::LetterPanel::OpeningPictures(), [this] { return Built(&game::LetterPanel::Template); }},
        {"the card lesson's classroom", game::CardClassroomPictures(),
         [] {
             Names names;
             AddNamed(game::GameManager::Instance->InClassItem.get(), names);
             return names;
         }},
        // The guide, the dialogue box and the centre options, which may come up over any screen.
        {"what comes up over every screen", game::ui::PopUpPictures(),
         [this] {
             Names names = Built(&game::ui::InductionPanelTemplate);
             AddNamed(CanvasLayers::Get(CanvasLayer::FixedBoxes), names);
             return names;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_FALSE(c.ahead.empty());
        const Names drawn = c.drawn();
        for (const std::string& path : c.ahead) {
            EXPECT_NE(Resources::LoadSprite(path), nullptr) << path << " is no picture";
            EXPECT_TRUE(drawn.count(path)) << path << " is asked for ahead, and the screen does not draw it";
        }
    }
}

}  // namespace

namespace {

// On a graphics card's renderer the lake's pictures are decoded ahead while the trip is offered;
// a trip not taken (the bait picker closed) lets their decodes go, rather than keeping their
// pixels for the rest of the game.
class TripNotTaken : public testsupport::ScreensTest {
protected:
    void SetUp() override { renderer = RendererKind::Gles2; }
    void TearDown() override {
        ScreensTest::TearDown();
        Resources::SetPackageRoots({});
    }
};

TEST_F(TripNotTaken, LetsTheLakesPicturesGo) {
    StartApp(1280, 720, true);
    ASSERT_TRUE(app->drawsWithGles2());
    ASSERT_TRUE(Resources::Prefetching());
    testsupport::UseGeneratedArt();
    ASSERT_NE(NewGame(), nullptr);
    game::UIPanelManager* ui = game::UIPanelManager::Instantce.get();
    ASSERT_NE(ui, nullptr);
    ui->DecodeFishingAhead();
    std::vector<std::shared_ptr<Sprite>> lake;
    for (const std::string& path : game::FishingPanel::OpeningPictures()) lake.push_back(Resources::LoadSprite(path));
    for (const auto& s : lake) {
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->Prefetched() || s->Decoded()) << s->path << " was not decoded ahead of the trip";
    }
    ui->BeggingToFishing();
    app->Step(30);
    ASSERT_TRUE(app->TapNode("CloseBtn"));
    app->Step(30);
    for (const auto& s : lake) {
        EXPECT_FALSE(s->Prefetched()) << s->path << " still waits decoded for a trip not taken";
        EXPECT_FALSE(s->Decoded()) << s->path << " was drawn without a trip";
    }
}

}  // namespace
