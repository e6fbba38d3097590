#include "goods/InventoryPanel.h"

#include <cstdio>

#include "engine/Button.h"
#include "engine/Log.h"
#include "goods/GoodsLook.h"
#include "goods/InventoryManager.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "ui/UITemplates.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

namespace {
InventoryManager* Goods() { return InventoryManager::Instance.get(); }
void ShowMessage(const std::string& text) {
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage(text);
}
std::string OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
bool IsFertiliser(const Good* g) {
    auto c = dynamic_cast<const Consumable*>(g);
    return g && g->goodType == GoodType::消耗品 && c && c->consumableType == ConsumableType::肥料;
}
}  // namespace

// ---------------------------------------------------------------- tab

void InventoryLabel::SetInventoryLabel(const std::string& labelName, std::function<void()> onclickAction, bool IsActive) {
    node()->SetActive(true);
    if (LabelNameText) LabelNameText->SetText(labelName);
    OnclickAction = std::move(onclickAction);
    if (IsActive) LabelActive();
    else LabelNactive();
}
void InventoryLabel::LabelActive() {
    if (InventoryImg) InventoryImg->SetColor(ActiveImg);
}
void InventoryLabel::LabelNactive() {
    if (InventoryImg) InventoryImg->SetColor(NoneActiveImg);
}
void InventoryLabel::Press() {
    if (OnclickAction) OnclickAction();
}

// ---------------------------------------------------------------- row

void ItemDislplay::ShowCost(float price, bool oneDecimal) {
    if (!Cost) return;
    Cost->SetActive(true);
    if (auto* t = Cost->GetComponentInChildren<eng::Text>(true))
        t->SetText(oneDecimal ? OneDecimal(price) : std::to_string(static_cast<int>(price)));
}

void ItemDislplay::FitColumns() {
    float width = node()->sizeDelta().x;
    bool priced = displayType != ItemDisplayType::Inventory;
    float amountX = priced ? -300.0f : -100.0f;
    if (ItemAmoutText) ItemAmoutText->node()->SetAnchoredPosition({amountX, -16});
    if (Node* caption = node()->Find("AmountCaption")) caption->SetAnchoredPosition({amountX, 32});
    if (ItemDescriptText) ItemDescriptText->node()->SetSizeDelta({width - 168 - (priced ? 400.0f : 200.0f), 76});
}

void ItemDislplay::ShowOwnedMark() {
    InventoryManager* m = Goods();
    const Good* g = m && ThisInventory ? m->FindGood<Good>(ThisInventory->GoodName) : nullptr;
    bool owned = g && g->goodType == GoodType::收藏品 && m->ContainInventory(g->GoodName);
    if (IsContainColectionCover) IsContainColectionCover->SetActive(owned);
}

void ItemDislplay::SetItem(const Good& good, std::function<void()> OnclickAction, int cost) {
    displayType = ItemDisplayType::Store;
    ThisInventory = std::make_shared<Inventory>(good.GoodName, 1);
    OnClick = std::move(OnclickAction);
    look::ShowGoodPicture(ItemImage, good.GoodName);
    if (ItemNameText) ItemNameText->SetText(good.GoodName);
    if (ItemDescriptText) ItemDescriptText->SetText(good.Descript);
    bool fertiliser = IsFertiliser(&good);
    if (ItemAmoutText)
        ItemAmoutText->SetText(fertiliser ? "20" : good.goodType == GoodType::收藏品 ? "" : "1");
    ShowCost(static_cast<float>(fertiliser ? 20 * good.Price : cost), false);
    if (ShowSellGoodDeclane) ShowSellGoodDeclane->node()->SetActive(false);
    ShowOwnedMark();
    SelectCancel();
    FitColumns();
}

void ItemDislplay::SetItem(std::shared_ptr<Inventory> inventory, std::function<void()> OnclickAction, SellGoodType) {
    displayType = ItemDisplayType::Sell;
    ThisInventory = std::move(inventory);
    OnClick = std::move(OnclickAction);
    InventoryManager* m = Goods();
    float off = m ? m->GetCurrentOff() : 0.65f;
    if (ThisInventory) {
        look::ShowGoodPicture(ItemImage, ThisInventory->GetGoodName());
        ShowCost(m ? m->UnitPrice(*ThisInventory) * off : 0.0f, true);
    }
    if (ShowSellGoodDeclane) {
        ShowSellGoodDeclane->node()->SetActive(true);
        ShowSellGoodDeclane->SetText("-" + OneDecimal((1.0f - off) * 100.0f) + "%");
    }
    if (IsContainColectionCover) IsContainColectionCover->SetActive(false);
    UpdateDisplay();
    SelectCancel();
    FitColumns();
}

void ItemDislplay::SetItem(std::shared_ptr<Inventory> inventory, std::function<void()> OnclickAction) {
    displayType = ItemDisplayType::Inventory;
    ThisInventory = std::move(inventory);
    OnClick = std::move(OnclickAction);
    if (ThisInventory) look::ShowGoodPicture(ItemImage, ThisInventory->GetGoodName());
    if (Cost) Cost->SetActive(false);
    if (ShowSellGoodDeclane) ShowSellGoodDeclane->node()->SetActive(false);
    if (IsContainColectionCover) IsContainColectionCover->SetActive(false);
    UpdateDisplay();
    SelectCancel();
    FitColumns();
}

void ItemDislplay::UpdateDisplay() {
    if (!ThisInventory) return;
    if (displayType == ItemDisplayType::Store) {
        ShowOwnedMark();
        return;
    }
    const Inventory& e = *ThisInventory;
    if (ItemNameText) ItemNameText->SetText(e.GetGoodName());
    if (ItemDescriptText) ItemDescriptText->SetText(e.GetGoodDescript());
    if (ItemAmoutText) {
        if (displayType == ItemDisplayType::Sell)
            ItemAmoutText->SetText(e.inventoryType == InventoryType::鱼 ? "1" : std::to_string(e.Amout));
        else
            ItemAmoutText->SetText(e.GetGoodAmountStr());
    }
}

void ItemDislplay::SelectThis() {
    if (SelectCircle) SelectCircle->SetActive(true);
}
void ItemDislplay::SelectCancel() {
    if (SelectCircle) SelectCircle->SetActive(false);
}
void ItemDislplay::Tap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayTapSound();
    if (OnClick) OnClick();
}

// ---------------------------------------------------------------- list

void InventoryDisplay::Awake() {
    if (!DestroyRoot) DestroyRoot = node();
}

std::vector<ItemDislplay*> InventoryDisplay::Rows() const {
    std::vector<ItemDislplay*> out;
    if (!InventoryDisplayContent) return out;
    for (Node* n : InventoryDisplayContent->items)
        if (n && n->IsAlive())
            if (auto* row = n->GetComponent<ItemDislplay>()) out.push_back(row);
    return out;
}

void InventoryDisplay::Begin(const std::string& Title, OperateInventoryAction action, const std::string& OptionName) {
    if (ItemDislplay* old = CurrentSelectItem.get()) old->SelectCancel();
    CurrentSelectItem.Reset(nullptr);
    if (InventoryDisplayName) InventoryDisplayName->SetText(Title);
    if (SelectSingleOptionName) SelectSingleOptionName->SetText(OptionName);
    OperateAction = std::move(action);
    for (InventoryLabel* l : LabelList)
        if (l) l->node()->SetActive(false);
}

void InventoryDisplay::ShowSingleLabel(const std::string& Title) {
    if (InventoryDisplayContent) InventoryDisplayContent->ClearItem();
    if (!LabelList.empty() && LabelList[0]) LabelList[0]->SetInventoryLabel(Title, nullptr, true);
}

ItemDislplay* InventoryDisplay::NewRow() {
    if (!ItemDisplayPrefabs || !InventoryDisplayContent || !InventoryDisplayContent->contentRectTra) return nullptr;
    Node* n = ItemDisplayPrefabs(InventoryDisplayContent->contentRectTra);
    if (!n) return nullptr;
    n->SetSizeDelta({RowWidth, n->sizeDelta().y});
    InventoryDisplayContent->AddItem(n);
    return n->GetComponent<ItemDislplay>();
}

namespace {
std::function<void()> SelectRow(InventoryDisplay* list, ItemDislplay* row) {
    return [l = Weak<InventoryDisplay>(list), r = Weak<ItemDislplay>(row)] {
        if (l && r) l->SelectDisplayItem(r.get());
    };
}
}  // namespace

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
                                            self->NactiveAllLabel();
                                            if (label) label->LabelActive();
                                        },
                                        k == 0);
    }
    if (!Types.empty()) ShowInventoryDisplay(Types[0]);
}

void InventoryDisplay::SetInventoryDisplay(const std::string& Title, const std::vector<const Good*>& Goods,
                                           OperateInventoryAction action, const std::string& OptionName) {
    Begin(Title, std::move(action), OptionName);
    ShowSingleLabel(Title);
    for (const Good* g : Goods) {
        if (!g) continue;
        if (ItemDislplay* row = NewRow()) row->SetItem(*g, SelectRow(this, row), g->Price);
    }
}

void InventoryDisplay::SetInventoryDisplay(const std::string& Title, const InventoryList& Inventorys, OperateInventoryAction action,
                                           const std::string& OptionName) {
    Begin(Title, std::move(action), OptionName);
    ShowSingleLabel(Title);
    for (const auto& e : Inventorys)
        if (ItemDislplay* row = NewRow()) row->SetItem(e, SelectRow(this, row), SellGoodType::普通出售);
}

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
    for (const std::string& name : names)
        if (const Good* g = m->GetGood(name))
            if (ItemDislplay* row = NewRow()) row->SetItem(*g, SelectRow(this, row), g->Price);
}

void InventoryDisplay::StockRows(InventoryLabelType type) {
    InventoryManager* m = Goods();
    if (!m) return;
    for (const auto& e : m->MyInventoryList) {
        if (e->Amout < 1) continue;
        const Good* g = m->FindGood<Good>(e->GetGoodName());
        if (!g) continue;
        bool fits = false;
        if (type == InventoryLabelType::物品) {
            fits = g->goodType == GoodType::物品;
        } else if (e->inventoryType == InventoryType::物品 && g->goodType == GoodType::农产品) {
            auto p = dynamic_cast<const FarmProduce*>(g);
            FarmProduceType want = type == InventoryLabelType::肉 ? FarmProduceType::肉类 : FarmProduceType::蔬菜;
            fits = p && p->produceType == want;
        }
        if (fits)
            if (ItemDislplay* row = NewRow()) row->SetItem(e, SelectRow(this, row));
    }
}

void InventoryDisplay::ShowInventoryDisplay(InventoryLabelType Type) {
    CurrentShowInventoryType = Type;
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
        case InventoryLabelType::杂货店:
        case InventoryLabelType::印刷厂: break;
    }
}

void InventoryDisplay::SelectDisplayItem(ItemDislplay* item) {
    if (ItemDislplay* old = CurrentSelectItem.get()) old->SelectCancel();
    CurrentSelectItem.Reset(item);
    if (item) item->SelectThis();
}

void InventoryDisplay::NactiveAllLabel() {
    for (InventoryLabel* l : LabelList)
        if (l) l->LabelNactive();
}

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
    CurrentSelectItem.Reset(nullptr);
    if (InventoryDisplayContent) InventoryDisplayContent->RemoveItem(row->node());
}

void InventoryDisplay::UpdateDisplayAll() { ShowInventoryDisplay(CurrentShowInventoryType); }

void InventoryDisplay::DoInventoryOperationSingleTime() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
    ItemDislplay* row = CurrentSelectItem.get();
    if (!row) ShowMessage("先选择物品！");
    else if (OperateAction) OperateAction(row->ThisInventory, 1);
    UpdateDisplay();
}

void InventoryDisplay::DoInventoryOperatioMutiplyTimes() {
    ItemDislplay* row = CurrentSelectItem.get();
    if (!row) ShowMessage("先选择物品！");
    else if (OperateAction) OperateAction(row->ThisInventory, SelectMutiplyTimes);
    UpdateDisplay();
}

void InventoryDisplay::CloseAndDestroyInventory() {
    if (auto* anim = node()->GetComponent<UIAnimation>()) anim->StartRoutine(anim->FadeOut(0.2f));
    RegisterMethod("DestroyThis", [this] { DestroyThis(); });
    Invoke("DestroyThis", 0.2f);
}

void InventoryDisplay::DestroyThis() { Node::Destroy(DestroyRoot ? DestroyRoot : node()); }

void InventoryPanel::DestroyThis() { node()->SetActive(false); }

// ---------------------------------------------------------------- templates

Node* ItemDislplayTemplate(Node* parent) {
    Node* n = parent->AddChild("ItemDislplay");
    n->SetSizeDelta({1120, 150});
    n->AddComponent<Image>(look::RowPaper);
    look::Outline(n, "Edge", look::RowLine, 3);
    auto* row = n->AddComponent<ItemDislplay>();
    row->ItemImage = look::Picture(n, "ItemImage", {0, 0.5f}, {86, 0}, 124);
    row->ItemNameText = look::Text(n, "ItemNameText", "", 36, Ink, TextAnchor::MiddleLeft, {0, 1}, {168, -8}, {560, 60}, {0, 1});
    row->ItemNameText->SetWrap(false);
    row->ItemDescriptText =
        look::Text(n, "ItemDescriptText", "", 24, Wood, TextAnchor::UpperLeft, {0, 1}, {168, -68}, {620, 76}, {0, 1});
    look::Text(n, "AmountCaption", "数量", 24, Wood, TextAnchor::MiddleCenter, {1, 0.5f}, {-300, 32}, {150, 40});
    row->ItemAmoutText = look::Text(n, "ItemAmoutText", "", 34, Ink, TextAnchor::MiddleCenter, {1, 0.5f}, {-300, -16}, {170, 56});
    row->ItemAmoutText->SetWrap(false);

    Node* cost = n->AddChild("Cost");
    cost->Place({1, 0.5f}, {-112, 18}, {190, 60});
    Text* price = look::Text(cost, "Price", "", 36, Brick, TextAnchor::MiddleLeft, {0, 0.5f}, {62, 0}, {128, 56}, {0, 0.5f});
    price->SetWrap(false);
    Node* coin = cost->AddChild("MoneyIcon");
    coin->Place({0, 0.5f}, {0, 0}, {54, 54}, {0, 0.5f});
    auto* coinImg = coin->AddComponent<Image>("ArtsResources/UI/MoneyIcon", Color::White());
    if (!coinImg->sprite()) coinImg->SetColor(Brass);
    coinImg->SetRaycastTarget(false);
    row->Cost = cost;
    row->ShowSellGoodDeclane =
        look::Text(n, "ShowSellGoodDeclane", "", 26, Brick, TextAnchor::MiddleCenter, {1, 0.5f}, {-112, -36}, {190, 40});

    Node* owned = n->AddChild("IsContainColectionCover");
    owned->Stretch();
    owned->AddComponent<Image>(Color{0.98f, 0.95f, 0.86f, 0.55f})->SetRaycastTarget(false);
    Node* stamp = owned->AddChild("Stamp");
    stamp->Place({1, 0.5f}, {-112, 0}, {180, 70});
    stamp->AddComponent<Image>(Color{0.76f, 0.36f, 0.22f, 0.9f})->SetRaycastTarget(false);
    ui::Label(stamp, "Text", "已拥有", 34, Cream);
    owned->SetActive(false);
    row->IsContainColectionCover = owned;

    row->SelectCircle = look::Outline(n, "SelectCircle", look::Chosen, 7);
    row->SelectCircle->SetActive(false);
    n->AddComponent<Button>()->onClick.Add([r = Weak<ItemDislplay>(row)] {
        if (r) r->Tap();
    });
    return n;
}

InventoryDisplay* BuildInventoryDisplay(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool withClose) {
    Node* n = look::Card(parent, name, anchor, pos, size);
    n->AddComponent<CanvasGroup>();
    n->AddComponent<UIAnimation>();
    auto* list = n->AddComponent<InventoryDisplay>();
    list->ItemDisplayPrefabs = &ItemDislplayTemplate;
    list->InventoryDisplayName = look::Signboard(n, "");
    Weak<InventoryDisplay> w(list);

    // Up to three tabs under the sign.
    for (int k = 0; k < 3; ++k) {
        Node* tab = n->AddChild("Label" + std::to_string(k));
        tab->Place({0, 1}, {60.0f + 230.0f * k, -104}, {210, 60}, {0, 1});
        auto* img = tab->AddComponent<Image>(Brass);
        auto* label = tab->AddComponent<InventoryLabel>();
        label->InventoryImg = img;
        label->LabelNameText = ui::Label(tab, "LabelNameText", "", 32, Ink);
        label->LabelNameText->SetWrap(false);
        tab->AddComponent<Button>()->onClick.Add([l = Weak<InventoryLabel>(label)] {
            if (l) l->Press();
        });
        tab->SetActive(false);
        list->LabelList.push_back(label);
    }

    Node* well = n->AddChild("Rows");
    well->Stretch(40, 150, 40, 180);
    well->AddComponent<Image>(Color{0.45f, 0.3f, 0.18f, 0.12f})->SetRaycastTarget(false);
    Node* content = look::ScrollList(well, "Viewport", true, 12);
    auto* rows = content->AddComponent<VerticalLayoutDisplay>();
    rows->contentRectTra = content;
    rows->group = content->GetComponent<VerticalLayoutGroup>();
    content->GetComponent<VerticalLayoutGroup>()->SetPadding({0, 0, 10, 10});
    list->InventoryDisplayContent = rows;
    list->RowWidth = size.x - 120;

    float x = withClose ? -40.0f : 0.0f;  // room for the purse on the left and the close button on the right
    Node* single = look::Button(n, "SingleBtn", "", true, {0.5f, 0}, {x - 150, 80}, {270, 100}, [w] {
        if (w) w->DoInventoryOperationSingleTime();
    });
    list->SelectSingleOptionName = single->GetComponentInChildren<Text>();
    Node* multiple = look::Button(n, "MutiplyBtn", "×10", true, {0.5f, 0}, {x + 150, 80}, {270, 100}, [w] {
        if (w) w->DoInventoryOperatioMutiplyTimes();
    });
    list->SelectMutiplyOptionName = multiple->GetComponentInChildren<Text>();
    list->SelectMutiplyTimes = 10;
    if (withClose)
        look::Button(n, "CloseBtn", "关闭", false, {1, 0}, {-150, 80}, {220, 90}, [w] {
            if (w) w->CloseAndDestroyInventory();
        });
    return list;
}

Node* InventoryPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("InventoryPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);  // the place below takes no tap while the counter is open
    auto* panel = n->AddComponent<InventoryPanel>();
    InventoryDisplay* list = BuildInventoryDisplay(n, "inventoryDisplay", {0.5f, 0.5f}, {0, -30}, {1320, 960}, true);
    list->DestroyRoot = n;
    panel->inventoryDisplay = list;
    // The shop's awning over the counter.
    Node* awning = list->node()->AddChild("Awning");
    awning->Place({0.5f, 1}, {0, -8}, {1320, 50}, {0.5f, 0});
    for (int k = 0; k < 12; ++k) {
        Node* stripe = awning->AddChild("Stripe" + std::to_string(k));
        stripe->Place({0, 0}, {110.0f * k, 0}, {110, 50}, {0, 0});
        stripe->AddComponent<Image>(k % 2 ? Cream : Brick)->SetRaycastTarget(false);
    }
    awning->SetAsFirstSibling();
    // The teacher's purse, beside the buttons.
    Node* purse = list->node()->AddChild("Money");
    purse->Place({0, 0}, {60, 80}, {260, 70}, {0, 0.5f});
    Node* coin = purse->AddChild("MoneyIcon");
    coin->Place({0, 0.5f}, {0, 0}, {60, 60}, {0, 0.5f});
    auto* coinImg = coin->AddComponent<Image>("ArtsResources/UI/MoneyIcon", Color::White());
    if (!coinImg->sprite()) coinImg->SetColor(Brass);
    coinImg->SetRaycastTarget(false);
    Text* money = look::Text(purse, "Text", "", 38, Ink, TextAnchor::MiddleLeft, {0, 0.5f}, {72, 0}, {180, 60}, {0, 0.5f});
    money->SetWrap(false);
    auto* label = purse->AddComponent<DisplayLabel>();
    label->displayType = DisplayType::Money;
    label->DisplayText = money;
    return n;
}

}  // namespace game
