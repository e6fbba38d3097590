/*
 * Lets the player pick one entry from a list supplied by the caller. SetThisPanel fills a panel
 * built by the template, making a cell for each entry and storing the caller's callbacks; a cell
 * press goes to SelectGood, which moves the mark and shows name, stock and description.
 * ComfirmThis passes the chosen entry to Event, while CloseThis runs CloseAction instead. Both
 * copy what they need out of the panel, destroy it, and only then call back, so the caller's code
 * can open another screen at once.
 */
#include "goods/SelectOneTypeGoodPanel.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "goods/GoodsLook.h"
#include "goods/InventoryManager.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

namespace {
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
// How far 确定 and 关闭 stand either side of the card's middle.
constexpr float kButtonsApart = 150;
}  // namespace

// ---------------------------------------------------------------- cell

void ShowGood::SetShowGood(std::shared_ptr<Inventory> inventory) {
    thisInventory = std::move(inventory);
    isEmpty = false;
    if (GoodImg) GoodImg->SetActive(true);
    // A cell being filled again may still carry its old mark, so it is cleared here; UpdateDisplay
    // comes last because it reads the entry stored above.
    CancelThis();
    UpdateDisplay();
}

// The blank state is told by isEmpty and not by a null entry: thisInventory keeps its last value.
void ShowGood::SetShowGoodEmpty() {
    if (GoodName) GoodName->SetText("");
    if (GoodAmount) GoodAmount->SetText("");
    if (GoodImg) GoodImg->SetActive(false);
    CancelThis();
    isEmpty = true;
}

// Reads the entry afresh, so it can be called again after the amount changes; with no entry the
// display stays as it was.
void ShowGood::UpdateDisplay() {
    if (!thisInventory) return;
    if (GoodName) GoodName->SetText(thisInventory->GoodName);
    if (GoodAmount) GoodAmount->SetText(std::to_string(thisInventory->Amout));
    look::ShowGoodPicture(GoodImg, thisInventory->GoodName);
}

void ShowGood::ActiveThis() {
    if (SelectedCircle) SelectedCircle->SetActive(true);
}
void ShowGood::CancelThis() {
    if (SelectedCircle) SelectedCircle->SetActive(false);
}

// ---------------------------------------------------------------- picker

void SelectOneTypeGoodPanel::SetThisPanel(const game::InventoryList& list, SelectGoodPanelDelegate event, const std::string& title) {
    // A null action means that closing the panel calls nothing back.
    SetThisPanel(list, std::move(event), title, nullptr);
}

void SelectOneTypeGoodPanel::SetThisPanel(const game::InventoryList& list, SelectGoodPanelDelegate event, const std::string& title,
                                          StepAction action) {
    if (PanelTitle) PanelTitle->SetText(title);
    // The member has the same name as its type, so inside the class the plain word means the
    // member; that is why the parameter is written game::InventoryList. The list is copied, so the
    // panel doesn't depend on the caller's.
    InventoryList = list;
    if (Content) Content->ClearItem();
    CurrentSelect.Reset(nullptr);
    for (const auto& e : InventoryList) {
        if (!ShowGoodPrefabs || !Content || !Content->contentRectTra) break;
        Node* n = ShowGoodPrefabs(Content->contentRectTra);
        auto* cell = n ? n->GetComponent<ShowGood>() : nullptr;
        if (!cell) continue;
        cell->SetShowGood(e);
        // OnPress is stored in the cell it points to, so the handles are weak: no cell keeps
        // itself alive, and a press after the panel is gone does nothing.
        cell->OnPress = [self = Weak<SelectOneTypeGoodPanel>(this), c = Weak<ShowGood>(cell)] {
            if (self && c) self->SelectGood(c.get());
        };
        Content->AddItem(n);
    }
    Event = std::move(event);
    if (SelectGoodName) SelectGoodName->SetText("");
    if (SelectGoodDescritp) SelectGoodDescritp->SetText("");
    if (NoInventoryDisplay) NoInventoryDisplay->SetActive(InventoryList.empty());
    // With nothing to choose there is nothing to confirm: the list says why, and 关闭 alone stays,
    // in the middle.
    if (ComfirmBtn) ComfirmBtn->SetActive(!InventoryList.empty());
    // The position is set in both cases, so a panel shown first with an empty list and then with
    // goods gets the button back from 0 to 150. The height is kept from the template.
    if (CloseBtn) CloseBtn->SetAnchoredPosition({InventoryList.empty() ? 0 : kButtonsApart, CloseBtn->anchoredPosition().y});
    CloseAction = std::move(action);
}

void SelectOneTypeGoodPanel::SelectGood(ShowGood* cell) {
    ConfirmSound();
    // The old mark is removed before the new one is set; in the other order, a second press on the
    // chosen cell would leave it unmarked.
    if (ShowGood* old = CurrentSelect.get()) old->CancelThis();
    CurrentSelect.Reset(cell);
    if (!cell) return;
    cell->ActiveThis();
    const auto& e = cell->thisInventory;
    // A cell without an entry is still marked as chosen, but the texts below the list are not
    // changed.
    if (!e) return;
    // A stock of 3 is shown after the name as （库存：3）. The amount is read at the press and doesn't
    // follow later changes.
    if (SelectGoodName) SelectGoodName->SetText(e->GoodName + "（库存：" + std::to_string(e->Amout) + "）");
    InventoryManager* m = InventoryManager::Instance.get();
    if (SelectGoodDescritp) SelectGoodDescritp->SetText(m ? m->GetGoodDescript(e->GoodName) : "");
}

void SelectOneTypeGoodPanel::ComfirmThis() {
    ConfirmSound();
    ShowGood* cell = CurrentSelect.get();
    // With nothing chosen the panel stays open, so the player can still pick a cell or close it.
    if (!cell) {
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage("先选择物品！");
        return;
    }
    SelectGoodPanelDelegate event = Event;  // the panel goes before the caller's screen carries on
    // The cell belongs to the tree destroyed on the next line, so its entry is held in a local
    // shared_ptr first. Reading it through the cell after that would touch a destroyed object.
    std::shared_ptr<Inventory> chosen = cell->thisInventory;
    Node::Destroy(node());
    if (event) event(chosen);
}

// Event is not called here, so a caller learns that the player backed out only through
// CloseAction. It is copied before the destroy because it is a member of the panel.
void SelectOneTypeGoodPanel::CloseThis() {
    ConfirmSound();
    StepAction close = CloseAction;
    Node::Destroy(node());
    if (close) close();
}

// ---------------------------------------------------------------- templates

Node* ShowGoodTemplate(Node* parent) {
    // The press callback is made before the ShowGood component exists, so it reaches the cell
    // through a holder filled just after. OnPress is read at press time, which lets SetThisPanel
    // assign it later.
    auto holder = std::make_shared<Weak<ShowGood>>();
    look::CellParts parts = look::Cell(parent, "ShowGood", {220, 250}, "SelectedCircle", [holder] {
        if (ShowGood* c = holder->get(); c && c->OnPress) c->OnPress();
    });
    parts.amount->node()->SetName("GoodAmount");
    auto* cell = parts.node->AddComponent<ShowGood>();
    *holder = cell;
    cell->GoodImg = parts.picture;
    cell->GoodName = parts.name;
    cell->GoodAmount = parts.amount;
    cell->SelectedCircle = parts.mark;
    return parts.node;
}

Node* SelectOneTypeGoodPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("SelectOneTypeGoodPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    auto* panel = n->AddComponent<SelectOneTypeGoodPanel>();
    Node* card = look::Card(n, "Card", {0.5f, 0.5f}, {0, 0}, {1300, 760});
    n->AddComponent<CanvasGroup>();
    n->AddComponent<UIAnimation>();
    panel->PanelTitle = look::Signboard(card, "", 520);
    Node* shelf = card->AddChild("Shelf");
    shelf->Place({0.5f, 1}, {0, -110}, {1180, 290}, {0.5f, 1});
    shelf->AddComponent<Image>(Color{0.45f, 0.3f, 0.18f, 0.12f})->SetRaycastTarget(false);
    Node* content = look::ScrollList(shelf, "Viewport", false, 18);
    // ScrollList has to have put a HorizontalLayoutGroup on the content: the result is used
    // without a null check, and the same group is given to the cell container below.
    content->GetComponent<HorizontalLayoutGroup>()->SetPadding({18, 18, 0, 0});
    auto* cells = content->AddComponent<HorizontalLayoutDisplay>();
    cells->contentRectTra = content;
    cells->group = content->GetComponent<HorizontalLayoutGroup>();
    // SetThisPanel makes no cells unless Content, its container node and ShowGoodPrefabs are all
    // set, so the panel must be complete before it is filled.
    panel->Content = cells;
    panel->ShowGoodPrefabs = &ShowGoodTemplate;
    Text* none = look::Text(shelf, "NoInventoryDisplay", "没有可以选的物品", 38, Wood, TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 0},
                            {900, 80});
    // The text's node is kept, not the text, because SetThisPanel only switches it on for an empty
    // list and off otherwise.
    panel->NoInventoryDisplay = none->node();
    panel->SelectGoodName = look::Text(card, "SelectGoodName", "", 36, Ink, TextAnchor::MiddleLeft, {0, 1}, {70, -416}, {1160, 58}, {0, 1});
    panel->SelectGoodDescritp =
        look::Text(card, "SelectGoodDescritp", "", 30, Wood, TextAnchor::UpperLeft, {0, 1}, {70, -478}, {1160, 110}, {0, 1});
    Weak<SelectOneTypeGoodPanel> w(panel);
    panel->ComfirmBtn = look::Button(card, "ComfirmBtn", "确定", true, {0.5f, 0}, {-kButtonsApart, 80}, {260, 100}, [w] {
        if (w) w->ComfirmThis();
    });
    // The node is kept because SetThisPanel moves this button to the middle when 确定 is hidden.
    panel->CloseBtn = PressedByBack(look::Button(card, "CloseBtn", "关闭", false, {0.5f, 0}, {kButtonsApart, 80}, {240, 90}, [w] {
        if (w) w->CloseThis();
    }));
    return n;
}

}  // namespace game
