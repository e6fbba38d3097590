// Every panel the panel manager shows, at 1280 x 720, 1920 x 1080, a tall phone's 2400 x 1080 and a
// tablet's 2048 x 1536, filled as full as the game gets (a class of six, every good in the stock,
// the longest letter, the longest names and lines of the data, a six-figure sum): no text may run
// out of its box, off the screen or be cut; no two texts may be drawn over each other, nor a text
// or button under something drawn over it; no two buttons may overlap, nor a button take no taps
// when nothing dims it; a button keeps a margin from its panel's edges; every tag of a place lies
// wholly on the screen; the HUD under a panel is dimmed or hidden; a text keeps 4.5 : 1 contrast,
// on a fill against the fill and over a picture against the pixels under its glyphs; a see-through
// name plate lies over calm art. A contact sheet of every size is written beside the test program
// ("panel-sizes-WxH.png") for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/AchivementManager.h"
#include "app/BackKey.h"
#include "core/GameSceanManager.h"
#include "core/GameScean.h"
#include "core/LabelDisplayInfo.h"
#include "core/VillageLink.h"
#include "core/Player.h"
#include "engine/Bob.h"
#include "engine/CanvasLayers.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "goods/FarmPanel.h"
#include "goods/FishingManager.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"
#include "core/ClassEventRecords.h"
#include "core/HomeVisitRules.h"
#include "lessons/ClassPieces.h"
#include "lessons/ClassOverPanel.h"
#include "ScreensFixture.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"
#include "core/StudentInfo.h"
#include "core/TalkingIcon.h"
#include "core/StudentMiddleExamResult.h"
#include "students/StudentPanels.h"
#include "students/StudentSit.h"
#include "students/StudentTemplates.h"
#include "core/StudentQuality.h"
#include "support/PanelLayout.h"
#include "support/ProgramFolder.h"
#include "support/RendererCompare.h"
#include "core/DialogeManeger.h"
#include "core/TodayNotes.h"
#include "core/UIPanelManager.h"
#include "ui/Widgets.h"
#include "village/CharacterManager.h"
#include "village/VisitHomePanel.h"
#include "core/Letter.h"
#include "village/RandomEventBtn.h"
#include "engine/Random.h"
#include "core/Writer.h"
#include "core/DialogueBoxes.h"
#include "services/TitleServices.h"
#include "village/WorldActivity.h"
#include "village/WorldOptionsBox.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

UIPanelManager& Ui() { return *UIPanelManager::Instantce; }
std::vector<std::shared_ptr<StudentInfo>>& Class() { return GameManager::Instance->StudentList; }

// The longest of some texts (by code points).
template <class It, class Key>
It Longest(It begin, It end, Key key) {
    auto cps = [](const std::string& s) { return std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }); };
    return std::max_element(begin, end, [&](const auto& a, const auto& b) { return cps(key(a)) < cps(key(b)); });
}

// The longest letter of the data, and the longest of those that ask for an answer.
std::shared_ptr<Letter> LongestLetter(bool withReply) {
    std::vector<std::shared_ptr<Letter>> all;
    for (const Writer& w : DialogeManeger::Instance->Writers)
        for (const auto& l : w.LetterList)
            if (!withReply || l->reply) all.push_back(l);
    if (all.empty()) return nullptr;
    return *Longest(all.begin(), all.end(), [](const std::shared_ptr<Letter>& l) { return l->Content; });
}

const Achivement& LongestAchievement() {
    auto& list = AchivementManager::Instance->AchivementList;
    return *Longest(list.begin(), list.end(), [](const Achivement& a) { return a.AchivementName + a.AchivementRewardStr; });
}

// The whole game at its fullest: every good of the catalogue in the stock, the students bearing the
// longest qualities of the data.
// The whole game at its fullest: every good of the catalogue in the stock (the longest descriptions
// first, so that every list opens on them), the first student bearing the longest qualities of the
// data, each skill at the level whose line is the longest.
void FillTheGame() {
    InventoryManager& inv = *InventoryManager::Instance;
    std::vector<const Good*> goods;
    for (const auto& g : inv.GoodList) goods.push_back(g.get());
    std::stable_sort(goods.begin(), goods.end(), [](const Good* a, const Good* b) { return a->Descript.size() > b->Descript.size(); });
    for (const Good* g : goods) inv.GainGood(g->GoodName, 999);
    std::map<StudentQualityType, std::vector<std::shared_ptr<StudentQuality>>> byType;
    for (const auto& q : GameManager::Instance->QualityList) byType[q->qualityType].push_back(q);
    std::vector<std::shared_ptr<StudentQuality>> longest;
    for (auto& [type, list] : byType)
        if (type != StudentQualityType::特殊)
            longest.push_back(*Longest(list.begin(), list.end(), [](const auto& q) { return q->QualityName; }));
    Class()[0]->studentQualitise = longest;
    for (PlayerProperty& p : Player::Instance->playerProperties) {
        auto& levels = p.playerPropertyLevelInfoList;
        if (!levels.empty())
            p.CurrentLevel = Longest(levels.begin(), levels.end(), [](const PlayerPropertyLevelInfo& l) { return l.EffectDescriptStr; })->Level;
    }
    Player::Instance->Money = 999999;
}

// The first shown node of that name below the panels.
eng::Node* Shown(const std::string& name) {
    for (CanvasLayer l : {CanvasLayer::UiRoot, CanvasLayer::AbovePanels})
        if (eng::Node* n = CanvasLayers::Get(l)->FindInDescendants(name, true)) return n;
    return nullptr;
}

// Today's letter opened and written out to its last column, its buttons come in; for an answer,
// the answer sheet with its choices.
void ReadLetter(App& app, std::shared_ptr<Letter> letter, bool answer) {
    DialogeManeger::Instance->TodayLettersStack.push_back(std::move(letter));
    Ui().ShowTodayLetter();
    app.Step(40);
    std::string why;
    if (!app.TapNode("LetterPanel/Envelope", &why)) return ADD_FAILURE() << why;
    if (!app.StepUntil([] {
            for (const char* b : {"CloseBtn", "ReturnBtn"})
                if (AutoPlayer::Tappable(Shown(b))) return true;
            return false;
        }, 4000))
        return ADD_FAILURE() << "the letter never came to its buttons";
    if (!answer) return;
    if (!app.TapNode("LetterPanel/LetterDisplay/ReturnBtn", &why)) return ADD_FAILURE() << why;
    if (!app.StepUntil([] { return AutoPlayer::Tappable(Shown("SingleReplayOption1")); }, 4000))
        ADD_FAILURE() << "the answer sheet never showed its choices";
}

// On through the morning as a player goes: 继续 under each student's news, a tap on each line
// said and on each guide, until `done`.
bool TapThroughMorning(App& app, const std::function<bool()>& done) {
    int frame = 0;
    return app.StepUntil([&] {
        if (done()) return true;
        if (++frame % 20) return false;
        if (eng::Node* more = Shown("MiddleBtn"); AutoPlayer::Tappable(more)) app.TapNode(more->Path());
        else if (DialogeManeger* d = DialogeManeger::Instance.get(); d && d->isWorking) app.Tap({960, 900});
        else if (Shown("InductionPanel")) app.Tap({960, 540});
        return false;
    }, 6000);
}

// The first morning of the year, the class seated on their cards: no stage is being taught, so the
// course choice opens, and the exam reminder comes in beside it.
void ChooseTheFirstCourse(App& app) {
    Ui().SetClassMorningUI();
    bool open = TapThroughMorning(app, [] {
        eng::Node* choice = Shown("SelectCoursePanel");
        eng::Node* reminder = Shown("ExamREminder");
        return choice && reminder && AutoPlayer::Tappable(choice->Find("Box/Comfirm"));
    });
    if (!open) ADD_FAILURE() << "the course choice never opened with the reminder beside it";
}

// The first seen node of that name anywhere on the screen, and its rect in canvas units.
eng::Node* Seen(const std::string& name) {
    for (eng::Node* root : eng::World::Roots())
        if (eng::Node* n = root->FindInDescendants(name, true); n && n->activeInHierarchy()) return n;
    return nullptr;
}
eng::Rect CanvasRect(eng::Node* n) { return testsupport::layout::ToCanvas(n->ScreenRect()); }

// A node drawn whole on the screen, its texts inside it.
std::string Whole(const std::string& name) {
    eng::Node* n = Seen(name);
    if (!n) return name + " not shown";
    eng::Rect r = CanvasRect(n);
    eng::Vec2 canvas = eng::Canvas::Size();
    std::string out;
    if (r.x < -1 || r.y < -1 || r.xMax() > canvas.x + 1 || r.yMax() > canvas.y + 1)
        out += "\n  " + name + " cut by the screen's edge " + testsupport::layout::Describe(r);
    for (const testsupport::ShownText& t : testsupport::ShownTexts({n}))
        if (t.ink.x < r.x || t.ink.y < r.y || t.ink.xMax() > r.xMax() || t.ink.yMax() > r.yMax())
            out += "\n  \"" + t.text + "\" " + testsupport::layout::Describe(t.ink) + " out of " + name + " " + testsupport::layout::Describe(r);
    return out;
}

// The card lesson come in, the teacher saying the longest line of the deck: the bubble grown to its
// full height over the desk.
void SayTheLongestLine(App& app) {
    CardSystem* cards = CardSystem::Instantce.get();
    if (!cards) return ADD_FAILURE() << "no card lesson";
    // The draw pile shuffles from the game's source: dealt again from one order and one seed, so
    // that every run deals the same hand whatever was drawn before.
    for (eng::Node* r : World::Roots())
        for (CardDest* d : r->GetComponentsInChildren<CardDest>(true)) {
            std::vector<CardRef> deck = d->CardDestCards;
            std::stable_sort(deck.begin(), deck.end(), [](const CardRef& a, const CardRef& b) { return a->CardName < b->CardName; });
            eng::Random::Global().Seed(1);
            d->ArrangerCardDest(deck);
        }
    GameManager::Instance->StartRoutine(GameManager::Instance->DoCardGameBeggin());
    app.StepUntil([] { return Seen("CardPos1") != nullptr; }, 1200);
    app.Step(120);  // the seats and the hand in place
    std::vector<std::string> lines;
    for (const auto& card : cards->AllCards) lines.insert(lines.end(), card->CardWords.begin(), card->CardWords.end());
    if (lines.empty()) return ADD_FAILURE() << "no card says a line";
    ClassWordSystem* words = cards->wordSystem.get();
    if (!words) return ADD_FAILURE() << "no teacher's bubble";
    words->StartRoutine(words->DoSentence(*Longest(lines.begin(), lines.end(), [](const std::string& l) { return l; })));
    app.Step(30);  // grown, and staying
}

// A visit as the player makes it: the first answer at the door, the guide read, the family indoors
// faded in with the talk box below them.
void TalkAtTheFirstHome(App& app) {
    Ui().DoHomeVisit({Class()[0]});
    int frame = 0;
    bool talking = app.StepUntil([&] {
        eng::Node* family = Seen("Visiting");
        if (family && Seen("visitBox") && eng::CanvasGroup::EffectiveAlpha(family) >= 1) return true;
        if (++frame % 20) return false;
        if (eng::Node* box = Seen("waitingBox"))
            for (const char* door : {"LeftOption", "CenterOption", "RightOption"})
                if (eng::Node* b = box->Find(door); b && AutoPlayer::Tappable(b)) {
                    app.TapNode(b->Path());
                    return false;
                }
        if (Shown("InductionPanel")) app.Tap({960, 540});
        else if (DialogeManeger* d = DialogeManeger::Instance.get(); d && d->isWorking) app.Tap({960, 900});
        return false;
    }, 6000);
    if (!talking) ADD_FAILURE() << "the talk indoors never began";
}

// The talk indoors played to its end, each question answered with its first answer: the three
// pieces of advice to part with stand stacked in the talk box.
void AdviceAtTheFirstHome(App& app) {
    TalkAtTheFirstHome(app);
    eng::Node* talk = Seen("visitBox");
    auto* box = talk ? talk->GetComponent<VisitBox>() : nullptr;
    if (!box) return ADD_FAILURE() << "no talk box";
    const auto& answers = box->visitBoxOptionList;
    if (answers.size() < 3) return ADD_FAILURE() << "fewer than three answer buttons";
    auto advising = [&] { return answers[0]->Content && answers[0]->Content->text() == kVisitAdvice[0]; };
    int frame = 0;
    bool advised = app.StepUntil([&] {
        if (advising())
            return std::all_of(answers.begin(), answers.begin() + 3, [](VisitBoxOption* o) { return AutoPlayer::Tappable(o->node()); });
        if (++frame % 20) return false;
        if (box->IsReadyToClick) app.Tap({960, 540});
        else if (AutoPlayer::Tappable(answers[0]->node())) app.TapNode(answers[0]->node()->Path());
        return false;
    }, 12000);
    if (!advised) ADD_FAILURE() << "the visit never came to its advice";
}

// A cast landed, the result card come in: the fish, or the rubbish with the video's offer beside 继续.
void LandTheCast(App& app, bool fish) {
    Ui().BeggingToFishing();
    app.Step(30);
    std::string why;
    if (!app.TapNode("SelectOneTypeGoodPanel/Card/Shelf/Viewport/Content/ShowGood", &why) ||
        !app.TapNode("SelectOneTypeGoodPanel/Card/ComfirmBtn", &why))
        return ADD_FAILURE() << "no bait chosen: " << why;
    // The teacher's line before the cast read to its end.
    app.Step(30);
    app.StepUntil([&] {
        DialogeManeger* d = DialogeManeger::Instance.get();
        if (!d || !d->isWorking) return true;
        app.Tap({960, 900});
        return false;
    }, 600);
    app.Step(30);
    eng::Node* lake = Shown("FishingPanel");
    auto* trip = lake ? lake->GetComponent<FishingPanel>() : nullptr;
    if (!trip || !FishingManager::Instance) return ADD_FAILURE() << "no fishing trip";
    FishingManager::Instance->GenerateCurrentFish(1.0f);  // a cast at full strength
    GameManager::Instance->IsGainFishByAdsToday = !fish;
    trip->GetFishSuccess = fish;
    trip->ShowGetFishPanel();
}

// The farm's offer of a video shown, and clear of the watering can its picture draws in the bottom
// right corner (tools/art/Scenes.cpp, in the picture's 1920 x 1080 pixels).
std::string AdsClearOfTheCan() {
    eng::Node* ads = Seen("FarmAdsBtn");
    eng::Node* farm = Seen("FarmPanel");
    if (!ads || !farm) return "\n  no video offered on the farm";
    const eng::Rect bg = CanvasRect(farm);  // the picture is stretched over the screen
    const float sx = bg.w / 1920, sy = bg.h / 1080;
    const eng::Rect can{bg.x + 1580 * sx, bg.y + 880 * sy, 270 * sx, 170 * sy};
    const eng::Rect over = eng::Rect::Intersect(CanvasRect(ads), can);
    if (over.w > 0 && over.h > 0)
        return "\n  the video's button " + testsupport::layout::Describe(CanvasRect(ads)) + " covers the watering can " +
               testsupport::layout::Describe(can);
    return {};
}

// Every tag a player taps on the place lies wholly on the screen as the place opens: those of
// today and those another day brings (a villager in another state, a thing of a daily roll).
std::string TagsOnScreen() {
    GameScean* here = GameSceanManager::Instance->CurrentGameScean.get();
    if (!here) return "\n  no place";
    std::vector<eng::Node*> shownNow;
    for (TalkingIcon* icon : here->node()->GetComponentsInChildren<TalkingIcon>(true))
        if (!icon->node()->activeSelf()) {
            icon->node()->SetActive(true);
            shownNow.push_back(icon->node());
        }
    eng::World::Layout();
    std::string out;
    const eng::Vec2 canvas = eng::Canvas::Size();
    for (TalkingIcon* icon : here->node()->GetComponentsInChildren<TalkingIcon>()) {
        eng::Node* face = icon->node()->Find("Face");
        if (!face || !face->activeInHierarchy()) continue;
        const eng::Rect r = CanvasRect(face);
        if (r.x < -1 || r.y < -1 || r.xMax() > canvas.x + 1 || r.yMax() > canvas.y + 1)
            out += "\n  the tag " + icon->Name + " " + testsupport::layout::Describe(r) + " is cut by the screen's edge";
    }
    for (eng::Node* n : shownNow) n->SetActive(false);
    return out;
}

// The family's room behind the talk box, covering the whole screen: no yard and no roof shows round
// it (that the family's faces in it stand above the box, the visit's own screen test checks in the
// picture's pixels).
std::string FamilyRoomBehindTheTalk() {
    eng::Node* family = Seen("Visiting");
    eng::Node* talk = Seen("visitBox");
    if (!family || !talk) return "\n  the family's room or the talk box not shown";
    eng::Rect r = CanvasRect(family);
    eng::Vec2 canvas = eng::Canvas::Size();
    if (r.x > 1 || r.y > 1 || r.xMax() < canvas.x - 1 || r.yMax() < canvas.y - 1)
        return "\n  the family's room " + testsupport::layout::Describe(r) + " leaves the screen's edge uncovered";
    return "";
}

// The extra lessons given to the whole class, the teacher rested enough for them: the night falls
// over the students' lines, 点击屏幕继续 under them.
void ExtraLessonsForTheClass(App&) {
    Player::Instance->ActionPoint = Player::Instance->MaxActionPoint();
    if (!Ui().GiveStudentLesson(Class())) ADD_FAILURE() << "the extra lessons were refused";
}

// The night sky's own art, not the cover's black behind it, lies under every point of the screen.
std::string NightSkyCoversTheScreen() {
    eng::Node* night = Seen("DayToNightAni");
    if (!night || !Seen("ClickContinue")) return "\n  the night sky with its 点击屏幕继续 not shown";
    std::vector<eng::Rect> art;
    for (const testsupport::DrawnGraphic& d : testsupport::DrawnGraphics(CanvasLayers::Get(CanvasLayer::Hud)))
        if (d.image && d.alpha > 0.99f && testsupport::layout::Under(d.node, night)) art.push_back(d.rect);
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    float x0 = w, y0 = h, x1 = 0, y1 = 0;
    auto look = [&](float x, float y) {
        if (std::any_of(art.begin(), art.end(), [&](const eng::Rect& r) { return r.Contains({x, y}); })) return;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    for (float y = 0.5f; y < h; y += 4) {
        for (float x = 0.5f; x < w; x += 4) look(x, y);
        look(w - 0.5f, y);
    }
    for (float x = 0.5f; x < w; x += 4) look(x, h - 0.5f);
    if (x0 > x1) return "";
    return "\n  the night sky leaves the screen bare over " +
           testsupport::layout::Describe(testsupport::layout::ToCanvas({x0, y0, x1 - x0, y1 - y0}));
}

// The end of the third year as play reaches it: the class sent off to the final exam, back after
// the days away, the opening read, every student's result revealed in turn, until the table of all
// of them stands with its 新的学年. Every student is let into the school with the longest name.
void ReachGraduationTable(App& app) {
    float knowledge = 0;
    while (SchoolOfScore(GraduateScore(knowledge)) != School::全国重点实验中学) knowledge += 50;
    for (auto& s : Class()) s->studentValue.知识 = knowledge;
    GameManager::Instance->Timer.Year = 3;
    Ui().BegginFinalExamSendStudent();
    int frame = 0;
    bool reached = app.StepUntil([&] {
        eng::Node* screen = Shown("GraduatePanel");
        // Standing, and the toast of the achievement the graduation brings gone by.
        if (screen && AutoPlayer::Tappable(screen->Find("Btn")) && !Shown("ShowAchivementDisplay")) return true;
        if (++frame % 40 == 0) app.Tap({960, 540});  // on through each line and reveal
        return false;
    }, 30000);
    if (!reached) ADD_FAILURE() << "the graduation table never stood with its button";
}

// A floating message stands above every panel: nothing seen is drawn over it, not even a dim.
std::vector<std::string> MessageFaults(const std::vector<testsupport::DrawnGraphic>& drawn, float faint = 0.3f) {
    auto inMessage = [](eng::Node* n) {
        for (; n; n = n->parent())
            if (n->name() == "GlobalMessage") return true;
        return false;
    };
    std::vector<std::string> out;
    for (const testsupport::DrawnGraphic& m : drawn) {
        if (m.alpha <= faint || !inMessage(m.node)) continue;
        for (size_t j = m.order + 1; j < drawn.size(); ++j) {
            const testsupport::DrawnGraphic& o = drawn[j];
            eng::Rect over = eng::Rect::Intersect(m.rect, o.rect);
            if (o.alpha <= faint || inMessage(o.node) || over.w <= 1 || over.h <= 1) continue;
            out.push_back("message under " + testsupport::layout::Name(o) + ": " + testsupport::layout::Name(m));
            break;
        }
    }
    return out;
}

// An update tip as long as the prompt lets one be.
const std::string kLongestTip = "本次更新：修好了雨天里田埂上偶尔走不动的问题；集市新添了几样年货，价钱随节气起落；家访时家长会多说几句孩子在家里的事；期中考试后的成绩单排得更整齐，名次一目了然；钓鱼时鱼漂的动静更清楚；夜里备课的灯光柔和了一些，不再刺眼；还调整了部分对话的措辞，读起来更顺口。感谢各位老师一直以来的陪伴与耐心反馈，我们会继续把村小的日子做得更踏实、更温暖。若遇到任何问题，欢迎在设置里给我们留言，我们会尽快地回复您。";

// One panel as the player meets it: what the manager is asked to show and how long it takes to come in.
struct PanelCase {
    const char* label;
    std::vector<const char*> calls;  // the manager's functions it opens the panel with
    std::function<void(App&)> open;
    int frames = 60;
    // What the screen must show beyond the rules of every screen; the faults, or empty.
    std::function<std::string()> proves = nullptr;
};

const std::vector<PanelCase>& Panels() {
    static const std::vector<PanelCase> cases = {
        {"day end", {"ShowDayEndPanel"}, [](App&) { Ui().ShowDayEndPanel(); }},
        {"before class", {"SetClassMorningUI"}, [](App&) { Ui().SetClassMorningUI(); }, 200},
        {"course choice", {"SetClassMorningUI"}, ChooseTheFirstCourse, 60},
        {"after class", {"SetAfterClassLoad"}, [](App&) { Ui().SetAfterClassLoad(); }},
        {"skills", {"ShowSkillPanel"}, [](App&) { Ui().ShowSkillPanel(); }},
        {"class list", {"OpenStudentInfoPanel"}, [](App&) { Ui().OpenStudentInfoPanel(); }},
        {"student detail", {"ShowSingleStudentDetail"}, [](App&) {
             eng::Node* p = Ui().ShowSingleStudentDetail(Class()[0].get());
             // A quality tapped: the longest description of the data.
             auto& all = GameManager::Instance->QualityList;
             p->GetComponentInChildren<StudentQualityPanel>()->ShowQualityDescript(
                 (*Longest(all.begin(), all.end(), [](const auto& q) { return q->QualityDescript; }))->QualityDescript);
         }},
        {"chat picker", {"ShowChatWithStudentSelectStudenPanel"}, [](App&) { Ui().ShowChatWithStudentSelectStudenPanel(); }},
        {"student picker", {"ShowSelectStudentPanel"}, [](App&) { Ui().ShowSelectStudentPanel("选择一名同学", [](auto) {}); }},
        {"global message", {"ShowGlobalMessage"}, [](App&) { Ui().ShowGlobalMessage("体力不足，先休息一下再来吧！"); }, 20},
        {"kitchen alone", {"ShowCookingPanel"}, [](App&) { Ui().ShowCookingPanel(CookingMode::自己吃); }},
        {"kitchen class", {"ShowCookingPanel"}, [](App&) { Ui().ShowCookingPanel(CookingMode::和同学们一起吃); }},
        {"map", {"ShowMapPanel", "OpenMapPanel"}, [](App&) { GameSceanManager::Instance->OpenMap(); }},  // as the HUD's map button does
        {"farm", {"GoToFarm"}, [](App&) { Ui().GoToFarm(); }, 90, AdsClearOfTheCan},
        {"farm sowing", {"GoToFarm"}, [](App& app) {
             // A seed in hand (the longest seed name of the stock) and the longest instruction.
             Ui().GoToFarm();
             app.Step(90);
             auto seeds = InventoryManager::Instance->GetOneTypeInventory(ConsumableType::种子);
             eng::Node* farm = Shown("FarmPanel");
             auto* panel = farm ? farm->GetComponent<FarmPanel>() : nullptr;
             if (seeds.empty()) return ADD_FAILURE() << "no seed in the stock to sow";
             if (!panel || !panel->operatePanel) return ADD_FAILURE() << "the farm opened no sowing panel";
             auto seed = *Longest(seeds.begin(), seeds.end(), [](const auto& e) { return e->GetGoodName() + " ×" + e->GetGoodAmountStr(); });
             panel->operatePanel->SetFarmOperatePanel(seed, "点击成熟农作物以收获，体力消耗3点", true);
         }, 60},
        {"bait picker", {"BeggingToFishing"}, [](App&) { Ui().BeggingToFishing(); }},
        {"bait picker refusal", {"BeggingToFishing", "ShowGlobalMessage"}, [](App& app) {
             // 确定 with nothing chosen: the refusal stands over the picker.
             Ui().BeggingToFishing();
             app.Step(30);
             std::string why;
             if (!app.TapNode("SelectOneTypeGoodPanel/Card/ComfirmBtn", &why)) ADD_FAILURE() << "no 确定: " << why;
         }, 20, [] { return Seen("GlobalMessage") ? std::string() : std::string("\n  no refusal shown"); }},
        {"fishing", {"BeggingToFishing"}, [](App& app) {
             Ui().BeggingToFishing();
             app.Step(30);
             std::string why;
             if (!app.TapNode("SelectOneTypeGoodPanel/Card/Shelf/Viewport/Content/ShowGood", &why) ||
                 !app.TapNode("SelectOneTypeGoodPanel/Card/ComfirmBtn", &why))
                 ADD_FAILURE() << "no bait chosen: " << why;
         }},
        {"fishing catch", {"BeggingToFishing"}, [](App& app) { LandTheCast(app, true); }, 120},
        {"fishing rubbish", {"BeggingToFishing"}, [](App& app) { LandTheCast(app, false); }, 120},
        {"home visit table", {"ArrangeHomeVisit"}, [](App&) { Ui().ArrangeHomeVisit(); }},
        {"home visit", {"DoHomeVisit"}, [](App&) { Ui().DoHomeVisit({Class()[0]}); }, 150},
        {"visit talk", {"DoHomeVisit"}, TalkAtTheFirstHome, 30, FamilyRoomBehindTheTalk},
        {"visit advice", {"DoHomeVisit"}, AdviceAtTheFirstHome, 30},
        {"card lesson", {}, SayTheLongestLine, 1, [] { return Whole("ClassWord"); }},
        {"outdoor games", {"SetOutsideActivityPanel"}, [](App&) { Ui().SetOutsideActivityPanel(); }},
        {"own goods list", {"ShowInventoryDisplay"}, [](App&) {
             Ui().ShowInventoryDisplay("我的物品", {InventoryLabelType::肉, InventoryLabelType::蔬菜, InventoryLabelType::物品},
                                       [](auto, int) {}, "使用");
         }},
        {"shop", {"ShowInventoryDisplay"}, [](App&) {
             InventoryManager& inv = *InventoryManager::Instance;
             Ui().ShowInventoryDisplay("杂货店", inv.GetStroeGood(InventoryLabelType::杂货店));
         }},
        {"market", {"ShowSellGoodPanel"}, [](App&) { Ui().ShowSellGoodPanel("集市", InventoryManager::Instance->MyInventoryList); }},
        {"goods picker", {"ShowSelectOneTypeGoodPanel"}, [](App&) {
             Ui().ShowSelectOneTypeGoodPanel(InventoryManager::Instance->MyInventoryList, [](auto) {}, "选择一样物品", [] {});
         }},
        {"my goods", {"ShowMyInventoryPanel"}, [](App&) { Ui().ShowMyInventoryPanel(); }},
        {"review results", {"ShowReviewOverPanel"}, [](App&) {
             std::vector<ClassOverInfo> r;
             for (auto& s : Class()) r.emplace_back(s, 0, 0, 0, 12.5f);
             Ui().ShowReviewOverPanel(r);
         }, 200},
        {"small exam results", {"ShowTestClassOverPanel"}, [](App&) {
             std::vector<TestStudentValue> r;
             for (auto& s : Class()) r.push_back({s, KnowlegeType::理解力, 123.5f, -12, 8});
             Ui().ShowTestClassOverPanel(r);
         }, 200},
        {"achievement toast", {"ShowAchiveSuccece"}, [](App&) { Ui().ShowAchiveSuccece(LongestAchievement()); }, 40},
        {"rising texts", {"ShowStudentTextList"}, [](App&) { Ui().ShowStudentTextList({"知识+12", "心情-3", "好感+5"}); }, 20},
        {"letter", {"ShowTodayLetter"}, [](App& app) { ReadLetter(app, LongestLetter(false), false); }},
        {"letter with answers", {"ShowTodayLetter"}, [](App& app) { ReadLetter(app, LongestLetter(true), true); }},
        {"repairs", {"ShowRepairPanel"}, [](App&) { Ui().ShowRepairPanel(); }},
        {"notice board", {"ShowNotePanel"}, [](App&) {
             // Every villager's request put up, the longest on top.
             for (const char* maker : {"刘大妈要鱼", "老张要鱼饵", "李二狗要口粮", "陶老要肉", "何厂长要帮忙", "陈奶奶要帮忙", "老农要帮忙", "肥波委托"})
                 CharacterManager::Instance->RunRequestMaker(maker);
             TodayNotes& notes = DialogeManeger::Instance->TodayNoteList();
             std::iter_swap(notes.begin(), Longest(notes.begin(), notes.end(), [](const game::Node& n) { return n.Content; }));
             Ui().ShowNotePanel();
         }},
        {"new class", {"ShowBegginingInduction"}, [](App&) { Ui().ShowBegginingInduction(); }, 120},
        {"new class line", {"ShowBegginingInduction"}, [](App&) {
             Ui().ShowBegginingInduction("新的一班孩子来了，一个个睁大了眼睛看着你。");
         }, 120},
        {"guide", {"ShowInductionPanel"}, [](App&) {
             Ui().ShowInductionPanel("考试结束了，假期开始了，同学们开开心心地回家去。；接下来两天你可以不用上课，随心所欲做自己想做的事情。享受假期吧！", [] {});
         }, 120},
        {"settings", {"ShowSettingPanel"}, [](App&) { Ui().ShowSettingPanel(); }},
        {"yearly supplies", {"ShowGainEveryearGood"}, [](App&) { Ui().ShowGainEveryearGood(true); }},
        {"exchange code", {"ShowInGameExchangePanel"}, [](App&) { Ui().ShowInGameExchangePanel(); }},
        {"popcorn", {"ShowMakePornPanel"}, [](App&) { Ui().ShowMakePornPanel(); }},
        {"no graduates yet", {"ShowAllGraduateStudent"}, [](App&) { Ui().ShowAllGraduateStudent(); }},
        {"graduates", {"ShowAllGraduateStudent"}, [](App&) {
             auto& results = ClassEventManager::Instance->studentMiddleExamResultList;
             for (auto& st : Class())
                 results.push_back({st->StudentName, (st->sex == Sex::女 ? "Girl" : "Boy") + std::to_string(st->PortraitNo), 1234.5f, 650,
                                    School::全国重点实验中学});
             Ui().ShowAllGraduateStudent();
             results.clear();
         }},
        {"achievements", {"ShowAchivePanel"}, [](App&) { Ui().ShowAchivePanel(); }},
        {"achievements all won", {"ShowAchivePanel"}, [](App&) {
             AchivementManager& m = *AchivementManager::Instance;
             std::vector<AchivementRecord> before = m.AchivementRecordList;
             for (const Achivement& a : m.AchivementList) m.GetAchivementRecord(a.AchivementName).AchivementAchived = true;
             Ui().ShowAchivePanel();
             m.AchivementRecordList = before;
         }},
        {"day banner", {"ShowDayInformPanel"}, [](App&) { Ui().ShowDayInformPanel("今天是第一学年的第一天，孩子们早早地来到了学校。"); }, 40},
        {"day banner of the day", {"ShowDayInformPanel"}, [](App&) { Ui().StartRoutine(Ui().ShowDayInformPanel()); }, 40},
        {"in class", {"NewClassBeggin"}, [](App&) { Ui().NewClassBeggin(); }, 400},
        {"exam", {"ExamBeggin"}, [](App&) { Ui().ExamBeggin(); }, 120},
        {"exam result page", {"ExamBeggin"}, [](App& app) {
             // The papers marked: a student's page read to its end, the mood gain still rising on the row.
             Ui().ExamBeggin();
             app.Step(60);
             eng::Node* exam = Shown("ExamPanel");
             auto* panel = exam ? exam->GetComponent<ExamPanel>() : nullptr;
             if (!panel) return ADD_FAILURE() << "the exam opened no exam panel";
             panel->ShowExamResult();
             if (!app.StepUntil([] { return AutoPlayer::Tappable(Shown("MiddleBtn")); }, 600))
                 ADD_FAILURE() << "the marked page never came to its button";
         }, 1},
        {"off to the final exam", {"BegginFinalExamSendStudent"}, [](App&) { Ui().BegginFinalExamSendStudent(); }, 300},
        {"back from the final exam", {"BegginFinalExamStudentReturn"}, [](App&) { Ui().BegginFinalExamStudentReturn(); }, 120},
        {"graduation table", {"BegginFinalExamSendStudent", "BegginFinalExamStudentReturn"}, ReachGraduationTable, 60},
        {"after class screen", {"CLassOver"}, [](App&) { Ui().CLassOver(); }, 120},
        {"talk", {"ChatWithStudent"}, [](App&) { Ui().ChatWithStudent(Class()[0]); }, 120},
        {"a favourite's word", {}, [](App&) {
             // A favourite villager speaks: the box wears the relationship beside the name tag.
             DialogeManeger::Instance->ShowDialogue(WordType::Character, "老师这钓鱼的耐性，俺老张服气！", "老张");
         }, 120},
        {"update prompt", {}, [](App&) {
             // The longest tip the prompt takes, shown as the title shows it.
             eng::Node* n = TitleServices::BuildUpdatePanel(CanvasLayers::Get(CanvasLayer::AboveCover));
             n->GetComponent<UpdatePanel>()->SetUpdatePanel(UpdateType::弱更, kLongestTip);
         }, 60},
        // Last: the day goes on in the classroom afterwards.
        {"night after extra lessons", {}, ExtraLessonsForTheClass, 300, NightSkyCoversTheScreen},
    };
    return cases;
}

// The manager's functions that show no panel of their own: the Show* that brings back the HUD, and
// the stack's means every panel is made with (a panel from any template; the UI root).
const std::set<std::string> kNotPanels = {"ShowTheRestNormalUI", "Create", "Root"};

// The headers that declare the manager: its own and its base's (the panel stack), each with the
// class it declares.
struct ManagerHeader {
    const char* path;
    const char* cls;
};
const ManagerHeader kManagerHeaders[] = {{"/src/core/UIPanelManager.h", "class UIPanelManager"},
                                         {"/src/ui/PanelStack.h", "class PanelStack"}};

std::string ReadSource(const char* path) {
    std::ifstream in(std::string(CHALKDUST_SOURCE_DIR) + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Names of the manager's functions that show a panel: every one returning a node, and every Show*.
std::set<std::string> ShowFunctions() {
    std::set<std::string> out;
    std::regex fn(R"((eng::Node\*|void|eng::Routine)\s+(\w+)\s*\()");
    for (const ManagerHeader& h : kManagerHeaders) {
        std::string text = ReadSource(h.path);
        size_t from = text.find(h.cls), to = text.find("private:", from);
        text = text.substr(from, to - from);  // the manager's public functions
        for (auto it = std::sregex_iterator(text.begin(), text.end(), fn); it != std::sregex_iterator(); ++it) {
            std::string kind = (*it)[1], name = (*it)[2];
            if ((kind == "eng::Node*" || name.rfind("Show", 0) == 0) && !kNotPanels.count(name)) out.insert(name);
        }
    }
    return out;
}

// Names of the manager's panel templates.
std::set<std::string> TemplateNames() {
    std::set<std::string> out;
    for (const ManagerHeader& h : kManagerHeaders) {
        std::stringstream in(ReadSource(h.path));
        std::string line;
        while (std::getline(in, line)) {
            size_t at = line.find("PanelTemplate ");
            if (at == std::string::npos || line.find(';') == std::string::npos || line.find("using") != std::string::npos) continue;
            std::string list = line.substr(at + 14, line.find(';') - at - 14);
            std::regex word(R"(\w+)");
            for (auto it = std::sregex_iterator(list.begin(), list.end(), word); it != std::sregex_iterator(); ++it) out.insert(it->str());
        }
    }
    return out;
}

using TemplateField = PanelTemplate UIPanelManager::*;
struct NamedTemplate {
    TemplateField field;
    const char* name;
};
#define CHALKDUST_TEMPLATE(f) NamedTemplate{&UIPanelManager::f, #f}
const NamedTemplate kTemplates[] = {
    CHALKDUST_TEMPLATE(StudentInfoPanelPrefabs),  CHALKDUST_TEMPLATE(ClassPanelPrefabs),
    CHALKDUST_TEMPLATE(selectStduentPanelPrefabs), CHALKDUST_TEMPLATE(ChattingWithStudentPanelPrefabs),
    CHALKDUST_TEMPLATE(MessageTextPrefabs),        CHALKDUST_TEMPLATE(CanteenPanelDisplayPrefabs),
    CHALKDUST_TEMPLATE(MapPanelPrefabs),           CHALKDUST_TEMPLATE(InventoryDisplayPrefabs),
    CHALKDUST_TEMPLATE(TestClassOverPanel),        CHALKDUST_TEMPLATE(NewBeforeClassPrefabs),
    CHALKDUST_TEMPLATE(AfterClassPrefabs),         CHALKDUST_TEMPLATE(showDayInformPanelPrefabs),
    CHALKDUST_TEMPLATE(TextShowerPrefabs),         CHALKDUST_TEMPLATE(letterPanelPrefabs),
    CHALKDUST_TEMPLATE(ExamPanelPrefabs),          CHALKDUST_TEMPLATE(GoForExamPrefas),
    CHALKDUST_TEMPLATE(graduatePanelPrefabs),      CHALKDUST_TEMPLATE(selectOneTypeGoodPanelPrefabs),
    CHALKDUST_TEMPLATE(ClassOverPanelPrefabs),     CHALKDUST_TEMPLATE(FarmPanelPrefabs),
    CHALKDUST_TEMPLATE(detailDisplayPrefabs),      CHALKDUST_TEMPLATE(SkillPanelPrefabs),
    CHALKDUST_TEMPLATE(fishingPanelPrefabs),       CHALKDUST_TEMPLATE(notePanelPrefabs),
    CHALKDUST_TEMPLATE(begginingInduction),        CHALKDUST_TEMPLATE(inductionPanel),
    CHALKDUST_TEMPLATE(RepairPanelPrefabs),        CHALKDUST_TEMPLATE(SettingPanelPrefabs),
    CHALKDUST_TEMPLATE(everyearRewardPanel),       CHALKDUST_TEMPLATE(InGameExchangePanel),
    CHALKDUST_TEMPLATE(MakePopCornPanelPrefabs),   CHALKDUST_TEMPLATE(dayEndPanelPrefabs),
    CHALKDUST_TEMPLATE(InventoryPanelPrefabs),     CHALKDUST_TEMPLATE(graduateStudentPanel),
    CHALKDUST_TEMPLATE(VisitHomeTablePanelPrefabs), CHALKDUST_TEMPLATE(VisitHomePanelPrefabs),
    CHALKDUST_TEMPLATE(AchivementPanelPrefabs),    CHALKDUST_TEMPLATE(ShowAchivementDispalyPrefabs),
    CHALKDUST_TEMPLATE(MyInventoryPanelPrefabs),   CHALKDUST_TEMPLATE(OutsideActivityPanelPrefabs),
};
#undef CHALKDUST_TEMPLATE
// A template no function of the manager makes a panel from.
const std::set<std::string> kUnshownTemplates = {"InventoryDisplayPrefabs"};

TEST(PanelSizesTable, CoversEveryShowFunctionAndTemplateOfTheManager) {
    std::set<std::string> covered;
    for (const PanelCase& c : Panels()) covered.insert(c.calls.begin(), c.calls.end());
    for (const std::string& f : ShowFunctions())
        EXPECT_TRUE(covered.count(f)) << "UIPanelManager::" << f << " shows a panel the size test does not open";
    std::set<std::string> listed;
    for (const NamedTemplate& t : kTemplates) listed.insert(t.name);
    EXPECT_EQ(listed, TemplateNames());
}

// The pixels of the screen as drawn now, shrunk to `height` rows.
SDL_Surface* Thumbnail(App& app, int height) {
    World::Render(*app.renderer(), true);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!app.ReadFrame(argb, w, h)) return nullptr;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* thumb = SDL_CreateRGBSurfaceWithFormat(0, w * height / h, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SoftStretchLinear(frame, nullptr, thumb, nullptr);
    SDL_FreeSurface(frame);
    return thumb;
}

void Label(SDL_Surface* sheet, const std::string& text, int x, int y, SDL_Color color) {
    TTF_Font* font = Font::At(24);
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return;
    SDL_Rect at{x, y, s->w, s->h};
    SDL_BlitSurface(s, nullptr, sheet, &at);
    SDL_FreeSurface(s);
}

class PanelSizesTest : public testsupport::ScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
    }
    void TearDown() override {
        for (auto& [label, shot] : thumbs_)
            if (shot) SDL_FreeSurface(shot);
        testsupport::ScreensTest::TearDown();
        Resources::SetPackageRoots({});
    }

    // Everything above the world and the HUD where panels are shown.
    static std::vector<eng::Node*> PanelLayers() {
        return {CanvasLayers::Get(CanvasLayer::UiRoot), CanvasLayers::Get(CanvasLayer::AbovePanels),
                CanvasLayers::Get(CanvasLayer::AboveCover)};
    }
    // Back to the bare office: no panel, no line being said, no screen change under way.
    void ClearPanels() {
        Ui().DestroyAllPanel();
        for (CanvasLayer l : {CanvasLayer::AbovePanels, CanvasLayer::AboveCover})
            if (eng::Node* n = CanvasLayers::Get(l)) n->DestroyChildren();
        app->StepUntil([this] {
            if (Ui().ClickerContinueIsReady) app->Tap({960, 540});  // a cover waiting for a tap
            DialogeManeger* d = DialogeManeger::Instance.get();
            return !Ui().ScreenChangeRunning() && (!d || !d->isWorking);
        }, 600);
        if (DialogeManeger* d = DialogeManeger::Instance.get(); d && d->isWorking) {
            app->StepUntil([&] {
                if (!d->isWorking) return true;
                app->Tap({960, 900});
                return false;
            }, 600);
        }
        Ui().DestroyAllPanel();
        if (eng::Node* room = GameManager::Instance->InClassItem.get()) room->SetActive(false);  // a card lesson's classroom
        // The HUD as the morning left it (a screen of the school day hides it).
        for (auto [hud, shown] : {std::pair{Ui().NormalUI, normalShown_}, std::pair{Ui().BottemLeft, bottomShown_}})
            if (hud) {
                hud->SetActive(shown);
                if (auto* g = hud->GetComponent<eng::CanvasGroup>()) g->SetAlpha(1);
            }
        app->Step(2);
    }

    // The fills of every bar shown.
    static std::vector<eng::Node*> BarFills() {
        std::vector<eng::Node*> out;
        for (eng::Node* root : eng::World::Roots())
            for (DisplayBar* bar : root->GetComponentsInChildren<DisplayBar>())
                if (bar->BarRect && bar->node()->activeInHierarchy()) out.push_back(bar->BarRect);
        return out;
    }

    // Every fault of the screen as it is drawn now, named by the screen, the size and the nodes; its
    // thumbnail for the contact sheet. CHALKDUST_PANEL_SHOTS=DIR keeps its whole frame there too.
    void Look(const std::string& label, int w, int h, const std::function<std::string()>& proves = nullptr) {
        if (visit_) {
            visit_(label);
            return;
        }
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        auto texts = testsupport::ShownTexts(PanelLayers());
        // The exam's words of nerves drift across the whole screen, growing and fading, over everything.
        std::erase_if(texts, [](const testsupport::ShownText& t) { return t.node->name() == "MovingWord"; });
        std::string faults;
        for (const std::string& f : testsupport::LayoutFaults(texts, testsupport::ShownButtons(PanelLayers()))) faults += "\n  " + f;
        for (const std::string& f : testsupport::SizeFaults(texts)) faults += "\n  " + f;
        for (const std::string& f : testsupport::EdgeFaults(PanelLayers())) faults += "\n  " + f;
        std::vector<std::string> names;
        for (const auto& s : Class()) names.push_back(s->StudentName);
        for (const std::string& f : testsupport::BrokenWordFaults(texts, names)) faults += "\n  " + f;
        auto drawn = testsupport::DrawnGraphics(CanvasLayers::Get(CanvasLayer::Hud));
        for (testsupport::DrawnGraphic& d : drawn)
            if (d.node->name() == "MovingWord") d.alpha = 0;  // not judged, and hides nothing
        for (const std::string& f : testsupport::ScreenFaults(drawn)) faults += "\n  " + f;
        for (const std::string& f : testsupport::CoveredBars(drawn, BarFills())) faults += "\n  " + f;
        for (const std::string& f : MessageFaults(drawn)) faults += "\n  " + f;
        testsupport::Frame bare = DrawnWithout(drawn, [](const testsupport::DrawnGraphic& d) { return d.text != nullptr; });
        testsupport::Frame unplated = DrawnWithout(drawn, [&](const testsupport::DrawnGraphic& d) {
            return d.text || testsupport::layout::SeeThroughPlate(drawn, d, 0.3f);
        });
        for (const std::string& f : testsupport::PictureFaults(drawn, bare, unplated)) faults += "\n  " + f;
        if (proves) faults += proves();
        EXPECT_TRUE(faults.empty()) << label << " at " << size << ":" << faults;
        order_.push_back(label);
        thumbs_[label] = Thumbnail(*app, kThumbHeight);
        if (const char* dir = std::getenv("CHALKDUST_PANEL_SHOTS"))
            app->SaveScreenshot((std::filesystem::path(dir) / (label + "-" + size + ".png")).string(), nullptr);
    }

    // The screen drawn with some of its graphics left out.
    testsupport::Frame DrawnWithout(const std::vector<testsupport::DrawnGraphic>& drawn,
                                    const std::function<bool(const testsupport::DrawnGraphic&)>& leaveOut) {
        std::vector<std::pair<eng::Graphic*, eng::Color>> kept;
        for (const testsupport::DrawnGraphic& d : drawn)
            if (leaveOut(d)) {
                kept.emplace_back(d.graphic, d.graphic->color());
                d.graphic->SetAlpha(0);
            }
        testsupport::Frame f;
        World::Render(*app->renderer(), true);
        app->ReadFrame(f.argb, f.w, f.h);
        for (auto& [g, c] : kept) g->SetColor(c);
        return f;
    }

    void PlayAtSize(int w, int h) {
        StartApp(w, h, false);
        GameManager* gm = NewGame();
        ASSERT_TRUE(gm);
        SettleMorning();
        ASSERT_EQ(gm->StudentList.size(), 6u);
        FillTheGame();
        gm->IsFirstTimeToFarm = false;
        normalShown_ = Ui().NormalUI && Ui().NormalUI->activeSelf();
        bottomShown_ = Ui().BottemLeft && Ui().BottemLeft->activeSelf();
        // Which templates the panels came from.
        made_.clear();
        for (const NamedTemplate& t : kTemplates) {
            PanelTemplate inner = Ui().*(t.field);
            if (!inner) continue;
            std::string name = t.name;
            Ui().*(t.field) = [this, inner, name](eng::Node* parent) {
                made_.insert(name);
                return inner(parent);
            };
        }
        for (const PanelCase& c : Panels()) {
            SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(w) + "x" + std::to_string(h));
            ClearPanels();
            c.open(*app);
            app->Step(c.frames);
            Look(c.label, w, h, c.proves);
        }
        ClearPanels();
        // Every place of the village in free time, every villager standing where the place has room.
        GameSceanManager& places = *GameSceanManager::Instance;
        auto stat = VillageLink::CurrentCharacterStat;
        VillageLink::CurrentCharacterStat = [&places](const std::string& who) -> std::optional<CharacterStat> {
            GameScean* here = places.CurrentGameScean.get();
            if (!here) return std::nullopt;
            for (auto* info : here->node()->GetComponentsInChildren<CharacterStatInfo>(true))
                if (info->CharacterName == who) return CharacterStat{info->CharacterStatName, here->PlaceName, ""};
            return std::nullopt;
        };
        for (const SceanPrefab& place : places.SceanPrefabsList) {
            SCOPED_TRACE(place.PlaceName + " at " + std::to_string(w) + "x" + std::to_string(h));
            places.MovePlaceImmidiatly(place.PlaceName);
            app->Step(10);
            ClearPanels();  // a first visit's guide
            Ui().SetNormalMorning();
            for (auto* spot : places.node()->GetComponentsInChildren<RandomEventBtn>(true))
                if (spot->Face) spot->Face->SetActive(true);  // every find spot out
            app->Step(10);
            Look("place " + place.PlaceName, w, h, TagsOnScreen);
        }
        VillageLink::CurrentCharacterStat = stat;
        for (const NamedTemplate& t : kTemplates) {
            if (!kUnshownTemplates.count(t.name)) {
                EXPECT_TRUE(made_.count(t.name)) << t.name << " never made a panel";
            }
        }
        ClearPanels();
    }

    void WriteSheet(const std::string& path, int w, int h) {
        const int width = kThumbHeight * w / h;
        const int gap = 12, label = 34, perRow = 4;
        const int cell = width + gap;
        const int rows = (static_cast<int>(order_.size()) + perRow - 1) / perRow;
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cell * perRow + gap, rows * (kThumbHeight + label + gap) + gap, 32,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 40, 44));
        for (size_t i = 0; i < order_.size(); ++i) {
            int x = gap + static_cast<int>(i % perRow) * cell, y = gap + static_cast<int>(i / perRow) * (kThumbHeight + label + gap);
            Label(sheet, order_[i], x, y, {240, 240, 240, 255});
            if (SDL_Surface* shot = thumbs_[order_[i]]) {
                SDL_Rect at{x, y + label, shot->w, shot->h};
                SDL_BlitSurface(shot, nullptr, sheet, &at);
            }
        }
        EXPECT_EQ(IMG_SavePNG(sheet, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(sheet);
    }

    static constexpr int kThumbHeight = 300;
    // When set, each screen is handed to this instead of being judged.
    std::function<void(const std::string& label)> visit_;
    std::set<std::string> made_;
    bool normalShown_ = true, bottomShown_ = false;
    std::map<std::string, SDL_Surface*> thumbs_;
    std::vector<std::string> order_;
};

TEST_P(PanelSizesTest, EveryPanelFits) {
    auto [w, h] = GetParam();
    PlayAtSize(w, h);
    WriteSheet((ProgramDir() / ("panel-sizes-" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string(), w, h);
}

// Every screen of the check drawn by the software renderer and by OpenGL ES 2 (as a phone draws):
// the frames agree but for a pixel's filtering along scaled edges (support/RendererCompare.h).
class PanelsOnTwoRenderers : public PanelSizesTest {};

TEST_F(PanelsOnTwoRenderers, EveryScreenDrawsAlikeOnBoth) {
    std::map<std::string, testsupport::RendererFrame> software;
    // Bobs on a graphics card move only at the start of each slot of a second (WholePixelBob), to
    // where the software renderer's bobs stand then: both frames are taken there.
    auto frame = [this] {
        constexpr int64_t k = WholePixelBob::kCardStepsPerSecond;
        for (int i = 0; i < 60 / k + 1; ++i) {
            const int64_t before = eng::Time::timeMicros();
            app->Step(1);
            if (eng::Time::timeMicros() * k / 1000000 != before * k / 1000000) break;
        }
        testsupport::RendererFrame f;
        World::Render(*app->renderer(), true);
        EXPECT_TRUE(app->ReadFrame(f.argb, f.w, f.h));
        return f;
    };
    renderer = RendererKind::Software;
    visit_ = [&](const std::string& label) { software[label] = frame(); };
    PlayAtSize(1280, 720);
    ASSERT_FALSE(software.empty());
    renderer = RendererKind::Gles2;
    size_t compared = 0;
    visit_ = [&](const std::string& label) {
        ASSERT_TRUE(app->drawsWithGles2());
        auto it = software.find(label);
        ASSERT_NE(it, software.end()) << label << " was not drawn by the software renderer";
        const testsupport::RendererFrame gles2 = frame();
        const std::string differ = testsupport::RenderersDiffer(it->second, gles2);
        EXPECT_EQ(differ, "") << label << ": the renderers disagree";
        if (!differ.empty())
            if (const char* dir = std::getenv("CHALKDUST_PANEL_SHOTS"))
                app->SaveScreenshot((std::filesystem::path(dir) / (label + "-gles2.png")).string(), nullptr);
        ++compared;
    };
    PlayAtSize(1280, 720);
    EXPECT_EQ(compared, software.size());
}

// A laptop, a desktop, a tall phone and a 4:3 tablet.
INSTANTIATE_TEST_SUITE_P(Screens, PanelSizesTest,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080), std::make_pair(2400, 1080),
                                           std::make_pair(2048, 1536)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

// What the back key does on each panel of the table: the close or cancel button it clicks (the
// end of its path); "" where the panel has none and the key does nothing; kAsks where only words
// that take no taps float over the bare HUD, and the key asks whether to quit.
const std::string kAsks = "asks to quit";
const std::map<std::string, std::string> kBackOn = {
    {"day end", "DayEndPanel/Card/CancelBtn"},
    {"before class", "StudentEventPanel/MiddleBtn"},  // the morning card's 继续
    {"course choice", ""},
    {"after class", ""},
    {"skills", "CloseBtn"},
    {"class list", "Content/CloseBtn"},
    {"student detail", "NewStudentInfoDetail/CloseBtn"},
    {"chat picker", "Card/Cancel"},
    {"student picker", "Card/Cancel"},
    {"global message", kAsks},
    {"kitchen alone", "FoodBox/CloseBtn"},
    {"kitchen class", "FoodBox/CloseBtn"},
    {"map", "MapOption/CloseBtn"},
    {"farm", "LeaveBtn"},
    {"farm sowing", "FarmOperatePanel/CloseBtn"},
    {"bait picker", "CloseBtn"},
    {"bait picker refusal", "CloseBtn"},
    {"fishing", ""},
    {"fishing catch", ""},
    {"fishing rubbish", ""},
    {"home visit table", "CancleThis"},
    {"home visit", ""},
    {"visit talk", ""},
    {"visit advice", ""},
    {"card lesson", ""},
    {"outdoor games", "Cancle"},
    {"own goods list", "CloseBtn"},
    {"shop", "CloseBtn"},
    {"market", "CloseBtn"},
    {"goods picker", "CloseBtn"},
    {"my goods", "CloseBtn"},
    {"review results", ""},
    {"small exam results", ""},
    {"achievement toast", kAsks},
    {"rising texts", kAsks},
    {"letter", "CloseBtn"},
    {"letter with answers", ""},
    {"repairs", "CloseBtn"},
    {"notice board", "CloseBtn"},
    {"new class", ""},
    {"new class line", ""},
    {"guide", ""},
    {"settings", "CloseBtn"},
    {"yearly supplies", "CloseBtn"},
    {"exchange code", "CloseBtn"},
    {"popcorn", "CloseBtn"},
    {"no graduates yet", "CloseBtn"},
    {"graduates", "CloseBtn"},
    {"achievements", "CloseBtn"},
    {"achievements all won", "CloseBtn"},
    {"day banner", ""},
    {"day banner of the day", ""},
    {"in class", ""},
    {"exam", ""},
    {"exam result page", ""},
    {"off to the final exam", ""},
    {"back from the final exam", ""},
    {"graduation table", ""},
    {"after class screen", ""},
    {"talk", ""},
    {"a favourite's word", ""},
    {"update prompt", ""},
    {"night after extra lessons", ""},
};

class BackKeyTest : public PanelSizesTest {
protected:
    void PressBack(Key key = Key::Back) {
        app->QueueInput([key] { Input::InjectKey(key); });
        app->Step(1);
    }
    static eng::Node* QuitPanel() { return Seen(BackKey::kQuitPanel); }
};

// Whether a button's caption says a tap on it closes its panel.
bool ClosingCaption(eng::Button& b) {
    static const std::set<std::string> captions = {"关闭", "取消", "返回", "算了", "离开"};
    for (eng::Text* t : b.node()->GetComponentsInChildren<eng::Text>())
        if (captions.count(t->text())) return true;
    return false;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST_F(BackKeyTest, ClicksTheTopmostPanelsCloseButtonOrDoesNothing) {
    StartApp(1280, 720, false);
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    SettleMorning();
    FillTheGame();
    gm->IsFirstTimeToFarm = false;
    std::string clicked;
    for (const PanelCase& c : Panels()) {
        SCOPED_TRACE(c.label);
        ClearPanels();
        c.open(*app);
        app->Step(c.frames);
        auto want = kBackOn.find(c.label);
        if (want == kBackOn.end()) {
            ADD_FAILURE() << "no answer for what the back key does on " << c.label;
            continue;
        }
        // Every button shown tells when it is clicked. Where a tap could close the panel now (a
        // button it reaches says so), Back must press a button.
        clicked.clear();
        std::set<std::string> closing;
        for (eng::Node* layer : PanelLayers())
            for (eng::Button* b : layer->GetComponentsInChildren<eng::Button>()) {
                const std::string path = b->node()->Path();
                b->onClick.Add([&clicked, path] {
                    if (clicked.empty()) clicked = path;
                });
                if (AutoPlayer::Tappable(b->node()) && ClosingCaption(*b)) closing.insert(path);
            }
        PressBack();
        // (Where a page or a step stands over its panel, Back closes that first: the table says which.)
        if (!closing.empty()) { EXPECT_NE(clicked, "") << "a tap could close the panel (" << *closing.begin() << "), Back clicked nothing"; }
        if (want->second.empty() || want->second == kAsks) EXPECT_EQ(clicked, "") << "the back key clicked a button of a panel it should leave";
        else EXPECT_TRUE(!clicked.empty() && EndsWith(clicked, want->second)) << "clicked \"" << clicked << "\", not " << want->second;
        EXPECT_EQ(QuitPanel() != nullptr, want->second == kAsks) << (QuitPanel() ? "asked to quit over a panel" : "did not ask to quit");
        EXPECT_FALSE(app->quitRequested());
    }
    for (const auto& [label, button] : kBackOn)
        EXPECT_TRUE(std::any_of(Panels().begin(), Panels().end(), [&](const PanelCase& c) { return label == c.label; }))
            << label << " is no panel of the table";
}

// On the office's bare HUD and on the title, Back and Escape both ask; the question's 取消 (or
// the key again) goes back to the game, its 确定 quits.
TEST_F(BackKeyTest, AtRestAsksBeforeQuitting) {
    struct Case {
        const char* label;
        bool title;
        Key key;
    };
    const Case cases[] = {{"bare HUD, back", false, Key::Back}, {"bare HUD, escape", false, Key::Escape}, {"title, back", true, Key::Back}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StartApp(1280, 720, false);
        if (c.title) ASSERT_TRUE(OpenTitle());
        else {
            ASSERT_TRUE(NewGame());
            SettleMorning();
        }
        // SDL hands the phone's back key to the game rather than closing the app.
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
        PressBack(c.key);
        app->Step(2);
        ASSERT_TRUE(QuitPanel()) << "no question";
        // The question as the player sees it, for a person to look at.
        if (c.key == Key::Back) app->SaveScreenshot((ProgramDir() / (c.title ? "back-key-title.png" : "back-key-hud.png")).string());
        bool asked = false;
        for (const testsupport::ShownText& t : testsupport::ShownTexts({QuitPanel()})) asked = asked || t.text == BackKey::kQuestion;
        EXPECT_TRUE(asked);
        PressBack(c.key);
        app->Step(2);
        EXPECT_FALSE(QuitPanel()) << "the key again did not take the question away";
        EXPECT_FALSE(app->quitRequested());
        PressBack(c.key);
        app->Step(2);
        ASSERT_TRUE(app->TapNode(std::string(BackKey::kQuitPanel) + "/Card/QuitBtn"));
        app->Step(1);
        EXPECT_TRUE(app->quitRequested());
    }
}

// A held key repeats its key-down, as Android repeats a held Back: one press however long it is
// held. Over the map with the skill panel on top only the skill panel closes; on the bare HUD the
// question opens and stays.
TEST_F(BackKeyTest, AHeldBackIsOnePress) {
    StartApp(1280, 720, false);
    ASSERT_TRUE(NewGame());
    SettleMorning();
    auto hold = [this] {
        for (int i = 0; i < 12; ++i) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.repeat = i > 0;
            e.key.keysym.sym = SDLK_AC_BACK;
            SDL_PushEvent(&e);
            app->Step(3);
        }
        app->Step(40);
    };
    GameSceanManager::Instance->OpenMap();
    app->Step(60);
    Ui().ShowSkillPanel();
    app->Step(60);
    ASSERT_TRUE(Seen("SkillPanel") && Seen("MapPanel"));
    hold();
    EXPECT_FALSE(Seen("SkillPanel")) << "the skill panel stayed";
    EXPECT_TRUE(Seen("MapPanel")) << "the map under it closed too";
    EXPECT_FALSE(QuitPanel()) << "asked to quit";
    ClearPanels();
    hold();
    EXPECT_TRUE(QuitPanel()) << "the question did not stay";
    EXPECT_FALSE(app->quitRequested());
}

// The consent's 隐私政策 and 用户协议, the first screens a phone player sees: Back goes back to the
// consent as their 返回 does.
TEST_F(BackKeyTest, OnTheConsentsPagesGoesBackToTheConsent) {
    StartApp(1280, 720, false);
    LoadGamePanel* title = OpenTitle(false);
    ASSERT_TRUE(title && title->protectPanel);
    InformationProtectPanel& consent = *title->protectPanel;
    for (const char* page : {"YinsiBtn", "FuwuBtn"}) {
        SCOPED_TRACE(page);
        std::string why;
        ASSERT_TRUE(app->TapNode(page, &why)) << why;
        app->Step(30);
        ASSERT_FALSE(consent.main->activeSelf());
        PressBack();
        app->Step(30);
        EXPECT_TRUE(consent.main->activeSelf()) << "Back left the page open";
        EXPECT_FALSE(consent.yinsixieyi->activeSelf() || consent.fuwuxieyi->activeSelf());
        EXPECT_FALSE(QuitPanel());
    }
}

// Every option box of the data (the cat's, each villager's and each thing's) come to its options:
// Back chooses the option that lets the box go, and the box goes.
TEST_F(BackKeyTest, OnAnOptionBoxChoosesTheOptionThatLetsItGo) {
    StartApp(1280, 720, false);
    ASSERT_TRUE(NewGame());
    SettleMorning();
    DialogeManeger& talk = *DialogeManeger::Instance;
    ASSERT_TRUE(talk.WorldOptionBox);
    auto* box = talk.WorldOptionBox->GetComponent<WorldOptionsBox>();
    ASSERT_TRUE(box);
    int boxes = 0;
    for (const auto& activity : ClassEventManager::Instance->WorldActivityList)
        for (const auto& detail : activity->activityDetails) {
            if (detail->worldOptionList.empty()) continue;
            SCOPED_TRACE(activity->WorldActivityName + " " + detail->ActivityName);
            ClearPanels();
            Player::Instance->ActionPoint = Player::Instance->MaxActionPoint();
            talk.DoWorldActivityDialogue(detail, activity->WorldActivityName, activity->talkingIconType);
            ASSERT_TRUE(app->StepUntil([&] {
                if (talk.dialougeBox->ClickerContinueIsReady) app->Tap({960, 900});
                for (WorldOptionDisplay* d : box->worldOptionDisplaysList)
                    if (d->BtnIsReady && AutoPlayer::Tappable(d->node())) return true;
                return false;
            }, 900)) << "the options never came";
            eng::Button* target = BackKey::Target();
            auto* chosen = target ? target->node()->GetComponent<WorldOptionDisplay>() : nullptr;
            ASSERT_TRUE(chosen) << "Back would choose no option";
            EXPECT_EQ(chosen->thisWorldOption.OptionDecritp, WorldOptionDisplay::kLetGo);
            PressBack();
            EXPECT_TRUE(app->StepUntil([&] { return !talk.WorldOptionBox->activeInHierarchy(); }, 120)) << "the box stayed";
            EXPECT_FALSE(QuitPanel());
            ++boxes;
        }
    EXPECT_GT(boxes, 0);
}

// The question on the HUD says what the saved game holds, by the last save point's kind and day;
// the title's has nothing to say of it.
TEST_F(BackKeyTest, QuitQuestionSaysWhatTheSaveHolds) {
  for (auto [w, h] : {std::pair{2400, 1080}, std::pair{2048, 1536}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    StartApp(w, h, false);
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    SettleMorning();
    const std::string shot = "back-key-saved-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    auto asked = [this, shot] {
        PressBack();
        app->Step(2);
        std::vector<std::string> lines;
        if (eng::Node* q = QuitPanel()) {
            for (const testsupport::ShownText& t : testsupport::ShownTexts({q})) lines.push_back(t.text);
            for (const std::string& f : testsupport::LayoutFaults(testsupport::ShownTexts({q}), testsupport::ShownButtons({q})))
                ADD_FAILURE() << f;
            app->SaveScreenshot((ProgramDir() / shot).string());
            PressBack();
            app->Step(2);
        }
        return lines;
    };
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(asked(), "退出后将回到今天早上的进度"));
    ASSERT_TRUE(gm->AfterClassSave());
    EXPECT_TRUE(has(asked(), "退出后将回到今天放学时的进度"));
    gm->Timer.AbsoluteDay += 1;  // the day ended, and the morning's save could not be written
    EXPECT_TRUE(has(asked(), "退出后将回到上次存档时的进度"));
  }
}

}  // namespace

namespace {

// A student's result row as the pages fill it: a gain it shows keeps off its frame and clear of its
// other lines, the gain that floats up while the exam page is read included.
struct RowCase {
    const char* label;
    const char* text;  // the node of the text judged
    std::function<void(SingleStudentResultDisplay&, const std::shared_ptr<StudentInfo>&)> fill;
    const char* says = nullptr;  // what it reads, where it names what it counts
};

class ResultRowTest : public testsupport::ScreensTest {};

// The row at the end of a lesson, for a student whose mood changed by `gain` in it.
std::function<void(SingleStudentResultDisplay&, const std::shared_ptr<StudentInfo>&)> ClassOverRow(float gain) {
    return [gain](SingleStudentResultDisplay& row, const std::shared_ptr<StudentInfo>& s) {
        auto* sit = row.node()->AddChild("Seat")->AddComponent<StudentSit>();
        sit->studentInfo = s;
        sit->studentSitValue.StudentHappinessGain = gain;
        row.SetThis(*sit);
    };
}

TEST_F(ResultRowTest, GainsKeepInsideTheRowAndOffItsLines) {
    StartApp(1280, 720, false);
    ASSERT_TRUE(NewGame());
    SettleMorning();
    const RowCase cases[] = {
        {"class over, no mood gained", "HappinessGainText", ClassOverRow(0)},
        {"class over, mood lost", "HappinessGainText", ClassOverRow(-12)},
        {"exam page, mood gained", "GainText", [](SingleStudentResultDisplay& row, const std::shared_ptr<StudentInfo>& s) {
             // A long mood line: the lowest stage, its effect a percentage.
             s->studentValue.HappinessStat = 心情阶段::痛苦;
             row.SetThis(s, true);
             row.ShowHappinessApplied(2);
         }, "心情+2"},
        {"exam page, mood lost", "GainText", [](SingleStudentResultDisplay& row, const std::shared_ptr<StudentInfo>& s) {
             s->studentValue.HappinessStat = 心情阶段::痛苦;
             row.SetThis(s, true);
             row.ShowHappinessApplied(-10);
         }, "心情-10"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.label);
        eng::Node* row = studentui::SingleStudentResultDisplayTemplate(CanvasLayers::Get(CanvasLayer::AbovePanels));
        row->SetActive(true);
        c.fill(*row->GetComponent<SingleStudentResultDisplay>(), Class()[0]);
        app->Step(5);
        auto texts = testsupport::ShownTexts({row});
        auto judged = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.node->name() == c.text; });
        ASSERT_NE(judged, texts.end()) << c.text << " not shown";
        if (c.says) { EXPECT_EQ(judged->text, c.says); }
        eng::Rect frame = testsupport::layout::ToCanvas(row->ScreenRect());
        const float margin = 4;
        EXPECT_TRUE(judged->ink.x >= frame.x + margin && judged->ink.y >= frame.y + margin &&
                    judged->ink.xMax() <= frame.xMax() - margin && judged->ink.yMax() <= frame.yMax() - margin)
            << "\"" << judged->text << "\" " << testsupport::layout::Describe(judged->ink) << " on the frame "
            << testsupport::layout::Describe(frame);
        // As clear of the other lines as of the frame: a gain just touching a line reads as part of it.
        eng::Rect around{judged->ink.x - margin, judged->ink.y - margin, judged->ink.w + 2 * margin, judged->ink.h + 2 * margin};
        for (const auto& other : texts) {
            if (other.node == judged->node) continue;
            EXPECT_LE(testsupport::layout::OverlapArea(around, other.ink), 0.0f) << "\"" << judged->text << "\" on \"" << other.text << "\"";
        }
        eng::Node::Destroy(row);
        app->Step(2);
    }
}

}  // namespace
