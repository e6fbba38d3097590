// The kitchen: the limits of each mode, the rating at its boundaries, a meal's effects alone and
// for the class, and the ingredients given back however the kitchen goes.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Node.h"
#include "core/TalkingIcon.h"
#include "core/VillageLink.h"
#include "village/WorldActivity.h"
#include "village/WorldOptionsBox.h"
#include "goods/CanteenPanelDisplay.h"
#include "core/BlackCover.h"
#include "GoodsScreensFixture.h"

using namespace game;
using namespace goodstest;

namespace {

// Plays the kitchen through its FoodBox: SetUp adds the ingredients' records, Open shows the panel
// for a cooking mode, and Add moves units from the stock into the box. The tests then read the
// box's counts, rating and texts, or cook and follow the screen change to its effects on the
// player, the students and the stock. The kitchen node belongs to the latest Open, and one log
// runs through the whole test, so a test that repeats a check clears it first. Ingredients leave
// the stock when added, and come back unless a meal was cooked.
class CookingTest : public GoodsScreensTest {
protected:
    void SetUp() override {
        GoodsScreensTest::SetUp();
        // The third argument is the nutrition the totals below are made of: 白菜, 萝卜 and 鸡肉 give 10
        // + 10 + 20 = 40, four 大南瓜 and two 牛肉 give 700.
        Produce("白菜", FarmProduceType::蔬菜, 10, 6);
        Produce("萝卜", FarmProduceType::蔬菜, 10, 6);
        Produce("鸡肉", FarmProduceType::肉类, 20, 10);
        Produce("大南瓜", FarmProduceType::蔬菜, 100, 8);
        Produce("牛肉", FarmProduceType::肉类, 150, 11);
        FishRecord("鲫鱼", 30, 10);
    }
    // Gives null when no panel was shown. The panel's node is kept in kitchen for tests that
    // destroy or watch it.
    FoodBox* Open(CookingMode mode) {
        kitchen = PM()->ShowCookingPanel(mode);
        return kitchen ? kitchen->GetComponent<CanteenPanelDisplay>()->box : nullptr;
    }
    void Add(FoodBox* box, const std::string& name, int times = 1) {
        // The stock entry is looked up afresh for every unit, since adding the last one takes the
        // entry out of the stock.
        for (int k = 0; k < times; ++k) box->AddFood(goods->GetInventory(name));
    }
    eng::Node* kitchen = nullptr;
    eng::LogCapture log;
};

TEST_F(CookingTest, EachModeTakesAtMostItsShareOfEachKind) {
    const struct {
        CookingMode mode;
        int vegetables, meat;
    } cases[] = {{CookingMode::自己吃, 2, 1}, {CookingMode::和同学们一起吃, 4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Destroying the previous round's kitchen hands its ingredients back, so the stock is
        // emptied to start from exactly nine 白菜 and nine 鸡肉.
        goods->MyInventoryList.clear();
        goods->GainGood("白菜", 9);
        goods->GainGood("鸡肉", 9);
        goods->GainFish("鲫鱼：1.00");
        FoodBox* box = Open(c.mode);
        // Drops what the earlier round logged, so the refusal found below was caused by this mode.
        log.Clear();
        // One unit more than the limit: the extra is refused and stays in the stock, leaving 9 - 2
        // = 7 alone and 9 - 4 = 5 for the class.
        Add(box, "白菜", c.vegetables + 1);
        Add(box, "鸡肉", c.meat);
        Add(box, "鲫鱼");  // a fish counts as meat
        EXPECT_EQ(box->vegetableCount, c.vegetables);
        EXPECT_EQ(box->meatCount, c.meat);
        EXPECT_EQ(Held("白菜"), 9 - c.vegetables);
        EXPECT_EQ(Held("鲫鱼"), 1);
        EXPECT_TRUE(log.Contains("global message: 这类食材太多啦！"));
        EXPECT_EQ(box->VegetableNeedText->text(), std::to_string(c.vegetables));
        EXPECT_EQ(box->MeatNowText->text(), std::to_string(c.meat));
        eng::Node::Destroy(kitchen);
        app->Step(1);
    }
}

TEST_F(CookingTest, TheRatingAtItsBoundaries) {
    FoodBox* box = Open(CookingMode::自己吃);
    const struct {
        int nutrition;
        // In these rows a class meal rates as a meal alone with half its nutrition: 280 for the
        // class matches 140 alone, and 700 matches 350.
        FoodRateEnum alone, forClass;
    } cases[] = {
        {0, FoodRateEnum::清汤寡水, FoodRateEnum::清汤寡水},     {69, FoodRateEnum::清汤寡水, FoodRateEnum::清汤寡水},
        {139, FoodRateEnum::清汤寡水, FoodRateEnum::清汤寡水},   {140, FoodRateEnum::样样俱全, FoodRateEnum::清汤寡水},
        {279, FoodRateEnum::色味俱佳, FoodRateEnum::清汤寡水},   {280, FoodRateEnum::回味无穷, FoodRateEnum::样样俱全},
        {349, FoodRateEnum::回味无穷, FoodRateEnum::样样俱全},   {350, FoodRateEnum::美味佳肴, FoodRateEnum::样样俱全},
        {699, FoodRateEnum::美味佳肴, FoodRateEnum::回味无穷},   {700, FoodRateEnum::美味佳肴, FoodRateEnum::美味佳肴},
        {5000, FoodRateEnum::美味佳肴, FoodRateEnum::美味佳肴},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nutrition);
        // Nutrition and skill are set by hand so that the boundaries are hit without ingredients;
        // DeterminRate works from these two fields.
        box->NutritiveValue = c.nutrition;
        box->CookingSkillGain = 31;
        box->DeterminRate();
        EXPECT_EQ(box->FoodRate, c.alone);
        EXPECT_EQ(box->FoodRateText->text(), EnumString(c.alone));
        EXPECT_EQ(box->FoodEffectText->text(), "体力回复：" + std::to_string(c.nutrition / 3 + 20) + "\n厨艺+31");
        // Rates the same box again by the class rules, overwriting FoodRate and FoodEffectText.
        // The skill gain is halved and truncated, 31 / 2 = 15.
        box->DeterminSutdentRate();
        EXPECT_EQ(box->FoodRate, c.forClass);
        int r = static_cast<int>(c.forClass);
        EXPECT_EQ(box->FoodEffectText->text(), "厨艺+15");
        // The rating's number feeds both effects: 美味佳肴 is 5, so mood rises by 7 and knowledge by
        // 5.
        EXPECT_EQ(box->StudentEffect->text(), "学生心情+" + std::to_string(r + 2) + "  明日课堂学生知识获取量+" + std::to_string(r));
    }
}

TEST_F(CookingTest, NutritionCountsAFishByItsWeightAndTheTeachersBonus) {
    goods->GainFish("鲫鱼：1.50");
    goods->GainGood("白菜", 2);
    FoodBox* box = Open(CookingMode::自己吃);
    Add(box, "鲫鱼");
    EXPECT_EQ(box->NutritiveValue, 45);  // 1.5 × 30
    Add(box, "白菜", 2);
    EXPECT_EQ(box->NutritiveValue, 65);
    EXPECT_EQ(box->CookingSkillGain, 10 + 11 + 11);
    player->buffValue.营养价值 = 0.5f;
    box->UpdateDisplay();
    EXPECT_EQ(box->NutritiveValue, 97);  // 1.5 × 65, truncated
    // A bonus beyond any game's (a damaged save's) makes a meal beyond an int: the most one holds.
    player->buffValue.营养价值 = 1e8f;
    box->UpdateDisplay();
    // 65 × 1e8 is about 6.5 billion, past the 2,147,483,647 an int holds, so the total has to be
    // limited before it becomes an int.
    EXPECT_EQ(box->NutritiveValue, INT_MAX);
}

TEST_F(CookingTest, AMealAloneRestoresActionPointsAndItsIngredientsAreEaten) {
    goods->GainGood("白菜", 1);
    goods->GainGood("萝卜", 1);
    goods->GainGood("鸡肉", 1);
    player->ActionPoint = 10;
    FoodBox* box = Open(CookingMode::自己吃);
    Add(box, "白菜");
    Add(box, "萝卜");
    // Both vegetables without the meat are not enough: the press is refused with a message and no
    // screen change starts.
    box->DoCooking();
    EXPECT_TRUE(log.Contains("global message: 食材数量不够！"));
    EXPECT_FALSE(PM()->ScreenChangeRunning());
    Add(box, "鸡肉");
    EXPECT_EQ(box->NutritiveValue, 40);
    EXPECT_EQ(box->FoodRate, FoodRateEnum::清汤寡水);
    box->DoCooking();
    box->DoCooking();  // a second press is the same meal
    ASSERT_TRUE(ChangesDone());
    EXPECT_EQ(player->ActionPoint, 43);  // 40 / 3 + 20
    EXPECT_TRUE(log.Contains("achievement event: 为了减肥"));
    EXPECT_FALSE(log.Contains("achievement event: 奔向小康"));
    // False now that the meal is on record; the same record turns a second meal down in the stove
    // test.
    EXPECT_FALSE(gm->CheckGlobalTime(GlobalString::做过饭了, 1));
    EXPECT_EQ(Panel("CanteenPanelDisplay"), nullptr);
    EXPECT_TRUE(goods->MyInventoryList.empty());  // closing all panels gave nothing back
    const std::string said = Line();
    bool aMealLine = false;
    for (size_t k = 0; k < kMealLineVariants; ++k) aMealLine = aMealLine || said == MealLine(k);
    EXPECT_TRUE(aMealLine) << said;
}

TEST_F(CookingTest, AMealForTheClassCheersEveryoneAndRaisesTomorrowsKnowledge) {
    StudentInfo& boy = Student("王小明");
    StudentInfo& girl = Student("李小红", Sex::女);
    boy.studentValue.心情 = girl.studentValue.心情 = 50;
    goods->GainGood("大南瓜", 4);
    goods->GainGood("牛肉", 2);
    FoodBox* box = Open(CookingMode::和同学们一起吃);
    Add(box, "大南瓜", 4);
    Add(box, "牛肉", 2);
    EXPECT_EQ(box->NutritiveValue, 700);
    EXPECT_EQ(box->FoodRate, FoodRateEnum::美味佳肴);
    box->DoCooking();
    BlackCover* cover = PM()->BlackCover;
    // The students' lines are read while the cover shows them; the second one becoming active is
    // the sign to read.
    ASSERT_TRUE(StepUntil([&] { return cover->StudentConditionText[1]->node()->activeSelf(); }, 600));
    std::string boyLine = cover->StudentConditionText[0]->text(), girlLine = cover->StudentConditionText[1]->text();
    EXPECT_EQ(boyLine.rfind("王小明同学", 0), 0u);
    EXPECT_EQ(girlLine.rfind("李小红同学", 0), 0u);
    EXPECT_NE(boyLine.find("心情+7"), std::string::npos);
    EXPECT_EQ(girlLine.find("他"), std::string::npos);
    app->Step(40);
    Tap();
    ASSERT_TRUE(ChangesDone());
    EXPECT_FLOAT_EQ(boy.studentValue.心情, 57);
    EXPECT_FLOAT_EQ(girl.studentValue.心情, 57);
    EXPECT_EQ(events->知识吃饭Buff, 5);
    // A class meal leaves its own record and not the one for eating alone, so the two are counted
    // separately.
    EXPECT_FALSE(gm->CheckGlobalTime(GlobalString::给同学们做过饭了, 1));
    EXPECT_TRUE(gm->CheckGlobalTime(GlobalString::做过饭了, 1));
    EXPECT_TRUE(goods->MyInventoryList.empty());
    EXPECT_EQ(Line(), "哈哈哈，做菜给孩子们吃真是一件好有成就感的事情啊，希望大家能健康成长。");
}

TEST_F(CookingTest, TheClassMealsLinesFollowTheRating) {
    StudentInfo& girl = Student("李小红", Sex::女);
    const struct {
        FoodRateEnum rate;
        const char* oneOf;
    } cases[] = {{FoodRateEnum::清汤寡水, "暖洋洋|丰盛|出人意料"}, {FoodRateEnum::美味佳肴, "暖洋洋|丰盛|出人意料"},
                 {FoodRateEnum::色味俱佳, "一干二净|下次|万万没想到"}, {FoodRateEnum::回味无穷, "泪水|天堂|发誓"}};
    for (const auto& c : cases)
        for (int k = 0; k < 12; ++k) {
            OneSentenceEventStr line = FoodBox::StudentLine(girl, c.rate);
            EXPECT_EQ(line.eventType, EventType::好);
            std::string words = c.oneOf;
            bool found = false;
            // Cuts the words at every bar; after the last word find gives npos, and the loop ends
            // by the break.
            for (size_t at = 0; at <= words.size();) {
                size_t bar = words.find('|', at);
                std::string w = words.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
                found = found || line.Str.find(w) != std::string::npos;
                if (bar == std::string::npos) break;
                at = bar + 1;
            }
            EXPECT_TRUE(found) << line.Str;
            EXPECT_EQ(line.Str.find("他"), std::string::npos) << line.Str;
            EXPECT_NE(line.Str.find("心情+" + std::to_string(static_cast<int>(c.rate) + 2)), std::string::npos);
        }
}

TEST_F(CookingTest, TheBoxGoesBackToTheStockOnceHoweverTheKitchenGoes) {
    const struct {
        const char* how;
        // Closes the kitchen it is given; the combined ways check that a second closing does not
        // return the box twice.
        std::function<void(eng::Node*)> close;
    } ways[] = {
        {"close button", [&](eng::Node*) { ASSERT_TRUE(app->TapNode("CanteenPanelDisplay/FoodBox/CloseBtn")); }},
        {"closing all panels", [&](eng::Node*) { PM()->ClosetAndDestroyAllPanel(); }},
        {"a screen change", [&](eng::Node*) { PM()->DestroyAllPanel(); }},
        {"closing all, then a screen change", [&](eng::Node*) {
             PM()->ClosetAndDestroyAllPanel();
             PM()->DestroyAllPanel();
         }},
        {"the panel destroyed", [&](eng::Node* k) { eng::Node::Destroy(k); }},
        {"twice its own close", [&](eng::Node* k) {
             k->GetComponent<CanteenPanelDisplay>()->CloseAndDestroy();
             k->GetComponent<CanteenPanelDisplay>()->CloseAndDestroy();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        goods->MyInventoryList.clear();
        goods->GainGood("白菜", 3);
        goods->GainFish("鲫鱼：1.20");
        FoodBox* box = Open(CookingMode::自己吃);
        app->Step(20);
        Add(box, "白菜", 2);
        Add(box, "鲫鱼");
        EXPECT_EQ(Held("白菜"), 1);
        EXPECT_EQ(goods->GetInventory("鲫鱼"), nullptr);
        // A weak reference tells whether the node is gone without touching it through the raw
        // kitchen pointer.
        eng::Weak<eng::Node> w(kitchen);
        way.close(kitchen);
        app->Step(25);
        EXPECT_FALSE(w);
        // One left over plus two returned; a double return would show 5.
        EXPECT_EQ(Held("白菜"), 3);
        ASSERT_EQ(goods->MyInventoryList.size(), 2u);
        EXPECT_EQ(goods->MyInventoryList[1]->GoodName, "鲫鱼：1.20");
        EXPECT_EQ(goods->MyInventoryList[1]->inventoryType, InventoryType::鱼);
    }
}

}  // namespace

namespace {

// The stove's icon through the world options: the teacher chooses alone or for the class, each
// with its day and skill checks.
TEST_F(CookingTest, TheStoveIconOffersBothMealsWithTheirChecks) {
    // Undoes the installation in its destructor, so the static links and the loader are cleared
    // even when an ASSERT leaves the test early.
    struct Installed {
        explicit Installed(DialogeManeger* d) { InstallWorldActivities(d); }
        ~Installed() {
            VillageLink::Reset();
            ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::WorldActivities, nullptr);
        }
    } installed(tk.dialogue);
    events->LoadWorldActivitiesSetting();
    auto* box = tk.dialogue->WorldOptionBox->GetComponent<WorldOptionsBox>();
    eng::Node* n = eng::SceneManager::Active().Root()->AddChild("灶台");
    auto* icon = n->AddComponent<TalkingIcon>();
    icon->talkingIconType = TalkingIconType::Item;
    icon->Name = "灶台";
    icon->ActivityName = "做饭";
    // Starts the stove's activity and taps through its lines until the wanted option is ready, for
    // at most 900 steps, then clicks it. Option 0 is the meal alone, 1 the meal for the class.
    auto choose = [&](int option) {
        gm->DoTalkingIconActivity(*icon);
        auto offered = [&] { return box->node()->activeSelf() && box->worldOptionDisplaysList[option]->BtnIsReady; };
        for (int guard = 0; guard < 900 && !offered(); ++guard) {
            if (tk.dialogue->dialougeBox->ClickerContinueIsReady) Tap();
            app->Step(1);
        }
        ASSERT_TRUE(offered());
        box->worldOptionDisplaysList[option]->Click();
        app->Step(30);
    };
    choose(0);
    ASSERT_NE(Panel("CanteenPanelDisplay"), nullptr);
    EXPECT_EQ(Panel("CanteenPanelDisplay")->GetComponent<CanteenPanelDisplay>()->box->CurrentCookingMode, CookingMode::自己吃);
    PM()->DestroyAllPanel();
    Dismiss();
    choose(1);  // a cooking level of 1 is too low for the class
    EXPECT_EQ(Panel("CanteenPanelDisplay"), nullptr);
    EXPECT_EQ(Line(), "呃，现在的厨艺太差了，怕是不太好给孩子们做菜吃啊。");
    Dismiss();  // the note on the skill needed
    Dismiss();
    // Nothing was cooked in this test, so the day's record is added by hand before the alone
    // option is tried again.
    gm->AddGlobalTime(GlobalString::做过饭了, 1);
    choose(0);
    EXPECT_EQ(Panel("CanteenPanelDisplay"), nullptr);
    EXPECT_EQ(Line(), "今天已经吃过了啊，肚子还饱饱的。");
}

}  // namespace
