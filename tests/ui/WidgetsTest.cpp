// The self-sizing lists, the value bar, the live labels and the random tool.
#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "ToolkitFixture.h"
#include "ui/Widgets.h"

using namespace eng;
using namespace game;

namespace {

// Checks widgets that work out their own size or text: the lists from their items, the bar from a
// value and its maximum, the live label from the player. List sizes are expected as soon as an
// item is added or removed, whereas the bar's place and the live label are read after a frame. The
// toolkit fixture supplies the player with 500 money and 100 action points, which the label test
// relies on.
class UiWidgetsTest : public testsupport::ToolkitTest {
protected:
    // An item starts out on the canvas with a fixed size and moves under the list's content when
    // it is added.
    Node* Item(float w, float h) {
        Node* n = Canvas()->AddChild("Item");
        n->Place({0.5f, 0.5f}, {0, 0}, {w, h});
        return n;
    }
};

// The height is the top margin plus the rows plus the gaps between them: 10 + 3 * 100 + 2 * 5 =
// 320, and 10 + 200 + 5 = 215 after one is removed. The first item arrives at scale 2 and is set
// back to 1.
TEST_F(UiWidgetsTest, TheVerticalListIsAsHighAsItsRowsWithTheTopMarginAndSpacing) {
    Node* content = Canvas()->AddChild("Content");
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 10, 99});  // the bottom margin never counts
    group->SetSpacing(5);
    auto* list = content->AddComponent<VerticalLayoutDisplay>();
    // The list reads margins and spacing from group and resizes contentRectTra, so both are set
    // before the first item is added.
    list->group = group;
    list->contentRectTra = content;
    Node* a = Item(100, 100);
    a->SetLocalScale({2, 2});
    list->AddItem(a);
    EXPECT_EQ(a->localScale().x, 1);
    EXPECT_EQ(a->parent(), content);
    list->AddItem(Item(100, 100));
    list->AddItem(Item(100, 100));
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 320);
    list->RemoveItem(a);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 215);
    list->ClearItem();
    // One spacing is taken off even when there are no rows, hence 10 - 5 = 5 and not 10.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 5);  // top margin - spacing
    EXPECT_TRUE(list->items.empty());
}

// The left margin of 20 counts and the right one of 50 does not. Two columns have one gap of 10,
// which makes 230.
TEST_F(UiWidgetsTest, TheHorizontalListIsAsWideAsItsColumns) {
    Node* content = Canvas()->AddChild("Row");
    auto* group = content->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({20, 50, 0, 0});
    group->SetSpacing(10);
    auto* list = content->AddComponent<HorizontalLayoutDisplay>();
    list->group = group;
    list->contentRectTra = content;
    list->AddItem(Item(80, 40));
    list->AddItem(Item(120, 40));
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 20 + 80 + 120 + 10);
}

// The lines are the item count divided by 6, rounded down, plus one, so a full row already opens
// the next: 5 items give 1 line, 6 give 2 and 12 give 3. The height is 10 + lines * 120 + (lines -
// 1) * 8, so 2 lines make 258. The items' own height of 50 plays no part.
TEST_F(UiWidgetsTest, TheGridCountsSixItemsARowOf120AndAlwaysOneRowMore) {
    Node* content = Canvas()->AddChild("Grid");
    content->SetAnchoredPosition({30, -400});
    auto* group = content->AddComponent<GridLayoutGroup>();
    group->SetPadding({0, 0, 10, 0});
    group->SetSpacing({4, 8});
    auto* grid = content->AddComponent<GridLayoutDisplay>();
    grid->group = group;
    grid->contentRectTra = content;
    struct Row {
        int items;
        float height;
    };
    // The capture has to exist before the items are added, because adding them writes the line
    // looked for below.
    LogCapture log;
    int added = 0;
    for (const Row& r : {Row{5, 130}, Row{6, 258}, Row{11, 258}, Row{12, 386}}) {
        while (added < r.items) {
            grid->AddItem(Item(50, 50));
            ++added;
        }
        EXPECT_FLOAT_EQ(content->sizeDelta().y, r.height) << r.items;
    }
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);  // back to the top
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 30);
    EXPECT_TRUE(log.Contains("OneLineCapacity6contentRectTra.transform.childCount12line3"));
    grid->ClearItem();
    // The logged text names the childCount of the content, so a frame passes after the clear
    // before the height is worked out again. With no children the height is 0, without the extra
    // line and the top margin.
    app->Step(1);
    grid->AjustHeight();
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 0);
}

// The fill keeps its full width of 200 and is moved by (value / maximum - 1) * 200, so 30 of 100
// gives -140. The variants differ in their limits: the plain one stays between -200 and 0, the
// labelled one is capped only at 0, and the one with a change has no cap, so 150 of 100 gives
// +100. That last one shows the change, not the value.
TEST_F(UiWidgetsTest, TheBarSlidesLeftByTheUnfilledShareAndShowsItsNumber) {
    Node* frame = Canvas()->AddChild("BarFrame");
    frame->Place({0.5f, 0.5f}, {0, 0}, {200, 30});
    Node* fill = frame->AddChild("Fill");
    fill->Stretch();
    Node* label = frame->AddChild("Value");
    auto* text = label->AddComponent<Text>("", 24);
    auto* bar = frame->AddComponent<DisplayBar>();
    bar->BarRect = fill;
    bar->ValueText = text;
    struct Case {
        const char* name;
        std::function<void()> move;
        float shift;
        const char* shown;
    };
    const Case cases[] = {
        {"30 of 100", [&] { bar->MoveBar(30, 100); }, -140, "30"},
        {"150 of 100 is flush", [&] { bar->MoveBar(150, 100); }, 0, "150"},
        {"-10 of 100 is held at empty", [&] { bar->MoveBar(-10, 100); }, -200, "-10"},
        {"labelled -10 of 100 has no lower limit", [&] { bar->MoveBar(-10, 100, std::string("心情")); }, -220, "心情：-10"},
        {"labelled 12.5 of 10 is capped", [&] { bar->MoveBar(12.5f, 10, std::string("知识")); }, 0, "知识：12.5"},
        {"the change variant is unlimited", [&] { bar->MoveBar(150, 100, 3.0f); }, 100, "3"},
        {"a zero maximum is an empty bar", [&] { bar->MoveBar(5, 0); }, -200, "5"},
    };
    // The cases share one bar, so each move must set the shift afresh and not add to the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.move();
        app->Step(1);
        // ScreenRect is in screen pixels while the shifts are in canvas units, hence the factor
        // Canvas::Scale().
        EXPECT_NEAR(fill->ScreenRect().x, frame->ScreenRect().x + c.shift * Canvas::Scale(), 0.01f);
        EXPECT_NEAR(fill->RectSize().x, 200, 1e-3f);
        EXPECT_EQ(text->text(), c.shown);
    }
}

// Nothing tells the label about the payment or the new displayType. It picks up both when the next
// frame runs, 500 - 120 = 380 first and then the 100 action points.
TEST_F(UiWidgetsTest, LiveLabelsFollowEveryPaymentAtTheNextFrame) {
    Node* n = Canvas()->AddChild("Money");
    auto* t = n->AddComponent<Text>("", 30);
    auto* label = n->AddComponent<DisplayLabel>();
    label->displayType = DisplayType::Money;
    label->DisplayText = t;
    app->Step(1);
    EXPECT_EQ(t->text(), "500");
    player->TryConsumMoney(120);
    app->Step(1);
    EXPECT_EQ(t->text(), "380");
    label->displayType = DisplayType::ActionPoint;
    app->Step(1);
    EXPECT_EQ(t->text(), "100");
}

// The draw is random, so it is repeated 20 times and checked for its rules: three different
// indices from 0 to 4. Asking for 3 of 2 gives all of them in order, which is compared unsorted.
// For 4 of 4 no order is relied on, so the result is sorted first.
TEST_F(UiWidgetsTest, RandomIndicesAreDistinctAndAllInOrderWhenTooFew) {
    for (int round = 0; round < 20; ++round) {
        auto three = MyTool::RandomTool::RandomOutFromList(3, 5);
        ASSERT_EQ(three.size(), 3u);
        std::set<int> distinct(three.begin(), three.end());
        EXPECT_EQ(distinct.size(), 3u);
        for (int v : three) EXPECT_TRUE(v >= 0 && v < 5);
    }
    EXPECT_EQ(MyTool::RandomTool::RandomOutFromList(3, 2), (std::vector<int>{0, 1}));
    EXPECT_TRUE(MyTool::RandomTool::RandomOutFromList(0, 5).empty());
    auto all = MyTool::RandomTool::RandomOutFromList(4, 4);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(UiWidgetsTest, TheSelectionMarkerBobsAFixedStepPerFrame) {
    // 0.004 a frame for 0.3 s each way: on the canvas that is less than half a screen pixel, so the
    // marker, which moves by whole pixels only, stands where it was put while its bob turns.
    Node* n = Canvas()->AddChild("Marker");
    auto* icon = n->AddComponent<SelectIcon>();
    // 18 frames are the 0.3 s of one direction, so isUP has turned once here and turns back after
    // the next 18.
    app->Step(18);
    EXPECT_EQ(n->anchoredPosition().y, 0);
    EXPECT_FALSE(icon->isUP);
    app->Step(18);
    EXPECT_EQ(n->anchoredPosition().y, 0);
    EXPECT_TRUE(icon->isUP);
}

TEST_F(UiWidgetsTest, TheCostBadgeShowsItsValueWithItsUnit) {
    Node* badge = Canvas()->AddChild("Badge");
    auto* t = badge->AddChild("Value")->AddComponent<Text>("", 24);
    // The badge gets no reference to its label, so SetThis has to find the Text on the child, and
    // it writes it without waiting for a frame.
    badge->AddComponent<ShowActionConsumDisplay>()->SetThis(15);
    EXPECT_EQ(t->text(), "体力-15");
}

}  // namespace
