#pragma once
// The title screen, in its two scenes: the one the game opens at launch ("00-Start") and the one a
// restart loads ("02-Main"). It opens or creates the lifetime statistics, plays the opening logos,
// asks for consent on first use, fades the title buttons in one after the other, and starts the
// game scene as a new game or a continued one.
#include <memory>
#include <string>

#include "core/GameStatisticSaver.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace eng {
class Scene;
}

namespace game {

class UIAnimation;
class GameDataPanel;
class ExchangePanel;
class UpdatePanel;
class GameRecommandPanel;
class InformationProtectPanel;

enum class LoadGameType { StartPanel = 0, RestartPanel = 1 };

class LoadGamePanel : public eng::Behaviour {
public:
    static inline eng::Weak<LoadGamePanel> Instance;
    static constexpr const char* kLaunchScene = "00-Start";
    static constexpr const char* kRestartScene = "02-Main";

    LoadGameType ThisLoadGameType = LoadGameType::StartPanel;
    UIAnimation* NewGameBegginBtn = nullptr;
    UIAnimation* GameContinueBtn = nullptr;
    // "读取上一次存档", in the place of continue once the current save could not be read.
    UIAnimation* PreviousSaveBtn = nullptr;
    // "已有存档，开始新游戏会覆盖它。确定吗？" with 取消 and 确定 (NewGameCancelBtn, NewGameConfirmBtn).
    eng::Node* NewGameConfirmPanel = nullptr;
    UIAnimation* GameDataBtn = nullptr;
    UIAnimation* Logo = nullptr;
    UIAnimation* GiftBtn = nullptr;
    UIAnimation* ShowRecommandBtn = nullptr;
    UIAnimation* OrvaneOpening = nullptr;
    UIAnimation* MyOpening = nullptr;
    eng::Node* OrvaneText = nullptr;
    ExchangePanel* exchangePanel = nullptr;
    eng::AudioSource* audioSource = nullptr;
    eng::AudioSource* Sound = nullptr;
    UIAnimation* BlackCover = nullptr;
    GameDataPanel* dataPanel = nullptr;
    UpdatePanel* updatePanel = nullptr;
    GameRecommandPanel* gameRecommandPanel = nullptr;
    InformationProtectPanel* protectPanel = nullptr;
    std::shared_ptr<GameStatisticSaver> gameStatisticSaver;
    // The line that tells why a continue failed (hidden until then).
    eng::Text* LoadErrorText = nullptr;
    // The line and spinner over the studio's logo while the version check is awaited.
    eng::Node* VersionCheckHint = nullptr;
    // How long the title waits for the version check after the logos (seconds of play). The check
    // runs on past it, and a later answer still opens the prompt.
    static constexpr float kVersionCheckWait = 3;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadGameStatistic();
    eng::Routine ShowOrvaneOpening();
    void InitInfoProtectPanel();
    eng::Routine ShowLoadGamePanelAni();
    eng::Routine ShowLoadGamePanelIos();
    void ShowLoadGamePanelImi();
    eng::Routine ShowRestartPanel();
    // New game; over a save it asks first (the confirm panel), and 确定 starts it.
    void NewGame();
    void StartNewGame();
    void CancelNewGame();
    void Continue();
    // Puts the previous save back (the unreadable one is set aside) and continues it.
    void LoadPreviousSave();
    eng::Routine Load();
    eng::Routine MusicFadeOut();
    void PlayComfirmSound();
    void ShowGameDataPanel();
    void CloseGameDataPanel();
    void ShowExchangePanel();
    void ShowRecommaderGame();

    // True once a start button began loading the game scene (a second tap does nothing).
    bool loadStarted() const { return loadStarted_; }
    // The message of the last failed continue ("" when none).
    const std::string& loadError() const { return loadError_; }

    // Builds the title screen in a scene.
    static void BuildScene(eng::Scene& scene, LoadGameType type);

private:
    eng::Routine AwaitVersionCheck();
    eng::Routine FadeInStartButton();
    eng::Routine FadeInTitle(bool extras);
    void StartTitleMusic();
    void ShowStartButtonNow();
    void ShowLoadError(const std::string& error);
    void StackStartButtons(bool newGame);
    static constexpr float kButtonRow = 112;  // canvas units from one start button to the next
    void ShowErrorLine(const std::string& text);
    bool loadStarted_ = false;
    std::string loadError_;
    eng::RoutineHandle versionCheck_;  // the title's one version check, started with the title
};

}  // namespace game
