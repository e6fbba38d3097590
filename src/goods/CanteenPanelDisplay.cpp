/*
 * Runs a cooking panel: produce moves from the stock into a pot, the pot is scored, and cooking
 * turns the score into rewards for the player alone or for the player and the students.
 * ShowCanteenDisplay passes the mode to ReSetFoodBox, which fills the produce list; each pick
 * there reaches AddFood, and UpdateDisplay then recomputes the counts, nutrition and rate that the
 * later steps read. DoCooking hands the rewards to a timed activity as callbacks. Until
 * mealCooked_ is set the ingredients still belong to the stock, so closing or destroying the panel
 * gives them back.
 */
#include "goods/CanteenPanelDisplay.h"

#include <algorithm>

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "goods/GoodsLook.h"
#include "goods/InventoryManager.h"
#include "goods/InventoryPanel.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

// In both modes the third number is the sum of the first two (4 + 2 = 6, 2 + 1 = 3). AddFood caps
// each kind and CheckCookingCondition demands the total, so a meal can start only when both kinds
// are full. Change the three together.
CookingLimits LimitsOf(CookingMode mode) {
    if (mode == CookingMode::和同学们一起吃) return {4, 2, 6, 600};
    return {2, 1, 3, 300};
}

namespace {
InventoryManager* Goods() { return InventoryManager::Instance.get(); }
// The message is dropped when there is no panel manager, so callers need no check of their own.
void ShowMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
void Achive(const std::string& name) {
    if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement(name);
}
// Integer division, then a clamp to 1..5, so even an empty pot rates 1. With step 70, 139 gives 1,
// 140 gives 2, and 350 or more gives 5. The cast relies on the enum's values being those numbers.
FoodRateEnum RateOf(int nutrition, int step) {
    return static_cast<FoodRateEnum>(std::clamp(nutrition / step, 1, 5));
}
void SetText(eng::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
}  // namespace

// ---------------------------------------------------------------- the box

void FoodBox::OnDestroy() { ReturnIngredientsToStock(); }

void FoodBox::FillProduceList() {
    InventoryManager* m = Goods();
    if (!FoodInventoryDisplay) return;
    // Without an inventory manager the list is shown empty. The callback holds the box weakly,
    // because the list may call it after the box is gone, and it accepts only single picks since
    // AddFood moves one unit at a time.
    FoodInventoryDisplay->SetMyInventoryDisplay("库存", m ? m->GetOneTypeInventory(GoodType::农产品) : InventoryList{},
                                                [self = Weak<FoodBox>(this)](std::shared_ptr<Inventory> entry, int n) {
                                                    if (!self) return;
                                                    if (n != 1) {
                                                        eng::Log::Error("暂时没有处理物品数大于一的相关代码！");
                                                        return;
                                                    }
                                                    self->AddFood(std::move(entry));
                                                },
                                                "选择");
}

// The mode must be stored first: UpdateDisplay takes the limits and the rating rule from it.
void FoodBox::ReSetFoodBox(CookingMode cookingMode) {
    CurrentCookingMode = cookingMode;
    SetText(TitleText, cookingMode == CookingMode::自己吃 ? "灶台" : "给同学们做饭");
    UpdateDisplay();
    FillProduceList();
}

// Moves one unit from the stock to the pot. The caps are checked against the counts left by the
// last UpdateDisplay, so every change to the pot has to be followed by that call.
void FoodBox::AddFood(std::shared_ptr<Inventory> From) {
    InventoryManager* m = Goods();
    if (!From || !m || mealCooked_) return;
    const FarmProduce* produce = m->FindGood<FarmProduce>(From->GetGoodName());
    if (!produce) return;
    CookingLimits limits = LimitsOf(CurrentCookingMode);
    bool vegetable = produce->produceType == FarmProduceType::蔬菜;
    // Everything that is not a vegetable, fish included, counts against the meat limit. When
    // cooking alone, a second piece of meat or fish is refused.
    if (vegetable ? vegetableCount >= limits.vegetables : meatCount >= limits.meat) {
        ShowMessage("这类食材太多啦！");
        return;
    }
    std::shared_ptr<Inventory> ingredient;
    // Units are merged by full GoodName. For fish that string also carries the weight, so fish of
    // different weights stay separate entries and keep their own nutrition.
    for (const auto& e : CookingMetarials)
        if (e->GoodName == From->GoodName) ingredient = e;
    bool fresh = !ingredient;
    if (fresh) {
        InventoryType type = produce->produceType == FarmProduceType::鱼类 ? InventoryType::鱼 : InventoryType::物品;
        // Starts at 0 because the shared increment below adds the unit for new and existing
        // entries alike. It joins the pot only after the stock has given the unit up, so a failed
        // LoseGood leaves no empty entry behind.
        ingredient = std::make_shared<Inventory>(type, From->GoodName, 0);
    }
    if (!m->LoseGood(From, 1)) return;  // the entry left the stock meanwhile: nothing goes in the pot
    ingredient->Amout += 1;
    if (fresh) CookingMetarials.push_back(ingredient);
    UpdateDisplay();
    if (FoodInventoryDisplay) FoodInventoryDisplay->UpdateDisplay();
}

// Recomputes everything from the pot's contents instead of adjusting old totals, so it can be
// called at any time. Its stored results (counts, NutritiveValue, CookingSkillGain, FoodRate) are
// what AddFood, CheckCookingCondition and DoCooking work from.
void FoodBox::UpdateDisplay() {
    Player* player = Player::Instance.get();
    InventoryManager* m = Goods();
    SetText(CurrentActionPoint, "当前体力：" + std::to_string(player ? player->ActionPoint : 0));
    vegetableCount = meatCount = 0;
    int nutrition = 0, experience = 0;
    std::string pot;
    for (const auto& e : CookingMetarials) {
        const FarmProduce* g = m ? m->FindGood<FarmProduce>(e->GetGoodName()) : nullptr;
        // An entry that cannot be looked up as farm produce adds nothing to the counts, the
        // nutrition or the pot text.
        if (!g || g->goodType != GoodType::农产品) continue;
        int n = e->Amout;
        if (g->produceType == FarmProduceType::蔬菜) vegetableCount += n;
        else meatCount += n;
        if (g->produceType == FarmProduceType::鱼类 && e->inventoryType == InventoryType::鱼) {
            // Fish nutrition is per kilogram, with the weight read out of GoodName; an unreadable
            // weight counts as 0. The product is cut to an int before it is multiplied by n: 1.25
            // kg at 30 gives 37, so two such fish give 74, not 75.
            float kilograms = ParseXmlFloat(FishWeightText(e->GoodName)).value_or(0.0f);
            nutrition += n * static_cast<int>(kilograms * static_cast<float>(g->NutritiveValue));
        } else {
            nutrition += n * g->NutritiveValue;
        }
        // Each unit earns its CookingValue plus a flat 5, so ingredients with a CookingValue of 0
        // still teach something.
        experience += n * (g->CookingValue + 5);
        if (!pot.empty()) pot += "、";
        pot += e->GetGoodName() + (e->inventoryType == InventoryType::鱼 ? "（" + e->GetGoodAmountStr() + "）" : "×" + std::to_string(n));
    }
    CookingLimits limits = LimitsOf(CurrentCookingMode);
    SetText(VegetableNeedText, std::to_string(limits.vegetables));
    SetText(MeatNeedText, std::to_string(limits.meat));
    SetText(VegetableNowText, std::to_string(vegetableCount));
    SetText(MeatNowText, std::to_string(meatCount));
    SetText(PotText, pot.empty() ? "锅里还空着，从右边挑些食材吧。" : "锅里：" + pot);
    // The bonus is a fraction applied to the whole pot: 0.5 turns 200 into 300. The bar, the rate
    // and the effects all use the scaled value.
    float bonus = player ? player->buffValue.营养价值 : 0.0f;
    NutritiveValue = HeldInt((1.0f + bonus) * static_cast<float>(nutrition), 0);
    CookingSkillGain = experience;
    SetText(CookingSkillText, "厨艺经验：" + std::to_string(CookingSkillGain));
    if (NutritionBar)
        NutritionBar->MoveBar(static_cast<float>(NutritiveValue), static_cast<float>(limits.nutritionMax), "营养");
    if (CurrentCookingMode == CookingMode::自己吃) DeterminRate();
    else DeterminSutdentRate();
}

// Solo rating, in steps of 70. The recovery shown, a third of the nutrition plus 20 (100 gives
// 53), is worked out again in DoCooking, so both formulas must change together or the preview will
// differ from the reward.
void FoodBox::DeterminRate() {
    FoodRate = RateOf(NutritiveValue, 70);
    SetText(FoodRateText, EnumString(FoodRate));
    SetText(FoodEffectText, "体力回复：" + std::to_string(NutritiveValue / 3 + 20) + (CookingSkillGain > 0 ? "\n厨艺+" + std::to_string(CookingSkillGain) : ""));
    SetText(StudentEffect, "");
}

// Class rating, in steps of 140, twice the solo step. Mood rises by the rate plus 2 and knowledge
// by the rate, so rate 3 gives +5 and +3. Experience is halved and rounded down; a result of 0 is
// not shown. DoCooking and StudentLine repeat these formulas.
void FoodBox::DeterminSutdentRate() {
    FoodRate = RateOf(NutritiveValue, 140);
    int r = static_cast<int>(FoodRate);
    SetText(FoodRateText, EnumString(FoodRate));
    SetText(FoodEffectText, CookingSkillGain / 2 > 0 ? "厨艺+" + std::to_string(CookingSkillGain / 2) : "");
    SetText(StudentEffect, "学生心情+" + std::to_string(r + 2) + "  明日课堂学生知识获取量+" + std::to_string(r));
}

bool FoodBox::CheckCookingCondition() {
    // Compares for equality with the counts from the last UpdateDisplay, so a pot holding more
    // than the mode's total is refused as well.
    if (vegetableCount + meatCount != LimitsOf(CurrentCookingMode).total) {
        ShowMessage("食材数量不够！");
        return false;
    }
    return true;
}

// Picks a random sentence from a set chosen by rate; any rate other than the two named ones uses
// the plain set. The mood figure here is text only: the gain itself is applied in DoCooking's
// callback.
OneSentenceEventStr FoodBox::StudentLine(const StudentInfo& student, FoodRateEnum rate) {
    static const std::vector<std::string> plain = {"同学默默地吃着你做的饭，心里暖洋洋的。", "同学好开心，他在自己家都没吃过那么丰盛的大餐。",
                                                   "同学觉得你做的菜出人意料地好吃。"};
    static const std::vector<std::string> tasty = {"同学觉得你做的菜实在是太好吃了，他把饭吃得一干二净。",
                                                   "同学夸你做的菜真好吃，不知道下次还有没有机会吃到。", "同学万万没想到你做的菜居然那么好吃。"};
    static const std::vector<std::string> best = {"同学觉得你做的菜实在是太好吃了，他流下了感动的泪水。", "同学吃了你这一桌子菜，感觉自己身处于天堂。",
                                                  "同学边流泪边吃着你炒的菜，他发誓要努力学习回报你。"};
    const std::vector<std::string>& set = rate == FoodRateEnum::色味俱佳 ? tasty : rate == FoodRateEnum::回味无穷 ? best : plain;
    const std::string sentence = ForSex(set[eng::Random::Global().Index(set.size())], student.sex);
    return {student.StudentName + sentence + "心情+" + std::to_string(static_cast<int>(rate) + 2), EventType::好};
}

// Checks the pot, then starts the timed activity. The rewards are copied into the callbacks as
// plain ints and the box is held weakly, so they can still be paid if the panel is gone by the
// time the callbacks run.
void FoodBox::DoCooking() {
    if (mealCooked_ || !CheckCookingCondition()) return;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    // Checked before mealCooked_ is set, so a missing panel manager leaves the ingredients
    // returnable.
    if (!ui) return;
    // From here the meal is on its way: whatever happens to the panel, the ingredients stay eaten.
    mealCooked_ = true;
    auto music = [] {
        if (SoundManager* s = SoundManager::Instance()) s->MusicBegginAndFadeOut("做菜声", 0.7f, 1.0f);
    };
    Weak<FoodBox> self(this);
    if (CurrentCookingMode == CookingMode::自己吃) {
        int nutrition = NutritiveValue;
        int j = NutritiveValue / 3 + 20, i = CookingSkillGain;
        ui->LongTimeActivity(
            music,
            [self, nutrition, j, i] {
                if (GameManager* gm = GameManager::Instance.get()) gm->AddGlobalTime(GlobalString::做过饭了, 1);
                // The thresholds are independent: 280 or more earns both of the last two, and 45
                // to 99 earns none.
                if (nutrition <= 44) Achive("为了减肥");
                if (nutrition >= 280) Achive("满汉全席");
                if (nutrition >= 100) Achive("奔向小康");
                if (self) self->CookingMetarials.clear();
                if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->ClosetAndDestroyAllPanel();
                // From here on only captured values are used, since closing the panels may already
                // have destroyed the box.
                if (Player* p = Player::Instance.get()) {
                    p->ActionPointRecoverAndDisplay(j);
                    p->GainPlayerPropertyExperience(PlayerPropertyType::厨, i, true);
                }
            },
            [] {
                if (DialogeManeger* d = DialogeManeger::Instance.get())
                    d->ShowDialogueAndShowReward(WordType::Myword, MealLine(d->NextVariant("自己吃饭", kMealLineVariants)), "我");
            });
        return;
    }
    FoodRateEnum rate = FoodRate;
    int r = static_cast<int>(rate);
    int i = CookingSkillGain / 2;
    std::vector<OneSentenceEventStr> lines;
    // The lines are built before the activity starts because they are passed in with it, whereas
    // the mood gains wait for the callback.
    if (GameManager* gm = GameManager::Instance.get())
        for (const auto& s : gm->StudentList)
            if (s) lines.push_back(StudentLine(*s, rate));
    ui->LongTimeActivityAndShowCondition(
        music,
        [self, r, i] {
            GameManager* gm = GameManager::Instance.get();
            if (gm) {
                gm->AddGlobalTime(GlobalString::给同学们做过饭了, 1);
                for (const auto& s : gm->StudentList)
                    if (s) s->GainHappinessAndNoDisplay(r + 2);
            }
            // Added to the current value, so it stacks with whatever is already there.
            if (ClassEventManager* c = ClassEventManager::Instance.get()) c->知识吃饭Buff += r;
            if (self) self->CookingMetarials.clear();
            if (DialogeManeger* d = DialogeManeger::Instance.get())
                d->RewardStackAdd("同学们心情+" + std::to_string(r + 2) + "，明日课堂知识获取量+" + std::to_string(r));
            if (UIPanelManager* u = UIPanelManager::Instantce.get()) u->ClosetAndDestroyAllPanel();
            if (Player* p = Player::Instance.get()) p->GainPlayerPropertyExperience(PlayerPropertyType::厨, i, true);
        },
        [] {
            if (DialogeManeger* d = DialogeManeger::Instance.get())
                d->ShowDialogueAndShowReward(WordType::Myword, "哈哈哈，做菜给孩子们吃真是一件好有成就感的事情啊，希望大家能健康成长。", "我");
        },
        std::move(lines), BlackCoverType::做饭);
}

// Called on close, on destruction and by ReturnAllCookingMetial. It does nothing once a meal has
// started, otherwise the player would get the eaten ingredients back.
void FoodBox::ReturnIngredientsToStock() {
    if (mealCooked_ || CookingMetarials.empty()) return;
    InventoryList back;
    back.swap(CookingMetarials);  // emptied first: a second call finds nothing to give
    InventoryManager* m = Goods();
    if (!m) return;
    for (const auto& e : back) {
        if (e->inventoryType == InventoryType::鱼) {
            // GainFish takes one fish per call, and the full GoodName brings back the same weight.
            // Other goods return in a single call with their amount.
            for (int k = 0; k < e->Amout; ++k) m->GainFish(e->GoodName);
        } else if (e->Amout > 0) {
            m->GainGood(e->GoodName, e->Amout);
        }
    }
}

// The order matters: the stock must be restored before the list is refilled from it, and the final
// update brings the counts and texts back to an empty pot.
void FoodBox::ReturnAllCookingMetial() {
    ReturnIngredientsToStock();
    FillProduceList();
    UpdateDisplay();
}

// ---------------------------------------------------------------- the panel

void CanteenPanelDisplay::ShowCanteenDisplay(CookingMode cookingMode) {
    if (box) box->ReSetFoodBox(cookingMode);
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("出现声", 0.5f);
    // In this class FoodBox and Inventory are the animations of the two halves of the panel, while
    // box is the cooking component itself.
    if (FoodBox) FoodBox->StartRoutine(FoodBox->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
    if (Inventory) Inventory->StartRoutine(Inventory->MoveInFixDistance(MoveInDerection::从右, 0.2f, 200));
}

void CanteenPanelDisplay::CloseAndDestroy() {
    // A second press during the fade would otherwise schedule another destroy.
    if (closing_) return;
    closing_ = true;
    // Given back at once instead of after the fade. Anything put in the pot later is still
    // returned by FoodBox::OnDestroy.
    if (box) box->ReturnIngredientsToStock();
    if (FoodBox) FoodBox->StartRoutine(FoodBox->FadeOut(0.3f));
    if (Inventory) Inventory->StartRoutine(Inventory->FadeOut(0.3f));
    RegisterMethod("DestroyThis", [this] { DestroyThis(); });
    // The delay equals the fade time, so the node goes when the fade ends; change the two
    // together. Invoke finds the method by name, which is why it is registered first.
    Invoke("DestroyThis", 0.3f);
}

void CanteenPanelDisplay::DestroyThis() { Node::Destroy(node()); }

// ---------------------------------------------------------------- template

namespace {
// "label  now / need" on one line.
void CountLine(Node* parent, const std::string& name, const std::string& label, float y, eng::Text*& now, eng::Text*& need) {
    Node* line = parent->AddChild(name);
    line->Place({0, 1}, {70, y}, {380, 60}, {0, 1});
    look::Text(line, "Label", label, 34, Wood, TextAnchor::MiddleLeft, {0, 0.5f}, {0, 0}, {170, 60}, {0, 0.5f});
    now = look::Text(line, "Now", "0", 38, Ink, TextAnchor::MiddleRight, {0, 0.5f}, {170, 0}, {80, 60}, {0, 0.5f});
    look::Text(line, "Slash", "/", 34, Wood, TextAnchor::MiddleCenter, {0, 0.5f}, {250, 0}, {40, 60}, {0, 0.5f});
    need = look::Text(line, "Need", "0", 38, Ink, TextAnchor::MiddleLeft, {0, 0.5f}, {290, 0}, {80, 60}, {0, 0.5f});
}
}  // namespace

// Builds the node tree and wires its texts into the box, but loads no data. ShowCanteenDisplay has
// to be called afterwards to set the mode and fill the list.
Node* CanteenPanelDisplayTemplate(Node* parent) {
    Node* n = parent->AddChild("CanteenPanelDisplay");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    auto* panel = n->AddComponent<CanteenPanelDisplay>();

    Node* card = look::Card(n, "FoodBox", {0.5f, 0.5f}, {-455, -20}, {930, 970});
    card->AddComponent<CanvasGroup>();
    panel->FoodBox = card->AddComponent<UIAnimation>();
    auto* box = card->AddComponent<FoodBox>();
    panel->box = box;
    box->TitleText = look::Signboard(card, "灶台", 520);

    // The stove: a brick hearth with the fire showing, the iron pot on top.
    Node* stove = card->AddChild("Stove");
    stove->Place({0.5f, 1}, {0, -84}, {820, 250}, {0.5f, 1});
    Node* hearth = stove->AddChild("Hearth");
    hearth->Place({0.5f, 0}, {0, 0}, {820, 110}, {0.5f, 0});
    hearth->AddComponent<Image>(Color{0.55f, 0.27f, 0.17f, 1})->SetRaycastTarget(false);
    // The shifted upper row runs past the edge: its last brick spans 772 to 866 in an 820 wide
    // hearth, and clipping cuts it off.
    hearth->SetClipsChildren(true);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 8; ++k) {
            Node* brick = hearth->AddChild("Brick" + std::to_string(row) + "_" + std::to_string(k));
            // Bricks are 94 wide on a pitch of 102, leaving gaps of 8. Row 1 is shifted by 50,
            // about half a brick, for a staggered bond.
            brick->Place({0, 0}, {8.0f + 102.0f * k + (row ? 50.0f : 0.0f), 8.0f + 52.0f * row}, {94, 44}, {0, 0});
            brick->AddComponent<Image>(Color{0.68f, 0.35f, 0.22f, 1})->SetRaycastTarget(false);
        }
    Node* mouth = hearth->AddChild("FireMouth");
    mouth->Place({0.5f, 0}, {0, 14}, {240, 70}, {0.5f, 0});
    mouth->AddComponent<Image>(Color{0.16f, 0.08f, 0.05f, 1})->SetRaycastTarget(false);
    const Color flames[] = {{0.98f, 0.55f, 0.16f, 1}, {1.0f, 0.8f, 0.3f, 1}, {0.95f, 0.4f, 0.12f, 1}};
    for (int k = 0; k < 5; ++k) {
        Node* f = mouth->AddChild("Flame" + std::to_string(k));
        // The heights cycle 26, 36, 46, 26, 36, so the tallest flame ends at 52 inside the 70 high
        // mouth.
        f->Place({0.5f, 0}, {-84.0f + 42.0f * k, 6}, {30, 26.0f + 10.0f * ((k * 7) % 3)}, {0.5f, 0});
        f->AddComponent<Image>(flames[k % 3])->SetRaycastTarget(false);
    }
    Node* pot = stove->AddChild("Pot");
    // The offset of 110 is the hearth's height, so the pot stands on top of it.
    pot->Place({0.5f, 0}, {0, 110}, {760, 130}, {0.5f, 0});
    pot->AddComponent<Image>(Color{0.2f, 0.2f, 0.22f, 1})->SetRaycastTarget(false);
    Node* rim = pot->AddChild("Rim");
    rim->Place({0.5f, 1}, {0, 0}, {800, 14}, {0.5f, 0.5f});
    rim->AddComponent<Image>(Color{0.36f, 0.36f, 0.38f, 1})->SetRaycastTarget(false);
    box->PotText = look::Text(pot, "PotText", "", 30, Cream, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, -4}, {720, 110});

    CountLine(card, "Vegetables", "蔬菜", -350, box->VegetableNowText, box->VegetableNeedText);
    CountLine(card, "Meat", "肉或鱼", -410, box->MeatNowText, box->MeatNeedText);
    box->CurrentActionPoint =
        look::Text(card, "CurrentActionPoint", "", 30, Wood, TextAnchor::MiddleRight, {1, 1}, {-70, -350}, {360, 56}, {1, 1});
    box->CookingSkillText =
        look::Text(card, "CookingSkillText", "", 30, Wood, TextAnchor::MiddleRight, {1, 1}, {-70, -410}, {360, 56}, {1, 1});

    // The nutrition bar.
    Node* bar = card->AddChild("NutritionBar");
    bar->Place({0.5f, 1}, {0, -500}, {790, 56}, {0.5f, 1});
    Node* frame = bar->AddChild("Frame");
    frame->AddComponent<Image>(Color{0.36f, 0.24f, 0.14f, 1})->SetRaycastTarget(false);
    Node* track = frame->AddChild("Track");
    track->Stretch(5, 5, 5, 5);
    track->AddComponent<Image>(Color{0.9f, 0.84f, 0.72f, 1})->SetRaycastTarget(false);
    track->SetClipsChildren(true);
    Node* fill = track->AddChild("Fill");
    fill->Stretch();
    fill->AddComponent<Image>(Leaf)->SetRaycastTarget(false);
    box->NutritionBar = BarWithValueBeside(bar, frame, fill, ui::Label(bar, "ValueText", "", 30, Ink), 160, 5);

    look::Text(card, "RateCaption", "评价", 30, Wood, TextAnchor::MiddleLeft, {0, 1}, {70, -584}, {120, 56}, {0, 1});
    box->FoodRateText = look::Text(card, "FoodRateText", "", 46, Brick, TextAnchor::MiddleLeft, {0, 1}, {190, -574}, {330, 74}, {0, 1});
    box->FoodEffectText =
        look::Text(card, "FoodEffectText", "", 32, Ink, TextAnchor::UpperLeft, {0, 1}, {520, -584}, {360, 100}, {0, 1});
    box->StudentEffect = look::Text(card, "StudentEffect", "", 30, LeafInk, TextAnchor::MiddleLeft, {0, 1}, {70, -690}, {820, 50}, {0, 1});
    box->StudentEffect->SetWrap(false);

    // The button handlers hold weak references, so a press after the panel is destroyed does
    // nothing.
    Weak<FoodBox> wb(box);
    look::Button(card, "CookBtn", "开始做饭", true, {0.5f, 0}, {-140, 80}, {300, 104}, [wb] {
        if (wb) wb->DoCooking();
    });
    Weak<CanteenPanelDisplay> wp(panel);
    PressedByBack(look::Button(card, "CloseBtn", "关闭", false, {0.5f, 0}, {190, 80}, {240, 92}, [wp] {
        if (wp) wp->CloseAndDestroy();
    }));

    // The list spans x 50 to 910 and the card -920 to 10, which leaves a gap of 40 between them.
    InventoryDisplay* list = BuildInventoryDisplay(n, "Inventory", {0.5f, 0.5f}, {480, -20}, {860, 970}, false);
    panel->Inventory = list->node()->GetComponent<UIAnimation>();
    // The box accepts only single picks, so the multiple button is hidden and the single one is
    // centred in its place.
    if (Node* multiple = list->node()->Find("MutiplyBtn")) multiple->SetActive(false);
    if (Node* single = list->node()->Find("SingleBtn")) single->SetAnchoredPosition({0, 80});
    box->FoodInventoryDisplay = list;
    return n;
}

// The modulo makes any variant number valid. The array takes its size from kMealLineVariants, so
// raising that without adding sentences would leave null entries at the end.
const char* MealLine(size_t variant) {
    static const char* const lines[kMealLineVariants] = {"吃饱了，该去找点事干了。", "这顿饭吃得真香，接着忙去吧。",
                                                         "饭菜下了肚，身上暖洋洋的，干活去喽。"};
    return lines[variant % kMealLineVariants];
}

}  // namespace game
