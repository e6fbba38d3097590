/*
 * Shows the teacher's skills, fame and farm produce from the data of Player and InventoryManager.
 * SkillPanel::Template builds both tabs, stores the pieces in the components' fields and then
 * calls ShowThis, so the caller gets a panel that is already filled and sliding in. ShowProperty
 * and ShowInventory each show one page, hide the other and read the data afresh. The skill rows
 * depend on a shared order: the list of rows, the names, the icons and the property types are
 * matched by index. ShowFameText works apart from the panel and follows the player's fame by
 * itself.
 */
#include "app/SkillPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Player.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "goods/InventoryManager.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

// ---------------------------------------------------------------- one skill row

void PlayerPropertyDisplay::SetPlayerPropertyDisplay(const PlayerProperty& p) {
    if (CurrentLevelText) CurrentLevelText->SetText("等级" + std::to_string(p.CurrentLevel));
    // The entry for level n sits at index n - 1, so level 3 reads index 2. A level of 0 or less is
    // held at index 0, which keeps the cast to size_t from wrapping around.
    size_t at = static_cast<size_t>(std::max(0, p.CurrentLevel - 1));
    // At the cap there is no next level to count towards, so the row returns without touching the
    // experience bar or its numbers.
    if (p.CurrentLevel >= PlayerProperty::LevelCap(p.propertyType)) {
        // The data's line of the last level says what the teacher has become.
        if (NextLevelText) NextLevelText->SetText("满级");
        // An entry that is missing or has an empty description falls back to the fixed text.
        const bool line = at < p.playerPropertyLevelInfoList.size() && !p.playerPropertyLevelInfoList[at].EffectDescriptStr.empty();
        if (NextLevelDescript) NextLevelDescript->SetText(line ? p.playerPropertyLevelInfoList[at].EffectDescriptStr : "技能已经满级");
        return;
    }
    if (NextLevelText) NextLevelText->SetText("等级" + std::to_string(p.CurrentLevel + 1));
    if (at >= p.playerPropertyLevelInfoList.size()) return;  // the data has no entry for this level
    const PlayerPropertyLevelInfo& e = p.playerPropertyLevelInfoList[at];
    if (NextLevelDescript) NextLevelDescript->SetText(e.EffectDescriptStr);
    // The bar and the numbers use the same pair: experience gained so far and the amount this
    // level's entry asks for.
    if (ExperienceDisplayBar)
        ExperienceDisplayBar->MoveBar(static_cast<float>(p.CurrentExperience), static_cast<float>(e.NextLevelExperience));
    if (ShowExperienceDisplay)
        ShowExperienceDisplay->SetText(std::to_string(p.CurrentExperience) + "/" + std::to_string(e.NextLevelExperience));
}

// ---------------------------------------------------------------- skills tab

std::string MyPropertyPanel::FameLine(int fame) {
    // Each point of fame adds 0.03 percent, up to 30. Fame 500 gives 0.15, shown as 15%; from fame
    // 1000 on it stays at 30%, and negative fame shows 0%.
    float p = static_cast<float>(fame) * 0.0003f;
    p = p * 100.0f;
    p = std::clamp(p, 0.0f, 30.0f);
    return "名声：" + std::to_string(fame) + "，出售物品的价格提高" + FormatUpToOneDecimal(p) + "%";
}

// Called from OnEnable as well as from ShowProperty, so it has to cope with being run before
// Template has filled the fields; unset texts and rows are passed over.
void MyPropertyPanel::SetMyPropertyDisplayPanel() {
    Player* player = Player::Instance.get();
    if (!player) return;
    if (FameText) FameText->SetText(FameLine(player->Fame));
    const PlayerPropertyType order[] = {PlayerPropertyType::教, PlayerPropertyType::农, PlayerPropertyType::渔, PlayerPropertyType::厨};
    // Row i shows order[i], so rows must be added to the list in this order. The second bound
    // keeps a longer list from reading past the four types.
    for (size_t i = 0; i < playerPropertyDisplayList.size() && i < 4; ++i)
        if (PlayerProperty* p = player->GetPlayerProperty(order[i]))
            if (playerPropertyDisplayList[i]) playerPropertyDisplayList[i]->SetPlayerPropertyDisplay(*p);
}

// ---------------------------------------------------------------- the panel

void SkillPanel::ShowThis() {
    ShowProperty();
    if (Bg) Bg->StartRoutine(Bg->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200));
}

void SkillPanel::ShowProperty() {
    if (PropertyPanel) {
        PropertyPanel->SetActive(true);
        // Filled on each switch to this tab, so levels and fame gained since the last look are
        // shown.
        if (auto* mine = PropertyPanel->GetComponent<MyPropertyPanel>()) mine->SetMyPropertyDisplayPanel();
    }
    if (InventoryPanel) InventoryPanel->SetActive(false);
    // The tab in use is white and the other takes the grey tint; ShowInventory sets them the other
    // way round.
    if (PropertyButton) PropertyButton->SetColor(Color::White());
    if (InventoryButton) InventoryButton->SetColor(UnSelectedButton);
}

void SkillPanel::ShowInventory() {
    if (PropertyPanel) PropertyPanel->SetActive(false);
    if (InventoryPanel) InventoryPanel->SetActive(true);
    if (PropertyButton) PropertyButton->SetColor(UnSelectedButton);
    if (InventoryButton) InventoryButton->SetColor(Color::White());
    // Checked only after the pages and tints have changed, so the tab still switches when there is
    // no text to fill.
    if (!InventoryList) return;
    // One row a good; the fish, each an entry of its own weight, one row a kind with their count.
    std::string lines;
    if (InventoryManager* inv = InventoryManager::Instance.get())
        for (FarmProduceType t : {FarmProduceType::蔬菜, FarmProduceType::肉类, FarmProduceType::鱼类}) {
            std::vector<std::pair<std::string, int>> rows;
            for (const auto& e : inv->GetOneTypeInventory(t)) {
                if (!e) continue;
                const std::string name = e->GetGoodName();
                // Entries are merged by name within one type. Two fish of the same kind with an
                // amount of 1 each become one row with ×2. The linear search keeps rows in the
                // order in which their names first appear.
                auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == name; });
                if (row == rows.end()) rows.emplace_back(name, e->Amout);
                else row->second += e->Amout;
            }
            for (const auto& [name, count] : rows) lines += name + "  ×" + std::to_string(count) + "\n";
        }
    InventoryList->SetText(lines.empty() ? "还没有收获的农产品。" : lines);
}

// Destroys the panel instead of hiding it, so opening it again means building it from Template.
void SkillPanel::CloseThis() { eng::Node::Destroy(node()); }

namespace {
using namespace ui::palette;
// Indexed by the same i as kSkillIcons and as order in SetMyPropertyDisplayPanel; a change of
// order in one has to be made in all three.
const char* kSkillNames[] = {"教学", "种植", "钓鱼", "厨艺"};
const char* kSkillIcons[] = {"ArtsResources/UI/SkillTeach", "ArtsResources/UI/SkillFarm", "ArtsResources/UI/SkillFish",
                             "ArtsResources/UI/SkillCook"};

PlayerPropertyDisplay* SkillRow(eng::Node* parent, int i) {
    eng::Node* row = kit::SpriteBox(parent, std::string("PlayerPropertyDisplay") + std::to_string(i + 1), "ArtsResources/Common/Box", Cream);
    // Rows are 150 apart and 136 high, which leaves a gap of 14. Row 0 starts at -130 and row 3 at
    // -130 - 450 = -580.
    row->Place({0.5f, 1}, {0, -130.0f - i * 150}, {1380, 136}, {0.5f, 1});
    auto* d = row->AddComponent<PlayerPropertyDisplay>();
    eng::Node* icon = kit::SpriteBox(row, "Icon", kSkillIcons[i], Leaf);
    icon->Place({0, 0.5f}, {24, 0}, {100, 100}, {0, 0.5f});
    kit::Line(row, "Name", kSkillNames[i], 40, Ink, {0, 0.5f}, {230, 24}, {200, 56});
    d->CurrentLevelText = kit::Line(row, "CurrentLevelText", "", 34, Wood, {0, 0.5f}, {230, -30}, {200, 50});
    d->NextLevelText = kit::Line(row, "NextLevelText", "", 32, Brick, {0, 0.5f}, {460, 30}, {200, 50});
    d->NextLevelDescript = kit::Line(row, "NextLevelDescript", "", 30, Ink, {0, 0.5f}, {800, 30}, {660, 50});
    eng::Node* frame = kit::SpriteBox(row, "ExperienceDisplayBar", "ArtsResources/Common/BarFrame", Color{0.3f, 0.25f, 0.2f, 1});
    frame->Place({0, 0.5f}, {700, -30}, {540, 34});
    // Clipping keeps the fill from being drawn outside the frame.
    frame->SetClipsChildren(true);
    eng::Node* fill = kit::SpriteBox(frame, "Fill", "ArtsResources/Common/BarFill", Leaf);
    fill->Stretch();
    auto* bar = frame->AddComponent<DisplayBar>();
    // The fill is assigned before the first MoveBar, which starts the bar at 0 of 1 until real
    // values arrive.
    bar->BarRect = fill;
    bar->MoveBar(0, 1);
    d->ExperienceDisplayBar = bar;
    d->ShowExperienceDisplay = kit::Line(row, "ShowExperienceDisplay", "", 30, Ink, {1, 0.5f}, {-100, -30}, {180, 50},
                                         TextAnchor::MiddleRight);
    return d;
}
}  // namespace

eng::Node* SkillPanel::Template(eng::Node* parent) {
    eng::Node* n = kit::DimmedScreen(parent, "SkillPanel");
    auto* panel = n->AddComponent<SkillPanel>();
    eng::Node* bg = kit::SpriteBox(n, "Bg", "ArtsResources/Common/Panel", Paper);
    bg->Place({0.5f, 0.5f}, {0, -10}, {1500, 920});
    panel->Bg = kit::Animated(bg);
    // The tab and close buttons share this weak handle, so none of them keeps a pointer to a
    // destroyed panel.
    Weak<SkillPanel> w(panel);
    Button* tab1 = kit::MakeButton(bg, "PropertyButton", "技能", {260, 90}, [w] {
        if (w) w->ShowProperty();
    });
    tab1->node()->Place({0, 1}, {60, -30}, {260, 90}, {0, 1});
    Button* tab2 = kit::MakeButton(bg, "InventoryButton", "农产品", {260, 90}, [w] {
        if (w) w->ShowInventory();
    });
    tab2->node()->Place({0, 1}, {340, -30}, {260, 90}, {0, 1});
    // The tints are set on the buttons' own images, so these have to be stored before ShowThis
    // runs at the end.
    panel->PropertyButton = tab1->node()->GetComponent<Image>();
    panel->InventoryButton = tab2->node()->GetComponent<Image>();
    Button* close = PressedByBack(kit::MakeButton(bg, "CloseBtn", "关闭", {220, 90}, [w] {
        if (w) w->CloseThis();
    }));
    close->node()->Place({1, 1}, {-50, -30}, {220, 90}, {1, 1});

    eng::Node* props = bg->AddChild("PropertyPanel");
    props->Stretch(0, 0, 0, 0);
    auto* mine = props->AddComponent<MyPropertyPanel>();
    // Adds the rows from 0 to 3, which is what ties each row's name and icon to the right property
    // type.
    for (int i = 0; i < 4; ++i) mine->playerPropertyDisplayList.push_back(SkillRow(props, i));
    mine->FameText = kit::Line(props, "FameText", "", 38, Ink, {0.5f, 0}, {0, 60}, {1380, 60}, TextAnchor::MiddleCenter);
    panel->PropertyPanel = props;

    eng::Node* produce = bg->AddChild("InventoryPanel");
    produce->Stretch(80, 60, 80, 150);
    Text* list = ui::Label(produce, "ProduceList", "", 38, Ink, TextAnchor::UpperLeft);
    list->SetLineSpacing(1.4f);
    panel->InventoryList = list;
    produce->SetActive(false);
    // Comes last because it fills the texts and rows assigned above; called earlier, it would pass
    // over those still null.
    panel->ShowThis();
    return n;
}

// ---------------------------------------------------------------- fame text

const char* ShowFameText::FameTitle(int fame) {
    // Each limit belongs to the title above it: fame 199 is still 默默无名, 200 is 小有名气, and 1500 or
    // more is 家喻户晓.
    if (fame < 200) return "（默默无名）";
    if (fame < 600) return "（小有名气）";
    if (fame < 1000) return "（声名鹊起）";
    if (fame < 1500) return "（赫赫有名）";
    return "（家喻户晓）";
}

void ShowFameText::Update() {
    Player* p = Player::Instance.get();
    if (!p) return;
    std::string t = "名声：" + std::to_string(p->Fame);
    // Runs every frame, so each text is set only when it differs from what is shown. The title
    // therefore changes only when fame crosses a limit.
    if (text && text->text() != t) text->SetText(t);
    if (FameLevel && FameLevel->text() != FameTitle(p->Fame)) FameLevel->SetText(FameTitle(p->Fame));
}

}  // namespace game
