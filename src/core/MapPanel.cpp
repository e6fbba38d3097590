#include "core/MapPanel.h"

#include <algorithm>
#include <cmath>

#include "core/GameSceanManager.h"
#include "core/PlaceIcon.h"
#include "core/Player.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
constexpr const char* kSchoolYard = "操场";
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
float TravelBonus() {
    Player* p = Player::Instance.get();
    return p ? p->buffValue.地图移动消耗 : 0.0f;
}
}  // namespace

void MapPanel::Awake() { RegisterMethod("Destroythis", [this] { Destroythis(); }); }

int MapPanel::TravelCost(Vec2 from, Vec2 to, float travelBonus) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    float bonus = std::clamp(travelBonus, 0.0f, 0.6f);
    float cost = distance * 4.0f * (1.0f - bonus);
    return static_cast<int>(cost);
}

std::string MapPanel::TransportationText(float x) {
    if (x == 0) return "当前交通工具：步行";
    if (x > 0 && x < 0.4f) return "当前交通工具：老旧自行车，路上体力消耗减少30%";
    return "当前交通工具：凤凰自行车，路上体力消耗减少60%";
}

void MapPanel::SetMapPanel() {
    ConfirmSound();
    CurrentSelectPlaceIcon.Reset();
    ActionPointConsum = 0;
    travelStarted_ = false;
    GameSceanManager* manager = GameSceanManager::Instance.get();
    GameScean* here = manager ? manager->CurrentGameScean.get() : nullptr;
    for (auto& weak : PlaceIconList) {
        PlaceIcon* icon = weak.get();
        if (!icon) continue;
        icon->ResetThis();
        if (!icon->btn) icon->btn = icon->node()->AddComponent<Button>();
        Weak<PlaceIcon> w(icon);
        icon->btn->onClick.Set([this, w] {
            if (PlaceIcon* i = w.get()) SelectPlaceIcon(i);
        });
        if (here && icon->TargetPlaceName == here->PlaceName) {
            icon->PlayerIsHere();
            PlayerCurrentPlace = icon;
        }
    }
    // The school's rooms have no icon of their own: they lie off the playground, so the teacher
    // stands there on the map and every trip is priced from there.
    if (!PlayerCurrentPlace && here && here->sceanType == GameSceanType::SchoolRoom) {
        for (auto& weak : PlaceIconList) {
            PlaceIcon* icon = weak.get();
            if (icon && icon->TargetPlaceName == kSchoolYard) PlayerCurrentPlace = icon;
        }
        if (PlaceIcon* yard = PlayerCurrentPlace.get()) yard->PlayerIsHere();
    }
    if (Text* t = InfomationText.get()) t->SetText("请选择一个目的地");
    if (Text* t = CurrentTransportation.get()) t->SetText(TransportationText(TravelBonus()));
    if (Node* n = ActionPointRequireText.get()) n->SetActive(false);
    if (MapOption) MapOption->StartRoutine(MapOption->MoveInFixDistance(MoveInDerection::从下, 0.2f, 150));
}

bool MapPanel::CheckPlaceIcon(PlaceIcon* icon) const {
    return icon != CurrentSelectPlaceIcon.get() && icon != PlayerCurrentPlace.get();
}

void MapPanel::SelectPlaceIcon(PlaceIcon* icon) {
    ConfirmSound();
    if (travelStarted_ || !icon || !CheckPlaceIcon(icon)) return;
    if (PlaceIcon* previous = CurrentSelectPlaceIcon.get()) previous->CancelThis();
    icon->SelectThis();
    CurrentSelectPlaceIcon = icon;
    PlaceIcon* here = PlayerCurrentPlace.get();
    ActionPointConsum = TravelCost(here ? here->PlaceLocation : icon->PlaceLocation, icon->PlaceLocation, TravelBonus());
    if (Text* t = InfomationText.get()) t->SetText("目的地：" + icon->TargetPlaceName);
    if (Node* n = ActionPointRequireText.get()) {
        n->SetActive(true);
        if (Text* t = n->GetComponentInChildren<Text>(true)) t->SetText(ActionCostText(ActionPointConsum));
    }
}

bool MapPanel::CheckGoThere() {
    if (!CurrentSelectPlaceIcon) return false;
    Player* p = Player::Instance.get();
    return p && p->TryConsumAction(ActionPointConsum);
}

void MapPanel::GoThere() {
    ConfirmSound();
    // A trip already paid for is on its way: a second tap neither pays nor travels again.
    if (travelStarted_) return;
    if (!CheckGoThere()) return;
    travelStarted_ = true;
    if (GameSceanManager* m = GameSceanManager::Instance.get()) m->MovePlaceOutside(CurrentSelectPlaceIcon->TargetPlaceName);
}

void MapPanel::CloseAndDestroy() {
    if (MapOption) MapOption->StartRoutine(MapOption->FadeOut(0.3f));
    Invoke("Destroythis", 0.3f);
}

void MapPanel::Destroythis() { Node::Destroy(node()); }

// ---------------------------------------------------------------- the template

namespace {

struct MapPlace {
    const char* key;
    Vec2 drawn;  // where the place is drawn on the 1920 x 1080 map picture, in its pixels
};
// The village as the map picture draws it: the school in the middle, the hill to the north-west,
// the lake to the north-east, the printing works and the market street down the east side, the
// village crossing and the farmhouses along the south road, the fields in the south-west.
const MapPlace kMapPlaces[] = {
    {"操场", {935, 545}},   {"田野", {370, 790}}, {"湖边", {1560, 260}}, {"农家", {640, 900}},
    {"村口", {960, 900}},   {"集市", {1560, 850}}, {"印刷厂", {1585, 595}}, {"山脚", {330, 260}},
};
// The picture keeps the drawing's proportions.
constexpr Vec2 kPictureSize{1387, 780};
constexpr float kCanvasPerMapUnit = 160;
// The pictures the map's first frame shows: the template draws them, and its opening asks for
// them ahead, from these names alone.
constexpr const char* kMapFrame = "ArtsResources/Common/Panel";
constexpr const char* kMapPicture = "ArtsResources/UI/MapBackground";
std::string PlaceIconPicture(const MapPlace& place) { return "ArtsResources/UI/MapIcon/" + std::string(place.key); }

Node* Sprite(Node* parent, const std::string& name, const std::string& path, Color fallback) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(path, Color::White());
    if (!img->sprite()) img->SetColor(fallback);
    return n;
}

Node* MapButton(Node* parent, const std::string& name, const std::string& label, Color fallback) {
    Node* b = Sprite(parent, name, "ArtsResources/Common/Button", fallback);
    ui::Label(b, "Text", label, 40, ui::palette::Ink);
    b->AddComponent<Button>();
    return b;
}

}  // namespace

std::vector<std::string> MapPanelPictures() {
    std::vector<std::string> paths{kMapFrame, kMapPicture};
    for (const MapPlace& place : kMapPlaces) paths.push_back(PlaceIconPicture(place));
    return paths;
}

Node* MapPanelTemplate(Node* parent) {
    using namespace ui::palette;
    Node* n = kit::DimmedScreen(parent, "MapPanel");  // the village below takes no tap while the map is up
    auto* panel = n->AddComponent<MapPanel>();

    Node* option = n->AddChild("MapOption");
    option->Place({0.5f, 0.5f}, {0, 0}, {1700, 1000});
    panel->MapOption = option->AddComponent<UIAnimation>();

    Node* frame = Sprite(option, "Frame", kMapFrame, Paper);
    frame->Stretch();
    frame->GetComponent<Image>()->SetBorderScale(1.25f);
    Node* picture = Sprite(option, "MapBackground", kMapPicture, Color{0.62f, 0.78f, 0.5f, 1});
    picture->Place({0.5f, 0.5f}, {0, 10}, kPictureSize);  // between the heading and the buttons

    for (const MapPlace& place : kMapPlaces) {
        // An icon sits on its place in the picture; its distance to the others prices the trips.
        Vec2 at{(place.drawn.x - 960) / 1920 * kPictureSize.x, (540 - place.drawn.y) / 1080 * kPictureSize.y};
        Node* iconNode = picture->AddChild(place.key);
        iconNode->Place({0.5f, 0.5f}, at, {130, 130});
        auto* img = iconNode->AddComponent<Image>(PlaceIconPicture(place), Color::White());
        if (!img->sprite()) img->SetColor(Cream);
        Node* name = iconNode->AddChild("Name");
        name->Place({0.5f, 0}, {0, 2}, {190, 50}, {0.5f, 1});  // clear of the icon below (the market under the works)
        name->AddComponent<Image>(Color{0.98f, 0.95f, 0.86f, 0.9f})->SetRaycastTarget(false);
        ui::Label(name, "Text", place.key, 34, Ink);
        Node* select = iconNode->AddChild("SelectIcon");
        select->Place({0.5f, 1}, {0, 46}, {80, 80});
        select->AddComponent<Text>("▼", 48, Brick, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
        select->AddComponent<SelectIcon>();
        Node* here = iconNode->AddChild("CharacterIcon");
        here->Place({1, 1}, {-10, -10}, {90, 60});
        here->AddComponent<Image>(Brick)->SetRaycastTarget(false);
        ui::Label(here, "Text", "我", 36, Paper);
        auto* icon = iconNode->AddComponent<PlaceIcon>();
        icon->TargetPlaceName = place.key;
        icon->PlaceLocation = at * (1 / kCanvasPerMapUnit);
        icon->SelectIcon = select;
        icon->CharacterIcon = here;
        icon->btn = iconNode->AddComponent<Button>();
        panel->PlaceIconList.emplace_back(icon);
    }

    Text* info = ui::Label(option, "InfomationText", "", 44, Ink, TextAnchor::MiddleLeft);
    info->node()->Place({0, 1}, {80, -60}, {800, 70}, {0, 0.5f});
    panel->InfomationText = info;
    Text* transport = ui::Label(option, "CurrentTransportation", "", 32, Wood, TextAnchor::MiddleLeft);
    transport->node()->Place({0, 0}, {80, 55}, {900, 60}, {0, 0.5f});
    panel->CurrentTransportation = transport;

    Node* cost = option->AddChild("ActionPointRequireText");
    cost->Place({1, 1}, {-480, -60}, {260, 70}, {0, 0.5f});
    Node* costIcon = Sprite(cost, "ActionPointIcon", "ArtsResources/UI/ActionPointIcon", Leaf);
    costIcon->Place({0, 0.5f}, {0, 0}, {64, 64}, {0, 0.5f});
    Text* costText = ui::Label(cost, "Text", "", 44, Brick, TextAnchor::MiddleLeft);
    costText->node()->Stretch(76, 0, 0, 0);
    panel->ActionPointRequireText = cost;
    // The top bar stands aside over the map: the points a journey is paid from stand beside its cost.
    Text* left = DisplayLabel::ActionPointsLeft(option, 40, Wood);
    left->SetAlignment(TextAnchor::MiddleRight);
    left->node()->Place({1, 1}, {-500, -60}, {300, 70}, {1, 0.5f});

    Node* go = MapButton(option, "GoThere", "出发", Leaf);
    go->Place({1, 0}, {-330, 20}, {240, 90}, {1, 0});
    go->GetComponent<Button>()->onClick.Add([w = Weak<MapPanel>(panel)] {
        if (w) w->GoThere();
    });
    Node* close = PressedByBack(MapButton(option, "CloseBtn", "关闭", Brick));
    close->Place({1, 0}, {-70, 20}, {240, 90}, {1, 0});
    close->GetComponent<Button>()->onClick.Add([w = Weak<MapPanel>(panel)] {
        if (w) w->CloseAndDestroy();
    });
    return n;
}

}  // namespace game
