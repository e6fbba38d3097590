// Every refused tap tells the player why, in one line on top of the screen, and what to do where
// there is something to do: a game of the outdoor class without the action points or the kit, the
// popcorn pot without corn, the bait picker without bait, the notice board without a request.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Player.h"
#include "engine/CanvasLayers.h"
#include "goods/InventoryManager.h"
#include "ScreensFixture.h"
#include "support/PanelLayout.h"
#include "core/DialogeManeger.h"
#include "core/TodayNotes.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

class RefusalsTest : public testsupport::ScreensTest {
protected:
    // Where the line reads: "" when a seen text says it with nothing drawn over it, else the fault.
    static std::string ReadsOnTop(const std::string& line) {
        auto drawn = testsupport::DrawnGraphics(nullptr);
        for (const testsupport::DrawnGraphic& d : drawn) {
            if (!d.text || d.text->text() != line || d.alpha <= 0.3f) continue;
            for (size_t j = d.order + 1; j < drawn.size(); ++j) {
                const testsupport::DrawnGraphic& o = drawn[j];
                if (o.alpha <= 0.3f || o.node->IsChildOf(d.node) || d.node->IsChildOf(o.node)) continue;
                eng::Rect over = eng::Rect::Intersect(d.rect, o.rect);
                if (over.w > 2 && over.h > 2) return "\"" + line + "\" lies under " + testsupport::layout::Name(o);
            }
            return "";
        }
        return "no seen text says \"" + line + "\"";
    }
};

TEST_F(RefusalsTest, EveryRefusedTapSaysWhyAndWhatToDo) {
    StartApp(1280, 720, false);
    ASSERT_TRUE(NewGame());
    SettleMorning();
    Player& player = *Player::Instance;
    InventoryManager& goods = *InventoryManager::Instance;
    UIPanelManager& ui = *UIPanelManager::Instantce;
    struct Case {
        const char* label;
        std::function<void()> set;   // the state and the panel the player has in front of them
        const char* tap;             // the node tapped, or none when opening the panel is the tap
        const char* line;            // what the screen then says
    };
    const Case cases[] = {
        {"a rope game without the action points",
         [&] {
             player.ActionPoint = 10;
             goods.GainGood("活动器材", 5);
             ui.SetOutsideActivityPanel();
         },
         "跳大绳", "体力不够了，需要20体力。"},
        {"a rope game without the kit",
         [&] {
             player.ActionPoint = 100;
             ui.SetOutsideActivityPanel();
         },
         "跳大绳", "活动器材不够，需要1个，印刷厂有卖。"},
        {"the popcorn pot without corn",
         [&] {
             player.ActionPoint = 100;
             ui.ShowMakePornPanel();
         },
         "MakeBtn", "没有玉米了，可以在田里种或在集市买。"},
        {"the popcorn pot without the action points",
         [&] {
             player.ActionPoint = 5;
             goods.GainGood("玉米", 5);
             ui.ShowMakePornPanel();
         },
         "MakeBtn", "体力不够了，需要20体力。"},
        {"the bait picker without bait", [&] { ui.BeggingToFishing(); }, nullptr, "没有鱼饵了，杂货店有卖鱼饵。"},
        {"the notice board without a request",
         [&] {
             DialogeManeger::Instance->TodayNoteList().clear();
             ui.ShowNotePanel();
         },
         nullptr, "今天没有新的委托。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        goods.MyInventoryList.clear();
        c.set();
        app->Step(40);  // come in
        if (c.tap) {
            ASSERT_TRUE(app->TapNode(c.tap));
        }
        app->Step(10);
        EXPECT_EQ(ReadsOnTop(c.line), "");
        ui.DestroyAllPanel();
        CanvasLayers::Get(CanvasLayer::AbovePanels)->DestroyChildren();  // the pickers
        app->Step(200);  // the message gone by
    }
}

}  // namespace
