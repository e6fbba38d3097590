#include "app/LoadGamePanel.h"

#include "core/GameDataPanel.h"
#include "core/GameManager.h"
#include "core/GameSaver.h"
#include "core/GiftPacks.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/TitleServices.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"
#include "ui/BackButton.h"

using namespace eng;

namespace game {

namespace {
constexpr float kFade = 0.5f;
const char* kTitleMusic = "Sounds/桌面";

// Continue is offered when "有存档1" is 1 or whenever a save is on disk, whatever the preference
// says (a damaged preference file, or a stop between the save and the preference, must never hide
// a game). New game is offered when there is no save, and beside continue when the two disagree.
bool ContinueOffered() { return GameManager::Check有存档() || GameSaver::Present(); }
bool NewGameOffered() { return !ContinueOffered() || (GameSaver::Present() && !GameManager::Check有存档()); }
}  // namespace

void LoadGamePanel::Awake() { RegisterInstance(Instance, this); }
void LoadGamePanel::OnDestroy() { UnregisterInstance(Instance, this); }

void LoadGamePanel::Start() {
    if (ThisLoadGameType == LoadGameType::RestartPanel) {
        LoadGameStatistic();
        StartRoutine(ShowRestartPanel());
        return;
    }
    // The engine keeps no analytics of its own; nothing to switch off here.
    LoadGameStatistic();
    GiftPacks::CopyFromPreferences();
    versionCheck_ = StartRoutine(TitleServices::CheckVersion(Weak<UpdatePanel>(updatePanel)));
    if (BlackCover) {
        BlackCover->node()->SetActive(true);
        BlackCover->ResetAlpha();
    }
    Time::SetTargetFrameRate(60);
    StartRoutine(ShowOrvaneOpening());
    TitleServices::InitStatistics();
}

void LoadGamePanel::LoadGameStatistic() {
    std::string error;
    bool startedAnew = false;
    gameStatisticSaver = GameStatisticSaver::LoadOrStartAnew(&startedAnew, &error);
    if (!error.empty()) Log::Error("the game statistics: " + error);
    if (startedAnew) ShowErrorLine("游戏数据文件已损坏，已另外保存，从现在起重新统计。");
}

Routine LoadGamePanel::ShowOrvaneOpening() {
    Weak<LoadGamePanel> self(this);
    bool android = AdManager::CurrentPlatform() == PlatType::Android;
    if (android && OrvaneOpening) co_await OrvaneOpening->FadeInAndOut(0.5f, 0.75f);
    if (!self) co_return;
    if (!android) {
        if (MyOpening) co_await MyOpening->FadeInAndOut(0.5f, 0.75f);
        if (self) StartRoutine(ShowLoadGamePanelIos());
        co_return;
    }
    // The studio's logo stays up while the version check is awaited, so the screen never goes
    // black and silent for it.
    if (MyOpening) {
        MyOpening->node()->SetActive(true);
        co_await MyOpening->FadeIn(0.5f);
        if (!self) co_return;
        co_await WaitSeconds(0.75f);
        if (!self) co_return;
    }
    co_await AwaitVersionCheck();
    if (!self) co_return;
    if (MyOpening) co_await MyOpening->FadeOut(0.5f);
    if (!self) co_return;
    StartTitleMusic();
    InitInfoProtectPanel();
}

// The check belongs to the title, not to this wait: it runs on once the wait is up, and a late
// answer still opens the prompt. The hint shows only when the answer is slow in coming.
Routine LoadGamePanel::AwaitVersionCheck() {
    Weak<LoadGamePanel> self(this);
    constexpr float kHintAfter = 0.25f;
    float waited = 0;
    while (self && self->versionCheck_.IsRunning() && waited < kVersionCheckWait) {
        if (VersionCheckHint && waited >= kHintAfter) VersionCheckHint->SetActive(true);
        co_await WaitFrame();
        if (!self) co_return;
        waited += Time::deltaTime();
    }
    if (VersionCheckHint) VersionCheckHint->SetActive(false);
}

void LoadGamePanel::StartTitleMusic() {
    if (!audioSource) return;
    audioSource->SetClip(kTitleMusic);
    audioSource->SetVolume(1);
    audioSource->Play();
}

void LoadGamePanel::InitInfoProtectPanel() {
    if (!protectPanel) {
        ShowLoadGamePanelImi();
        return;
    }
    if (Prefs::GetInt("接受信息保护政策", 0) == 1) {
        StartRoutine(ShowLoadGamePanelAni());
        return;
    }
    // Not given yet (or a value this game never writes): ask, so the title never ends without buttons.
    protectPanel->onAccepted = [w = Weak<LoadGamePanel>(this)] {
        if (w) w->StartRoutine(w->ShowLoadGamePanelAni());
    };
    // A game was played here (a save or a redeemed pack is on disk): the consent it gave was lost
    // with a damaged or deleted preference file, and the player is told why it is asked again.
    if (GameSaver::Present() || eng::PathPresent(eng::DataFolder::File(kGiftPacksFileName)))
        protectPanel->ShowAgainBecause("设置文件损坏或丢失了，之前的同意没能保留下来，请再确认一次。");
    else
        protectPanel->Show();
    if (BlackCover) StartRoutine(BlackCover->FadeOut(kFade));
}

Routine LoadGamePanel::FadeInStartButton() {
    Weak<LoadGamePanel> self(this);
    bool both = ContinueOffered() && NewGameOffered();
    if (ContinueOffered() && GameContinueBtn) co_await GameContinueBtn->FadeIn(kFade);
    if (!self) co_return;
    if (NewGameOffered() && NewGameBegginBtn) {
        if (both) NewGameBegginBtn->StartRoutine(NewGameBegginBtn->FadeIn(kFade));
        else co_await NewGameBegginBtn->FadeIn(kFade);
    }
}

// The logo and the buttons one after the other, each fade waited for; the recommendation and
// gift-code buttons only where the platform has them.
Routine LoadGamePanel::FadeInTitle(bool extras) {
    Weak<LoadGamePanel> self(this);
    if (Logo) co_await Logo->FadeIn(kFade);
    if (!self) co_return;
    co_await FadeInStartButton();
    if (!self) co_return;
    if (GameDataBtn) co_await GameDataBtn->FadeIn(kFade);
    if (!self || !extras) co_return;
    if (ShowRecommandBtn) co_await ShowRecommandBtn->FadeIn(kFade);
    if (!self) co_return;
    if (GiftBtn) co_await GiftBtn->FadeIn(kFade);
}

Routine LoadGamePanel::ShowLoadGamePanelAni() {
    Weak<LoadGamePanel> self(this);
    TitleServices::ShowOrvaneAnti();
    if (OrvaneText) OrvaneText->SetActive(true);
    if (BlackCover && BlackCover->node()->activeSelf()) co_await BlackCover->FadeOut(kFade);
    if (self) co_await FadeInTitle(true);
}

Routine LoadGamePanel::ShowLoadGamePanelIos() {
    Weak<LoadGamePanel> self(this);
    if (OrvaneText) OrvaneText->SetActive(false);
    if (BlackCover) co_await BlackCover->FadeOut(kFade);
    if (self) co_await FadeInTitle(false);
}

void LoadGamePanel::ShowStartButtonNow() {
    for (UIAnimation* b : {ContinueOffered() ? GameContinueBtn : nullptr, NewGameOffered() ? NewGameBegginBtn : nullptr})
        if (b) {
            b->node()->SetActive(true);
            b->ResetAlpha();
            b->Cg()->SetInteractable(true);
        }
}

void LoadGamePanel::ShowLoadGamePanelImi() {
    if (BlackCover) BlackCover->node()->SetActive(false);
    for (UIAnimation* a : {Logo, GameDataBtn, ShowRecommandBtn, GiftBtn})
        if (a) {
            a->node()->SetActive(true);
            a->ResetAlpha();
            a->Cg()->SetInteractable(true);
        }
    ShowStartButtonNow();
}

Routine LoadGamePanel::ShowRestartPanel() {
    StartTitleMusic();
    co_await FadeInTitle(true);
}

void LoadGamePanel::NewGame() {
    if (loadStarted_) return;
    // A new game over a save asks first; the old save then stays as the previous copy.
    if (GameSaver::Present() && NewGameConfirmPanel && !NewGameConfirmPanel->activeSelf()) {
        PlayComfirmSound();
        NewGameConfirmPanel->SetActive(true);
        NewGameConfirmPanel->SetAsLastSibling();
        return;
    }
    StartNewGame();
}

void LoadGamePanel::CancelNewGame() {
    PlayComfirmSound();
    if (NewGameConfirmPanel) NewGameConfirmPanel->SetActive(false);
}

void LoadGamePanel::StartNewGame() {
    if (loadStarted_) return;
    std::string error;
    if (!GameSaver::SetAsideWhatIsNoFile(&error)) {
        // The new game could never save: the player is told, and nothing starts.
        Log::Error("a new game cannot start: " + error);
        ShowErrorLine("存档的位置被占用，新游戏无法存档");
        if (NewGameConfirmPanel) NewGameConfirmPanel->SetActive(false);
        return;
    }
    loadStarted_ = true;
    PlayComfirmSound();
    GameManager::CurrenGameBegginType = GameBegginType::NewGame;
    StartRoutine(Load());
}

void LoadGamePanel::Continue() {
    if (loadStarted_) return;
    PlayComfirmSound();
    // Read the whole save before leaving the title: a save that cannot be read (a damaged file, a
    // folder, a device...) is reported here, and the title offers a new game beside the continue
    // that failed, and the previous save when there is one. A save that is gone (the preference
    // says there is one) is told too, never taken for a new game.
    std::string error;
    if (!GameSaver::CurrentPresent() || !GameSaver::Load(&error)) {
        ShowLoadError(error.empty() ? std::string("missing") : error);
        return;
    }
    loadStarted_ = true;
    GameManager::CurrenGameBegginType = GameBegginType::LoadGame;
    StartRoutine(Load());
}

void LoadGamePanel::ShowLoadError(const std::string& error) {
    loadError_ = error;
    Log::Warning("the save could not be read: " + error);
    ShowErrorLine("读档错误！" + GameSaver::ReasonForPlayer(error));
    if (NewGameBegginBtn && !NewGameBegginBtn->node()->activeSelf()) {
        StackStartButtons(true);
        NewGameBegginBtn->StartRoutine(NewGameBegginBtn->FadeIn(kFade));
    }
    if (PreviousSaveBtn && GameSaver::LoadPrevious()) {
        if (GameContinueBtn) GameContinueBtn->node()->SetActive(false);
        if (!PreviousSaveBtn->node()->activeSelf()) PreviousSaveBtn->StartRoutine(PreviousSaveBtn->FadeIn(kFade));
    }
}

// The buttons stand in one column, closed up from the top row: continue (or, after a failed
// continue, the previous save in its row) when there is a save, new game when it is offered, then
// the game data and the platform's extras.
void LoadGamePanel::StackStartButtons(bool newGame) {
    float y = 70;
    if (ContinueOffered()) {
        for (UIAnimation* b : {GameContinueBtn, PreviousSaveBtn})
            if (b) b->node()->SetAnchoredPosition({0, y});
        y -= kButtonRow;
    }
    for (UIAnimation* b : {newGame ? NewGameBegginBtn : nullptr, GameDataBtn, ShowRecommandBtn, GiftBtn})
        if (b) {
            b->node()->SetAnchoredPosition({0, y});
            y -= kButtonRow;
        }
}

// The line over the start buttons, on its own ground (the text is drawn above it).
void LoadGamePanel::ShowErrorLine(const std::string& text) {
    if (!LoadErrorText) return;
    LoadErrorText->SetText(text);
    LoadErrorText->node()->SetActive(true);
    if (eng::Node* ground = LoadErrorText->node()->parent()) ground->SetActive(true);
}

void LoadGamePanel::LoadPreviousSave() {
    if (loadStarted_) return;
    std::string error;
    if (!GameSaver::RestorePrevious(&error)) {
        PlayComfirmSound();
        Log::Error("the previous save could not be put back: " + error);
        ShowErrorLine("读档错误！" + GameSaver::ReasonForPlayer(error));
        return;
    }
    if (PreviousSaveBtn) PreviousSaveBtn->node()->SetActive(false);
    if (GameContinueBtn) GameContinueBtn->node()->SetActive(true);
    Continue();
}

Routine LoadGamePanel::Load() {
    StartRoutine(MusicFadeOut());
    if (BlackCover) {
        BlackCover->node()->SetAsLastSibling();
        co_await BlackCover->FadeIn(kFade);
    }
    co_await GameManager::LoadSceneWithWait("01-GameScene");
}

Routine LoadGamePanel::MusicFadeOut() {
    if (!audioSource) co_return;
    for (;;) {
        float v = audioSource->volume();
        if (v <= 0) break;
        v -= Time::deltaTime();
        if (v <= 0) break;
        audioSource->SetVolume(v);
        co_await WaitFrame();
        if (!audioSource) co_return;
    }
    audioSource->SetVolume(0);
}

void LoadGamePanel::PlayComfirmSound() {
    if (!Sound) return;
    Sound->SetVolume(0.4f);
    Sound->PlayOneShot("Sounds/按钮2");
}

void LoadGamePanel::ShowGameDataPanel() {
    PlayComfirmSound();
    if (dataPanel && gameStatisticSaver) dataPanel->SetGameDataPanel(*gameStatisticSaver);
}

void LoadGamePanel::CloseGameDataPanel() {
    PlayComfirmSound();
    if (dataPanel) dataPanel->FadeOut();
}

void LoadGamePanel::ShowExchangePanel() {
    if (exchangePanel) exchangePanel->ShowThis();
}

void LoadGamePanel::ShowRecommaderGame() {
    if (gameRecommandPanel) gameRecommandPanel->ShowThis();
}

// ---------------------------------------------------------------- the scene

namespace {
using namespace ui::palette;

UIAnimation* Hidden(eng::Node* n) {
    UIAnimation* a = kit::Animated(n);
    n->SetActive(false);
    return a;
}

// A full-screen logo card of the opening.
UIAnimation* OpeningCard(eng::Node* parent, const std::string& name, const std::string& sprite, const std::string& caption) {
    eng::Node* n = parent->AddChild(name);
    n->Stretch();
    n->AddComponent<Image>(Color{0.02f, 0.02f, 0.03f, 1});
    eng::Node* logo = kit::SpriteBox(n, "Logo", sprite, Color::Clear());
    logo->Place({0.5f, 0.5f}, {0, 40}, {640, 360});
    logo->GetComponent<Image>()->SetRaycastTarget(false);
    Text* t = ui::Label(n, "Caption", caption, 40, Cream);
    t->node()->Place({0.5f, 0.5f}, {0, -220}, {1200, 70});
    return Hidden(n);
}
}  // namespace

void LoadGamePanel::BuildScene(Scene& scene, LoadGameType type) {
    eng::Node* canvas = scene.Canvas();
    if (!AdManager::Instance) {
        eng::Node* ads = canvas->AddChild("AdManager");
        ads->AddComponent<AdManager>();
        SceneManager::DontDestroyOnLoad(ads);
    }
    eng::Node* root = canvas->AddChild("LoadGamePanel");
    root->Stretch();
    auto* p = root->AddComponent<LoadGamePanel>();
    p->ThisLoadGameType = type;

    eng::Node* bg = kit::SpriteBox(root, "TitleBackground", "ArtsResources/UI/TitleBackground", Color{0.36f, 0.55f, 0.72f, 1});
    bg->Stretch();
    bg->GetComponent<Image>()->SetRaycastTarget(false);

    eng::Node* logo = kit::SpriteBox(root, "Logo", "ArtsResources/UI/TitleLogo", Color::Clear());
    logo->Place({0.5f, 1}, {0, -40}, {750, 300}, {0.5f, 1});
    logo->GetComponent<Image>()->SetRaycastTarget(false);
    // The game's name, in chalk on the slate of the title plate.
    ui::Label(logo, "Text", "粉笔灰", 120, Paper)->SetRaycastTarget(false);
    p->Logo = Hidden(logo);

    Weak<LoadGamePanel> w(p);
    struct Btn {
        UIAnimation* LoadGamePanel::*field;
        const char* name;
        const char* caption;
        float y;
        void (LoadGamePanel::*action)();
    };
    const Btn buttons[] = {
        {&LoadGamePanel::GameContinueBtn, "GameContinueBtn", "继续", 70, &LoadGamePanel::Continue},
        {&LoadGamePanel::NewGameBegginBtn, "NewGameBegginBtn", "新游戏", 70, &LoadGamePanel::NewGame},
        {&LoadGamePanel::PreviousSaveBtn, "PreviousSaveBtn", "读取上一次存档", 70, &LoadGamePanel::LoadPreviousSave},
        {&LoadGamePanel::GameDataBtn, "GameDataBtn", "游戏数据", -42, &LoadGamePanel::ShowGameDataPanel},
        {&LoadGamePanel::ShowRecommandBtn, "ShowRecommandBtn", "好游推荐", -154, &LoadGamePanel::ShowRecommaderGame},
        {&LoadGamePanel::GiftBtn, "GiftBtn", "兑换码", -266, &LoadGamePanel::ShowExchangePanel},
    };
    for (const Btn& b : buttons) {
        Button* button = kit::MakeButton(root, b.name, b.caption, {440, 96},
                                         [w, a = b.action] {
                                             if (w) ((*w.get()).*a)();
                                         },
                                         "ArtsResources/UI/OptionButton", 46);
        button->node()->Place({0.5f, 0.5f}, {0, b.y}, {440, 96});
        p->*(b.field) = Hidden(button->node());
    }
    p->StackStartButtons(NewGameOffered());

    eng::Node* errGround = ui::Box(root, "LoadErrorGround", Color{0.45f, 0.12f, 0.08f, 0.8f});
    errGround->Place({0.5f, 0.5f}, {0, 170}, {1500, 60});
    errGround->GetComponent<Image>()->SetRaycastTarget(false);
    Text* err = kit::Line(errGround, "LoadErrorText", "", 34, Color{1, 0.85f, 0.8f, 1}, {0.5f, 0.5f}, {0, 0}, {1480, 60},
                          TextAnchor::MiddleCenter);
    err->node()->SetActive(false);
    errGround->SetActive(false);
    p->LoadErrorText = err;

    Text* tip = kit::Line(root, "OrvaneText", "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。",
                          26, Cream, {0.5f, 0}, {0, 30}, {1800, 40}, TextAnchor::MiddleCenter);
    tip->node()->SetActive(false);
    p->OrvaneText = tip->node();

    // The question before a new game replaces a save.
    eng::Node* confirm = kit::DimmedScreen(root, "NewGameConfirmPanel");
    eng::Node* card = kit::Card(confirm, "Card", "新游戏", {1100, 520});
    kit::Line(card, "NewGameConfirmText", "已有存档，开始新游戏会覆盖它。确定吗？", 42, Ink, {0.5f, 0.5f}, {0, 40},
              {960, 140}, TextAnchor::MiddleCenter);
    const std::pair<const char*, const char*> answers[] = {{"NewGameCancelBtn", "取消"}, {"NewGameConfirmBtn", "确定"}};
    for (int i = 0; i < 2; ++i) {
        bool yes = i == 1;
        Button* b = kit::MakeButton(card, answers[i].first, answers[i].second, {320, 100}, [w, yes] {
            if (!w) return;
            if (yes)
                w->StartNewGame();
            else
                w->CancelNewGame();
        });
        b->node()->Place({0.5f, 0}, {yes ? 200.0f : -200.0f, 90}, {320, 100});
        if (!yes) PressedByBack(b);
    }
    confirm->SetActive(false);
    p->NewGameConfirmPanel = confirm;

    p->dataPanel = GameDataPanel::Build(root, [w] {
                       if (w) w->CloseGameDataPanel();
                   })->GetComponent<GameDataPanel>();
    p->exchangePanel = TitleServices::BuildExchangePanel(root)->GetComponent<ExchangePanel>();
    PressedByBack(p->exchangePanel->node()->FindInDescendants("CloseBtn"));  // Back closes the gift code's page
    p->gameRecommandPanel = TitleServices::BuildRecommandPanel(root)->GetComponent<GameRecommandPanel>();
    p->updatePanel = TitleServices::BuildUpdatePanel(root)->GetComponent<UpdatePanel>();
    // A forced update still lets the player go on with the saved game, on this version.
    p->updatePanel->hasSavedGame = [] { return ContinueOffered(); };
    p->updatePanel->continueSavedGame = [w] {
        if (w) w->Continue();
    };
    p->protectPanel = TitleServices::BuildProtectPanel(root)->GetComponent<InformationProtectPanel>();

    eng::Node* cover = root->AddChild("BlackCover");
    cover->Stretch();
    cover->AddComponent<Image>(Color{0.02f, 0.02f, 0.03f, 1});
    p->BlackCover = Hidden(cover);
    p->OrvaneOpening = OpeningCard(root, "OrvaneOpening", "ArtsResources/UI/StoreLogo", "游戏平台");
    p->MyOpening = OpeningCard(root, "MyOpening", "ArtsResources/UI/StudioLogo", "村小工作室");
    eng::Node* hint = p->MyOpening->node()->AddChild("VersionCheckHint");
    hint->Place({0.5f, 0.5f}, {0, -340}, {900, 80});
    WaitSpinner::Build(hint, "Spinner", 64, Cream)->node()->SetAnchoredPosition({-230, 0});
    kit::Line(hint, "Text", "正在检查新版本……", 34, Cream, {0.5f, 0.5f}, {40, 0}, {440, 70}, TextAnchor::MiddleLeft);
    hint->SetActive(false);
    p->VersionCheckHint = hint;

    eng::Node* audio = root->AddChild("Audio");
    p->audioSource = audio->AddChild("audioSource")->AddComponent<AudioSource>(AudioSource::Kind::Music);
    p->audioSource->SetPlayOnEnable(false);
    p->Sound = audio->AddChild("Sound")->AddComponent<AudioSource>(AudioSource::Kind::Effects);
}

}  // namespace game
