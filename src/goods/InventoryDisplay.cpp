// The goods list of the inventory panel: the rows of the chosen tab and what the player does with a good.
#include "goods/InventoryPanel.h"

#include "engine/Button.h"
#include "engine/Log.h"
#include "goods/InventoryManager.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

using namespace ui::palette;

namespace {
// Fetched afresh on each call and null while no manager is registered, so callers test it before
// use.
InventoryManager* Goods() { return InventoryManager::Instance.get(); }
void ShowMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
}  // namespace

void InventoryDisplay::Awake() {
    // A root that is already set is kept; otherwise closing removes just the list's own node.
    if (!DestroyRoot) DestroyRoot = node();
}

// Builds a fresh list on each call, passing over dead nodes and nodes without a row component. The
// caller gets a snapshot, so the content may change while it walks the result.
std::vector<ItemDislplay*> InventoryDisplay::Rows() const {
    std::vector<ItemDislplay*> out;
    if (!InventoryDisplayContent) return out;
    for (Node* n : InventoryDisplayContent->items)
        if (n && n->IsAlive())
            if (auto* row = n->GetComponent<ItemDislplay>()) out.push_back(row);
    return out;
}

// Shared first step of the public set-up methods. The old row is deselected while it still exists,
// then the action and captions are replaced and every tab is hidden; the caller brings back the
// tabs it needs through SetInventoryLabel. The rows are not cleared here.
void InventoryDisplay::Begin(const std::string& Title, OperateInventoryAction action, const std::string& OptionName) {
    if (ItemDislplay* old = CurrentSelectItem.get()) old->SelectCancel();
    CurrentSelectItem.Reset(nullptr);
    if (InventoryDisplayName) InventoryDisplayName->SetText(Title);
    if (SelectSingleOptionName) SelectSingleOptionName->SetText(OptionName);
    OperateAction = std::move(action);
    for (InventoryLabel* l : LabelList)
        if (l) l->node()->SetActive(false);
}

// For lists without a choice of tabs: the first tab serves as a caption. It gets no action, so
// InventoryLabel::Press does nothing on it.
void InventoryDisplay::ShowSingleLabel(const std::string& Title) {
    if (InventoryDisplayContent) InventoryDisplayContent->ClearItem();
    if (!LabelList.empty() && LabelList[0]) LabelList[0]->SetInventoryLabel(Title, nullptr, true);
}

// Returns null when the row factory or the content is missing, or when the made node has no row
// component; callers then leave that good out.
ItemDislplay* InventoryDisplay::NewRow() {
    if (!ItemDisplayPrefabs || !InventoryDisplayContent || !InventoryDisplayContent->contentRectTra) return nullptr;
    Node* n = ItemDisplayPrefabs(InventoryDisplayContent->contentRectTra);
    if (!n) return nullptr;
    // Just the width follows the panel. The height stays as the template made it, 150 for
    // ItemDislplayTemplate.
    n->SetSizeDelta({RowWidth, n->sizeDelta().y});
    InventoryDisplayContent->AddItem(n);
    return n->GetComponent<ItemDislplay>();
}

namespace {
// Both ends are held weakly because ClearItem or closing the panel may destroy them first; a late
// tap then does nothing.
std::function<void()> SelectRow(InventoryDisplay* list, ItemDislplay* row) {
    return [l = Weak<InventoryDisplay>(list), r = Weak<ItemDislplay>(row)] {
        if (l && r) l->SelectDisplayItem(r.get());
    };
}
}  // namespace

// Types[k] goes to LabelList[k], and the first type starts active with its rows shown. With three
// tabs and four types, the fourth is logged and gets no tab.
void InventoryDisplay::SetInventoryDisplay(const std::string& Title, const std::vector<InventoryLabelType>& Types,
                                           OperateInventoryAction action, const std::string& OptionName) {
    Begin(Title, std::move(action), OptionName);
    for (size_t k = 0; k < Types.size(); ++k) {
        if (k >= LabelList.size() || !LabelList[k]) {
            eng::Log::Error("the goods list has fewer tabs than it was given");
            break;
        }
        InventoryLabelType type = Types[k];
        LabelList[k]->SetInventoryLabel(EnumString(type),
                                        [self = Weak<InventoryDisplay>(this), type, label = Weak<InventoryLabel>(LabelList[k])] {
                                            if (!self) return;
                                            self->ShowInventoryDisplay(type);
                                            // Every tab is unmarked before the tapped one is
                                            // marked; in the other order the tapped tab would lose
                                            // its mark too.
                                            self->NactiveAllLabel();
                                            if (label) label->LabelActive();
                                        },
                                        k == 0);
    }
    if (!Types.empty()) ShowInventoryDisplay(Types[0]);
}

// Rows come from catalogue records rather than stock entries, each with its catalogue price; null
// records are passed over.
void InventoryDisplay::SetInventoryDisplay(const std::string& Title, const std::vector<const Good*>& Goods,
                                           OperateInventoryAction action, const std::string& OptionName) {
    Begin(Title, std::move(action), OptionName);
    ShowSingleLabel(Title);
    for (const Good* g : Goods) {
        if (!g) continue;
        if (ItemDislplay* row = NewRow()) row->SetItem(*g, SelectRow(this, row), g->Price);
    }
}

// Rows come from stock entries and are all set up for 普通出售, whatever the manager's
// CurrentSellGoodType holds.
void InventoryDisplay::SetInventoryDisplay(const std::string& Title, const InventoryList& Inventorys, OperateInventoryAction action,
                                           const std::string& OptionName) {
    Begin(Title, std::move(action), OptionName);
    ShowSingleLabel(Title);
    for (const auto& e : Inventorys)
        if (ItemDislplay* row = NewRow()) row->SetItem(e, SelectRow(this, row), SellGoodType::普通出售);
}

// Like the overload above, but the rows are set up without a kind of sale.
void InventoryDisplay::SetMyInventoryDisplay(const std::string& Title, const InventoryList& Inventorys, OperateInventoryAction action,
                                             const std::string& OptionName) {
    Begin(Title, std::move(action), OptionName);
    ShowSingleLabel(Title);
    for (const auto& e : Inventorys)
        if (ItemDislplay* row = NewRow()) row->SetItem(e, SelectRow(this, row));
}

void InventoryDisplay::StoreRows(const std::vector<std::string>& names) {
    InventoryManager* m = Goods();
    if (!m) return;
    // GetGood logs a name the catalogue does not know; that name gets no row and the rest go on.
    for (const std::string& name : names)
        if (const Good* g = m->GetGood(name))
            if (ItemDislplay* row = NewRow()) row->SetItem(*g, SelectRow(this, row), g->Price);
}

void InventoryDisplay::StockRows(InventoryLabelType type) {
    InventoryManager* m = Goods();
    if (!m) return;
    for (const auto& e : m->MyInventoryList) {
        // An entry can still be listed with nothing left in it; it gets no row.
        if (e->Amout < 1) continue;
        // FindGood<Good> accepts a record of whatever class and stays silent on a miss, where
        // GetGood would log an error.
        const Good* g = m->FindGood<Good>(e->GetGoodName());
        if (!g) continue;
        bool fits = false;
        // 物品 goes by the catalogue kind alone. The produce tabs also ask for an entry of
        // InventoryType::物品, which keeps out the fish that GainFish stores as InventoryType::鱼.
        if (type == InventoryLabelType::物品) {
            fits = g->goodType == GoodType::物品;
        } else if (e->inventoryType == InventoryType::物品 && g->goodType == GoodType::农产品) {
            auto p = dynamic_cast<const FarmProduce*>(g);
            // ShowInventoryDisplay sends just 肉 and 蔬菜 this far, so whatever is not 肉 means
            // vegetables.
            FarmProduceType want = type == InventoryLabelType::肉 ? FarmProduceType::肉类 : FarmProduceType::蔬菜;
            fits = p && p->produceType == want;
        }
        if (fits)
            if (ItemDislplay* row = NewRow()) row->SetItem(e, SelectRow(this, row));
    }
}

// Remembers the type so that UpdateDisplayAll can rebuild the same tab, then refills the list from
// the stock or from a shop's names.
void InventoryDisplay::ShowInventoryDisplay(InventoryLabelType Type) {
    CurrentShowInventoryType = Type;
    // Dropped without SelectCancel, since the row itself goes with the ClearItem that follows.
    CurrentSelectItem.Reset(nullptr);
    if (InventoryDisplayContent) InventoryDisplayContent->ClearItem();
    InventoryManager* m = Goods();
    switch (Type) {
        case InventoryLabelType::物品:
        case InventoryLabelType::肉:
        case InventoryLabelType::蔬菜: StockRows(Type); break;
        case InventoryLabelType::肉铺:
            if (m) StoreRows(m->MeatStore);
            break;
        case InventoryLabelType::菜摊:
            if (m) StoreRows(m->VegetableStore);
            break;
        // These two leave the list empty when shown as a tab.
        case InventoryLabelType::杂货店:
        case InventoryLabelType::印刷厂: break;
    }
}

// The old row is cancelled before the new one is marked, so tapping the chosen row again leaves it
// chosen. Null just clears the choice.
void InventoryDisplay::SelectDisplayItem(ItemDislplay* item) {
    if (ItemDislplay* old = CurrentSelectItem.get()) old->SelectCancel();
    CurrentSelectItem.Reset(item);
    if (item) item->SelectThis();
}

void InventoryDisplay::NactiveAllLabel() {
    for (InventoryLabel* l : LabelList)
        if (l) l->LabelNactive();
}

// Brings the chosen row up to date after an operation. A shop row stays whatever happens; a stock
// row stays while its entry holds at least 1. When 5 units shrink to 4 the row is refreshed, and
// when they reach 0 it is removed.
void InventoryDisplay::UpdateDisplay() {
    ItemDislplay* row = CurrentSelectItem.get();
    if (!row) return;
    if (row->displayType == ItemDisplayType::Store) {
        row->UpdateDisplay();  // the owned mark of a collectible just bought
        return;
    }
    if (row->ThisInventory && row->ThisInventory->Amout >= 1) {
        row->UpdateDisplay();
        return;
    }
    // Cleared before the row goes, so the next press asks for a choice instead of working on a
    // spent entry.
    CurrentSelectItem.Reset(nullptr);
    if (InventoryDisplayContent) InventoryDisplayContent->RemoveItem(row->node());
    // A fish sold from the first row of its kind hands the kind's description to the next one.
    for (ItemDislplay* other : Rows())
        if (other != row && other->displayType != ItemDisplayType::Store) other->UpdateDisplay();
}

// A full rebuild, unlike UpdateDisplay: the choice is lost on the way.
void InventoryDisplay::UpdateDisplayAll() { ShowInventoryDisplay(CurrentShowInventoryType); }

// The action gets the row's entry and a count of 1, and UpdateDisplay afterwards reads what it
// left. With nothing chosen, the player is told to choose and UpdateDisplay returns at once.
void InventoryDisplay::DoInventoryOperationSingleTime() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    ItemDislplay* row = CurrentSelectItem.get();
    if (!row) ShowMessage("先选择物品！");
    else if (OperateAction) OperateAction(row->ThisInventory, 1);
    UpdateDisplay();
}

// The whole count goes to the action in one call, not as repeated single steps.
void InventoryDisplay::DoInventoryOperatioMutiplyTimes() {
    ItemDislplay* row = CurrentSelectItem.get();
    if (!row) ShowMessage("先选择物品！");
    else if (OperateAction) OperateAction(row->ThisInventory, SelectMutiplyTimes);
    UpdateDisplay();
}

// The fade and the delayed removal both take 0.2 seconds; change them together, or the panel
// vanishes mid-fade or lingers. Without a UIAnimation it is still removed after the delay.
void InventoryDisplay::CloseAndDestroyInventory() {
    if (auto* anim = node()->GetComponent<UIAnimation>()) anim->StartRoutine(anim->FadeOut(0.2f));
    RegisterMethod("DestroyThis", [this] { DestroyThis(); });
    Invoke("DestroyThis", 0.2f);
}

// In the shop panel the root also holds the shade, so removing the list alone would leave the
// shade over the place below.
void InventoryDisplay::DestroyThis() { Node::Destroy(DestroyRoot ? DestroyRoot : node()); }

// Just hides the panel, where the list's method of the same name destroys its nodes.
void InventoryPanel::DestroyThis() { node()->SetActive(false); }

}  // namespace game
