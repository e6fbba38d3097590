#include "goods/FishingPanel.h"

#include "core/Player.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "core/DialogeManeger.h"
#include "core/PanelCalls.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {
using namespace ui::palette;
using namespace calls;

FishingManager* Fishing() { return FishingManager::Instance.get(); }

struct FishEnding {
    const char* name;
    int minExp, maxExp;  // both ends possible
    const char* lines[3];
};
const FishEnding kEndings[] = {
    {"禾花鱼", 15, 19,
     {"哈哈，一条禾花鱼上钩啦，虽然吃起来很多刺，但是总比钓上垃圾好。", "钓上了一条禾花鱼，晚上要不把它清蒸了吧。",
      "钓上了鱼，就算是最普通的鱼也是十分开心的。"}},
    {"鲫鱼", 18, 22,
     {"哇，钓上了一条鲫鱼，感觉今天赚到了。", "这条鲫鱼，如果能拿来做豆腐鱼汤那就是绝好的了。", "来了条鲫鱼，肯定是个很好的预兆。"}},
    {"鲈鱼", 20, 25,
     {"太棒了，来了条鲈鱼，今儿有口福了。", "哇偶，今天运气可真好，居然钓到鲈鱼了。", "哈哈，一条活蹦乱跳的鲈鱼，看到就流口水了。"}},
    {"桂花鱼", 23, 28,
     {"钓到桂花鱼了……我也太厉害了吧。", "这是要发了吗，桂花鱼市场上卖很贵的。", "芜湖，超漂亮的一条桂花鱼，到底是自己吃还是拿去卖呢。"}},
};
const char* kRubbishLines[] = {"看来最近环境污染越来越严重了，连这么安静的湖水里都飘着垃圾。", "嗐，那么美丽的湖水，都被垃圾糟蹋了。",
                               "下次带孩子们一起来打捞水里的垃圾吧。"};
const char* kCastLines[] = {"不给力啊，怎么才抛了那么点距离……", "这次抛竿感觉抛得一般……", "嗯，这一杆抛得不错，挺远的了。",
                            "哈哈，感觉这一杆抛得够远的了。"};
}  // namespace

// ---------------------------------------------------------------- the trip

Routine FishingPanel::SlideIn(UIAnimation* view, std::function<void()> then) {
    Weak<FishingPanel> self(this);
    if (view) {
        view->node()->SetActive(true);
        view->SetOne();
        co_await view->MoveInFixDistance(MoveInDerection::从下, 0.3f, 300);
    }
    if (self && then) then();
}

void FishingPanel::StarFishing1() {
    GetFishSuccess = false;
    // Once the first words are said the bar's pictures go by in turn, and the teacher casts.
    std::vector<std::string> later{StrengthBarCycle::PicturePath(1)};
    for (std::string& p : StrengthBarCycle::NextPictures(1, 1, 3)) later.push_back(std::move(p));
    later.emplace_back("ArtsResources/Fishing/TeacherCasting");
    Resources::DecodeAhead(later);
    if (PanelBg) PanelBg->node()->SetActive(false);
    Weak<FishingPanel> w(this);
    DialogeManeger* dialogue = DialogeManeger::Instance.get();
    Say(FishingStartLine(dialogue ? dialogue->NextVariant("开始钓鱼", kFishingStartVariants) : 0), [w] {
        if (!w) return;
        w->StartRoutine(w->SlideIn(w->PanelBg, [w] {
            if (w && w->beforeFishing) w->beforeFishing->Begging();
        }));
    });
}

void FishingPanel::StartFishing3(int quality) {
    std::string line = quality >= 0 && quality <= 3 ? kCastLines[quality] : "";
    Weak<FishingPanel> w(this);
    Say(line, [w] {
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        if (!w) return;
        // Under the cover time goes by: the teacher is left on the bank with the line in the
        // water, and stays in view while the fish bites.
        auto hide = [w] {
            if (w && w->beforeFishing) w->beforeFishing->WaitForTheBite();
        };
        auto after = [w] {
            if (w) w->StartFishing4();
        };
        if (ui) ui->VeryLongTimeActivity(nullptr, hide, after, 1.0f, BlackCoverType::普通);
        else hide(), after();
    });
}

void FishingPanel::StartFishing4() {
    Weak<FishingPanel> w(this);
    Say("好像有鱼儿上钩啦！", [w] {
        if (!w || !w->getFishPanel) return;
        // The teacher stays on the bank while the fish is reeled in: only the catching view
        // comes in, over the lake beside the figure.
        w->getFishPanel->node()->SetActive(true);
        w->getFishPanel->SetUp();
        w->StartRoutine(w->SlideIn(w->getFishPanel->animator, [w] {
            if (w && w->getFishPanel) w->getFishPanel->IsReady = true;
        }));
    });
}

void FishingPanel::ShowGetFishPanel() {
    if (getFishPanel) {
        getFishPanel->IsReady = false;
        getFishPanel->node()->SetActive(false);
    }
    if (!showFishPanel) return;
    if (GetFishSuccess) showFishPanel->ShowGetFishSuccess();
    else showFishPanel->ShowGetFishFailiue();
}

void FishingPanel::GainFishByAds() {
    GetFishSuccess = true;
    if (showFishPanel) showFishPanel->ShowGetFishSuccess();
}

void FishingPanel::ShowFinalWord() {
    FishingManager* f = Fishing();
    std::string name = f ? f->GetCurrentFishName() : std::string();
    const char* line = nullptr;
    if (!GetFishSuccess) {
        line = kRubbishLines[Random::Global().Range(0, 3)];
    } else {
        for (const FishEnding& e : kEndings) {
            if (name != e.name) continue;
            line = e.lines[Random::Global().Range(0, 3)];
            if (Player* p = Player::Instance.get())
                p->GainPlayerPropertyExperience(PlayerPropertyType::渔, Random::Global().Range(e.minExp, e.maxExp + 1), true);
        }
    }
    if (line)
        if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogueAndShowReward(WordType::Myword, line, "我");
    Node::Destroy(node());
}

// ---------------------------------------------------------------- template

// The lake and the teacher on its bank: drawn by the template, asked for ahead of the trip.
constexpr const char* kLakePicture = "ArtsResources/Fishing/LakeBg";
constexpr const char* kTeacherStandingPicture = "ArtsResources/Fishing/TeacherStanding";

std::vector<std::string> FishingPanel::OpeningPictures() { return {kLakePicture, kTeacherStandingPicture}; }

Node* FishingPanel::Template(Node* parent) {
    Node* n = parent->AddChild("FishingPanel");
    n->Stretch();
    n->AddComponent<Image>(std::string(kLakePicture), Color::White());
    auto* panel = n->AddComponent<FishingPanel>();

    Node* bg = n->AddChild("PanelBg");
    bg->Stretch();
    panel->PanelBg = kit::Animated(bg);

    // The casting view.
    Node* before = bg->AddChild("BeforeFishing");
    before->Stretch();
    auto* cast = before->AddComponent<BeforeFishing>();
    cast->fishingPanel = panel;
    // The teacher on the near bank, the rod held out over the lake: the figure's float (at
    // kFloatInFigure) stands on a point of open water in the lake's picture (kFloatOnLake, the
    // picture stretched over the screen), clear of the boat, the shore and the far bank, with the
    // feet on the grass below; at every screen shape.
    constexpr Vec2 kFloatOnLake{500.0f / 1920, 1 - 650.0f / 1080}, kFloatInFigure{404.0f / 420, 1 - 282.0f / 560};
    Node* standing = before->AddChild("StandingAni");
    standing->Place(kFloatOnLake, {0, 0}, {420, 560}, kFloatInFigure);
    standing->AddComponent<Image>(std::string(kTeacherStandingPicture));
    cast->StandingAni = standing;
    Node* casting = before->AddChild("CastingAni");
    casting->Place(kFloatOnLake, {0, 0}, {420, 560}, kFloatInFigure);
    casting->AddComponent<Image>(std::string("ArtsResources/Fishing/TeacherCasting"));
    casting->SetActive(false);
    cast->CastingAni = casting;
    Node* bar = before->AddChild("StrengthBar");
    bar->Place({0.5f, 0.5f}, {200, 300}, {900, 110});
    auto* cycle = bar->AddComponent<StrengthBarCycle>();
    cycle->image = bar->AddComponent<Image>();
    cycle->Show(1);
    Weak<BeforeFishing> wc(cast);
    bar->AddComponent<ClickHandler>()->onClick.Add([wc](const PointerEvent&) {
        if (wc) wc->ClickThis();
    });
    bar->SetActive(false);
    cast->StrengthBar = cycle;
    cast->TipText = kit::Line(before, "TipText", "看准时机，按下屏幕抛竿！", 44, Cream, {0.5f, 0.5f}, {200, 180}, {900, 70},
                              TextAnchor::MiddleCenter)->node();
    cast->TipText->SetActive(false);
    Text* result = kit::Line(before, "ShowResultText", "", 90, Brass, {0.5f, 0.5f}, {200, 430}, {700, 150}, TextAnchor::MiddleCenter);
    cast->ShowResultText = kit::Animated(result->node());
    result->node()->SetActive(false);
    panel->beforeFishing = cast;

    // The catching view: the water with the hook on its line above a swimming fish.
    Node* catching = bg->AddChild("GetFishPanel");
    catching->Stretch();
    auto* get = catching->AddComponent<GetFishPanel>();
    get->fishingPanel = panel;
    get->animator = kit::Animated(catching);
    Node* water = kit::SpriteBox(catching, "Water", "ArtsResources/Fishing/Water", Color{0.2f, 0.45f, 0.6f, 0.9f});
    water->Place({0.5f, 0.5f}, {0, -20}, {1100, 840});
    water->SetClipsChildren(true);  // the line shows from the surface down
    Node* origin = water->AddChild("Origin");  // the view's (0, 0): the bottom middle of the water
    origin->Place({0.5f, 0}, {0, 40}, {0, 0});
    Node* fish = origin->AddChild("FishSwim");
    fish->Place({0.5f, 0.5f}, {0, 0}, {200, 110});
    auto* swim = fish->AddComponent<FishSwim>();
    swim->picture = fish->AddComponent<Image>();
    get->fishSwim = swim;
    Node* hook = origin->AddChild("FishHook");
    hook->Place({0.5f, 0.5f}, {0, 0}, {70, 90});
    hook->AddComponent<Image>(std::string("ArtsResources/Fishing/Hook"));
    Node* line = hook->AddChild("Line");
    line->Place({0.5f, 1}, {0, -10}, {8, 1200}, {0.5f, 0});
    line->AddComponent<Image>(std::string("ArtsResources/Fishing/Line"));
    auto* h = hook->AddComponent<FishHook>();
    h->getFishPanel = get;
    h->fishingPanel = panel;
    get->fishHook = h;
    Weak<GetFishPanel> wg(get);
    catching->AddComponent<ClickHandler>()->onClick.Add([wg](const PointerEvent&) {
        if (wg) wg->Release();
    });
    // The countdown on a dark plate of its own: the corner of the lake's picture behind it is sky
    // and cloud, which the cream and brass words would not stand out from.
    Node* plate = ui::Box(catching, "TimeLeftPlate", Color{Ink.r, Ink.g, Ink.b, 0.92f});
    plate->Place({1, 1}, {-260, -117}, {240, 200});
    plate->GetComponent<Image>()->SetRaycastTarget(false);  // a tap on it still drops the hook
    kit::Line(catching, "TimeLeftTitle", "倒计时", 40, Cream, {1, 1}, {-260, -60}, {200, 60}, TextAnchor::MiddleCenter);
    get->TimeLeftText = kit::Line(catching, "TimeLeftText", "10", 80, Brass, {1, 1}, {-260, -150}, {200, 110}, TextAnchor::MiddleCenter);
    get->ShowResultText = kit::Line(catching, "ShowResultText", "", 70, Brass, {0.5f, 1}, {0, -90}, {700, 110}, TextAnchor::MiddleCenter);
    kit::Line(catching, "TipText", "鱼游到鱼钩下面时按下屏幕，放钩！", 36, Cream, {0.5f, 0}, {0, 40}, {900, 60}, TextAnchor::MiddleCenter);
    catching->SetActive(false);
    panel->getFishPanel = get;

    // The result view.
    Node* shade = n->AddChild("ShowFishPanel");
    shade->Stretch();
    shade->AddComponent<Image>(Dim);
    auto* show = shade->AddComponent<ShowFishPanel>();
    show->fishingPanel = panel;
    Node* card = kit::SpriteBox(shade, "Card", "ArtsResources/Common/Panel", Paper);
    card->Place({0.5f, 0.5f}, {0, 0}, {900, 820});
    show->animator = kit::Animated(card);
    show->Title = kit::Line(card, "Title", "", 60, Ink, {0.5f, 1}, {0, -80}, {600, 90}, TextAnchor::MiddleCenter);
    Node* img = card->AddChild("FishImg");
    img->Place({0.5f, 1}, {0, -290}, {320, 260});
    show->FishImg = img->AddComponent<Image>();
    Node* rubbish = card->AddChild("Rubish");
    rubbish->Place({0.5f, 1}, {0, -290}, {300, 240});
    rubbish->AddComponent<Image>(std::string("ArtsResources/Fishing/Rubbish"));
    show->Rubish = rubbish;
    Node* nameObj = card->AddChild("FishNameObj");
    nameObj->Place({0.5f, 1}, {0, -470}, {600, 70});
    show->FishNameText = kit::Line(nameObj, "FishNameText", "", 50, Ink, {0.5f, 0.5f}, {0, 0}, {600, 70}, TextAnchor::MiddleCenter);
    show->FishNameObj = nameObj;
    show->FishWeightText = kit::Line(card, "FishWeightText", "", 42, Wood, {0.5f, 1}, {0, -545}, {600, 60}, TextAnchor::MiddleCenter);
    show->fishNutrition = kit::Line(card, "fishNutrition", "", 40, LeafInk, {0.5f, 1}, {0, -615}, {760, 60}, TextAnchor::MiddleCenter);
    show->AdsText = kit::Line(card, "AdsText", "看一段视频，就能把刚才那条鱼钓上来（每天一次）", 32, Brick, {0.5f, 1}, {0, -615},
                              {800, 60}, TextAnchor::MiddleCenter)->node();
    Weak<ShowFishPanel> ws(show);
    Button* ads = kit::MakeButton(card, "ShowAdsBtn", "看视频", {240, 96}, [ws] {
        if (ws) ws->ShowGainFishAds();
    });
    // The buttons stand clear of the card's bottom edge, below the last line.
    ads->node()->Place({0.5f, 0}, {-ShowFishPanel::kPairedButtonX, 96}, {240, 96});
    show->ShowAdsBtn = ads->node();
    Button* cont = kit::MakeButton(card, "ContinueBtn", "继续", {240, 96}, [ws] {
        if (ws) ws->Continue();
    });
    cont->node()->Place({0.5f, 0}, {ShowFishPanel::kPairedButtonX, 96}, {240, 96});
    show->ContinueBtn = cont->node();
    shade->SetActive(false);
    panel->showFishPanel = show;
    return n;
}

const char* FishingStartLine(size_t variant) {
    static const char* const lines[kFishingStartVariants] = {"要开始钓鱼了，那就准备抛竿吧。", "鱼饵挂好了，深吸一口气，准备抛竿。",
                                                             "湖面静悄悄的，正是钓鱼的好时候，抛竿吧。"};
    return lines[variant % kFishingStartVariants];
}

}  // namespace game
