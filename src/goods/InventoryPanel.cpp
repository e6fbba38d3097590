/*
 * Builds the nodes of the goods list and the shop counter, and runs the tabs above the list.
 * InventoryPanelTemplate lays a full-screen shade and places the card from BuildInventoryDisplay
 * on it. That function wires tabs, scrolling content and buttons into an InventoryDisplay, and
 * hands it ItemDislplayTemplate as the factory for rows made later. Button handlers hold their
 * targets weakly, so a press after the target is gone does nothing. Texts mostly start empty and
 * are filled when a list is set up.
 */
#include "goods/InventoryPanel.h"

#include "engine/Button.h"
#include "goods/GoodsLook.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

// ---------------------------------------------------------------- tab

void InventoryLabel::SetInventoryLabel(const std::string& labelName, std::function<void()> onclickAction, bool IsActive) {
    // InventoryDisplay::Begin hides all the tabs, so setting one up also has to show it again.
    node()->SetActive(true);
    if (LabelNameText) LabelNameText->SetText(labelName);
    // Replaces the action of the list shown before. It may be empty, as for a single caption tab.
    OnclickAction = std::move(onclickAction);
    if (IsActive) LabelActive();
    else LabelNactive();
}
// Changes this tab's colour only; unmarking the others is left to
// InventoryDisplay::NactiveAllLabel.
void InventoryLabel::LabelActive() {
    if (InventoryImg) InventoryImg->SetColor(ActiveImg);
}
void InventoryLabel::LabelNactive() {
    if (InventoryImg) InventoryImg->SetColor(NoneActiveImg);
}
// A caption tab has no action, and calling an empty std::function would throw.
void InventoryLabel::Press() {
    if (OnclickAction) OnclickAction();
}

// ---------------------------------------------------------------- templates

Node* ItemDislplayTemplate(Node* parent) {
    // Makes one empty row and stores its parts in the ItemDislplay, which fills them in later. The
    // signature has to match ItemDisplayPrefabs, through which NewRow calls it.
    Node* n = parent->AddChild("ItemDislplay");
    // The width is a starting value that NewRow replaces with RowWidth; the height of 150 stays.
    n->SetSizeDelta({1120, 150});
    n->AddComponent<Image>(look::RowPaper);
    look::Outline(n, "Edge", look::RowLine, 3);
    auto* row = n->AddComponent<ItemDislplay>();
    row->ItemImage = look::Picture(n, "ItemImage", {0, 0.5f}, {86, 0}, 124);
    row->ItemNameText = look::Text(n, "ItemNameText", "", 36, Ink, TextAnchor::MiddleLeft, {0, 1}, {168, -8}, {560, 60}, {0, 1});
    row->ItemNameText->SetWrap(false);
    row->ItemDescriptText =
        look::Text(n, "ItemDescriptText", "", 30, Wood, TextAnchor::UpperLeft, {0, 1}, {168, -60}, {620, 88}, {0, 1});
    look::Text(n, "AmountCaption", "数量", 24, Wood, TextAnchor::MiddleCenter, {1, 0.5f}, {-300, 32}, {150, 40});
    row->ItemAmoutText = look::Text(n, "ItemAmoutText", "", 34, Ink, TextAnchor::MiddleCenter, {1, 0.5f}, {-300, -16}, {170, 56});
    row->ItemAmoutText->SetWrap(false);

    // Price and coin share one node so that they can be shown or hidden together. The row keeps
    // this node, not the price text inside it.
    Node* cost = n->AddChild("Cost");
    cost->Place({1, 0.5f}, {-112, 18}, {190, 60});
    Text* price = look::Text(cost, "Price", "", 36, Brick, TextAnchor::MiddleLeft, {0, 0.5f}, {62, 0}, {128, 56}, {0, 0.5f});
    price->SetWrap(false);
    Node* coin = cost->AddChild("MoneyIcon");
    coin->Place({0, 0.5f}, {0, 0}, {54, 54}, {0, 0.5f});
    auto* coinImg = coin->AddComponent<Image>("ArtsResources/UI/MoneyIcon", Color::White());
    // Without the picture the coin becomes a plain brass shape instead of a white one.
    if (!coinImg->sprite()) coinImg->SetColor(Brass);
    coinImg->SetRaycastTarget(false);
    row->Cost = cost;
    row->ShowSellGoodDeclane =
        look::Text(n, "ShowSellGoodDeclane", "", 26, Brick, TextAnchor::MiddleCenter, {1, 0.5f}, {-112, -36}, {190, 40});

    // The mark for a collectible already owned: a pale cover over the whole row with a stamp on
    // it. Cover and stamp take no taps, so the button of the row beneath still gets them, and the
    // mark starts hidden.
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
    // A new row starts unchosen.
    row->SelectCircle->SetActive(false);
    n->AddComponent<Button>()->onClick.Add([r = Weak<ItemDislplay>(row)] {
        if (r) r->Tap();
    });
    return n;
}

// Builds the card with its list and returns the InventoryDisplay, still without rows. Setting
// withClose adds the close button and shifts the two operation buttons to make room.
InventoryDisplay* BuildInventoryDisplay(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool withClose) {
    Node* n = look::Card(parent, name, anchor, pos, size);
    n->AddComponent<CanvasGroup>();
    // CloseAndDestroyInventory looks for this component to fade the card out.
    n->AddComponent<UIAnimation>();
    auto* list = n->AddComponent<InventoryDisplay>();
    // Without this factory NewRow returns null and the list stays empty.
    list->ItemDisplayPrefabs = &ItemDislplayTemplate;
    list->InventoryDisplayName = look::Signboard(n, "");
    Weak<InventoryDisplay> w(list);

    // Up to three tabs under the sign.
    for (int k = 0; k < 3; ++k) {
        Node* tab = n->AddChild("Label" + std::to_string(k));
        // The tabs start at 60, 290 and 520. Each is 210 wide in a step of 230, which leaves gaps
        // of 20.
        tab->Place({0, 1}, {60.0f + 230.0f * k, -104}, {210, 60}, {0, 1});
        auto* img = tab->AddComponent<Image>(Brass);
        auto* label = tab->AddComponent<InventoryLabel>();
        label->InventoryImg = img;
        label->LabelNameText = ui::Label(tab, "LabelNameText", "", 32, Ink);
        label->LabelNameText->SetWrap(false);
        tab->AddComponent<Button>()->onClick.Add([l = Weak<InventoryLabel>(label)] {
            if (l) l->Press();
        });
        // Hidden until SetInventoryLabel needs it, so a list with one caption shows one tab.
        tab->SetActive(false);
        list->LabelList.push_back(label);
    }

    Node* well = n->AddChild("Rows");
    well->Stretch(40, 150, 40, 180);
    well->AddComponent<Image>(Color{0.45f, 0.3f, 0.18f, 0.12f})->SetRaycastTarget(false);
    Node* content = look::ScrollList(well, "Viewport", true, 12);
    // The list's arrow stands in the margin below it, right of the buy or sell buttons and left of
    // the close button, where neither of them lies.
    if (Node* more = well->Find("MoreBelow")) more->Place({0.5f, 0}, {320, -2}, more->RectSize(), {0.5f, 1});
    auto* rows = content->AddComponent<VerticalLayoutDisplay>();
    rows->contentRectTra = content;
    // ScrollList has to have put a VerticalLayoutGroup on the content, since the next line uses it
    // without a test.
    rows->group = content->GetComponent<VerticalLayoutGroup>();
    content->GetComponent<VerticalLayoutGroup>()->SetPadding({0, 0, 10, 10});
    list->InventoryDisplayContent = rows;
    // The shop card is 1320 wide, which gives rows of 1200.
    list->RowWidth = size.x - 120;

    float x = withClose ? -40.0f : 0.0f;  // room for the purse on the left and the close button on the right
    // With a close button x is -40, so the two buttons sit at -190 and 110. Their centres are 300
    // apart and each is 270 wide, leaving a gap of 30 in either layout.
    Node* single = look::Button(n, "SingleBtn", "", true, {0.5f, 0}, {x - 150, 80}, {270, 100}, [w] {
        if (w) w->DoInventoryOperationSingleTime();
    });
    // The caption is empty here; Begin writes the name of the operation into it for each list.
    list->SelectSingleOptionName = single->GetComponentInChildren<Text>();
    Node* multiple = look::Button(n, "MutiplyBtn", "×10", true, {0.5f, 0}, {x + 150, 80}, {270, 100}, [w] {
        if (w) w->DoInventoryOperatioMutiplyTimes();
    });
    list->SelectMutiplyOptionName = multiple->GetComponentInChildren<Text>();
    // Has to agree with the "×10" on the button: the caption is fixed text and is not derived from
    // this number.
    list->SelectMutiplyTimes = 10;
    if (withClose)
        PressedByBack(look::Button(n, "CloseBtn", "关闭", false, {1, 0}, {-150, 80}, {220, 90}, [w] {
            if (w) w->CloseAndDestroyInventory();
        }));
    return list;
}

Node* InventoryPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("InventoryPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);  // the place below takes no tap while the counter is open
    auto* panel = n->AddComponent<InventoryPanel>();
    InventoryDisplay* list = BuildInventoryDisplay(n, "inventoryDisplay", {0.5f, 0.5f}, {0, -30}, {1320, 960}, true);
    // Closing then destroys the shade together with the card. With the card alone gone, the shade
    // would stay and keep taking the taps.
    list->DestroyRoot = n;
    panel->inventoryDisplay = list;
    // The shop's awning over the counter.
    Node* awning = list->node()->AddChild("Awning");
    awning->Place({0.5f, 1}, {0, -8}, {1320, 50}, {0.5f, 0});
    // Twelve stripes of 110 make 1320, the width of card and awning; a new width needs all three
    // changed. Even stripes are brick, odd ones cream.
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
    // No amount is written here: the empty text is handed to a DisplayLabel of type Money.
    auto* label = purse->AddComponent<DisplayLabel>();
    label->displayType = DisplayType::Money;
    label->DisplayText = money;
    return n;
}

}  // namespace game
