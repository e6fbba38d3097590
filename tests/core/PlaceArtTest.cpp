// Everyone and everything a player looks at in the places is drawn: each place's picture, every
// villager and passer-by as a figure over the name tag (the figure taking the taps), the office
// cat, the popcorn pot and the lorry; and the teacher on the road, walking or on either bicycle.
// At a laptop's size and at a phone's.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Player.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "PlacesFixture.h"
#include "support/DrawnArt.h"
#include "support/ProgramFolder.h"
#include "core/BlackCover.h"

using namespace eng;
using namespace game;

namespace {

struct ScreenSize {
    int w, h;
};

class PlaceArtTest : public testsupport::PlacesTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        VillageLink::Reset();
        testsupport::UseGeneratedArt();
        StartApp(GetParam().w, GetParam().h, true);
        StartToolkit();
        BuildPlaces();
    }
    void TearDown() override {
        PlacesTest::TearDown();
        Resources::SetPackageRoots({});
    }
    testsupport::FramePixels Frame(const std::string& name) {
        app->Step(1);
        return testsupport::TakeFrame(*app, name + "-" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
    }
};

// Who or what stands where, by the name on the tag.
struct Standing {
    const char* place;
    const char* thing;
};
const Standing kFigures[] = {
    {"办公室", "小猫"}, {"办公室早晨", "小猫"}, {"厨房", "爆米花锅"}, {"田野", "老农"},   {"田野", "陶老"},   {"田野", "陈奶奶"},
    {"田野", "农民"},   {"印刷厂", "何厂长"},   {"印刷厂", "何小芳"}, {"印刷厂", "货车"}, {"湖边", "老张"},   {"湖边", "刘大妈"},
    {"山脚", "李二狗"}, {"山脚", "陶老"},       {"集市", "肥波"},     {"村口", "肥波"},   {"农家", "陈奶奶"},
};

TEST_P(PlaceArtTest, EveryPlaceAndWhoStandsThereIsDrawn) {
    for (auto& prefab : manager->SceanPrefabsList) {
        SCOPED_TRACE(prefab.PlaceName);
        manager->MovePlaceImmidiatly(prefab.PlaceName);
        app->Step(3);
        Node* place = manager->CurrentGameScean->node();
        // One figure of each name shows (a villager's other states stand at the same spot).
        std::vector<std::pair<std::string, Node*>> shown;
        for (const Standing& s : kFigures) {
            if (prefab.PlaceName != s.place) continue;
            Node* first = nullptr;
            for (TalkingIcon* icon : place->GetComponentsInChildren<TalkingIcon>(true))
                if (icon->node()->name() == s.thing) {
                    icon->node()->SetActive(!first);
                    if (!first) first = icon->node();
                }
            shown.emplace_back(s.thing, first);
        }
        testsupport::FramePixels frame = Frame(prefab.PlaceName);
        EXPECT_EQ(testsupport::NotDrawn(place->Find("Background"), frame), "");
        for (auto& [thing, icon] : shown) {
            SCOPED_TRACE(thing);
            ASSERT_TRUE(icon);
            Node* figure = icon->Find("Figure");
            EXPECT_EQ(testsupport::NotDrawn(figure, frame), "");
            if (!figure) continue;
            // A tap on the figure reaches the thing.
            Rect r = figure->ScreenRect();
            bool hit = false;
            for (auto& h : Physics2D::RaycastAllScreen({r.x + r.w / 2, r.y + r.h / 2})) hit = hit || h.node == icon;
            EXPECT_TRUE(hit);
        }
    }
}

TEST_P(PlaceArtTest, TheTeacherOnTheRoadWalksOrRidesTheBicycleOwned) {
    struct Case {
        float travelBonus;
        const char* shown;
        const char* hidden;
    } cases[] = {{0, "MoveToOusideDisplay/Walker", "MoveToOusideBycicle"},
                 {0.3f, "MoveToOusideBycicle/OldBicycle", "MoveToOusideBycicle/NewBicycle"},
                 {0.6f, "MoveToOusideBycicle/NewBicycle", "MoveToOusideBycicle/OldBicycle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        player->buffValue.地图移动消耗 = c.travelBonus;
        tk.cover->StartRoutine(tk.cover->ShowMoveToOuside(0.05f));
        app->Step(20);
        testsupport::FramePixels frame = Frame(std::string("road-") + std::to_string(static_cast<int>(c.travelBonus * 10)));
        EXPECT_EQ(testsupport::NotDrawn(tk.cover->node()->Find(c.shown), frame), "");
        std::string scene = std::string(c.shown).substr(0, std::string(c.shown).find('/'));
        EXPECT_EQ(testsupport::NotDrawn(tk.cover->node()->Find(scene + "/RoadView"), frame), "");
        EXPECT_FALSE(tk.cover->node()->Find(c.hidden)->activeInHierarchy());
        tk.cover->node()->SetActive(false);
    }
}

// The longest straight vertical cut in a frame: the longest run of rows in one column where the
// colour jumps across it and stays jumped a stretch further on either side (so the two edges of a
// trunk or a post, a narrow thing between like colours, are no cut), and that column.
struct Edge {
    int rows = 0, x = 0;
};
Edge LongestVerticalCut(const testsupport::FramePixels& frame) {
    const int kBeyond = frame->h / 20;  // wider than a trunk
    auto at = [&](int x, int y) { return static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch + x * 4; };
    auto jump = [&](int x0, int x1, int y) {
        const uint8_t *a = at(x0, y), *b = at(x1, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
    };
    Edge longest;
    for (int x = kBeyond; x + kBeyond < frame->w; ++x) {
        int run = 0;
        for (int y = 0; y < frame->h; ++y) {
            const bool cut = jump(x - 1, x + 1, y) && jump(x - 1, x + kBeyond, y) && jump(x - kBeyond, x + 1, y);
            run = cut ? run + 1 : 0;
            if (run > longest.rows) longest = {run, x};
        }
    }
    return longest;
}

// A landscape runs on past the screen's edge wherever the place is swiped to: panned to either end,
// its picture shows no straight vertical cut (a hill that stops in a wall of its own colour).
TEST_P(PlaceArtTest, ALandscapePannedToEitherEndShowsNoCut) {
    for (const char* name : {"山脚"}) {
        SCOPED_TRACE(name);
        manager->MovePlaceImmidiatly(name);
        app->Step(3);
        Node* place = manager->CurrentGameScean->node();
        for (TalkingIcon* icon : place->GetComponentsInChildren<TalkingIcon>(true)) icon->node()->SetActive(false);
        if (Node* ui = SceneManager::Active().Canvas()) ui->SetActive(false);
        const float limit = manager->PanLimit();
        for (float x : {-limit, limit}) {
            place->SetAnchoredPosition({x, place->anchoredPosition().y});
            testsupport::FramePixels frame = Frame(std::string(name) + "-panned" + (x < 0 ? "-left" : "-right"));
            ASSERT_TRUE(frame);
            const Edge edge = LongestVerticalCut(frame);
            EXPECT_LT(edge.rows, frame->h / 12) << "panned to " << x << ": a cut " << edge.rows << " rows long at x = " << edge.x;
        }
        if (Node* ui = SceneManager::Active().Canvas()) ui->SetActive(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaceArtTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}, ScreenSize{2048, 1536}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
