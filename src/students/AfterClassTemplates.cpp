// The templates of the after-class screen and of the chat panel, built from code.
#include <algorithm>
#include <cmath>

#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "students/AfterClass.h"
#include "students/ChattingWithStudentPanel.h"
#include "students/StudentEventPanel.h"
#include "students/StudentPanels.h"
#include "students/StudentTemplates.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;

constexpr Color kShade{0.05f, 0.07f, 0.06f, 0.55f};
constexpr Color kFaint{0.42f, 0.27f, 0.16f, 0.12f};

Text* At(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos, Vec2 box,
         TextAnchor align = TextAnchor::MiddleLeft) {
    return kit::Line(parent, name, text, size, color, anchor, pos, box, align);
}

// The default pivot centres the panel on its anchor point plus offset, while a pivot such as {0.5,
// 1} hangs it by its top edge.
Node* Panel(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node* n = kit::SpriteBox(parent, name, "ArtsResources/Common/Panel", Paper);
    n->Place(anchor, pos, size, pivot);
    return n;
}

// The picture takes no raycasts, so a click on it reaches the button or panel beneath. SpriteBox
// must have put an Image on the node, as the result is used untested.
Node* Icon(Node* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos, float side) {
    Node* n = kit::SpriteBox(parent, name, sprite, Brass);
    n->Place(anchor, pos, {side, side});
    n->GetComponent<Image>()->SetRaycastTarget(false);
    return n;
}

// One after-class choice: a tall button with its picture, its name and what it costs.
Button* Choice(Node* parent, const std::string& name, const std::string& sprite, const std::string& caption, const std::string& cost,
               float x, std::function<void()> onClick) {
    // The button is made with an empty label and its own Text child is switched off, since caption
    // and cost are two texts of different sizes placed below the picture.
    Button* b = kit::MakeButton(parent, name, "", {400, 220}, std::move(onClick), "ArtsResources/UI/OptionButton", 44);
    b->node()->Place({0.5f, 0.5f}, {x, 0}, {400, 220});
    if (Node* t = b->node()->Find("Text")) t->SetActive(false);
    Icon(b->node(), "Icon", sprite, {0.5f, 1}, {0, -62}, 96);
    At(b->node(), "Caption", caption, 46, Ink, {0.5f, 1}, {0, -140}, {360, 56}, TextAnchor::MiddleCenter);
    At(b->node(), "Cost", cost, 26, Wood, {0.5f, 1}, {0, -188}, {370, 40}, TextAnchor::MiddleCenter);
    return b;
}

}  // namespace

// Builds the tree and stores its parts in AfterClass's fields; SetAfterClass fills the cards
// later. The screen's methods skip a field left null, so a part that isn't stored here goes
// missing without an error.
Node* AfterClassTemplate(Node* parent) {
    Node* n = parent->AddChild("AfterClass");
    n->Stretch();
    n->AddComponent<Image>(kShade);
    kit::Animated(n);
    auto* screen = n->AddComponent<AfterClass>();
    // The button actions hold this weak handle and test it, so a press that comes after the screen
    // is destroyed does nothing.
    Weak<AfterClass> w(screen);

    // The heading.
    Node* head = Panel(n, "Heading", {0.5f, 1}, {0, -36}, {900, 150}, {0.5f, 1});
    At(head, "Title", "课外活动时间", 56, Ink, {0.5f, 1}, {0, -52}, {800, 70}, TextAnchor::MiddleCenter);
    At(head, "Subtitle", "离放学还有一会儿，和同学们一起做点什么吧。", 30, Wood, {0.5f, 1}, {0, -108}, {820, 44},
       TextAnchor::MiddleCenter);

    // The six students.
    Node* cards = n->AddChild("StudentCards");
    cards->Place({0.5f, 0.5f}, {0, 110}, {1880, 380});
    for (int i = 0; i < 6; ++i) {
        Node* card = studentui::MorningStudentDisplayTemplate(cards);
        card->SetName("MorningStudentDisplay" + std::to_string(i + 1));
        // Card positions run from -775 (i = 0) to 775 (i = 5) in steps of 310; with cards 290 wide
        // that leaves 20 between them and makes a row of 1840 inside the 1880.
        card->Place({0.5f, 0.5f}, {-775.0f + i * 310, 0}, {290, 360});
        // The order is the pairing: SetAfterClass gives card i the student at index i.
        screen->StudentList.push_back(card->GetComponent<MorningStudentDisplay>());
    }

    // The four choices.
    Node* options = n->AddChild("Options");
    options->Place({0.5f, 0}, {0, 40}, {1800, 240}, {0.5f, 0});
    // The strip is animated as one node, and AfterClass::Update puts its CanvasGroup on this same
    // node, so the four choices move and vanish together.
    screen->Options = kit::Animated(options);
    // The costs in these captions are plain text, so a change to kTalkCost or kLessonCostEach has
    // to be made here too. Positions 440 apart with buttons 400 wide leave gaps of 40.
    screen->ActivityButtons = {
        Choice(options, "SelectChattingTarget", "ArtsResources/UI/AfterClass/谈话", "谈话", "体力-10，找一名同学谈心", -660,
               [w] { if (w) w->SelectChattingTarget(); }),
        Choice(options, "SelectLessonsTarget", "ArtsResources/UI/AfterClass/补课", "补课", "每人体力-5，作业本-1", -220,
               [w] { if (w) w->SelectLessonsTarget(); }),
        Choice(options, "SelectOutsideActivity", "ArtsResources/UI/AfterClass/课外活动", "课外活动", "带全班一起活动", 220,
               [w] { if (w) w->SelectOutsideActivity(); }),
        Choice(options, "FreeActivity", "ArtsResources/UI/AfterClass/自由活动", "自由活动", "直接放学，不花体力", 660,
               [w] { if (w) w->FreeActivity(); }),
    };

    // The confirm board of the talk and the extra lessons.
    Node* board = Panel(n, "SelectStudentComfirm", {0.5f, 0}, {0, 30}, {1640, 290}, {0.5f, 0});
    screen->SelectStudentComfirm = kit::Animated(board);
    // Must be on the node that SelectStudentComfirm animates, because AfterClass::Board looks for
    // it there.
    auto* b = board->AddComponent<SelectStudentComfirmBoard>();
    b->Title = At(board, "Title", "", 50, Ink, {0, 1}, {0, 0}, {240, 66});
    // At has no pivot parameter, so the text is placed a second time with its top-left corner as
    // pivot; the position and box given to At are overridden. Other texts of this board follow the
    // same pattern.
    b->Title->node()->Place({0, 1}, {64, -26}, {240, 84}, {0, 1});
    Icon(board, "ActionIcon", "ArtsResources/UI/ActionPointIcon", {0, 1}, {330, -67}, 56);
    b->ShowTotalActionConsum = At(board, "ShowTotalActionConsum", "", 38, Brick, {0, 1}, {0, 0}, {300, 60});
    b->ShowTotalActionConsum->node()->Place({0, 1}, {372, -36}, {300, 62}, {0, 1});
    b->Explant = At(board, "Explant", "", 30, Ink, {0, 1}, {0, 0}, {740, 100}, TextAnchor::UpperLeft);
    b->Explant->node()->Place({0, 1}, {64, -112}, {740, 100}, {0, 1});
    b->TipsText = At(board, "TipsText", "", 32, Leaf, {0, 0}, {0, 0}, {900, 50});
    b->TipsText->node()->Place({0, 0}, {64, 26}, {900, 54}, {0, 0});
    // Holds both the cell and the count, so hiding this one node for a talk hides the two
    // together.
    Node* goods = board->AddChild("GoodConsumBox");
    goods->Place({0.5f, 0.5f}, {300, 0}, {360, 230});
    b->GoodConsumBox = goods;
    Node* cell = ShowGoodTemplate(goods);
    cell->Place({0, 0.5f}, {0, 0}, {170, 200}, {0, 0.5f});
    b->showGood = cell->GetComponent<ShowGood>();
    b->CurrentSeletStudentNum = At(goods, "CurrentSeletStudentNum", "0", 44, Brick, {0, 0.5f}, {250, 0}, {150, 60},
                                   TextAnchor::MiddleCenter);
    Button* ok = kit::MakeButton(board, "ComfirmStudentActiviy", "确定", {250, 96}, [w] { if (w) w->ComfirmStudentActiviy(); },
                                 "ArtsResources/UI/OptionButton", 40);
    // This button and the cancel button are stacked 110 apart (52 and -58); at 96 high that leaves
    // 14 between them.
    ok->node()->Place({1, 0.5f}, {-190, 52}, {250, 96});
    Button* cancel = PressedByBack(kit::MakeButton(board, "CancleSeletStudent", "取消", {250, 96}, [w] { if (w) w->CancleSeletStudent(); },
                                     "ArtsResources/UI/OptionButton", 40));
    cancel->node()->Place({1, 0.5f}, {-190, -58}, {250, 96});
    // Starts hidden with its texts empty; OpenBoard fades it in after a selection has filled them.
    board->SetActive(false);
    return n;
}

// ---------------------------------------------------------------- the chat panel

Node* ChattingWithStudentPanelTemplate(Node* parent) {
    // Builds and stores in the same way as the after-class screen. The parts that belong to later
    // steps of the chat start inactive: the topic hints, the waiting icon, the continue button,
    // the topic list and the announcement.
    Node* n = parent->AddChild("ChattingWithStudentPanel");
    n->Stretch();
    n->AddComponent<Image>(Color{0.05f, 0.07f, 0.06f, 0.25f});
    kit::Animated(n);
    auto* p = n->AddComponent<ChattingWithStudentPanel>();
    Weak<ChattingWithStudentPanel> w(p);

    // The student, on the left.
    Node* left = n->AddChild("Left");
    left->Place({0, 0.5f}, {70, 40}, {400, 560}, {0, 0.5f});
    Node* card = studentui::StudentPortraitTemplate(left);
    card->Place({0.5f, 0.5f}, {0, 0}, {360, 500});
    p->portrait = card->GetComponent<StudentPortrait>();
    // The two gain positions are children of the card, so they keep to it wherever the card is
    // moved.
    p->KnowlegePos = card->AddChild("KnowlegePos");
    p->KnowlegePos->Place({0.5f, 1}, {150, -350}, {10, 10});
    p->HappinessPos = card->AddChild("HappinessPos");
    p->HappinessPos->Place({0.5f, 1}, {150, -445}, {10, 10});
    // The address of the template function is stored, not a node, so gain texts can be built when
    // they are needed.
    p->ShowStudenGainPrefabs = &studentui::GainTextTemplate;

    // The hints below the student.
    Node* hints = Panel(n, "Hints", {0, 0}, {70, 40}, {400, 250}, {0, 0});
    p->ShowStudentInform = At(hints, "ShowStudentInform", "", 30, Wood, {0.5f, 1}, {0, -30}, {360, 70}, TextAnchor::UpperLeft);
    p->ShowStudentInform->node()->Place({0.5f, 1}, {0, -18}, {360, 134}, {0.5f, 1});
    for (int i = 0; i < 2; ++i) {
        // Two lines, 46 high, at -176 and -222, so one sits directly under the other.
        Text* t = At(hints, "StudentEffectiveTopicText" + std::to_string(i + 1), "", 30, LeafInk, {0.5f, 1}, {0, -176.0f - i * 46}, {330, 46},
                     TextAnchor::MiddleCenter);
        t->node()->SetActive(false);
        p->StudentEffectiveTopicText.push_back(t);
    }

    // The box of the texts, in the middle.
    Node* box = kit::SpriteBox(n, "ChattingResultBox", "ArtsResources/UI/DialogBoxMy", Paper);
    box->Place({0.5f, 0.5f}, {-40, -40}, {900, 760});
    p->ChattingResultBox = kit::Animated(box);
    // The 4 is only the text the label starts with; it sets no count.
    p->ChattingTimeLeftText = At(box, "ChattingTimeLeftText", "剩余交谈次数：4", 32, Wood, {0, 1}, {0, 0}, {420, 52});
    p->ChattingTimeLeftText->node()->Place({0, 1}, {60, -34}, {420, 52}, {0, 1});
    p->TopicIsEffectiveOrNot = At(box, "TopicIsEffectiveOrNot", "", 34, Brick, {1, 1}, {-170, -60}, {240, 50}, TextAnchor::MiddleCenter);
    Node* content = box->AddChild("ChattingContent");
    content->Stretch(60, 200, 60, 110);
    p->ChattingContent = content;
    Node* result = content->AddChild("ChattingResultText");
    result->Place({0.5f, 1}, {0, 0}, {780, 300}, {0.5f, 1});
    result->AddComponent<Text>("", 36, Ink, TextAnchor::UpperLeft)->SetRaycastTarget(false);
    p->ChattingResultText = result->AddComponent<TextManager>();
    Node* reward = content->AddChild("ChattingRewardText");
    reward->Place({0.5f, 0}, {0, 0}, {780, 100}, {0.5f, 0});
    reward->AddComponent<Text>("", 38, Leaf, TextAnchor::MiddleCenter)->SetRaycastTarget(false);
    p->ChattingRewardText = reward->AddComponent<TextManager>();
    Node* icon = box->AddChild("ChattingIcon");
    icon->Place({0.5f, 0.5f}, {0, 40}, {200, 200});
    Icon(icon, "Bubble", "ArtsResources/UI/ChattingIcon", {0.5f, 0.5f}, {0, 20}, 160);
    At(icon, "Dots", "……", 40, Wood, {0.5f, 0}, {0, 0}, {200, 50}, TextAnchor::MiddleCenter);
    p->ChattingIcon = kit::Animated(icon);
    icon->SetActive(false);
    Button* go = kit::MakeButton(box, "ContinueChattingBtn", "开始交谈", {300, 100}, [w] { if (w) w->ContinueChat(); },
                                 "ArtsResources/UI/ContinueButton", 40);
    go->node()->Place({0.5f, 0}, {0, 70}, {300, 100}, {0.5f, 0});
    p->ContinueChattingBtn = kit::Animated(go->node());
    // Find must return the label that MakeButton made, as it is used untested. It is kept in a
    // field so that the caption can change from 开始交谈.
    p->ContinueChattingText = go->node()->Find("Text")->GetComponent<Text>();
    go->node()->SetActive(false);

    // The topics, on the right.
    Node* topics = n->AddChild("ChattingOptionAnimator");
    topics->Place({1, 0.5f}, {-60, -40}, {460, 760}, {1, 0.5f});
    p->ChattingOptionAnimator = kit::Animated(topics);
    for (int i = 0; i < ChattingWithStudentPanel::kMaxSlots; ++i) {
        Node* slot = kit::SpriteBox(topics, "ChattingOption" + std::to_string(i + 1), "ArtsResources/UI/OptionButton", Brass);
        // Slot i begins 20 + 250 * i below the top and is 230 high, which leaves 20 between slots.
        // The third (i = 2) runs from 520 to 750 in a column of 760, so a larger kMaxSlots needs a
        // taller column or smaller slots.
        slot->Place({0.5f, 1}, {0, -20.0f - i * 250}, {440, 230}, {0.5f, 1});
        auto* o = slot->AddComponent<ChattingOption>();
        o->OptionContent = At(slot, "OptionContent", "", 42, Ink, {0.5f, 1}, {0, -54}, {400, 56}, TextAnchor::MiddleCenter);
        o->OptionEffect = At(slot, "OptionEffect", "", 26, Wood, {0.5f, 1}, {0, -120}, {400, 70}, TextAnchor::MiddleCenter);
        o->OptionTalkCount = At(slot, "OptionTalkCount", "", 24, Brick, {0.5f, 0}, {0, 34}, {400, 36}, TextAnchor::MiddleCenter);
        slot->AddComponent<Button>();
        p->ChattingOptionList.push_back(o);
    }
    topics->SetActive(false);

    // The announcement of a topic found out.
    Node* found = Panel(n, "ShowFindEffectiveTopicPanel", {0.5f, 0.5f}, {-40, 0}, {820, 360});
    p->ShowFindEffectTopicText = At(found, "ShowFindEffectTopicText", "", 36, Ink, {0.5f, 1}, {0, -60}, {700, 160}, TextAnchor::UpperCenter);
    p->ShowFindEffectTopicText->node()->Place({0.5f, 1}, {0, -56}, {700, 170}, {0.5f, 1});
    Button* close = PressedByBack(kit::MakeButton(found, "CloseBtn", "知道了", {240, 90}, [w] { if (w) w->CloseFindTopicPanel(); },
                                    "ArtsResources/UI/OptionButton", 38));
    close->node()->Place({0.5f, 0}, {0, 40}, {240, 90}, {0.5f, 0});
    p->ShowFindEffectiveTopicPanel = found;
    found->SetActive(false);
    return n;
}

// Stores the addresses of the two builders; no screen is built here. Run it before the screen is
// used: while OpenOutsideActivityPanel is empty, a press on 课外活动 only plays the confirm sound. The
// action is static, so setting it once serves every AfterClass.
void InstallAfterClassTemplates(UIPanelManager& m) {
    m.AfterClassPrefabs = &AfterClassTemplate;
    m.ChattingWithStudentPanelPrefabs = &ChattingWithStudentPanelTemplate;
    // The outdoor-activity chooser.
    AfterClass::OpenOutsideActivityPanel = [] {
        // The manager is looked up at each press, not captured, so the action holds no pointer
        // that could go stale.
        if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->SetOutsideActivityPanel();
    };
}

}  // namespace game
