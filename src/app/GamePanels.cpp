/*
 * Opens the game's screens and pop-ups: an opener builds a node from a prefab, finds the component
 * that runs it, and hands over the data to show or the callback to run when the player acts.
 * Screens are created under Root(), while pop-ups, pickers and toasts go under AbovePanel or
 * AboveCover. The trips to and from the farm are routines instead, which swap the screen while the
 * black cover is up, between BeginChange and EndChange. Managers are looked up through their
 * instance pointers at the moment of use, and a step whose manager or component is absent is
 * skipped.
 */
#include "app/GamePanels.h"

#include "core/AchivementPanels.h"
#include "core/DayPanels.h"
#include "app/SettingPanel.h"
#include "core/ClassEventManager.h"
#include "students/GraduateStudentPanel.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/NewBeforeClass.h"
#include "students/AfterClass.h"
#include "students/ShowStudentAtBegginingPanel.h"
#include "students/StudentPanels.h"
#include "goods/CanteenPanelDisplay.h"
#include "goods/InventoryManager.h"
#include "goods/InventoryPanel.h"
#include "goods/MakePopCornPanel.h"
#include "goods/MyInventoryPanel.h"
#include "goods/RepairSchoolPanel.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "core/DialogeManeger.h"
#include "ui/Induction.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/MapPanel.h"
#include "core/Player.h"
#include "goods/FarmPanel.h"
#include "goods/FishingManager.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "village/OutsideActivityPanel.h"
#include "village/VisitHomePanel.h"

using namespace eng;

namespace game {

// ---------------------------------------------------------------- panels

Node* GamePanels::ShowDayEndPanel() { return Create(dayEndPanelPrefabs, Root(), "DayEndPanel"); }
// Both HUD parts go off before the screen is built, and nothing here turns them on again:
// ShowTheRestNormalUI is the counterpart that brings them back.
Node* GamePanels::SetClassMorningUI() {
    // The screen has its own top bar: the HUD's would lie under it.
    if (NormalUI) NormalUI->SetActive(false);
    if (BottemLeft) BottemLeft->SetActive(false);
    Node* p = Create(NewBeforeClassPrefabs, Root(), "NewBeforeClass");
    if (p)
        if (auto* screen = p->GetComponent<NewBeforeClass>()) screen->ShowNewBeforeClass();
    return p;
}
// Order matters here: the HUD goes off, the place is changed, and only then is the screen created.
// SetAfterClass runs before ShowLoadGame, so the loading step works on a screen that is already
// set up.
Node* GamePanels::SetAfterClassLoad() {
    if (NormalUI) NormalUI->SetActive(false);
    if (BottemLeft) BottemLeft->SetActive(false);
    // The screen stands in the classroom, as it does after a lesson.
    if (GameSceanManager* places = GameSceanManager::Instance.get()) places->MovePlaceImmidiatly("教室早晨");
    Node* p = Create(AfterClassPrefabs, Root(), "AfterClass");
    if (auto* screen = p ? p->GetComponent<AfterClass>() : nullptr) {
        screen->SetAfterClass();
        screen->ShowLoadGame();
    }
    return p;
}
Node* GamePanels::ShowSkillPanel() { return Create(SkillPanelPrefabs, Root(), "SkillPanel"); }
// The panel is filled first and its ShowUp routine started second, so it does not appear with
// empty contents. The routine is started on the panel itself, not on this object.
Node* GamePanels::OpenStudentInfoPanel() {
    Node* p = Create(StudentInfoPanelPrefabs, AbovePanel, "StudentInfoPanel");
    if (auto* panel = p ? p->GetComponent<StudentInfoPanel>() : nullptr) {
        panel->SetStudentInfoPanel();
        panel->StartRoutine(panel->ShowUp());
    }
    return p;
}
Node* GamePanels::ShowSingleStudentDetail(StudentInfo* student) {
    // A closed pop-up only hides itself: the next card opens it again.
    Node* p = AbovePanel ? AbovePanel->Find("SingleStudentDetailDisplay") : nullptr;
    // Create is reached only when no card of that name hangs under AbovePanel, so showing student
    // A and then student B refills one node instead of stacking two. The name searched for and the
    // name given to Create must therefore stay the same.
    if (!p) p = Create(detailDisplayPrefabs, AbovePanel, "SingleStudentDetailDisplay");
    // A null student still gets the node back, but its contents are left as they were.
    if (auto* pop = p ? p->GetComponent<SingleStudentDetailDisplay>() : nullptr; pop && student) pop->ShowSingleStudent(*student);
    return p;
}
// The callback is moved into the panel, which keeps it until a student is picked; this call
// returns long before that. The slide-in is optional: a template without a UIAnimation is simply
// shown in place.
Node* GamePanels::ShowSelectStudentPanel(const std::string& title, StudentMethodFeedBack feedBack) {
    Node* p = Create(selectStduentPanelPrefabs, Root(), "SelectStduentPanel");
    if (auto* panel = p ? p->GetComponent<SelectStduentPanel>() : nullptr) {
        panel->SetSelectStudentPanel(title, std::move(feedBack));
        if (auto* anim = p->GetComponent<UIAnimation>()) anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
    }
    return p;
}
// The picker of whom to talk with; the student picked is talked with at once.
Node* GamePanels::ShowChatWithStudentSelectStudenPanel() {
    // The pick comes later, so the callback captures nothing and looks the UI manager up again
    // when it runs.
    return ShowSelectStudentPanel("请选择交谈对象", [](std::shared_ptr<StudentInfo> student) {
        if (UIPanelManager* ui = Instantce.get()) ui->ChatWithStudent(std::move(student));
    });
}

// Only builds the node; OpenMapPanel below builds it and also sets it up through MapPanel.
Node* GamePanels::ShowMapPanel() { return Create(MapPanelPrefabs, Root(), "MapPanel"); }
Node* GamePanels::OpenMapPanel() {
    Node* map = ShowMapPanel();
    if (!map) return nullptr;
    if (auto* panel = map->GetComponent<MapPanel>()) panel->SetMapPanel();
    return map;
}
// The farm: under the plain cover the screen is built and filled; on the first visit the plot is
// handed over with a packet of seeds.
Node* GamePanels::GoToFarm() {
    // The panel does not exist until the cover is up, so there is no node to hand back yet. The
    // null returned here means that the trip has started, not that it failed.
    StartRoutine(DoGoToFarm());
    return nullptr;
}

Routine GamePanels::DoGoToFarm() {
    // Pairs with EndChange below. There is no exit between the two, and an early co_return added
    // there would leave the change open.
    BeginChange();
    // Asked for before the cover comes up, so the request is well ahead of the panel that needs
    // the pictures.
    eng::Resources::DecodeAhead(FarmPanel::OpeningPictures());
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.3f);
    Node* p = Create(FarmPanelPrefabs, Root(), "FarmPanel");
    if (p)
        if (auto* farm = p->GetComponent<FarmPanel>()) farm->SetFarmPanel();
    // Runs whether or not the panel was created, so a failed Create does not leave the player
    // behind the cover.
    if (BlackCover && BlackCover->uIAnimation) co_await BlackCover->uIAnimation->FadeOut(0.3f);
    EndChange();
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->IsFirstTimeToFarm) co_return;
    // Cleared before the talk opens, so a later visit stops at the check above and gives no second
    // packet. GameInit sets the flag to true again.
    gm->IsFirstTimeToFarm = false;
    // The seeds are given in the callback, not here: they reach the stock only when the induction
    // panel runs its action.
    ShowInductionPanel("这里是学校的菜地，从此就属于你啦！；你可以在这里种上各种各样的作物并收获！；那么，这些种子送给你，亲自体验一下吧！", [] {
        if (InventoryManager* inv = InventoryManager::Instance.get()) inv->GainGoodAndDisplay("白菜种子", 5);
        if (DialogeManeger* d = DialogeManeger::Instance.get())
            d->ShowDialogueAndShowReward(WordType::Myword, "咦，怎么手上突然出现了一包种子？；我没眼花吧？", "我");
    });
}

void GamePanels::LeaveFarm() { StartRoutine(DoLeaveFarm()); }

Routine GamePanels::DoLeaveFarm() {
    BeginChange();
    if (BlackCover) co_await BlackCover->ShowNomalBlackCover(0.3f);
    // The farm is torn down and the place changed only after the cover is up, and both are done
    // before it fades, so the player sees neither step.
    DestroyAllPanel();
    if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MovePlaceImmidiatly("操场");
    if (BlackCover && BlackCover->uIAnimation) co_await BlackCover->uIAnimation->FadeOut(0.3f);
    EndChange();
}

// The bait: closing the picker, or a bait the teacher cannot use yet, gives the outing's points
// back; any other pick spends one unit and the trip begins.
namespace {
std::vector<std::string> FishingAheadPictures() {
    std::vector<std::string> paths;  // the picker's pictures first: it comes before the trip
    // The path is made from the bait's own name: a stock holding 高级鱼饵 gives
    // ArtsResources/GoodImg/高级鱼饵. Null entries are passed over, and without an inventory manager
    // only the trip's pictures are listed.
    if (InventoryManager* inv = InventoryManager::Instance.get())
        for (const auto& bait : inv->GetOneTypeInventory(ConsumableType::鱼饵))
            if (bait) paths.push_back("ArtsResources/GoodImg/" + bait->GetGoodName());
    for (std::string& p : FishingPanel::OpeningPictures()) paths.push_back(std::move(p));
    return paths;
}
}  // namespace
void GamePanels::DecodeFishingAhead() { eng::Resources::DecodeAhead(FishingAheadPictures()); }
// The list is worked out anew from the present stock, not remembered from DecodeFishingAhead. The
// two match only while the kinds of bait in stock stay the same, which holds on the refund paths
// because no bait has been spent there.
void GamePanels::LetFishingAheadGo() { eng::Resources::LetGoAhead(FishingAheadPictures()); }

// Nothing here charges for the outing: the caller must already have taken kFishingTripCost, since
// refund gives back exactly that amount.
Node* GamePanels::BeggingToFishing() {
    eng::Resources::DecodeAhead(FishingPanel::OpeningPictures());  // the trip follows the bait picked
    InventoryManager* inv = InventoryManager::Instance.get();
    // Used in two places, as the picker's close action and inside the pick callback. Both hold
    // their own copy, because they run after this function has returned.
    auto refund = [this] {
        if (Player* p = Player::Instance.get()) p->ActionPointRecover(kFishingTripCost);
        LetFishingAheadGo();  // no trip after all
    };
    Node* picker = ShowSelectOneTypeGoodPanel(inv ? inv->GetOneTypeInventory(ConsumableType::鱼饵) : InventoryList{},
        [this, refund](std::shared_ptr<Inventory> entry) {
            const Player* p = Player::Instance.get();
            // A missing Player counts as lacking the skill. Picking 高级鱼饵 without the feature
            // refunds the points and returns before LoseGood, so the bait stays in stock; any
            // other bait goes straight past this test.
            if (entry->GetGoodName() == "高级鱼饵" && !(p && p->buffValue.HasFeature("高级鱼饵"))) {
                refund();
                if (DialogeManeger* d = DialogeManeger::Instance.get())
                    d->ShowDialogue(WordType::Myword, "呃，好像钓鱼技巧还不够熟练，不会用这个啊……", "我");
                return;
            }
            // The bait must be set before StarFishing1 begins the trip, and its name is read while
            // the entry is still untouched by LoseGood.
            if (FishingManager* f = FishingManager::Instance.get()) f->SetBaitValue(entry->GetGoodName());
            if (InventoryManager* stock = InventoryManager::Instance.get()) stock->LoseGood(entry, 1);
            Node* panel = Create(fishingPanelPrefabs, Root(), "FishingPanel");
            if (panel)
                if (auto* trip = panel->GetComponent<FishingPanel>()) trip->StarFishing1();
        },
        "选择鱼饵", refund);
    // With no bait the picker says where to get some.
    if (auto* panel = picker ? picker->GetComponent<SelectOneTypeGoodPanel>() : nullptr)
        if (panel->NoInventoryDisplay)
            if (auto* line = panel->NoInventoryDisplay->GetComponent<eng::Text>()) line->SetText("没有鱼饵了，杂货店有卖鱼饵。");
    return picker;
}
// The home visit and the outdoor games are the village's.
void GamePanels::DoHomeVisit(std::vector<std::shared_ptr<StudentInfo>> students) { DepartForHomeVisit(*this, std::move(students)); }
Node* GamePanels::SetOutsideActivityPanel() { return OpenOutsideActivityPanel(*this); }
void GamePanels::DoOutsideActivity(const std::string& OutsideActivityName) { RunOutsideActivity(*this, OutsideActivityName); }
Node* GamePanels::ArrangeHomeVisit() {
    ConfirmSound();
    return Create(VisitHomeTablePanelPrefabs, Root(), "VisitHomeTablePanel");  // the table sets itself up
}
Node* GamePanels::ShowCookingPanel(CookingMode mode) {
    Node* p = Create(CanteenPanelDisplayPrefabs, Root(), "CanteenPanelDisplay");
    if (p)
        if (auto* kitchen = p->GetComponent<CanteenPanelDisplay>()) kitchen->ShowCanteenDisplay(mode);
    return p;
}

// The shop, stock and selling panels share one template; its goods display slides in from the right.
namespace {
// Null passes straight through, so callers can end with this call unchecked. When the template has
// no inventoryDisplay child the whole panel slides instead. The node returned is the panel either
// way, not the part that moved.
Node* SlideInventory(Node* p) {
    if (!p) return p;
    Node* display = p->FindInDescendants("inventoryDisplay");
    if (!display) display = p;
    if (auto* anim = display->GetComponent<UIAnimation>()) anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从右, 0.2f, 200));
    return p;
}
// An InventoryPanel's own pointer is taken as it is, even when null; the search among the children
// is only for a node with no InventoryPanel at all.
InventoryDisplay* ListOf(Node* p) {
    if (!p) return nullptr;
    if (auto* panel = p->GetComponent<InventoryPanel>()) return panel->inventoryDisplay;
    return p->GetComponentInChildren<InventoryDisplay>(true);
}
// A plain function with no captured state, so the list can keep it for as long as it likes. The
// manager is looked up at each purchase, and the count is passed on unchanged.
void BuyAction(std::shared_ptr<Inventory> good, int i) {
    if (InventoryManager* m = InventoryManager::Instance.get()) m->BuyGood(std::move(good), i);
}
void SellAction(std::shared_ptr<Inventory> good, int i) {
    if (InventoryManager* m = InventoryManager::Instance.get()) m->SellGood(std::move(good), i);
}
}  // namespace

// The general form: the caller chooses the label types, the action and the text of its button. The
// two forms below fix the action and the button, for buying and for selling.
Node* GamePanels::ShowInventoryDisplay(const std::string& title, const std::vector<InventoryLabelType>& types,
                                           OperateInventoryAction action, const std::string& OptionName) {
    Node* p = Create(InventoryPanelPrefabs, Root(), "InventoryPanel");
    if (InventoryDisplay* list = ListOf(p)) list->SetInventoryDisplay(title, types, std::move(action), OptionName);
    return SlideInventory(p);
}
// These are plain pointers to goods that the list does not own, so the goods must outlive the
// panel's use of them.
Node* GamePanels::ShowInventoryDisplay(const std::string& title, const std::vector<const Good*>& goods) {
    Node* p = Create(InventoryPanelPrefabs, Root(), "InventoryPanel");
    if (InventoryDisplay* list = ListOf(p)) list->SetInventoryDisplay(title, goods, &BuyAction, "购买");
    return SlideInventory(p);
}
// Unlike the shop's list this one takes shared stock entries, so SellAction gets the very entry
// the player holds.
Node* GamePanels::ShowSellGoodPanel(const std::string& title, const std::vector<std::shared_ptr<Inventory>>& stock) {
    Node* p = Create(InventoryPanelPrefabs, Root(), "InventoryPanel");
    if (InventoryDisplay* list = ListOf(p)) list->SetInventoryDisplay(title, stock, &SellAction, "出售");
    return SlideInventory(p);
}

// The form for pickers that need nothing done on closing; BeggingToFishing uses the longer one to
// give the points back.
Node* GamePanels::ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                                 const std::string& title) {
    return ShowSelectOneTypeGoodPanel(list, std::move(pick), title, nullptr);
}
Node* GamePanels::ShowSelectOneTypeGoodPanel(const std::vector<std::shared_ptr<Inventory>>& list, SelectGoodPanelDelegate pick,
                                                 const std::string& title, StepAction close) {
    Node* p = Create(selectOneTypeGoodPanelPrefabs, AbovePanel, "SelectOneTypeGoodPanel");
    if (p)
        if (auto* picker = p->GetComponent<SelectOneTypeGoodPanel>()) picker->SetThisPanel(list, std::move(pick), title, std::move(close));
    return p;
}

Node* GamePanels::ShowMyInventoryPanel() {
    ConfirmSound();
    Node* p = Create(MyInventoryPanelPrefabs, Root(), "MyInventoryPanel");
    if (!p) return p;
    if (auto* panel = p->GetComponent<MyInventoryPanel>()) panel->ShowFarmProduce();
    if (auto* anim = p->GetComponent<UIAnimation>()) anim->StartRoutine(anim->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
    return p;
}
Node* GamePanels::ShowReviewOverPanel(const std::vector<ClassOverInfo>& results) {
    Node* n = Create(ClassOverPanelPrefabs, Root(), "ClassOverPanel");
    if (auto* p = n ? n->GetComponent<ClassOverPanel>() : nullptr) p->SetReviewOverPanel(results);
    return n;
}
Node* GamePanels::ShowAchiveSuccece(const Achivement& achivement) {
    ConfirmSound();
    Node* p = Create(ShowAchivementDispalyPrefabs, AbovePanel, "ShowAchivementDisplay");
    if (auto* toast = p ? p->GetComponent<ShowAchivementDisplay>() : nullptr) toast->ShowThis(achivement);
    return p;
}

// The one opener here that uses AboveCover as its parent.
Node* GamePanels::ShowStudentTextList(std::vector<std::string> texts) {
    Node* p = Create(TextShowerPrefabs, AboveCover, "TextShower");
    if (p)
        if (auto* shower = p->GetComponent<TextShower>()) shower->ShowTexts(std::move(texts));
    return p;
}

// No panel opens on an empty windowsill: the teacher says so instead. A waiting letter is taken
// off the top of today's stack only once there is a panel to show it in.
Node* GamePanels::ShowTodayLetter() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (!d || d->TodayLettersStack.empty()) {
        if (d) d->ShowDialogue(WordType::Myword, kNoLetterLine, "我");
        return nullptr;
    }
    Node* p = Create(letterPanelPrefabs, Root(), "LetterPanel");
    if (!p) return p;
    // The last letter added opens first: with A then B on the stack, this call shows B and the
    // next one A. The pointer is moved out before pop_back, which destroys its slot.
    std::shared_ptr<Letter> letter = std::move(d->TodayLettersStack.back());
    d->TodayLettersStack.pop_back();
    if (auto* shower = p->GetComponent<ILetterShower>()) shower->ShowLetter(std::move(letter));
    return p;
}

// Open panels are cleared before the new one is made; the other way round, the repair panel could
// go with them.
Node* GamePanels::ShowRepairPanel() {
    DestroyAllPanel();
    Node* p = Create(RepairPanelPrefabs, Root(), "RepairSchoolPanel");
    if (p)
        if (auto* panel = p->GetComponent<RepairSchoolPanel>()) panel->ShowRepairPanel();
    return p;
}

Node* GamePanels::ShowNotePanel() { return Create(notePanelPrefabs, Root(), "NotePanel"); }
// Shows the whole introduction. DoNewGame reaches it through the day banner's action, so it
// follows that banner.
Node* GamePanels::ShowBegginingInduction() {
    Node* p = Create(begginingInduction, Root(), "ShowStudentAtBegginingPanel");
    if (auto* panel = p ? p->GetComponent<ShowStudentAtBegginingPanel>() : nullptr) panel->ShowAllInduction();
    return p;
}
// Uses the same template as the form above, but for a single line.
Node* GamePanels::ShowBegginingInduction(const std::string& line) {
    Node* p = Create(begginingInduction, Root(), "ShowStudentAtBegginingPanel");
    if (auto* panel = p ? p->GetComponent<ShowStudentAtBegginingPanel>() : nullptr) panel->ShowInduction(line);
    return p;
}

Node* GamePanels::ShowInductionPanel(const std::string& Word, StepAction action) {
    Node* p = Create(inductionPanel, Root(), "InductionPanel");
    if (p)
        if (auto* panel = p->GetComponent<InductionPanel>()) panel->ShowInduction(Word, std::move(action));
    return p;
}

Node* GamePanels::ShowSettingPanel() {
    ConfirmSound();
    Node* p = Create(SettingPanelPrefabs, Root(), "SettingPanel");
    if (auto* panel = p ? p->GetComponent<SettingPanel>() : nullptr) panel->ShowSettingPanel();
    return p;
}
// The yearly supplies: the goods go into the stock, then the panel shows them (with the money line
// only the first time).
Node* GamePanels::ShowGainEveryearGood(bool firstTime) {
    // The goods must be in stock before this returns: CheckEverYearGift saves right afterwards, so
    // granting them when the panel closes would leave them out of that save. The amounts, 3 and 4,
    // also stand in its branch for a game without a UI manager, and the two should be changed
    // together.
    if (InventoryManager* inv = InventoryManager::Instance.get()) {
        inv->GainGood("作业本", 3);
        inv->GainGood("活动器材", 4);
    }
    ConfirmSound();
    Node* p = Create(everyearRewardPanel, Root(), "EveryearRewardPanel");
    if (p)
        if (auto* panel = p->GetComponent<game::EveryearRewardPanel>()) panel->ShowThisPanel(firstTime);
    return p;
}
Node* GamePanels::ShowInGameExchangePanel() { return Create(InGameExchangePanel, AbovePanel, "ExchangePanel"); }
Node* GamePanels::ShowMakePornPanel() {
    ConfirmSound();
    Node* p = Create(MakePopCornPanelPrefabs, Root(), "MakePopCornPanel");
    if (p)
        if (auto* panel = p->GetComponent<MakePopCornPanel>()) panel->ShowThis();
    return p;
}
Node* GamePanels::ShowAllGraduateStudent() {
    ConfirmSound();
    Node* p = Create(graduateStudentPanel, Root(), "GraduateStudentPanel");
    if (auto* panel = p ? p->GetComponent<GraduateStudentPanel>() : nullptr) {
        // Takes studentMiddleExamResultList, not the studentLastMiddleExamResultList that
        // CountGraduates reads. Without an event manager the panel still opens, with an empty
        // list.
        ClassEventManager* events = ClassEventManager::Instance.get();
        panel->ShowGraduateStudentPanel(events ? events->studentMiddleExamResultList : std::vector<StudentMiddleExamResult>{});
    }
    return p;
}
Node* GamePanels::ShowAchivePanel() {
    ConfirmSound();
    Node* p = Create(AchivementPanelPrefabs, Root(), "AchivementPanel");
    if (auto* panel = p ? p->GetComponent<AchivementPanel>() : nullptr) panel->SetAchivementPanel();
    return p;
}

Node* GamePanels::ShowDayInformPanel(const std::string& line, StepAction action) {
    Node* p = Create(showDayInformPanelPrefabs, Root(), "ShowDayInformPanel");
    if (p)
        if (auto* banner = p->GetComponent<LeastDayBanner>()) banner->ShowDayInform(line, std::move(action));
    return p;
}
Node* GamePanels::ShowDayInformPanel(const std::string& line) { return ShowDayInformPanel(line, nullptr); }
// The form to await: it ends when the banner is done, where the forms above return at once and
// leave the follow-up to an action. With no panel or no banner it ends immediately, so the waiting
// flow goes on.
Routine GamePanels::ShowDayInformPanel() {
    Node* p = Create(showDayInformPanelPrefabs, Root(), "ShowDayInformPanel");
    if (!p) co_return;
    auto* banner = p->GetComponent<LeastDayBanner>();
    if (!banner) co_return;
    // The banner may be destroyed during the wait. The weak reference then tests false, which
    // counts as shown, so the wait ends instead of reading a dead object.
    Weak<LeastDayBanner> b(banner);
    banner->ShowDayInform();
    // Named, not written inside the co_await: GCC 12 destroys a lambda made there twice.
    auto shown = [b] { return !b || b->done; };
    co_await WaitUntil(shown);
}

// ---------------------------------------------------------------- HUD

void GamePanels::ShowTheRestNormalUI() {
    // Undoes the hiding done by SetClassMorningUI and SetAfterClassLoad. With a UIAnimation the
    // return of NormalUI is left to FadeIn; without one it is simply switched on.
    if (BottemLeft) BottemLeft->SetActive(true);
    UIAnimation* anim = NormalUI ? NormalUI->GetComponent<UIAnimation>() : nullptr;
    if (anim) {
        anim->StartRoutine(anim->FadeIn(0.5f));
    } else if (NormalUI) {
        NormalUI->SetActive(true);
    }
    // Comes last, so the ads button is settled after the HUD has been told to return.
    if (GameManager* gm = GameManager::Instance.get()) gm->SetActionAdsBtn();
}

}  // namespace game
