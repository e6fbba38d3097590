// The fixed toolkit of the canvas: the dialogue box, the event box, the centre options and the
// transition cover, built once for a scene.
#include "core/UITemplates.h"
#include "app/GamePanels.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/World.h"
#include "lessons/NewBeforeClass.h"
#include "students/StudentTemplates.h"
#include "goods/CanteenPanelDisplay.h"
#include "goods/InventoryPanel.h"
#include "goods/MakePopCornPanel.h"
#include "goods/MyInventoryPanel.h"
#include "goods/RepairSchoolPanel.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "core/BlackCover.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/BackButton.h"
#include "ui/Induction.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "ui/UITemplateParts.h"

using namespace eng;

namespace game {
namespace ui {

using namespace palette;
using namespace parts;

namespace {

// ---- the fixed boxes ----

// The dialogue box's pictures (the player's words and another speaker's, which the box turns
// between) and the picture of its tags and of the centre options: drawn by the boxes, and asked
// for ahead from these names alone.
constexpr const char* kMyWordsPicture = "ArtsResources/UI/DialogBoxMy";
constexpr const char* kOthersWordsPicture = "ArtsResources/UI/DialogBoxNPC";
constexpr const char* kOptionPicture = "ArtsResources/UI/OptionButton";

DialougeBox* BuildDialogueBox(Node* layer) {
    Node* box = layer->AddChild("DialougeBox");
    box->Place({0.5f, 0}, {0, 30}, {1700, 330}, {0.5f, 0});
    TapBlocker(box);
    const std::string myImg = kMyWordsPicture, npcImg = kOthersWordsPicture;
    Node* bg = SpriteBox(box, "Bg", myImg, Paper);
    bg->Stretch();
    bg->GetComponent<Image>()->SetBorderScale(1.25f);

    Node* tag = SpriteBox(box, "NameTag", kOptionPicture, Brick);
    tag->Place({0, 1}, {64, -4}, {300, 84}, {0, 0.5f});
    Text* myName = Label(tag, "MyName", "我", 40, Ink);
    Text* npcName = Label(tag, "NPCName", "", 40, Ink);
    npcName->node()->SetActive(false);
    // A favourite's relationship wears a tag of its own beside the name tag, on the box's edge as
    // the name tag is: off the name and off the words said.
    Node* relationTag = SpriteBox(box, "RelationshipTag", kOptionPicture, Paper);
    relationTag->Place({0, 1}, {384, -4}, {250, 64}, {0, 0.5f});
    Text* relation = Label(relationTag, "CharacterRelationship", "", 32, Ink);
    relationTag->SetActive(false);

    // The speaker's picture stands on the box's top edge, to the right of the name tag.
    Node* frame = SpriteBox(box, "SpeakerPortrait", "ArtsResources/Common/Panel", Paper);
    frame->Place({1, 1}, {-90, -20}, {250, 250}, {1, 0});
    frame->GetComponent<Image>()->SetRaycastTarget(false);
    Node* face = frame->AddChild("Face");
    face->Stretch(14, 14, 14, 14);
    auto* faceImg = face->AddComponent<Image>(Color::White());
    faceImg->SetRaycastTarget(false);
    frame->SetActive(false);

    Node* textNode = box->AddChild("Content");
    textNode->Stretch(84, 70, 84, 70);
    auto* text = textNode->AddComponent<Text>("", 46, Ink, TextAnchor::UpperLeft);
    text->SetLineSpacing(1.4f);
    text->SetRaycastTarget(false);
    auto* tm = textNode->AddComponent<TextManager>();

    Node* prompt = box->AddChild("ClickerContinue");
    prompt->Place({1, 0}, {-56, 26}, {360, 48}, {1, 0});
    prompt->AddComponent<Text>("点击继续 ▼", 30, Brick, TextAnchor::MiddleRight)->SetRaycastTarget(false);
    UIAnimation* promptAnim = Animated(prompt);
    prompt->SetActive(false);

    UIAnimation* anim = Animated(box);
    auto* d = box->AddComponent<DialougeBox>();
    d->textManager = tm;
    d->MyName = myName;
    d->NPCName = npcName;
    d->Bg = bg->GetComponent<Image>();
    d->MyWordImg = d->Bg->sprite() ? myImg : "";
    d->NPCWordImg = d->Bg->sprite() ? npcImg : "";
    d->CharacterRelationship = relation;
    d->RelationshipTag = relationTag;
    d->PortraitFrame = frame;
    d->SpeakerPortrait = faceImg;
    d->ClickerContinue = promptAnim;
    d->UIanimator = anim;
    box->SetActive(false);
    return d;
}

RewardAndEventBox* BuildEventBox(Node* layer) {
    Node* box = SpriteBox(layer, "RewardAndEventBox", "ArtsResources/UI/EventBox", Paper);
    box->Place({0.5f, 0.5f}, {0, 40}, {1100, 560});  // room for four lines: a collectible's name and its story
    box->GetComponent<Image>()->SetBorderScale(1.25f);
    TapBlocker(box);
    Text* title = Label(box, "Title", "发生了一件事", 40, Wood, TextAnchor::UpperLeft);
    title->node()->Stretch(70, 40, 70, 50);
    Text* count = Label(box, "EventCountText", "", 36, Wood, TextAnchor::UpperRight);
    count->node()->Stretch(70, 40, 70, 50);
    Node* textNode = box->AddChild("Content");
    textNode->Stretch(80, 170, 80, 130);
    auto* text = textNode->AddComponent<Text>("", 44, Ink, TextAnchor::UpperLeft);
    text->SetLineSpacing(1.4f);
    text->SetRaycastTarget(false);
    auto* tm = textNode->AddComponent<TextManager>();
    Node* btn = SpriteBox(box, "ContinueBtn", "ArtsResources/UI/ContinueButton", Brick);
    btn->Place({0.5f, 0}, {0, 50}, {320, 100}, {0.5f, 0});
    Text* caption = Label(btn, "Text", "继续", 40, Ink);
    auto* button = btn->AddComponent<Button>();
    UIAnimation* anim = Animated(box);
    box->SetActive(false);
    auto* e = box->AddComponent<RewardAndEventBox>();
    e->Content = tm;
    e->ContinueBtn = button;
    e->ContinueBtnText = caption;
    e->EventCountText = count;
    e->uianimator = anim;
    button->onClick.Set([e] { e->Continue(); });
    return e;
}

// A cost badge: the cost's number (its first text) beside the cost's icon.
Node* CostBadge(Node* parent, const std::string& name, const std::string& icon, Color fallback, float x) {
    Node* badge = parent->AddChild(name);
    // Room for a three-figure price after its "-".
    badge->Place({1, 0.5f}, {x, 0}, {160, 70}, {1, 0.5f});
    Text* value = Label(badge, "Value", "", 36, Ink, TextAnchor::MiddleLeft);
    value->node()->Stretch(74, 0, 0, 0);
    Node* i = SpriteBox(badge, "Icon", icon, fallback);
    i->Place({0, 0.5f}, {0, 0}, {68, 68}, {0, 0.5f});
    i->GetComponent<Image>()->SetRaycastTarget(false);
    badge->SetActive(false);
    return badge;
}

// A box of choices, as every box, holds the screen while its choice is open (HoldTheScreen): nothing
// behind it takes a tap, so the HUD steps aside under it. Its choice that lets it go is the one Back
// presses, and it closes with the place it was asked on. A find's choices and the villagers' and the
// stalls' options are such boxes.
Node* ChoiceBox(Node* layer, const std::string& name) {
    Node* box = layer->AddChild(name);
    TapBlocker(box);
    Animated(box);
    return box;
}

CernterOption* BuildCentreOptions(Node* layer) {
    Node* box = ChoiceBox(layer, "CernterOption");
    box->Place({0.5f, 0.5f}, {0, 90}, {1000, 440});
    auto* c = box->AddComponent<CernterOption>();
    for (int k = 0; k < 3; ++k) {
        Node* b = SpriteBox(box, "Option" + std::to_string(k + 1), kOptionPicture, Color{0.97f, 0.72f, 0.4f, 1});
        b->Place({0.5f, 1}, {0, -static_cast<float>(k) * 150}, {1000, 124}, {0.5f, 1});
        b->GetComponent<Image>()->SetBorderScale(1.5f);
        b->AddComponent<Button>();
        PressedByBack(b)->GetComponent<BackButton>()->SetEnabled(false);  // for the choice that lets the box go
        Node* no = Box(b, "No", Color{0.45f, 0.24f, 0.12f, 1});
        no->Place({0, 0.5f}, {30, 0}, {72, 72}, {0, 0.5f});
        no->GetComponent<Image>()->SetRaycastTarget(false);
        Text* noText = Label(no, "Text", "", 40, Cream);
        Text* content = Label(b, "Content", "", 44, Ink, TextAnchor::MiddleLeft);
        content->node()->Stretch(136, 0, 360, 0);
        auto* o = b->AddComponent<SingleCernterOption>();
        o->OptionNoText = noText;
        o->OPtionCOntent = content;
        o->ActionConsumText = CostBadge(b, "ActionConsum", "ArtsResources/UI/ActionPointIcon", Leaf, -190);
        o->MoneyConsumText = CostBadge(b, "MoneyConsum", "ArtsResources/UI/MoneyIcon", Brass, -30);
        b->SetActive(false);
        c->CenterOptionList.push_back(o);
    }
    box->SetActive(false);
    return c;
}

// ---- the transition cover ----

Node* Scene(Node* cover, const std::string& name) {
    Node* n = cover->AddChild(name);
    n->Stretch();
    n->SetActive(false);
    return n;
}
Node* Rectangle(Node* parent, const std::string& name, Color c, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node* n = Box(parent, name, c);
    n->Place(anchor, pos, size, pivot);
    n->GetComponent<Image>()->SetRaycastTarget(false);
    return n;
}
void SceneCaption(Node* scene, const std::string& text, float y = 330) {
    Text* t = Label(scene, "Caption", text, 44, Color{0.9f, 0.88f, 0.8f, 1});
    t->node()->Place({0.5f, 0}, {0, y}, {1400, 80}, {0.5f, 0});
}
void Road(Node* scene) {
    Rectangle(scene, "Field", Color{0.1f, 0.16f, 0.1f, 1}, {0.5f, 0}, {0, 0}, {4000, 300}, {0.5f, 0});
    Rectangle(scene, "Road", Color{0.36f, 0.28f, 0.2f, 1}, {0.5f, 0}, {0, 150}, {4000, 80}, {0.5f, 0});
    for (int i = 0; i < 9; ++i)
        Rectangle(scene, "Mark" + std::to_string(i), Color{0.5f, 0.42f, 0.3f, 1}, {0.5f, 0}, {-960.0f + i * 240, 186}, {90, 8});
    // The drawn road at dusk over the plain one, which still fills a screen wider than it.
    Node* view = SpriteBox(scene, "RoadView", "ArtsResources/Cover/Road", Color{0, 0, 0, 0});
    view->Place({0.5f, 0}, {0, 0}, {2400, 600}, {0.5f, 0});
    view->GetComponent<Image>()->SetRaycastTarget(false);
}

// The night sky's own frame: drawn for the 16:9 screen the canvas is laid out on.
constexpr Vec2 kNightSky{eng::Canvas::kReferenceWidth, eng::Canvas::kReferenceHeight};

// The road covers' captions stand clear over the teacher's head.
constexpr float kOverTheTraveller = 600;

// The teacher on the road, feet on its near edge.
Node* Traveller(Node* scene, const std::string& name, const std::string& sprite, Vec2 size) {
    Node* t = SpriteBox(scene, name, sprite, Cream);
    t->Place({0.5f, 0}, {0, 168}, size, {0.5f, 0});
    t->GetComponent<Image>()->SetRaycastTarget(false);
    return t;
}

BlackCover* BuildCover(Node* layer) {
    Node* n = layer->AddChild("BlackCover");
    n->Stretch();
    n->AddComponent<Image>(Color{0.02f, 0.02f, 0.03f, 1});  // takes every tap while the cover is up
    UIAnimation* anim = Animated(n);
    auto* c = n->AddComponent<BlackCover>();
    c->uIAnimation = anim;

    c->MoveToOusideDisplay = Scene(n, "MoveToOusideDisplay");
    Road(c->MoveToOusideDisplay);
    Traveller(c->MoveToOusideDisplay, "Walker", "ArtsResources/Cover/Walking", {200, 280});
    SceneCaption(c->MoveToOusideDisplay, "走在乡间的小路上……", kOverTheTraveller);

    // The old bicycle or the new one, whichever the teacher rides.
    c->MoveToOusideBycicle = Scene(n, "MoveToOusideBycicle");
    Road(c->MoveToOusideBycicle);
    c->OldBicycle = Traveller(c->MoveToOusideBycicle, "OldBicycle", "ArtsResources/Cover/OldBicycle", {300, 350});
    c->NewBicycle = Traveller(c->MoveToOusideBycicle, "NewBicycle", "ArtsResources/Cover/NewBicycle", {300, 350});
    SceneCaption(c->MoveToOusideBycicle, "骑着自行车穿过村子……", kOverTheTraveller);

    c->Jiangjie = Scene(n, "Jiangjie");
    Node* board = Rectangle(c->Jiangjie, "Blackboard", Color{0.45f, 0.3f, 0.18f, 1}, {0.5f, 0.5f}, {0, 80}, {1100, 560});
    Node* slate = Box(board, "Slate", Color{0.15f, 0.3f, 0.22f, 1});
    slate->Stretch(20, 20, 20, 20);
    Label(slate, "Chalk", "讲 解", 96, Color{0.95f, 0.95f, 0.9f, 1});

    c->SmallExam = Scene(n, "SmallExam");
    Node* paper = Rectangle(c->SmallExam, "Paper", Paper, {0.5f, 0.5f}, {0, 80}, {720, 560});
    for (int i = 0; i < 6; ++i) Rectangle(paper, "Line" + std::to_string(i), Color{0.7f, 0.66f, 0.58f, 1}, {0.5f, 1}, {0, -160.0f - i * 64}, {580, 4});
    Text* examTitle = Label(paper, "Title", "小测验", 56, Ink, TextAnchor::UpperCenter);
    examTitle->node()->Stretch(0, 0, 0, 40);

    c->DayToNightAni = Scene(n, "DayToNightAni");
    // A night sky, darkest at the top: drawn on a frame of its own and scaled evenly until it
    // covers the screen, so a wider screen than the frame crops its top and foot and a squarer one
    // its sides.
    Node* night = c->DayToNightAni->AddChild("Backdrop");
    night->Place({0.5f, 0.5f}, {0, 0}, kNightSky);
    night->AddComponent<eng::CoverFitter>(kNightSky);
    constexpr int kBands = 24;
    for (int b = 0; b < kBands; ++b) {
        float t = static_cast<float>(b) / (kBands - 1);
        Color sky{0.02f + 0.07f * t, 0.03f + 0.09f * t, 0.08f + 0.16f * t, 1};
        Rectangle(night, "Sky" + std::to_string(b), sky, {0.5f, 1}, {0, -kNightSky.y * b / kBands}, {kNightSky.x, kNightSky.y / kBands + 1},
                  {0.5f, 1});
    }
    // The stars keep to the part of the frame every screen shape shows, above the summary lines and
    // clear of the title over the middle.
    const float stars[][2] = {{-680, -150}, {-560, -230}, {-430, -130}, {-300, -210}, {-190, -120},
                              {200, -220}, {330, -130}, {480, -200}, {650, -140}};
    int s = 0;
    for (auto& p : stars) Rectangle(night, "Star" + std::to_string(s++), Color{0.9f, 0.9f, 1, 0.8f}, {0.5f, 1}, {p[0], p[1]}, {6, 6});
    Text* title = Label(c->DayToNightAni, "Title", "夜深了", 40, Color{0.75f, 0.78f, 0.9f, 1}, TextAnchor::UpperCenter);
    title->node()->Stretch(0, 0, 0, 90);
    c->NightTitle = title;

    c->OutsideActivity = Scene(n, "OutsideActivity");
    Rectangle(c->OutsideActivity, "Sky", Color{0.1f, 0.16f, 0.28f, 1}, {0.5f, 1}, {0, 0}, {4000, 700}, {0.5f, 1});
    Rectangle(c->OutsideActivity, "Grass", Color{0.14f, 0.3f, 0.16f, 1}, {0.5f, 0}, {0, 0}, {4000, 380}, {0.5f, 0});
    SceneCaption(c->OutsideActivity, "课外活动");

    c->OnlyShowText = Scene(n, "OnlyShowText");
    Label(c->OnlyShowText, "Text", "", 56, Cream);
    Animated(c->OnlyShowText);

    Text* tips = Label(n, "TipsText", "小贴士：好好休息，明天又是新的一天。", 30, Color{0.62f, 0.6f, 0.55f, 1});
    tips->node()->Place({0.5f, 0}, {0, 32}, {1600, 50}, {0.5f, 0});
    tips->node()->SetActive(false);
    c->TipsText = tips;
    Text* activity = Label(n, "ActivityText", "", 40, Cream);
    activity->node()->SetActive(false);
    c->ActivityText = activity;

    // Six summary slots, one per student, in a centred column.
    for (int i = 0; i < 6; ++i) {
        Text* slot = Label(n, "StudentConditionText" + std::to_string(i + 1), "", 40, Cream);
        slot->node()->Place({0.5f, 0.5f}, {0, 250.0f - i * 84}, {1700, 70});
        slot->SetWrap(false);
        slot->node()->SetActive(false);
        c->StudentConditionText.push_back(slot);
    }
    Node* prompt = n->AddChild("ClickContinue");
    prompt->Place({0.5f, 0}, {0, 150}, {600, 60}, {0.5f, 0});
    prompt->AddComponent<Text>("点击屏幕继续", 36, Brass, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    Animated(prompt);  // a steady prompt: a waiting cover redraws nothing
    prompt->SetActive(false);
    c->ClickContinue = prompt;
    c->AboveCover = nullptr;
    n->SetActive(false);
    return c;
}

}  // namespace

std::vector<std::string> PopUpPictures() {
    std::vector<std::string> paths = InductionPanelPictures();
    paths.insert(paths.end(), {kMyWordsPicture, kOthersWordsPicture, kOptionPicture});
    return paths;
}

Toolkit BuildToolkit() {
    Toolkit t;
    eng::Scene& scene = SceneManager::Active();
    Node* hud = CanvasLayers::Get(CanvasLayer::Hud);
    Node* root = CanvasLayers::Get(CanvasLayer::UiRoot);
    Node* above = CanvasLayers::Get(CanvasLayer::AbovePanels);
    Node* boxes = CanvasLayers::Get(CanvasLayer::FixedBoxes);
    Node* coverLayer = CanvasLayers::Get(CanvasLayer::Cover);
    Node* aboveCover = CanvasLayers::Get(CanvasLayer::AboveCover);

    Node* managers = scene.Root()->AddChild("Managers");
    managers->Stretch();

    // Sound.
    Node* soundNode = managers->AddChild("SoundManager");
    auto* music = soundNode->AddChild("bg_music")->AddComponent<AudioSource>(AudioSource::Kind::Music);
    auto* effects = soundNode->AddChild("Sound_Source")->AddComponent<AudioSource>(AudioSource::Kind::Effects);
    t.sound = soundNode->AddComponent<SoundManager>();
    t.sound->bg_music = music;
    t.sound->Sound_Source = effects;

    // The HUD groups (filled by the screens that own them).
    Node* normalUI = hud->AddChild("NormalUI");
    normalUI->Stretch();
    Animated(normalUI);
    Node* bottomLeft = hud->AddChild("BottemLeft");
    bottomLeft->Place({0, 0}, {0, 0}, {600, 240}, {0, 0});

    // The dialogue service and its boxes.
    Node* dialogueNode = managers->AddChild("DialogeManeger");
    t.dialogue = dialogueNode->AddComponent<DialogeManeger>();
    t.dialogue->cernterOption = BuildCentreOptions(boxes);
    t.dialogue->dialougeBox = BuildDialogueBox(boxes);
    t.dialogue->rewardAndEventBox = BuildEventBox(boxes);
    Node* worldOptions = ChoiceBox(boxes, "WorldOptionBox");  // its buttons: BuildWorldOptionsBox
    worldOptions->Place({0.5f, 0.5f}, {0, 0}, {860, 440});
    worldOptions->SetActive(false);
    t.dialogue->WorldOptionBox = worldOptions;
    boxes->AddComponent<DialoguePanel>();
    // A dialogue or a guide may come up over any screen the moment it opens: their pictures are
    // decoded from the start.
    boxes->AddComponent<PicturesAhead>(PopUpPictures());

    // The cover.
    t.cover = BuildCover(coverLayer);
    Node* blocker = coverLayer->AddChild("ScreenChangeBlocker");
    blocker->Stretch();
    blocker->AddComponent<Image>(Color::Clear());
    blocker->SetActive(false);

    // The panel manager.
    Node* pm = managers->AddChild("UIPanelManager");
    t.panels = pm->AddComponent<GamePanels>();
    UIPanelManager* m = t.panels;
    m->UIRoot = root;
    m->NormalUI = normalUI;
    m->AbovePanel = above;
    m->AboveCover = aboveCover;
    m->BottemLeft = bottomLeft;
    m->BlackCover = t.cover;
    m->ScreenChangeBlocker = blocker;
    m->MessageTextPrefabs = &MessageTextTemplate;
    m->inductionPanel = &InductionPanelTemplate;
    m->TextShowerPrefabs = &TextShowerTemplate;
    m->showDayInformPanelPrefabs = &DayBannerTemplate;
    struct Least {
        PanelTemplate UIPanelManager::*field;
        const char* name;
        const char* title;
        bool closesItself = false;  // the map and the kitchen close themselves with the others
    };
    const Least least[] = {
        {&UIPanelManager::ClassPanelPrefabs, "InClassPanel", "课堂"},
        {&UIPanelManager::ChattingWithStudentPanelPrefabs, "ChattingWithStudentPanel", "交谈"},
        {&UIPanelManager::MapPanelPrefabs, "MapPanel", "地图", true},
        {&UIPanelManager::InventoryDisplayPrefabs, "InventoryDisplay", "物品"},
        {&UIPanelManager::TestClassOverPanel, "TestClassOverPanel", "课程结果"},
        {&UIPanelManager::NewBeforeClassPrefabs, "NewBeforeClass", "上课前"},
        {&UIPanelManager::AfterClassPrefabs, "AfterClass", "放学后"},
        {&UIPanelManager::letterPanelPrefabs, "LetterPanel", "信件"},
        {&UIPanelManager::ExamPanelPrefabs, "ExamPanel", "考试"},
        {&UIPanelManager::GoForExamPrefas, "GoForExam", "中考"},
        {&UIPanelManager::graduatePanelPrefabs, "GraduatePanel", "毕业"},
        {&UIPanelManager::ClassOverPanelPrefabs, "ClassOverPanel", "复习结果"},
        {&UIPanelManager::FarmPanelPrefabs, "FarmPanel", "菜地"},
        {&UIPanelManager::SkillPanelPrefabs, "SkillPanel", "技能"},
        {&UIPanelManager::fishingPanelPrefabs, "FishingPanel", "钓鱼"},
        {&UIPanelManager::notePanelPrefabs, "NotePanel", "公告栏"},
        {&UIPanelManager::SettingPanelPrefabs, "SettingPanel", "设置"},
        {&UIPanelManager::everyearRewardPanel, "EveryearRewardPanel", "每年的礼物"},
        {&UIPanelManager::InGameExchangePanel, "ExchangePanel", "兑换码"},
        {&UIPanelManager::dayEndPanelPrefabs, "DayEndPanel", "结束今天"},
        {&UIPanelManager::graduateStudentPanel, "GraduateStudentPanel", "毕业生名录"},
        {&UIPanelManager::VisitHomeTablePanelPrefabs, "VisitHomeTablePanel", "家访"},
        {&UIPanelManager::VisitHomePanelPrefabs, "VisitHomePanel", "家访"},
        {&UIPanelManager::AchivementPanelPrefabs, "AchivementPanel", "成就"},
        {&UIPanelManager::ShowAchivementDispalyPrefabs, "ShowAchivementDisplay", "达成成就"},
    };
    for (const Least& l : least) m->*(l.field) = LeastPanelTemplate(l.name, l.title, l.closesItself);
    // The class list, the student pickers and pop-up, the new-class introduction and the morning classroom.
    InstallStudentTemplates(*m);
    // The before-class screen is the lessons' own; its morning events are the students'.
    NewBeforeClass::StartMorningEvents = &studentui::StartMorningEvents;
    // The goods screens: shops and the market, the kitchen, the popcorn pot, repairs, the picker
    // and the teacher's own goods.
    m->InventoryPanelPrefabs = &InventoryPanelTemplate;
    m->CanteenPanelDisplayPrefabs = &CanteenPanelDisplayTemplate;
    m->MakePopCornPanelPrefabs = &MakePopCornPanelTemplate;
    m->RepairPanelPrefabs = &RepairSchoolPanelTemplate;
    m->selectOneTypeGoodPanelPrefabs = &SelectOneTypeGoodPanelTemplate;
    m->MyInventoryPanelPrefabs = &MyInventoryPanelTemplate;
    (void)root;
    return t;
}

}  // namespace ui
}  // namespace game
