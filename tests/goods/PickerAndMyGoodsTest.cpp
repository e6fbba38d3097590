// The goods picker and the teacher's goods panel.
#include <functional>

#include <gtest/gtest.h>

#include "goods/MyInventoryPanel.h"
#include "support/PanelLayout.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "ui/TapReach.h"
#include "ui/Widgets.h"
#include "GoodsScreensFixture.h"

using namespace game;
using namespace goodstest;

namespace {

// Two seeds with different amounts, 3 and 1, make up the whole stock, so a mixed-up cell shows at
// once. `picked` gathers what the panel hands over and `closed` counts the runs of the close
// action.
class PickerTest : public GoodsScreensTest {
protected:
    void SetUp() override {
        GoodsScreensTest::SetUp();
        ConsumableRecord("白菜种子", ConsumableType::种子, 5);
        ConsumableRecord("萝卜种子", ConsumableType::种子, 5);
        goods->GainGood("白菜种子", 3);
        goods->GainGood("萝卜种子", 1);
    }
    // Hides the base's Open, which starts the screen; that one still runs through
    // GoodsScreensTest::SetUp. Without `withClose` the last argument is left out altogether, so
    // the panel is also tried with no close action.
    SelectOneTypeGoodPanel* Open(const InventoryList& list, bool withClose) {
        eng::Node* p = withClose ? PM()->ShowSelectOneTypeGoodPanel(list, [&](std::shared_ptr<Inventory> e) { picked.push_back(e); },
                                                                    "选择种子", [&] { ++closed; })
                                 : PM()->ShowSelectOneTypeGoodPanel(list, [&](std::shared_ptr<Inventory> e) { picked.push_back(e); },
                                                                    "选择种子");
        EXPECT_EQ(p->parent(), PM()->AbovePanel);
        return p->GetComponent<SelectOneTypeGoodPanel>();
    }
    // The index is not checked, so `k` must be below the number of cells.
    ShowGood* Cell(SelectOneTypeGoodPanel* p, size_t k) { return p->Content->items[k]->GetComponent<ShowGood>(); }
    std::vector<std::shared_ptr<Inventory>> picked;
    int closed = 0;
    // Refusals are looked up here as "global message: " lines.
    eng::LogCapture log;
};

TEST_F(PickerTest, AChosenCellIsHandedOverOnConfirm) {
    SelectOneTypeGoodPanel* p = Open(goods->GetOneTypeInventory(ConsumableType::种子), false);
    ASSERT_EQ(p->Content->items.size(), 2u);
    EXPECT_FALSE(p->NoInventoryDisplay->activeSelf());
    EXPECT_EQ(Cell(p, 0)->GoodName->text(), "白菜种子");
    EXPECT_EQ(Cell(p, 0)->GoodAmount->text(), "3");
    // Confirming with nothing chosen must leave the panel open, as its cells are pressed next.
    p->ComfirmThis();
    EXPECT_TRUE(log.Contains("global message: 先选择物品！"));
    EXPECT_TRUE(picked.empty());
    // The second cell is pressed before the first to show that the choice moves: one circle goes
    // out as the other lights up.
    Cell(p, 1)->OnPress();
    Cell(p, 0)->OnPress();
    EXPECT_FALSE(Cell(p, 1)->SelectedCircle->activeSelf());
    EXPECT_TRUE(Cell(p, 0)->SelectedCircle->activeSelf());
    EXPECT_EQ(p->SelectGoodName->text(), "白菜种子（库存：3）");
    EXPECT_EQ(p->SelectGoodDescritp->text(), "白菜种子的描述");
    // Taken before the confirmation, because `p` must not be used once the panel is gone; the weak
    // handle can still be asked.
    eng::Weak<eng::Node> w(p->node());
    p->ComfirmThis();
    app->Step(1);
    ASSERT_EQ(picked.size(), 1u);
    // Compares pointers, not names: the callback must receive the stock's own entry, not a copy.
    EXPECT_EQ(picked[0], goods->GetInventory("白菜种子"));
    EXPECT_FALSE(w);
}

TEST_F(PickerTest, AnEmptyListOnlyCloses) {
    SelectOneTypeGoodPanel* p = Open({}, true);
    EXPECT_TRUE(p->NoInventoryDisplay->activeSelf());
    p->ComfirmThis();
    EXPECT_TRUE(log.Contains("global message: 先选择物品！"));
    eng::Weak<eng::Node> w(p->node());
    p->CloseThis();
    app->Step(1);
    EXPECT_FALSE(w);
    // Exactly 1 shows both that CloseThis ran the action and that the refused confirmation before
    // it did not.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(picked.empty());
}

// With nothing to choose there is nothing to confirm: the list says why, and 关闭 alone is offered,
// in the middle; a list to choose from brings 确定 back beside it.
TEST_F(PickerTest, WithNothingToChooseOnlyCloseIsOffered) {
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "nothing to choose" : "seeds to choose");
        SelectOneTypeGoodPanel* p = Open(empty ? InventoryList{} : goods->GetOneTypeInventory(ConsumableType::种子), true);
        app->Step(30);
        eng::Node* confirm = p->node()->Find("Card/ComfirmBtn");
        eng::Node* close = p->node()->Find("Card/CloseBtn");
        ASSERT_TRUE(confirm && close);
        EXPECT_EQ(confirm->activeInHierarchy(), !empty);
        // Compares two truths: x must be 0, the middle, when the list is empty, and anything but 0
        // when 确定 stands beside it.
        EXPECT_EQ(close->anchoredPosition().x == 0, empty);
        EXPECT_TRUE(TapReaches(close));
        p->CloseThis();
        app->Step(1);
    }
}

TEST_F(PickerTest, ClosingAfterAChoiceRunsTheCloseActionOnly) {
    SelectOneTypeGoodPanel* p = Open(goods->GetOneTypeInventory(ConsumableType::种子), true);
    Cell(p, 0)->OnPress();
    p->CloseThis();
    // Checked without a step in between, so the action has to run inside CloseThis itself.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(picked.empty());
}

class MyGoodsTest : public GoodsScreensTest {
protected:
    void SetUp() override {
        GoodsScreensTest::SetUp();
        // Kept apart from SetUp so that a subclass can open another screen size first and then
        // stock it the same way.
        Stock();
    }
    // The catalogue and the stock, then the panel opened over them.
    void Stock() {
        // The goods spread over the three tabs: 白菜 and 鲫鱼 in the first, 辣条 and 史丹利 in the second,
        // the bicycle in the third. 史丹利 is gained first but is expected after 辣条, so the cells do
        // not follow the order of gaining.
        Produce("白菜", FarmProduceType::蔬菜, 8);
        FishRecord("鲫鱼", 30, 10);
        SnackRecord("辣条", 2);
        ConsumableRecord("史丹利", ConsumableType::肥料, 5);
        ColectionRecord("凤凰自行车", 200, "地图移动消耗：0.6");
        goods->GainGood("史丹利", 20);
        goods->GainGood("白菜", 2);
        goods->GainFish("鲫鱼：1.20");
        goods->GainGood("辣条", 1);
        goods->GainColection("凤凰自行车");
        eng::Node* n = PM()->ShowMyInventoryPanel();
        panel = n->GetComponent<MyInventoryPanel>();
    }
    // Reads the cells of the tab now open, in display order; call it again after a change, as the
    // result is a copy of the names.
    std::vector<std::string> Cells() {
        std::vector<std::string> out;
        for (eng::Node* c : panel->GridDisplay->items) out.push_back(c->GetComponent<MyInventoryGoodDisplay>()->GoodName->text());
        return out;
    }
    // Gives null for a good that is not on the open tab. The tests use the result at once, so they
    // switch to the right tab first.
    MyInventoryGoodDisplay* CellOf(const std::string& name) {
        for (eng::Node* c : panel->GridDisplay->items)
            if (auto* d = c->GetComponent<MyInventoryGoodDisplay>(); d->GoodName->text() == name) return d;
        return nullptr;
    }
    MyInventoryPanel* panel = nullptr;
};

TEST_F(MyGoodsTest, TheTabsSortTheStockAndSwitchingEmptiesTheDetailBox) {
    // No tab has been pressed yet, so this also fixes the produce tab as the one the panel opens
    // on.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"白菜", "鲫鱼"}));
    CellOf("鲫鱼")->action();
    MyCurrentSelectInventory* box = panel->myCurrentSelectInventory;
    EXPECT_EQ(box->GoodName->text(), "鲫鱼");
    // A fish shows its weight in place of a count, with the 1.20 it was gained with cut to one
    // decimal.
    EXPECT_EQ(box->CurrentAmout->text(), "重1.2公斤");
    EXPECT_FALSE(box->UseThisBtn->activeSelf());
    panel->ShowTheOthers();
    EXPECT_EQ(Cells(), (std::vector<std::string>{"辣条", "史丹利"}));
    EXPECT_EQ(box->GoodName->text(), "");
    panel->ShowTheColection();
    EXPECT_EQ(Cells(), (std::vector<std::string>{"凤凰自行车"}));
}

TEST_F(MyGoodsTest, EatingTheLastSnackTakesItsCellAwayAndAThirdIsRefused) {
    panel->ShowTheOthers();
    CellOf("史丹利")->action();
    // Fertiliser cannot be eaten, so the attempt must leave all 20 in the stock.
    panel->myCurrentSelectInventory->UseCurrentSelect();
    EXPECT_EQ(Held("史丹利"), 20);
    CellOf("辣条")->action();
    EXPECT_TRUE(panel->myCurrentSelectInventory->UseThisBtn->activeSelf());
    // Set below the maximum because a snack is refused at full strength; the snack's 5 then make
    // 55.
    player->ActionPoint = 50;
    panel->myCurrentSelectInventory->UseCurrentSelect();
    EXPECT_EQ(player->ActionPoint, 55);
    // The emptied cell is looked for only after a step.
    app->Step(1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"史丹利"}));
    EXPECT_EQ(panel->myCurrentSelectInventory->GoodName->text(), "");
    // Two a day: the third stays in the stock.
    goods->GainGood("辣条", 2);
    // One snack was eaten above; adding one more to the count reaches the day's two, so the next
    // attempt is the third.
    gm->AddGlobalTime(GlobalString::吃过零食了, 1);
    panel->ShowTheOthers();
    CellOf("辣条")->action();
    panel->myCurrentSelectInventory->UseCurrentSelect();
    EXPECT_EQ(Held("辣条"), 2);
    EXPECT_EQ(panel->myCurrentSelectInventory->CurrentAmout->text(), "库存：2");
}

TEST_F(MyGoodsTest, ARefusalStandsClearOfThePanelsTitle) {
    app->Step(60);  // the panel has come in
    panel->ShowTheOthers();
    CellOf("史丹利")->action();
    panel->myCurrentSelectInventory->UseCurrentSelect();  // 此物品不可使用！
    app->Step(2);
    eng::Node* message = PM()->UIRoot->Find("GlobalMessage");
    eng::Node* sign = panel->node()->FindInDescendants("Sign", true);
    ASSERT_NE(message, nullptr) << "no refusal shown";
    ASSERT_NE(sign, nullptr) << "the panel has no signboard";
    const eng::Rect over = eng::Rect::Intersect(message->ScreenRect(), sign->ScreenRect());
    // A strip no more than one pixel wide or high counts as touching, not covering: an overlap of
    // 300×1 passes, 300×2 does not.
    EXPECT_TRUE(over.w <= 1 || over.h <= 1) << "the message covers 我的物品 over " << over.w << "x" << over.h << " pixels";
    // The sign's parent is the card. Without this check the message could clear the title simply
    // by standing outside the card.
    const eng::Rect card = sign->parent()->ScreenRect();
    EXPECT_TRUE(message->ScreenRect().y >= card.y && message->ScreenRect().yMax() <= card.yMax()) << "the message left the card";
}

// A refusal over the panel at the screens a phone and a tablet have: it hides no tab, no cell, no
// button and not the title, and stays on the screen, over a row of goods or a well full of them.
// With more goods than the well shows, the cells cut at the well's foot may lie under it, nothing
// else.
class MyGoodsOnAScreenTest : public MyGoodsTest, public ::testing::WithParamInterface<eng::Vec2> {
protected:
    // Does not call MyGoodsTest::SetUp, which would open the default screen; the size comes from
    // the parameter, and the stock follows once the scene exists.
    void SetUp() override {
        Open(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y), false);
        Stock();
    }
    // More fertiliser, up to `goods` cells in the 物品 tab (the snack and 史丹利 among them).
    std::function<void()> Fertilisers(int goods) {
        // Returns a function to be run later, because the count has to be taken from the tab open
        // at that moment. With 2 cells there, Fertilisers(15) adds 化肥2 to 化肥14; Fertilisers(18)
        // run after it finds 15 cells and adds 化肥15 to 化肥17, so no name comes twice.
        return [this, goods] {
            for (int k = static_cast<int>(Cells().size()); k < goods; ++k) {
                ConsumableRecord("化肥" + std::to_string(k), ConsumableType::肥料, 5);
                // `this->` is needed because the parameter `goods` hides the manager of the same
                // name.
                this->goods->GainGood("化肥" + std::to_string(k), 1);
            }
        };
    }
};

TEST_P(MyGoodsOnAScreenTest, ARefusalCoversNoTabNorButtonOfThePanel) {
    // The cases share one panel and one stock and run in this order, so each starts from what the
    // earlier ones left; the last builds on the fifteen goods of the one before.
    const struct {
        const char* label;
        std::function<void()> set;  // the stock and the strength, on the 物品 tab
        void (MyInventoryPanel::*tab)();
        const char* cell;  // the good chosen, then tried
        const char* line;
        // Set only for the last case, where it lets the cells at the well's foot be covered.
        bool wellOverflows = false;
    } cases[] = {
        {"a good that is not eaten", [] {}, &MyInventoryPanel::ShowTheOthers, "史丹利", "此物品不可使用！"},
        {"a snack at full strength", [&] { player->ActionPoint = player->MaxActionPoint(); }, &MyInventoryPanel::ShowTheOthers, "辣条",
         "体力已经满了，留着以后再吃吧。"},
        {"a collectible", [] {}, &MyInventoryPanel::ShowTheColection, "凤凰自行车", "此物品不可使用！"},
        {"a well full of goods", Fertilisers(15), &MyInventoryPanel::ShowTheOthers, "史丹利", "此物品不可使用！"},
        {"more goods than the well shows", Fertilisers(18), &MyInventoryPanel::ShowTheOthers, "史丹利", "此物品不可使用！", true},
    };
    app->Step(60);  // the panel has come in
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Opened before `set` runs, since the fertiliser cases count the cells of this tab.
        panel->ShowTheOthers();
        // Changes the stock behind the panel; the case's tab is then opened again, so that the new
        // goods have cells.
        c.set();
        (panel->*c.tab)();
        CellOf(c.cell)->action();
        panel->myCurrentSelectInventory->UseCurrentSelect();
        app->Step(2);
        eng::Node* message = PM()->UIRoot->Find("GlobalMessage");
        ASSERT_NE(message, nullptr) << "no refusal shown";
        // Makes sure the refusal is the one this case is about before its position is judged.
        ASSERT_EQ(message->GetComponentInChildren<eng::Text>()->text(), c.line);
        // The rectangles are turned into canvas units, so the margin of 1 and the canvas height
        // below mean the same on both screen sizes.
        const eng::Rect bar = testsupport::layout::ToCanvas(message->ScreenRect());
        const eng::Rect well = testsupport::layout::ToCanvas(panel->node()->Find("Card/Goods/Viewport")->ScreenRect());
        // What must stay uncovered: the buttons shown in the panel, cells among them, with the
        // title sign added by hand.
        std::vector<testsupport::ShownButton> kept = testsupport::ShownButtons({panel->node()});
        eng::Node* sign = panel->node()->FindInDescendants("Sign", true);
        ASSERT_NE(sign, nullptr) << "the panel has no signboard";
        kept.push_back({sign->Path(), testsupport::layout::ToCanvas(sign->ScreenRect())});
        for (const testsupport::ShownButton& b : kept) {
            // Skips only cells inside the viewport that reach its foot, give or take one unit.
            // With the foot at 800, a cell ending at 799 or 820 is skipped, while one ending at
            // 790 must still be clear of the message.
            if (c.wellOverflows && b.path.find("/Viewport/") != std::string::npos && b.rect.yMax() >= well.yMax() - 1) continue;
            const eng::Rect over = eng::Rect::Intersect(bar, b.rect);
            EXPECT_TRUE(over.w <= 1 || over.h <= 1) << "the message covers " << b.path << " over " << over.w << "x" << over.h;
        }
        const eng::Vec2 canvas = eng::Canvas::Size();
        EXPECT_TRUE(bar.y >= 0 && bar.yMax() <= canvas.y) << "the message stands at " << bar.y << " to " << bar.yMax() << " of " << canvas.y;
        // Removed by hand, with a step after it, so that the next case cannot find this message
        // under the same name.
        eng::Node::Destroy(message);
        app->Step(1);
    }
}

// Runs the whole set of cases once on a wide phone screen and once on a 4:3 tablet screen.
INSTANTIATE_TEST_SUITE_P(Screens, MyGoodsOnAScreenTest, ::testing::Values(eng::Vec2{2400, 1080}, eng::Vec2{2048, 1536}),
                         [](const auto& size) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are cut to whole numbers: "2400x1080", with no decimal point.
                             return std::to_string(static_cast<int>(size.param.x)) + "x" + std::to_string(static_cast<int>(size.param.y));
                         });

}  // namespace
