/*
 * Shows owned goods as a grid of cells under three tabs, with a detail box for the chosen cell. A
 * tab press collects entries from InventoryManager and gives them to Fill, which rebuilds the
 * grid; a cell press runs the cell's stored action, which leads to SelectInventory and on to the
 * detail box. Cell and box hold the same Inventory through shared_ptr, so after a use the panel
 * reads the amount again and either redraws the cell or rebuilds the tab. The panel template
 * builds and wires the nodes but fills no tab, so one of the Show methods has to run after it.
 */
#include "goods/MyInventoryPanel.h"

#include "engine/Button.h"
#include "engine/LayoutGroup.h"
#include "goods/GoodsLook.h"
#include "goods/InventoryManager.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

using namespace ui::palette;
namespace look = goodslook;

// ---------------------------------------------------------------- cell

void MyInventoryGoodDisplay::ShowInventory(std::shared_ptr<Inventory> inventory, std::function<void()> act) {
    ThisInventory = std::move(inventory);
    action = std::move(act);
    // A null entry has already replaced the old entry and action at this point, so a reused cell
    // keeps neither and is drawn blank.
    if (!ThisInventory) return ShowEmpty();
    if (GoodImg) GoodImg->SetActive(true);
    std::string name = ThisInventory->GetGoodName();
    look::ShowGoodPicture(GoodImg, name);
    if (GoodName) GoodName->SetText(name);
    UpdateThis();
}

// Clears just what is drawn; ThisInventory and action stay as they are.
void MyInventoryGoodDisplay::ShowEmpty() {
    if (GoodImg) GoodImg->SetActive(false);
    if (GoodName) GoodName->SetText("");
    if (Amout) Amout->SetText("");
}

// A missing entry or an amount of 0 or less returns false with the old text still standing, which
// is how UpdateCurrentSelect learns that the tab must be rebuilt. Fish get their text from
// GetGoodAmountStr, while other types show the plain count, so an amount of 12 reads "12".
bool MyInventoryGoodDisplay::UpdateThis() {
    if (!ThisInventory || ThisInventory->Amout <= 0) return false;
    if (Amout)
        Amout->SetText(ThisInventory->inventoryType == InventoryType::鱼 ? ThisInventory->GetGoodAmountStr()
                                                                           : std::to_string(ThisInventory->Amout));
    return true;
}

// ---------------------------------------------------------------- detail box

void MyCurrentSelectInventory::SetInventory(std::shared_ptr<Inventory> inventory) {
    // The parameter is moved from here, so the rest of the method must read the member.
    thisInventory = std::move(inventory);
    if (!thisInventory) return SetEmpty();
    // The preview reuses the grid's cell class. Its action is empty because a press on it has
    // nothing to select.
    if (CurrentGoodDisplay) CurrentGoodDisplay->ShowInventory(thisInventory, [] {});
    InventoryManager* m = InventoryManager::Instance.get();
    // Fish bring their own name, weight text and description, so they return before the lookups by
    // GoodName below, and their use button is hidden.
    if (thisInventory->inventoryType == InventoryType::鱼) {
        if (GoodName) GoodName->SetText(thisInventory->GetGoodName());
        if (CurrentAmout) CurrentAmout->SetText("重" + thisInventory->GetGoodAmountStr());
        if (CurrentDescritp) CurrentDescritp->SetText(thisInventory->GetGoodDescript());
        if (UseThisBtn) UseThisBtn->SetActive(false);
        return;
    }
    if (GoodName) GoodName->SetText(thisInventory->GoodName);
    if (CurrentAmout) CurrentAmout->SetText("库存：" + std::to_string(thisInventory->Amout));
    if (CurrentDescritp) CurrentDescritp->SetText(m ? m->GetGoodDescript(thisInventory->GoodName) : "");
    // With no manager, or a name the manager can't find, g is null and the use button is hidden
    // just as for a good of another type.
    const Good* g = m ? m->FindGood<Good>(thisInventory->GoodName) : nullptr;
    if (UseThisBtn) UseThisBtn->SetActive(g && g->goodType == GoodType::可使用品);
}

// Lets go of the entry as well as blanking the box, so UseCurrentSelect then finds no good and
// stops at its message.
void MyCurrentSelectInventory::SetEmpty() {
    thisInventory.reset();
    if (CurrentGoodDisplay) CurrentGoodDisplay->ShowEmpty();
    if (GoodName) GoodName->SetText("");
    if (CurrentAmout) CurrentAmout->SetText("");
    if (CurrentDescritp) CurrentDescritp->SetText("");
    if (UseThisBtn) UseThisBtn->SetActive(false);
}

void MyCurrentSelectInventory::UseCurrentSelect() {
    InventoryManager* m = InventoryManager::Instance.get();
    const Good* g = m && thisInventory ? m->FindGood<Good>(thisInventory->GoodName) : nullptr;
    // g can be non-null only when both the manager and the entry exist, so m is used below without
    // another test.
    if (!g || g->goodType != GoodType::可使用品) {
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowGlobalMessage("此物品不可使用！");
        return;
    }
    m->UseUsableProduct(thisInventory);
    // The refresh has to follow the use, because it judges by the amount that is left in the
    // entry.
    if (myInventoryPanel) myInventoryPanel->UpdateCurrentSelect();
}

// ---------------------------------------------------------------- panel

void MyInventoryPanel::Fill(Image* pressed, const InventoryList& entries) {
    // Fill resets tab colours, grid, selection and detail box together, so no choice from the
    // previous tab carries over. The pressed tab is recognised by comparing pointers.
    for (Image* b : {FarmProduceButton, OtherGoodButton, ShowColectionButton})
        if (b) b->SetColor(b == pressed ? BtnIsActive : BtnIsUnActive);
    if (GridDisplay) GridDisplay->ClearItem();
    CurrentSelectGood.Reset(nullptr);
    for (const auto& e : entries) {
        // A missing template or container would fail for the later entries too, so the loop ends;
        // a node without the cell component costs just its own entry.
        if (!goodDisplayPrefabs || !GridDisplay || !GridDisplay->contentRectTra) break;
        Node* n = goodDisplayPrefabs(GridDisplay->contentRectTra);
        auto* cell = n ? n->GetComponent<MyInventoryGoodDisplay>() : nullptr;
        if (!cell) continue;
        // The callback is stored in the very cell it refers to. Weak handles on both ends avoid a
        // cell owning itself and make a press do nothing once the panel or the cell is gone.
        cell->ShowInventory(e, [self = Weak<MyInventoryPanel>(this), c = Weak<MyInventoryGoodDisplay>(cell)] {
            if (self && c) self->SelectInventory(c.get());
        });
        GridDisplay->AddItem(n);
    }
    if (myCurrentSelectInventory) myCurrentSelectInventory->SetEmpty();
}

// Without a manager an empty list still goes to Fill, so the tab lights up over an empty grid
// instead of keeping the old goods.
void MyInventoryPanel::ShowFarmProduce() {
    InventoryManager* m = InventoryManager::Instance.get();
    Fill(FarmProduceButton, m ? m->GetOneTypeInventory(GoodType::农产品) : InventoryList{});
}

// Joins three good types into one list. The order in the braces is the order in the grid, so 可使用品,
// the type that can be used from the detail box, comes first.
void MyInventoryPanel::ShowTheOthers() {
    InventoryList list;
    if (InventoryManager* m = InventoryManager::Instance.get())
        for (GoodType t : {GoodType::可使用品, GoodType::消耗品, GoodType::物品})
            for (auto& e : m->GetOneTypeInventory(t)) list.push_back(e);
    Fill(OtherGoodButton, list);
}

void MyInventoryPanel::ShowTheColection() {
    InventoryManager* m = InventoryManager::Instance.get();
    Fill(ShowColectionButton, m ? m->GetOneTypeInventory(GoodType::收藏品) : InventoryList{});
}

void MyInventoryPanel::SelectInventory(MyInventoryGoodDisplay* cell) {
    // The old mark goes off before the new one goes on, so pressing the cell already chosen leaves
    // its circle showing.
    if (MyInventoryGoodDisplay* old = CurrentSelectGood.get())
        if (old->SelectCircle) old->SelectCircle->SetActive(false);
    CurrentSelectGood.Reset(cell);
    // A null cell clears the selection but leaves the detail box as it was.
    if (!cell) return;
    if (cell->SelectCircle) cell->SelectCircle->SetActive(true);
    if (myCurrentSelectInventory) myCurrentSelectInventory->SetInventory(cell->ThisInventory);
}

// Runs after a use. If the entry still holds 1, the cell and the detail box are redrawn in place
// and the selection stays; at 0 UpdateThis returns false and the tab is rebuilt.
void MyInventoryPanel::UpdateCurrentSelect() {
    MyInventoryGoodDisplay* cell = CurrentSelectGood.get();
    if (cell && cell->UpdateThis()) {
        if (myCurrentSelectInventory) myCurrentSelectInventory->SetInventory(cell->ThisInventory);
        return;
    }
    // The rebuild goes to this tab because it is the one listing 可使用品. Fill also empties the
    // detail box, which would otherwise still show the spent good.
    ShowTheOthers();
    CurrentSelectGood.Reset(nullptr);
}

void MyInventoryPanel::CloseThis() {
    // With an animation the node is left for the fade to destroy, so it must not be destroyed here
    // as well; without one it goes at once.
    if (auto* anim = node()->GetComponent<UIAnimation>()) anim->StartRoutine(anim->FadeOutAndDestroy(0.2f));
    else Node::Destroy(node());
}

// ---------------------------------------------------------------- templates

Node* MyInventoryGoodDisplayTemplate(Node* parent) {
    // look::Cell wants the press callback before the cell component can exist, since the component
    // is added to the node it returns. The shared holder starts empty and is filled afterwards.
    // The action is looked up at press time, so ShowInventory can replace it later.
    auto holder = std::make_shared<Weak<MyInventoryGoodDisplay>>();
    look::CellParts parts = look::Cell(parent, "MyInventoryGoodDisplay", {190, 220}, "SelectCircle", [holder] {
        if (MyInventoryGoodDisplay* c = holder->get(); c && c->action) c->action();
    });
    auto* cell = parts.node->AddComponent<MyInventoryGoodDisplay>();
    *holder = cell;
    cell->GoodImg = parts.picture;
    cell->GoodName = parts.name;
    cell->Amout = parts.amount;
    cell->SelectCircle = parts.mark;
    return parts.node;
}

Node* MyInventoryPanelTemplate(Node* parent) {
    Node* n = parent->AddChild("MyInventoryPanel");
    n->Stretch();
    n->AddComponent<Image>(look::Shade);
    n->AddComponent<CanvasGroup>();
    // CloseThis looks for the animation on the panel's own node, so it has to sit here and not on
    // the card.
    n->AddComponent<UIAnimation>();
    auto* panel = n->AddComponent<MyInventoryPanel>();
    Node* card = look::Card(n, "Card", {0.5f, 0.5f}, {0, -20}, {1700, 960});
    look::Signboard(card, "我的物品");
    Weak<MyInventoryPanel> w(panel);

    // Each row ties a tab to the method it runs and to the field that keeps its Image, so one loop
    // can build the tabs and Fill can recolour them later.
    const struct {
        const char* name;
        const char* caption;
        void (MyInventoryPanel::*show)();
        Image* MyInventoryPanel::*field;
    } tabs[] = {{"FarmProduceButton", "农产品", &MyInventoryPanel::ShowFarmProduce, &MyInventoryPanel::FarmProduceButton},
                {"OtherGoodButton", "物品", &MyInventoryPanel::ShowTheOthers, &MyInventoryPanel::OtherGoodButton},
                {"ShowColectionButton", "收藏品", &MyInventoryPanel::ShowTheColection, &MyInventoryPanel::ShowColectionButton}};
    float x = 60;
    for (const auto& t : tabs) {
        Node* tab = card->AddChild(t.name);
        tab->Place({0, 1}, {x, -104}, {210, 64}, {0, 1});
        panel->*(t.field) = tab->AddComponent<Image>(Brass);
        ui::Label(tab, "Text", t.caption, 32, Ink)->SetWrap(false);
        // The member pointer is copied into the callback because the tabs array ends with this
        // function.
        tab->AddComponent<Button>()->onClick.Add([w, show = t.show] {
            if (w) (w.get()->*show)();
        });
        // Tabs are 210 wide, so a step of 230 leaves gaps of 20: they start at 60, 290 and 520.
        x += 230;
    }

    Node* well = card->AddChild("Goods");
    well->Place({0, 1}, {50, -184}, {1060, 720}, {0, 1});
    well->AddComponent<Image>(Color{0.45f, 0.3f, 0.18f, 0.12f})->SetRaycastTarget(false);
    Node* content = look::ScrollList(well, "Viewport", true, 0, false);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Five columns need 5 * 190 + 4 * 14 + 2 * 14 = 1034, which fits the well's width of 1060. The
    // cell size repeats the one in MyInventoryGoodDisplayTemplate, so change them together.
    grid->SetCellSize({190, 220});
    grid->SetSpacing({14, 14});
    grid->SetColumns(5);
    grid->SetPadding({14, 14, 14, 14});
    auto* cells = content->AddComponent<GridLayoutDisplay>();
    cells->contentRectTra = content;
    cells->group = grid;
    // Fill adds no cells until both the grid, with its container, and the template function are
    // set.
    panel->GridDisplay = cells;
    panel->goodDisplayPrefabs = &MyInventoryGoodDisplayTemplate;

    // The detail box.
    Node* detail = card->AddChild("myCurrentSelectInventory");
    detail->Place({1, 1}, {-50, -184}, {500, 720}, {1, 1});
    detail->AddComponent<Image>(look::RowPaper);
    look::Outline(detail, "Edge", look::RowLine, 3);
    auto* box = detail->AddComponent<MyCurrentSelectInventory>();
    box->myInventoryPanel = panel;
    Node* shown = MyInventoryGoodDisplayTemplate(detail);
    shown->Place({0.5f, 1}, {0, -30}, {190, 220}, {0.5f, 1});
    shown->GetComponent<Button>()->SetInteractable(false);
    box->CurrentGoodDisplay = shown->GetComponent<MyInventoryGoodDisplay>();
    box->GoodName = look::Text(detail, "GoodName", "", 38, Ink, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -290}, {460, 60});
    box->GoodName->SetWrap(false);
    box->CurrentAmout = look::Text(detail, "CurrentAmout", "", 30, Wood, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -340}, {460, 44});
    box->CurrentDescritp =
        look::Text(detail, "CurrentDescritp", "", 28, Ink, TextAnchor::UpperLeft, {0.5f, 1}, {0, -380}, {440, 190}, {0.5f, 1});
    Weak<MyCurrentSelectInventory> wb(box);
    box->UseThisBtn = look::Button(detail, "UseThisBtn", "吃掉", true, {0.5f, 0}, {0, 70}, {240, 96}, [wb] {
        if (wb) wb->UseCurrentSelect();
    });
    // Stays hidden until SetInventory is given a good that can be used.
    box->UseThisBtn->SetActive(false);
    panel->myCurrentSelectInventory = box;

    PressedByBack(look::Button(card, "CloseBtn", "关闭", false, {1, 1}, {-130, -60}, {200, 84}, [w] {
        if (w) w->CloseThis();
    }));
    return n;
}

}  // namespace game
