/*
 * Registers the two title scenes and the game scene, and turns the command line into settings for
 * the run. RegisterGame comes first: it leaves the requested screen and the dump-only flag in
 * file-level variables, which FirstScene and OpenRequestedScreen read afterwards. When the game
 * scene is entered, BuildGameScene puts the managers, places and HUD together and tells the panel
 * manager how to make each panel. The stepping functions run frames until the game controller
 * reports that its start-up is done. Autoplay takes over as the app's driver, while the state dump
 * is written by an exit hook.
 */
#include "app/GameEntry.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "students/AfterClass.h"

#include "core/AchivementManager.h"
#include "core/AchivementPanels.h"
#include "app/SettingPanel.h"
#include "students/GraduateStudentPanel.h"
#include "app/AutoPlayer.h"
#include "app/BackKey.h"
#include "core/DayPanels.h"
#include "app/LoadGamePanel.h"
#include "app/MainHud.h"
#include "app/SkillPanel.h"
#include "engine/Files.h"
#include "engine/Time.h"
#include "services/TitleServices.h"
#include "students/ExamPanel.h"
#include "app/SchoolDayPanels.h"
#include "core/DemoBeggin.h"
#include "app/GameFlow.h"
#include "core/GameSceanManager.h"
#include "core/MapPanel.h"
#include "app/OpenScreen.h"
#include "app/PlaceTemplates.h"
#include "core/Player.h"
#include "app/StateDump.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/nrbf/Bind.h"
#include "goods/GoodsPlaces.h"
#include "goods/FarmManager.h"
#include "goods/FarmPanel.h"
#include "goods/FishingManager.h"
#include "goods/FishingPanel.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "lessons/LessonScene.h"
#include "core/BlackCover.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"
#include "village/CharacterManager.h"
#include "village/LetterPanel.h"
#include "village/NotePanel.h"
#include "village/VisitHomePanel.h"
#include "village/WorldActivity.h"
#include "ui/BackButton.h"

namespace game {

namespace {
// These strings are both the option names listed in CommandLineOptions and the keys looked up in
// options.extra, so the table and the lookups must go on sharing the same constant.
const char* kDumpState = "--dump-state";
const char* kPlatform = "--platform";
const char* kOpen = "--open";
const char* kKeepSaves = "--keep-saves";
const char* kTextLog = "--text-log";
const char* kAutoplay = "--autoplay";
const char* kAutoplayLog = "--autoplay-log";
const char* kAutoplayTrace = "--autoplay-trace";
const char* kAutoplayPolicy = "--autoplay-policy";
const char* kAutoplayReport = "--autoplay-report";

// The screen --open asks for ("" without it): the run goes straight into a new game.
std::string openScreen;

// A headless run that only dumps the state after start-up (it opens the game scene at once).
bool dumpStateRun = false;

// The order matters: the toolkit comes first because its panels, dialogue service and cover are
// passed to what follows, and the managers and places are created before the game controller that
// is added after them.
void BuildGameScene(eng::Scene& scene) {
    // The presentation toolkit: panel manager, sound, dialogue service, fixed boxes and the cover.
    ui::Toolkit toolkit = ui::BuildToolkit();
    eng::Node* managers = scene.Root()->AddChild("GameManagers");
    managers->AddComponent<AchivementManager>();
    managers->AddComponent<Player>()->PlayerName = "林老师";  // the teacher's name is scene configuration
    managers->AddComponent<ClassEventManager>();
    StockTheShops(*managers->AddComponent<InventoryManager>());
    managers->AddComponent<FarmManager>();
    managers->AddComponent<FishingManager>();
    managers->AddComponent<CharacterManager>();
    AddLessonPieces(managers, toolkit.panels);
    InstallWorldActivities(toolkit.dialogue);
    InstallHomeVisits(toolkit.panels);  // the visits' and outdoor games' tables and screens
    // The places live in the world layer, as children of their manager.
    eng::Node* places = scene.WorldLayer()->AddChild("GameSceanManager");
    auto* placeManager = places->AddComponent<GameSceanManager>();
    // The list holds templates rather than built places, and it is filled before BuildPlaceHud is
    // given the same manager below.
    placeManager->SceanPrefabsList = PlaceTemplates();
    if (toolkit.panels) {
        toolkit.panels->MapPanelPrefabs = &MapPanelTemplate;
        toolkit.panels->notePanelPrefabs = &NotePanelTemplate;  // the village notice board
        if (toolkit.panels->NormalUI) BuildPlaceHud(toolkit.panels->NormalUI, *placeManager);
    }
    // The controller is a GameFlow held through its GameManager base. Its cover, opening and
    // advert button are assigned only after it has been added, so code that runs during
    // AddComponent can't count on them.
    GameManager* gm = managers->AddComponent<GameFlow>();

    gm->BlackCover = toolkit.cover;
    gm->BegginCover = BuildDemoBeggin(scene.Canvas())->GetComponent<DemoBeggin>();

    // The main screen's HUD and the panels of the teacher and of the day.
    UIPanelManager* panels = toolkit.panels;
    MainHud::Build(panels->NormalUI, panels->BottemLeft);
    // A loaded game's scene is drawn once before its place is in: its HUD waits for the place.
    if (GameManager::CurrenGameBegginType == GameBegginType::LoadGame)
        for (eng::Node* hud : {panels->NormalUI, panels->BottemLeft})
            if (hud) hud->SetActive(false);
    // From here on the panel manager mostly receives the addresses of functions that build a
    // panel, so assigning one builds nothing yet. A new panel needs its template set here before
    // anything asks the manager for it.
    panels->SkillPanelPrefabs = &SkillPanel::Template;
    panels->FarmPanelPrefabs = &FarmPanel::Template;
    panels->fishingPanelPrefabs = &FishingPanel::Template;
    panels->dayEndPanelPrefabs = &DayEndPanel::Template;
    panels->everyearRewardPanel = &EveryearRewardPanel::Template;
    panels->InGameExchangePanel = [](eng::Node* parent) {
        eng::Node* n = ExchangePanel::InGameTemplate(parent);
        PressedByBack(n->FindInDescendants("CloseBtn"));  // Back closes the gift code's panel
        return n;
    };
    panels->letterPanelPrefabs = &LetterPanel::Template;
    ui::UseLeastSchoolDayScreens(*panels);
    InstallAfterClassTemplates(*panels);
    UseLessonScreens(*panels);
    // Achievements, the settings and the graduate record.
    panels->AchivementPanelPrefabs = &AchivementPanel::Template;
    panels->ShowAchivementDispalyPrefabs = &ShowAchivementDisplay::Template;
    panels->SettingPanelPrefabs = &SettingPanel::Template;
    panels->graduateStudentPanel = &GraduateStudentPanel::Template;
    // The button is looked up from the HUD node that MainHud::Build was given above, so this has
    // to stay after that call.
    gm->ActionPointAdsBtn = MainHud::ActionPointAdsButton(panels->NormalUI);
    UseExamScreens(*panels);
}

// An empty path means the option was not given, and nothing is written. Each line gets its own
// newline, so "a" and "b" become "a\nb\n", and an empty list still writes an empty file. A failed
// write is logged and the caller carries on.
void WriteLines(const std::string& path, const std::vector<std::string>& lines, const char* what) {
    if (path.empty()) return;
    std::string text;
    for (auto& l : lines) text += l + "\n";
    std::string error;
    if (!eng::AtomicWriteFile(path, text, &error)) eng::Log::Error(std::string("cannot write the ") + what + ": " + error);
}

// --keep-saves DIR: a copy of every save file as it is written, numbered in order
// (DIR/001-gamestatisticsave.save, DIR/002-gamesave.save, ...).
void KeepSavesIn(const std::string& dir) {
    // A folder that can't be created is not reported at this point; the error shows up in the log
    // when a copy can't be written into it.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The counter lives inside the stored callback, which is why the lambda is mutable, and it
    // runs across all save files together. Numbering starts again at 1 with each run, so reusing a
    // folder can replace earlier copies.
    eng::nrbf::WatchDataFileWrites([dir, count = 0](const std::string& name, const std::string& bytes) mutable {
        char number[16];
        std::snprintf(number, sizeof number, "%03d-", ++count);
        // Leading slashes are dropped so that the name can follow the number: as the second write,
        // "/gamesave.save" becomes "002-gamesave.save".
        std::string file = name.substr(name.find_first_not_of('/'));
        std::string error;
        if (!eng::AtomicWriteFile(dir + "/" + number + file, bytes, &error))
            eng::Log::Error("--keep-saves: cannot keep a copy of " + file + ": " + error);
    });
}
// The value of a game option given on the command line ("" when not given).
std::string Extra(const eng::AppOptions& options, const char* name) {
    auto it = options.extra.find(name);
    return it != options.extra.end() ? it->second : std::string();
}
// A number of days >= 1 ("3"), else 0.
int64_t DaysIn(const std::string& v) {
    // The whole text must be a number. "3" gives 3, while "3d" stops before the end and gives 0.
    // An empty text, "+3", "0", "-2" and a number too large for 64 bits also give 0, so callers
    // need only one test.
    int64_t days = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), days);
    return ec == std::errc() && end == v.data() + v.size() && days >= 1 ? days : 0;
}
// A new, empty folder under the system's temporary one ("" when none can be made).
std::string ScratchDataFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return "";
    std::string templ = (base / "chalkdust-state-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so it needs the
    // string's own writable buffer, and the same string then holds the real path.
    if (!mkdtemp(templ.data())) {
        eng::Log::Error("--dump-state: cannot make a data folder of its own under " + base.string());
        return "";
    }
    return templ;
}
}  // namespace

// Must run before FirstScene and OpenRequestedScreen, which depend on what is recorded here.
// Options are read once; the callbacks set up here run later, so they capture what they need by
// value.
void RegisterGame(eng::App& app) {
    eng::SceneManager::Register(LoadGamePanel::kLaunchScene,
                                [](eng::Scene& s) {
                                    LoadGamePanel::BuildScene(s, LoadGameType::StartPanel);
                                    BackKey::AddTo(s);
                                });
    eng::SceneManager::Register(LoadGamePanel::kRestartScene,
                                [](eng::Scene& s) {
                                    LoadGamePanel::BuildScene(s, LoadGameType::RestartPanel);
                                    BackKey::AddTo(s);
                                });
    eng::SceneManager::Register("01-GameScene", [](eng::Scene& s) {
        BuildGameScene(s);
        BackKey::AddTo(s);
    });
    const auto& options = app.options();
    auto open = options.extra.find(kOpen);
    openScreen = open != options.extra.end() ? open->second : "";
    // Set before any scene is built, because BuildGameScene reads the begin type and hides the HUD
    // when it is LoadGame.
    if (!openScreen.empty()) GameManager::CurrenGameBegginType = GameBegginType::NewGame;
    auto platform = options.extra.find(kPlatform);
    if (platform != options.extra.end()) {
        // Unlike a wrong policy or screen name, which CheckCommandLine refuses, an unknown
        // platform is only logged and the configured platform is left untouched.
        if (platform->second == "android" || platform->second == "desktop")
            AdManager::SetConfiguredPlatform(platform->second);
        else
            eng::Log::Error("--platform must be android or desktop; playing as android");
    }
    auto keep = options.extra.find(kKeepSaves);
    if (keep != options.extra.end()) KeepSavesIn(keep->second);
    auto textLog = options.extra.find(kTextLog);
    if (textLog != options.extra.end()) {
        // Opening truncates the file, so a log from an earlier run is replaced. The shared pointer
        // is handed to the text system, which keeps the stream open after this function returns.
        auto out = std::make_shared<std::ofstream>(textLog->second, std::ios::binary | std::ios::trunc);
        if (*out) eng::Text::SetTextLog(std::move(out));
        else eng::Log::Error("--text-log: cannot write " + textLog->second);
    }
    // A missing or invalid day count gives 0 here, so the app then gets no driver.
    if (const int64_t days = AutoplayDays(options); days > 0) {
        app.SetDriver([days](eng::App& a) {
            const auto& o = a.options();
            // Without a given seed the player starts from seed 1, so unseeded runs start from the
            // same seed as well.
            AutoPlayer player(a, o.seeded ? o.seed : 1);
            auto policy = o.extra.find(kAutoplayPolicy);
            player.SetCareful(policy != o.extra.end() && policy->second == "careful");
            AutoPlayer::Result r = player.Play(days);
            // The log, report and trace are written before the result is checked, so a run that
            // failed still leaves its record. Only then does the driver return 1 for failure or 0
            // for success.
            WriteLines(Extra(o, kAutoplayLog), r.log, "autoplay log");
            auto report = o.extra.find(kAutoplayReport);
            if (report != o.extra.end()) WriteLines(report->second, r.classes, "autoplay report");
            WriteLines(Extra(o, kAutoplayTrace), r.trace, "autoplay trace");
            if (!r.ok) eng::Log::Error("--autoplay: " + r.error);
            return r.ok ? 0 : 1;
        });
    }
    auto dump = options.extra.find(kDumpState);
    if (dump != options.extra.end()) {
        // The state of a new game's class: the run goes past the title into a new game (a seeded
        // player's run keeps its own way from the title).
        // That new game saves as it starts: it plays in a data folder of its own, which goes at
        // exit, so the player's saved game is never replaced by it.
        std::string scratch;
        // With --autoplay 3, for example, no folder is made and the run still begins at the title.
        // If making the folder fails, scratch is empty too; either way the data folder, begin type
        // and first scene stay as they were, and the dump is still written at exit.
        if (AutoplayDays(options) <= 0) scratch = ScratchDataFolder();
        if (!scratch.empty()) {
            dumpStateRun = true;
            GameManager::CurrenGameBegginType = GameBegginType::NewGame;
            eng::DataFolder::Set(scratch);
        }
        std::string path = dump->second;
        app.AddExitHook([path, scratch](eng::App&) {
            std::string error;
            // The dump is written before the scratch folder is removed, and a failed dump doesn't
            // stop the removal. The error code passed to remove_all keeps a failed removal from
            // throwing inside the exit hook.
            if (!StateDump::WriteFile(path, &error)) eng::Log::Error("--dump-state: " + error);
            std::error_code ec;
            if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
        });
    }
}

bool StartUpOver() {
    // The game scene is started up once its controller has reached the first morning (or the
    // loaded save point); a scene without a controller has nothing further to start.
    if (GameManager* gm = GameManager::Instance.get()) return gm->IsStartUpDone();
    return true;
}

// Returns whether start-up ended within maxFrames. With a fixed time step the frames are stepped
// by the app without the pacing done here; otherwise each frame is held to the real frame
// interval. The condition is tested before each frame, so one more test at the end covers the last
// one.
bool StepUntilStartedUp(eng::App& app, int64_t maxFrames) {
    if (eng::Time::fixedStep()) return app.StepUntil(StartUpOver, maxFrames);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const int64_t interval = eng::Time::FrameIntervalMicros();
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (StartUpOver()) return true;
        const Uint64 start = SDL_GetPerformanceCounter();
        app.Frame();
        // Multiplying before dividing keeps the fraction of a second: 5,000,000 ticks at
        // 1,000,000,000 a second come to 5000 microseconds, where dividing first would give 0.
        const int64_t spent = static_cast<int64_t>((SDL_GetPerformanceCounter() - start) * 1000000 / frequency);
        // With an interval of 16667 and 5000 spent, 11667 microseconds are left and the wait is 11
        // ms, rounded down. A frame that overran leaves a negative rest, which this test keeps
        // from being cast to a huge unsigned delay.
        if (interval - spent > 1000) SDL_Delay(static_cast<Uint32>((interval - spent) / 1000));
    }
    return StartUpOver();
}

void EndHeadlessRunAfterStartUp(eng::App& app) {
    // This is 3600 frames, one minute at sixty frames a second. Reaching the limit only logs a
    // warning; the quit is requested either way, so a start-up that never ends can't keep the run
    // going.
    const int64_t kMostFrames = 60 * 60;
    if (!StepUntilStartedUp(app, kMostFrames))
        eng::Log::Warning("headless run: start-up had not ended after " + std::to_string(kMostFrames) + " frames");
    app.RequestQuit();
}

std::string FirstScene() {
    // A run that only dumps the state after start-up goes straight into a new game.
    return dumpStateRun || !openScreen.empty() ? "01-GameScene" : LoadGamePanel::kLaunchScene;
}

// Options that were not given pass. The first bad value fills the error and ends the check, so a
// wrong policy hides a wrong screen name until it is corrected.
bool CheckCommandLine(const eng::AppOptions& options, std::string& error) {
    auto policy = options.extra.find(kAutoplayPolicy);
    if (policy != options.extra.end() && policy->second != "default" && policy->second != "careful") {
        error = "--autoplay-policy: no policy named \"" + policy->second + "\" (one of default careful)";
        return false;
    }
    auto open = options.extra.find(kOpen);
    if (open == options.extra.end() || IsOpenableScreen(open->second)) return true;
    error = "--open: no screen named \"" + open->second + "\" (one of";
    // Each name brings its own leading space, which is why the text before the loop ends without
    // one.
    for (const auto& n : OpenableScreens()) error += " " + n;
    error += ")";
    return false;
}

// A run that asked for no screen counts as success, so false means that a requested screen could
// not be opened.
bool OpenRequestedScreen(eng::App& app) { return openScreen.empty() || OpenScreenAfterStartUp(app, openScreen); }

// Gives 0 when the option is absent, since the empty text is not a number; callers test for a
// value above 0.
int64_t AutoplayDays(const eng::AppOptions& options) { return DaysIn(Extra(options, kAutoplay)); }

// Only the autoplay row brings its own parser, so a bad day count is refused while the command
// line is read. The allowed names for the policy and the screen are checked in CheckCommandLine
// instead.
std::vector<eng::CommandOption> CommandLineOptions() {
    return {{kAutoplay, "DAYS", "play DAYS days through the UI by the seeded player, then exit",
             [](const std::string& v, eng::AppOptions& out, std::string& error) {
                 if (DaysIn(v) < 1) {
                     error = "--autoplay needs a number of days >= 1";
                     return false;
                 }
                 // The text is stored as typed, since the extra values are strings, and
                 // AutoplayDays converts it again whenever it is asked.
                 out.extra[kAutoplay] = v;
                 return true;
             }},
            {kAutoplayLog, "FILE", "write one line per day played (date, teacher, students)", nullptr, 24},
            {kAutoplayTrace, "FILE", "write every panel seen open and every node tapped"},
            {kDumpState, "FILE",
             "write the game's state as JSON once start-up has ended (the class with names, ranks, qualities "
             "and values, the morning events, the calendar, the teacher's numbers and skills, the courses, "
             "the goods catalogue); a headless run without --frames or --script then quits"},
            {kPlatform, "NAME", "android (the default) or desktop: the platform whose start-up the title follows"},
            {kOpen, "SCREEN",
             "start a new game and, once it has started up, open the screen of that class: CardSystem (the card "
             "lesson), TestClassProcess (the test lesson), NewSelectCoursePanel (the instant review) or "
             "ClassArrangment (the class arrangement)"},
            {kKeepSaves, "DIR", "keep a copy of every save file as it is written, numbered in order (DIR/001-gamesave.save, ...)"},
            {kTextLog, "FILE",
             "write every text the game shows, one a line, as it reads on the screen (a typed text once, whole), "
             "in any run: a window, a script or the seeded player"},
            {kAutoplayPolicy, "NAME",
             "default or careful: how the seeded player plays (careful plays as a thoughtful player would)"},
            {kAutoplayReport, "FILE",
             "with --autoplay, one line per graduation: the day, the achievements unlocked, each graduate's "
             "score and school"}};
}

eng::ProgramNames CommandLineNames() { return {"chalkdust", {"chalkdust", "CHALKDUST_DATA_DIR"}}; }

}  // namespace game
