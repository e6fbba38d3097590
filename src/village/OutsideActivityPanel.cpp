/*
 * Lets the player pick an outdoor game, checks whether it can be paid for, and runs it for the
 * class. Cells report a click to the panel, which keeps one current selection; confirming passes
 * only the game's name to the panel manager. CanAffordOutsideActivity is the common test on
 * choosing, confirming and running, and it takes nothing itself. The costs are taken in
 * RunOutsideActivity, points first and goods second, and the points are given back if the goods
 * cannot be taken.
 */
#include "village/OutsideActivityPanel.h"

#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "goods/InventoryManager.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "village/VisitShared.h"

namespace game {

using eng::Node;

using visitui::ConfirmSound;

// The cell does not mark itself: the panel has to clear the circle of the cell chosen before, so
// the click goes through it.
void SingelOutsideActivityDisplay::ClickThis() {
    if (OutsideActivityPanel) OutsideActivityPanel->SelectBtn(this);
}
void SingelOutsideActivityDisplay::SelectActive() {
    if (SelectCircle) SelectCircle->SetActive(true);
}
void SingelOutsideActivityDisplay::SelectCancel() {
    if (SelectCircle) SelectCircle->SetActive(false);
}

// Resets everything on each opening, because Cancle only hides the node and an old selection would
// otherwise still be there.
void OutsideActivityPanel::SetOutsideActivityPanel() {
    node()->SetActive(true);
    if (auto* g = node()->GetComponent<eng::CanvasGroup>()) g->SetAlpha(1);
    CurrentSelect = nullptr;
    for (SingelOutsideActivityDisplay* c : singelOutsideActivityDisplays)
        if (c) c->SelectCancel();
    InventoryManager* inv = InventoryManager::Instance.get();
    if (inv && inv->ContainInventory(kSportsKit)) {
        auto entry = inv->GetInventory(kSportsKit);
        if (showGood) showGood->SetShowGood(entry);
        // A null entry is shown as 0 instead of being dereferenced.
        if (ShowInventory) ShowInventory->SetText("目前拥有活动器材：" + std::to_string(entry ? entry->Amout : 0) + "个");
    } else {
        if (showGood) showGood->SetShowGoodEmpty();
        if (ShowInventory) ShowInventory->SetText("库存里没有活动器材！");
    }
    if (BG) StartRoutine(BG->MoveInFixDistance(MoveInDerection::从下, 0.3f, 300));
}

void OutsideActivityPanel::SelectBtn(SingelOutsideActivityDisplay* cell) {
    ConfirmSound();
    // Tapping the chosen cell again keeps it chosen; this is not a toggle.
    if (CurrentSelect && CurrentSelect != cell) CurrentSelect->SelectCancel();
    CurrentSelect = cell;
    if (cell) cell->SelectActive();
    // A game that cannot be played today says why as soon as it is chosen.
    ClassEventManager* m = ClassEventManager::Instance.get();
    // With no cell, no manager or an unknown name this stays null and no refusal is shown here;
    // Comfirm reports an unknown game.
    const OutsideActivity* game = cell && m ? m->GetOutsideActivity(EnumString(cell->activityType)) : nullptr;
    std::string refusal;
    if (game && !CanAffordOutsideActivity(*game, refusal))
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(refusal);
}

// Points are tested before goods, so when both are short the message names only the points. A
// missing player is refused as if short of points. The message is cleared first, so it is empty
// whenever the result is true.
bool CanAffordOutsideActivity(const OutsideActivity& a, std::string& message) {
    message.clear();
    Player* p = Player::Instance.get();
    if (!p || p->ActionPoint < a.ActionConsum) {
        message = Player::ShortOfActionPoints(a.ActionConsum);
        return false;
    }
    InventoryManager* inv = InventoryManager::Instance.get();
    auto kit = inv ? inv->GetInventory(kSportsKit) : nullptr;
    // A game that uses no goods passes even without an inventory. One that needs 2 is refused with
    // 1 in stock and passes with 2.
    if (a.MatetialConsum > 0 && (!kit || kit->Amout < a.MatetialConsum)) {
        message = "活动器材不够，需要" + std::to_string(a.MatetialConsum) + "个，印刷厂有卖。";
        return false;
    }
    return true;
}

void OutsideActivityPanel::Comfirm() {
    ConfirmSound();
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!CurrentSelect) {
        if (ui) ui->ShowGlobalMessage("请先选择一个活动选项！");
        return;
    }
    // The costs are tested before the music starts: a refused game plays nothing and takes nothing.
    const std::string name = EnumString(CurrentSelect->activityType);
    ClassEventManager* m = ClassEventManager::Instance.get();
    const OutsideActivity* game = m ? m->GetOutsideActivity(name) : nullptr;
    if (!game) {
        eng::Log::Error("no outdoor game " + name + " in the data");
        if (ui) ui->ShowGlobalMessage("这个活动今天玩不了！");
        return;
    }
    std::string refusal;
    if (!CanAffordOutsideActivity(*game, refusal)) {
        if (ui) ui->ShowGlobalMessage(refusal);
        return;
    }
    if (SoundManager* s = SoundManager::Instance()) s->MusicBegginAndFadeOut("课外运动", 0.5f, 4);
    // Nothing has been paid yet; only the name goes on, and the game is looked up again from it.
    if (ui) ui->DoOutsideActivity(name);
}

void OutsideActivityPanel::Cancle() { node()->SetActive(false); }

// ---- the panel manager's runner of a game for the whole class

void RunOutsideActivity(UIPanelManager& panels, const std::string& OutsideActivityName) {
    ClassEventManager* m = ClassEventManager::Instance.get();
    const OutsideActivity* found = m ? m->GetOutsideActivity(OutsideActivityName) : nullptr;
    if (!found) {
        eng::Log::Error("no outdoor game " + OutsideActivityName + " in the data");
        return;
    }
    // A copy, so the costs and effects used below do not depend on the manager's entry staying in
    // place.
    const OutsideActivity game = *found;
    std::string refusal;
    // Tested again because this function takes any name and cannot rely on the chooser having
    // checked it.
    if (!CanAffordOutsideActivity(game, refusal)) {
        panels.ShowGlobalMessage(refusal);
        return;
    }
    Player* p = Player::Instance.get();
    InventoryManager* inv = InventoryManager::Instance.get();
    if (!p || !p->TryConsumAction(game.ActionConsum)) return;
    // The points are already gone here, so every failure to take the goods must return them: a
    // game costing 30 gives 30 back before leaving.
    if (game.MatetialConsum > 0 && (!inv || !inv->LoseGood(kSportsKit, game.MatetialConsum))) {
        panels.ShowGlobalMessage("所需物品不足！");
        p->ActionPointRecover(game.ActionConsum);
        return;
    }
    std::vector<OneSentenceEventStr> lines;
    // The game is worked out for the students now, before the long activity screen starts, and its
    // lines are moved into that screen. Without a GameManager the list stays empty.
    if (GameManager* gm = GameManager::Instance.get()) lines = game.DoForEveryone(gm->StudentList);
    // The callback below may run after the manager is gone, so it holds a weak handle and not the
    // reference.
    eng::Weak<UIPanelManager> self(&panels);
    panels.LongTimeActivityAndShowCondition(
        nullptr, [self] {
            if (self) self->DestroyAllPanel();
            // Back from the games, the day goes on in the classroom of the afternoon.
            if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MovePlaceImmidiatly("教室");
        },
        [] {
            // Shared by both branches, so the normal UI comes back after the closing words and
            // also when there is no dialogue manager to speak them.
            auto back = [] {
                if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowTheRestNormalUI();
            };
            if (DialogeManeger* d = DialogeManeger::Instance.get())
                d->ShowDialogue(WordType::Myword,
                                "呼~~跟着孩子们跑了一下午……可累死我了。；这下今天的工作就全部结束了，去找找其他事情干吧。", "我",
                                back);
            else
                back();
        },
        std::move(lines), BlackCoverType::课外运动);
}

Node* OpenOutsideActivityPanel(UIPanelManager& panels) {
    // Create may give null; the caller then gets that null and no panel is set up.
    Node* p = panels.Create(panels.OutsideActivityPanelPrefabs, panels.Root(), "OutsideActivityPanel");
    if (p)
        if (auto* panel = p->GetComponent<OutsideActivityPanel>()) panel->SetOutsideActivityPanel();
    return p;
}

}  // namespace game
