#include "app/PlaceTemplates.h"

#include <algorithm>
#include <optional>

#include "core/PlaceGeometry.h"
#include "core/ShowGameSceanImformation.h"
#include "core/TalkingIcon.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "engine/WorldObjects.h"
#include "core/UITemplates.h"
#include "village/LetterPanel.h"
#include "village/RandomEventBtn.h"

using namespace eng;

namespace game {

namespace {

// How an icon comes to show on its place.
enum class Presence { Always, Daily, Villager };

struct IconEntry {
    const char* label;  // the node's name and the text on the icon
    TalkingIconType kind = TalkingIconType::Item;
    const char* name = "";      // the villager or thing
    const char* target = "";    // where a door leads
    const char* activity = "";  // the activity it offers
    Vec2 pos{};                 // world units from the place's centre
    std::optional<GlobalString> limit{};
    const char* outOfLimit = "";
    const char* trigger = "";
    const char* afterTrigger = "";
    Presence presence = Presence::Always;
    const char* labelName = "";  // a daily label's key, shared by places
    float rate = 0;              // a daily label's chance
    const char* stateName = "";  // the villager's state shown by this figure
    std::optional<ShowGameSceanInformType> counter{};
    bool figure = false;        // a thing drawn standing over its tag (villagers always are)
    Vec2 figureFoot{0, 0.38f};  // where the figure's feet stand, from the tag's centre: just above the tag
};

struct PlaceEntry {
    const char* key;
    GameSceanType type;
    Color ground;  // drawn where the place's picture is missing
    std::vector<IconEntry> icons;
};

constexpr Color kDoor{0.55f, 0.78f, 0.52f, 1};
constexpr Color kThing{0.98f, 0.94f, 0.84f, 1};
constexpr Color kVillager{0.96f, 0.8f, 0.45f, 1};
constexpr Color kSchool{0.8f, 0.86f, 0.95f, 1};

IconEntry Door(const char* label, const char* target, Vec2 pos) {
    return {.label = label, .kind = TalkingIconType::GoPlace, .name = label, .target = target, .pos = pos};
}

IconEntry Thing(const char* label, TalkingIconType kind, Vec2 pos) { return {.label = label, .kind = kind, .name = label, .pos = pos}; }

// A villager at the place on the days its state lies here.
IconEntry Villager(const char* name, TalkingIconType kind, const char* state, Vec2 pos, GlobalString chatCounter) {
    return {.label = name,
            .kind = kind,
            .name = name,
            .activity = "日常",
            .pos = pos,
            .limit = chatCounter,
            .outOfLimit = "聊过了",
            .presence = Presence::Villager,
            .stateName = state,
            // A favourite wears its relationship.
            .counter = kind == TalkingIconType::Character ? std::optional(ShowGameSceanInformType::好感度) : std::nullopt};
}

// A villager waiting for the goods or the hand asked for on the notice board: the figure of its
// requester state offers the delivery until the delivery's counter says it is done.
IconEntry Requester(const char* name, TalkingIconType kind, const char* state, Vec2 pos, GlobalString counter,
                   const char* afterwards = "聊过了") {
    IconEntry entry = Villager(name, kind, state, pos, counter);
    entry.activity = "委托";
    entry.outOfLimit = afterwards;
    return entry;
}

// The office in the morning and after class: the letters on the windowsill, the lesson plans, the
// cat, the repair sign, the graduate record, the home-visit table and the class list.
std::vector<IconEntry> OfficeIcons() {
    return {
        {.label = "窗台的信", .kind = TalkingIconType::OpenLetterPanel, .name = "信件", .pos = {-4.3f, 0.45f},
         .counter = ShowGameSceanInformType::今日信件数量},
        {.label = "备课本", .kind = TalkingIconType::Item, .name = "备课本", .activity = "温习", .pos = {-2.4f, -0.35f},
         .limit = GlobalString::看过备课案了, .outOfLimit = "温习过了"},
        // the cat asleep on the windowsill, its tag above it
        {.label = "小猫", .kind = TalkingIconType::Item, .name = "小猫", .activity = "撸猫", .pos = {-1.75f, 1.47f},
         .limit = GlobalString::撸过猫了, .outOfLimit = "猫睡了", .figure = true, .figureFoot = {0, -1.37f}},
        // The two ends' tags keep wholly on a 4:3 screen as the office opens, before any pan.
        Thing("修缮学校", TalkingIconType::Repair, {6.0f, 2.3f}),
        Thing("毕业生名录", TalkingIconType::OpenGraduateStudentPanel, {3.5f, 0.8f}),
        Thing("家访安排", TalkingIconType::ArrangeHomeVisit, {1.0f, 1.75f}),
        // on the filing cabinet's front, below the letters' tag
        Thing("班级名册", TalkingIconType::OpenStudentInfoPanel, {-6.0f, -0.6f}),
    };
}

std::vector<PlaceEntry> Places() {
    return {
        {"办公室早晨", GameSceanType::SchoolRoom, kSchool, OfficeIcons()},
        {"办公室", GameSceanType::SchoolRoom, kSchool, OfficeIcons()},
        {"办公室对话", GameSceanType::SchoolRoom, kSchool, {}},
        {"教室早晨", GameSceanType::SchoolRoom, kSchool, {}},
        {"教室", GameSceanType::SchoolRoom, kSchool, {Thing("班级名册", TalkingIconType::OpenStudentInfoPanel, {-5.2f, 1.8f})}},
        {"操场",
         GameSceanType::NormalScean,
         Color{0.78f, 0.7f, 0.52f, 1},
         {
             Door("去办公室", "办公室", {-5.8f, 1.0f}),
             Door("去教室", "教室", {-1.6f, 1.6f}),
             Door("去厨房", "厨房", {3.4f, 1.0f}),
             // on the fenced bed by the basketball stand
             Thing("菜地", TalkingIconType::GoToFarm, geometry::kVegetableBed.Tag()),
         }},
        {"厨房",
         GameSceanType::SchoolRoom,
         Color{0.86f, 0.78f, 0.66f, 1},
         {
             {.label = "灶台", .kind = TalkingIconType::Item, .name = "灶台", .activity = "做饭", .pos = {-3.0f, -0.4f}},
             {.label = "爆米花锅", .kind = TalkingIconType::Item, .name = "爆米花锅", .activity = "做零食", .pos = {3.6f, -1.2f},
              .figure = true},
         }},
        {"田野",
         GameSceanType::NormalScean,
         Color{0.62f, 0.78f, 0.46f, 1},
         {
             Villager("老农", TalkingIconType::Character, "田里干活", {-3.8f, -1.2f}, GlobalString::农伯伯请教种植),
             Requester("老农", TalkingIconType::Character, "田里等帮手", {-3.8f, -1.2f}, GlobalString::农伯伯请教种植),
             Villager("陶老", TalkingIconType::Character, "田间散步", {3.6f, -0.4f}, GlobalString::和隐士探讨学问),
             Villager("陈奶奶", TalkingIconType::Character, "田野带孙子", {-1.9f, -0.6f}, GlobalString::和陈奶奶聊天),
             Requester("陈奶奶", TalkingIconType::Character, "田野托人带孙子", {-1.9f, -0.6f}, GlobalString::和陈奶奶聊天),
             {.label = "农民", .kind = TalkingIconType::Npc, .name = "农民", .activity = "日常", .pos = {0.4f, -2.6f},
              .limit = GlobalString::和路人农民交谈, .outOfLimit = "聊过了", .presence = Presence::Daily, .labelName = "田野路人",
              .rate = 0.6f},
         }},
        {"印刷厂",
         GameSceanType::NormalScean,
         Color{0.74f, 0.72f, 0.7f, 1},
         {
             Villager("何厂长", TalkingIconType::Npc, "厂里忙活", {-3.6f, -0.6f}, GlobalString::听厂长抱怨),
             Requester("何厂长", TalkingIconType::Npc, "厂里缺人手", {-3.6f, -0.6f}, GlobalString::听厂长抱怨),
             {.label = "何小芳", .kind = TalkingIconType::Character, .name = "何小芳", .activity = "日常", .pos = {-0.6f, -2.4f},
              .limit = GlobalString::和小芳玩, .outOfLimit = "玩过了", .presence = Presence::Daily, .labelName = "小芳在厂里",
              .rate = 0.5f},
             // Both ends' tags wholly on a 4:3 screen as the place opens; the lorry stays by the wall.
             {.label = "印刷厂柜台", .kind = TalkingIconType::Item, .name = "印刷厂柜台", .activity = "买东西",
              .pos = {5.8f, -1.0f}},
             {.label = "货车", .kind = TalkingIconType::Item, .name = "货车", .activity = "卸货", .pos = {-6.4f, -1.3f},
              .limit = GlobalString::帮忙卸货, .outOfLimit = "卸完了", .presence = Presence::Daily, .labelName = "印刷厂来货",
              .rate = 0.4f, .figure = true, .figureFoot = {-0.6f, 0.38f}},
         }},
        {"湖边",
         GameSceanType::NormalScean,
         Color{0.52f, 0.72f, 0.82f, 1},
         {
             Thing("钓鱼", TalkingIconType::Fishing, {2.3f, -1.8f}),
             Villager("老张", TalkingIconType::Character, "湖边钓鱼", {4.2f, -3.1f}, GlobalString::和老张探讨钓鱼),
             // Clear of the HUD's bottom buttons on a phone too.
             Villager("刘大妈", TalkingIconType::Npc, "湖边洗衣", {-3.9f, -2.7f}, GlobalString::和刘大妈聊天),
             Requester("老张", TalkingIconType::Character, "湖边等鱼饵", {4.2f, -3.1f}, GlobalString::和老张探讨钓鱼),
             Requester("刘大妈", TalkingIconType::Npc, "湖边等鱼", {-3.9f, -2.7f}, GlobalString::和刘大妈聊天),
         }},
        {"山脚",
         GameSceanType::NormalScean,
         Color{0.56f, 0.7f, 0.5f, 1},
         {
             {.label = "上山的路", .kind = TalkingIconType::Item, .name = "上山的路", .activity = "上山", .pos = {2.8f, 1.2f}},
             {.label = "李二狗", .kind = TalkingIconType::Npc, .name = "李二狗", .activity = "日常", .pos = {-3.4f, -1.4f},
              .presence = Presence::Villager, .stateName = "山脚砍柴"},
             Villager("陶老", TalkingIconType::Character, "山脚等人", {-0.4f, -2.2f}, GlobalString::和隐士探讨学问),
             Requester("陶老", TalkingIconType::Character, "山脚等肉", {-0.4f, -2.2f}, GlobalString::和隐士探讨学问),
             Requester("李二狗", TalkingIconType::Npc, "山脚等口粮", {-3.4f, -1.4f}, GlobalString::和李二狗聊天, "日常"),
         }},
        {"集市",
         GameSceanType::NormalScean,
         Color{0.86f, 0.74f, 0.6f, 1},
         {
             // each stall's name on its own awning, beside its seller's head
             {.label = "肉铺", .kind = TalkingIconType::Item, .name = "肉铺", .activity = "买肉", .pos = geometry::kButcher.awning.Tag()},
             {.label = "菜摊", .kind = TalkingIconType::Item, .name = "菜摊", .activity = "买菜", .pos = geometry::kGreengrocer.awning.Tag()},
             {.label = "收购摊", .kind = TalkingIconType::Item, .name = "收购摊", .activity = "收购", .pos = geometry::kBuyer.awning.Tag()},
             {.label = "修车摊", .kind = TalkingIconType::EventTrigger, .name = "修车人", .activity = "卖车", .pos = geometry::kMender.awning.Tag(),
              .trigger = "拥有二手车了", .afterTrigger = "已有车"},
             // in the aisle between the yellow stall and the green one, not behind a counter
             Villager("肥波", TalkingIconType::Npc, "集市收饲料", {3.8f, -2.6f}, GlobalString::已经帮过肥波了),
             Requester("肥波", TalkingIconType::Npc, "集市等饲料", {3.8f, -2.6f}, GlobalString::已经帮过肥波了),
         }},
        {"村口",
         GameSceanType::NormalScean,
         Color{0.72f, 0.76f, 0.56f, 1},
         {
             {.label = "公告栏", .kind = TalkingIconType::OpenNotePanel, .name = "公告栏", .pos = geometry::kNoticeBoard.Tag(),
              .counter = ShowGameSceanInformType::今日笔记数量},
             // on the board over the store's door
             {.label = "杂货店", .kind = TalkingIconType::Item, .name = "杂货店", .activity = "买东西", .pos = geometry::kStoreBoard.Tag()},
             Villager("肥波", TalkingIconType::Npc, "村口闲逛", {0.2f, -2.2f}, GlobalString::已经帮过肥波了),
         }},
        {"农家",
         GameSceanType::NormalScean,
         Color{0.8f, 0.72f, 0.58f, 1},
         {
             Villager("陈奶奶", TalkingIconType::Character, "在家", {-1.2f, -1.0f}, GlobalString::和陈奶奶聊天),
         }},
    };
}

std::string FigurePath(const std::string& name) { return "ArtsResources/Figure/" + name; }

Node* BuildIcon(Node* place, GameScean& scean, const IconEntry& entry) {
    const std::string label = entry.label;
    float width = 0.5f + 0.42f * static_cast<float>(eng::utf8::Length(label));
    Node* n = place->AddChild(label);
    const bool villager = entry.kind == TalkingIconType::Character || entry.kind == TalkingIconType::Npc;
    // A villager or a drawn thing stands as its figure over the tag; the node spans both, so the
    // figure takes the taps too. `at` is the tag's centre within the node.
    Vec2 at{0, 0};
    std::shared_ptr<Sprite> figure = villager || entry.figure ? Resources::LoadSprite(FigurePath(entry.name)) : nullptr;
    if (figure) {
        Vec2 size{figure->width / WorldObjects::kPixelsPerUnit, figure->height / WorldObjects::kPixelsPerUnit};
        float left = std::min(-width / 2, entry.figureFoot.x - size.x / 2), right = std::max(width / 2, entry.figureFoot.x + size.x / 2);
        float bottom = std::min(-0.36f, entry.figureFoot.y), top = std::max(0.36f, entry.figureFoot.y + size.y);
        Vec2 centre{(left + right) / 2, (bottom + top) / 2};
        n->Place({0.5f, 0.5f}, entry.pos + centre, {right - left, top - bottom});
        at = centre * -1.0f;
        Node* body = WorldObjects::Sprite(n, "Figure", FigurePath(entry.name), at + entry.figureFoot + Vec2{0, size.y / 2});
        body->GetComponent<Image>()->SetRaycastTarget(false);
    } else {
        n->Place({0.5f, 0.5f}, entry.pos, {width, 0.72f});
    }
    Color fill = entry.kind == TalkingIconType::GoPlace ? kDoor : villager ? kVillager : kThing;
    Node* shadow = n->AddChild("Shadow");
    shadow->Place({0.5f, 0.5f}, at + Vec2{0.05f, -0.06f}, {width, 0.72f});
    shadow->AddComponent<Image>(Color{0.1f, 0.07f, 0.05f, 0.35f});
    Node* face = n->AddChild("Face");
    face->Place({0.5f, 0.5f}, at, {width, 0.72f});
    face->AddComponent<Image>(fill);
    Node* edge = face->AddChild("Edge");
    edge->Place({0.5f, 0}, {0, 0}, {width, 0.08f}, {0.5f, 0});
    edge->AddComponent<Image>(ui::palette::Brick);
    Text* t = WorldObjects::Label(face, "Text", label, {0, 0.02f}, {width * 100, 60}, 40);
    t->SetColor(ui::palette::Ink);
    n->AddComponent<BoxCollider2D>();

    // The letters on the windowsill lead to the letter: its envelope is decoded while they show.
    if (entry.kind == TalkingIconType::OpenLetterPanel) n->AddComponent<PicturesAhead>(LetterPanel::OpeningPictures());
    auto* icon = n->AddComponent<TalkingIcon>();
    icon->talkingIconType = entry.kind;
    icon->Name = entry.name;
    icon->TargetPlaceName = entry.target;
    icon->ActivityName = entry.activity;
    if (entry.limit) {
        icon->IsThisActivityHasOneDayTimeLimit = true;
        icon->globalString = *entry.limit;
        icon->LimitTime = 1;
        icon->OutOfLimitActivity = entry.outOfLimit;
    }
    icon->EventTriggetName = entry.trigger;
    icon->OutOfEventTriggetActivity = entry.afterTrigger;

    if (entry.counter) {
        bool relationship = *entry.counter == ShowGameSceanInformType::好感度;
        // Wide enough for its label and figure ("好感：100", "新信：12").
        Vec2 size = relationship ? Vec2{1.7f, 0.46f} : Vec2{1.4f, 0.46f};
        Node* badge = n->AddChild("Badge");
        // A relationship floats above the villager; a count stands on the tag's top right.
        if (relationship) badge->Place({0.5f, 1}, {0, 0.08f}, size, {0.5f, 0});
        else badge->Place({1, 1}, {0, 0.08f}, size, {1, 0});
        badge->AddComponent<Image>(relationship ? Color{0.74f, 0.2f, 0.27f, 1} : ui::palette::Brick);
        Text* number = WorldObjects::Label(badge, "Number", "", {0, 0}, size * 100, 30);
        number->SetColor(ui::palette::Paper);
        auto* counter = n->AddComponent<ShowGameSceanImformation>();
        counter->informType = *entry.counter;
        counter->TargetObject = badge;
        counter->TargetText = number;
        counter->CharacterName = entry.name;
    }

    if (entry.presence == Presence::Daily) {
        LabelDisplayInfo labelInfo;
        labelInfo.LabelNum = static_cast<int>(scean.LabelDisplayInfoList.size()) + 1;
        labelInfo.LabelName = entry.labelName;
        labelInfo.labelType = SceanLabelType::Random;
        labelInfo.RandomRate = entry.rate;
        labelInfo.LabelItem.emplace_back(n);
        scean.LabelDisplayInfoList.push_back(std::move(labelInfo));
    } else if (entry.presence == Presence::Villager) {
        auto* info = n->AddComponent<CharacterStatInfo>();
        info->CharacterName = entry.name;
        info->CharacterStatName = entry.stateName;
        LabelDisplayInfo labelInfo;
        labelInfo.LabelNum = static_cast<int>(scean.LabelDisplayInfoList.size()) + 1;
        labelInfo.LabelName = entry.name;
        labelInfo.labelType = SceanLabelType::Character;
        labelInfo.CharacterName = entry.name;
        labelInfo.LabelItem.emplace_back(n);
        scean.LabelDisplayInfoList.push_back(std::move(labelInfo));
    }
    return n;
}

// ---- find spots on the road: place, key (unique in the game), chance a day, finds, position ----
struct FindSpotEntry {
    const char* place;
    const char* key;
    float rate;
    std::vector<std::string> finds;
    Vec2 pos;
};
const std::vector<FindSpotEntry>& FindSpots() {
    static const std::vector<FindSpotEntry> kSpots = {
        {"田野", "田埂", 0.5f, {"发现野草莓", "发现蚯蚓", "发现紫苏"}, {-5.6f, -1.9f}},  // clear of the HUD's bottom buttons on a phone
        {"田野", "水渠", 0.4f, {"发现田鸡", "发现泥鳅"}, {6.4f, -2.8f}},
        {"湖边", "湖岸", 0.4f, {"发现蚯蚓", "发现泥鳅"}, {-1.8f, -3.2f}},
        {"山脚", "林边", 0.5f, {"发现木材", "发现蘑菇", "发现竹笋"}, {5.8f, -2.6f}},
        {"山脚", "山坡", 0.4f, {"发现枸杞", "发现枇杷", "发现野草莓"}, {-6.0f, 0.4f}},
        {"农家", "院外", 0.4f, {"发现柿子", "发现枇杷", "发现紫苏"}, {5.6f, -2.4f}},
    };
    return kSpots;
}
// ---- end of find spots ----

Node* BuildPlace(Node* parent, const PlaceEntry& entry) {
    Node* place = parent->AddChild(entry.key);
    constexpr float w = 1920 / WorldObjects::kPixelsPerUnit, h = 1080 / WorldObjects::kPixelsPerUnit;
    place->Place({0.5f, 0.5f}, {0, 0}, {w, h});
    auto* scean = place->AddComponent<GameScean>();
    scean->PlaceName = entry.key;
    scean->sceanType = entry.type;
    Node* bg = WorldObjects::Sprite(place, "Background", std::string("ArtsResources/Scean/") + entry.key, {0, 0});
    if (auto* img = bg->GetComponent<Image>(); img && !img->sprite()) {
        bg->SetSizeDelta({w, h});
        img->SetColor(entry.ground);
    }
    for (const IconEntry& icon : entry.icons) BuildIcon(place, *scean, icon);
    for (const FindSpotEntry& f : FindSpots())
        if (std::string(f.place) == entry.key) AddFindSpot(place, f.key, f.rate, f.finds, f.pos.x, f.pos.y);
    return place;
}

}  // namespace

std::vector<SceanPrefab> PlaceTemplates() {
    std::vector<SceanPrefab> out;
    for (PlaceEntry& entry : Places()) {
        std::string key = entry.key;
        out.push_back({key, [entry](Node* parent) { return BuildPlace(parent, entry); }});
    }
    return out;
}

void BuildPlaceHud(Node* hud, GameSceanManager& manager) {
    using namespace ui::palette;
    Node* name = hud->AddChild("PlaceDisplayText");
    name->Place({0, 1}, {40, -150}, {320, 84}, {0, 1});
    name->AddComponent<Image>(Color{0.16f, 0.11f, 0.08f, 0.72f})->SetRaycastTarget(false);
    Text* nameText = ui::Label(name, "Text", "", 44, Paper);
    manager.PlaceDisplayText = nameText;

    Node* leave = hud->AddChild("LeavePlaceBtn");
    leave->Place({1, 0}, {-40, 40}, {300, 110}, {1, 0});
    auto* img = leave->AddComponent<Image>("ArtsResources/Common/Button", Color::White());
    if (!img->sprite()) img->SetColor(Brass);
    ui::Label(leave, "Text", "", 46, Ink);
    manager.LeavePlaceBtn = leave->AddComponent<Button>();

    Node* hint = hud->AddChild("ShowMoveGameSceanText");
    hint->Place({0.5f, 0}, {0, 40}, {560, 60}, {0.5f, 0});
    hint->AddComponent<Image>(Color{0.16f, 0.11f, 0.08f, 0.9f})->SetRaycastTarget(false);
    ui::Label(hint, "Text", "左右滑动，看看四周", 34, Paper);
    hint->SetActive(false);
    manager.ShowMoveGameSceanText = hint;
}

}  // namespace game
