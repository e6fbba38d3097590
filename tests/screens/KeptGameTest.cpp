// A game the player had is never lost on the title: damaged preferences, a save that is not a
// file, an unreadable save with its previous copy, a new game over a save, a stop at any step of
// a save point and a full disk, each ending with a save that continue can load.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/GameSaver.h"
#include "core/GiftPacks.h"
#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "core/Player.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "ScreensFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class KeptGameTest : public testsupport::ScreensTest {
protected:
    void TearDown() override {
        eng::InjectWriteFaultForTest(eng::WriteFault::None);
        ScreensTest::TearDown();
    }
    static std::string SavePath() { return GameSaver::FilePath(); }
    static std::string Bytes(const std::string& path) { return eng::ReadWholeFile(path).value_or(""); }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The bytes of a morning save of a new game (made once per test, in its own folder).
    std::string MorningSaveBytes() {
        if (!morning_.empty()) return morning_;
        GameManager* gm = NewGame();
        EXPECT_TRUE(gm);
        morning_ = Bytes(SavePath());
        EXPECT_FALSE(morning_.empty());
        return morning_;
    }
    // A fresh launch over the files on disk: nothing of the last run is held in memory.
    LoadGamePanel* Relaunch() {
        RelaunchApp();
        return OpenTitle();
    }
    // Taps continue and waits for the loaded game: "" when it came in, else what went wrong.
    std::string ContinueLoads() {
        LoadGamePanel* title = LoadGamePanel::Instance.get();
        if (!title || !Shown("GameContinueBtn")) return "continue is not offered";
        if (!app->TapNode("GameContinueBtn")) return "continue cannot be tapped";
        if (!title->loadError().empty()) return "continue failed: " + title->loadError();
        if (!app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 900))
            return "the game did not start";
        if (GameManager::CurrenGameBegginType != GameBegginType::LoadGame) return "it started a new game";
        if (!GameManager::LastLoadError().empty()) return "the load failed: " + GameManager::LastLoadError();
        return "";
    }
    std::string morning_;
};

TEST_F(KeptGameTest, DamagedPreferenceFilesStillOfferContinueAndLeaveTheSaveAlone) {
    const std::string good = "chalkdust-prefs 1\n有存档1\t1\n接受信息保护政策\t1\n";
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        bool setAside;  // the damaged file is kept beside the new one
    };
    const Case cases[] = {
        {"CRLF", [](auto& p) { Write(p, "chalkdust-prefs 1\r\n有存档1\t1\r\n接受信息保护政策\t1\r\n"); }, false},
        {"BOM", [&](auto& p) { Write(p, "\xEF\xBB\xBF" + good); }, false},
        {"trailing space", [](auto& p) { Write(p, "chalkdust-prefs 1\n有存档1\t1 \n接受信息保护政策\t1  \n"); }, false},
        {"one bad value", [](auto& p) { Write(p, "chalkdust-prefs 1\n有存档1\tx\n接受信息保护政策\t1\n"); }, true},
        {"huge value", [](auto& p) { Write(p, "chalkdust-prefs 1\n有存档1\t99999999999999999999\n接受信息保护政策\t1\n"); }, true},
        {"truncated", [&](auto& p) { Write(p, good.substr(0, good.size() - 5)); }, true},
        {"no header", [](auto& p) { Write(p, "有存档1\t1\n接受信息保护政策\t1\n"); }, true},
        {"empty", [](auto& p) { Write(p, ""); }, true},
        {"garbage", [](auto& p) { Write(p, std::string("\x00\xff\x13garbage\x7f\n\t\t", 14)); }, true},
        {"a folder", [](auto& p) { fs::create_directory(p); }, true},
        {"a device", [](auto& p) { fs::create_symlink("/dev/zero", p); }, true},
        {"deleted", [](auto& p) { fs::remove(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        morning_.clear();
        const std::string save = MorningSaveBytes();
        app.reset();  // the game is over before its preferences are damaged
        const std::string prefs = eng::Prefs::FilePath();
        fs::remove(prefs);
        c.damage(prefs);
        eng::LogCapture quiet;
        ASSERT_TRUE(Relaunch());
        EXPECT_TRUE(Shown("GameContinueBtn"));
        EXPECT_EQ(Bytes(SavePath()), save);
        EXPECT_EQ(eng::PathPresent(prefs + ".damaged"), c.setAside);
        EXPECT_EQ(ContinueLoads(), "");
        EXPECT_EQ(Bytes(SavePath()), save);
    }
}

TEST_F(KeptGameTest, ADamagedPreferenceFileKeepsEveryLineItCanRead) {
    const std::string damaged = "chalkdust-prefs 1\n音效\t0\n有存档1\tbroken\n接受信息保护政策\t1\n";
    Write(eng::Prefs::FilePath(), damaged);
    eng::Prefs::Reload();
    eng::LogCapture log;
    EXPECT_EQ(eng::Prefs::GetInt("音效", 1), 0);
    EXPECT_EQ(eng::Prefs::GetInt("接受信息保护政策", 0), 1);
    EXPECT_FALSE(eng::Prefs::HasKey("有存档1"));
    EXPECT_TRUE(log.Contains("damaged"));
    eng::Prefs::SetInt("有存档1", 1);
    EXPECT_EQ(Bytes(eng::Prefs::FilePath() + ".damaged"), damaged);  // set aside, never written over
    eng::Prefs::Reload();
    EXPECT_EQ(eng::Prefs::GetInt("有存档1", 0), 1);
}

TEST_F(KeptGameTest, ASaveThatIsNotAFileIsAReadErrorAndStaysInPlace) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* shown;  // the player reads the reason in Chinese, without a path
    };
    const Case cases[] = {
        {"a folder", [](auto& p) { fs::create_directory(p); }, "读档错误！存档不是一个文件"},
        {"a link to a device", [](auto& p) { fs::create_symlink("/dev/null", p); }, "读档错误！存档不是一个文件"},
        {"a pipe", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "读档错误！存档不是一个文件"},
        {"a link to nothing", [](auto& p) { fs::create_symlink(p + ".nowhere", p); }, "读档错误！找不到存档"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        eng::Prefs::SetInt("有存档1", 1);
        c.make(SavePath());
        const auto type = fs::symlink_status(SavePath()).type();
        LoadGamePanel* title = OpenTitle();
        ASSERT_TRUE(title);
        {
            eng::LogCapture quiet;
            ASSERT_TRUE(app->TapNode("GameContinueBtn"));
            EXPECT_TRUE(quiet.Contains("the save could not be read: " + SavePath())) << "the whole reason goes to the log";
        }
        EXPECT_FALSE(title->loadStarted());
        EXPECT_EQ(title->LoadErrorText->text(), c.shown);
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), type);  // nothing replaced it

        // The game scene's own load refuses it the same way, and starts no new game over it.
        eng::LogCapture quiet;
        RelaunchApp();
        RegisterGame(*app);
        GameManager::CurrenGameBegginType = GameBegginType::LoadGame;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 900));
        EXPECT_FALSE(GameManager::LastLoadError().empty());
        app->Step(30);
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), type);
        EXPECT_FALSE(eng::PathPresent(GameSaver::PreviousPath()));
    }
}

TEST_F(KeptGameTest, AnUnreadableSaveOffersThePreviousOne) {
    const std::string first = MorningSaveBytes();
    ASSERT_TRUE(GameManager::Instance->AfterClassSave());
    EXPECT_EQ(Bytes(GameSaver::PreviousPath()), first);  // the new one was written, then the old one kept
    std::string second = Bytes(SavePath());
    second[second.size() / 2] ^= 0x5a;
    second.resize(second.size() - 40);
    Write(SavePath(), second);

    LoadGamePanel* title = Relaunch();
    ASSERT_TRUE(title);
    {
        eng::LogCapture quiet;
        ASSERT_TRUE(app->TapNode("GameContinueBtn"));
    }
    EXPECT_FALSE(title->loadStarted());
    EXPECT_EQ(title->LoadErrorText->text().rfind("读档错误！", 0), 0u);
    app->Step(60);
    ASSERT_TRUE(Shown("PreviousSaveBtn"));
    EXPECT_EQ(Find("PreviousSaveBtn/Text")->GetComponent<eng::Text>()->text(), "读取上一次存档");
    ASSERT_TRUE(app->TapNode("PreviousSaveBtn"));
    ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 900));
    EXPECT_EQ(GameManager::CurrenGameBegginType, GameBegginType::LoadGame);
    EXPECT_EQ(GameManager::LastLoadError(), "");
    EXPECT_EQ(Bytes(SavePath()), first);
    EXPECT_EQ(Bytes(SavePath() + ".damaged"), second);  // the unreadable one is kept aside
}

// The reason of a failed continue is drawn over its ground, where the player can read it.
TEST_F(KeptGameTest, TheLoadErrorIsReadableOnTheTitle) {
    StartApp(1280, 720, /*render=*/true);
    eng::Prefs::SetInt("有存档1", 1);
    Write(SavePath(), "not a save");
    ASSERT_TRUE(OpenTitle());
    {
        eng::LogCapture quiet;
        ASSERT_TRUE(app->TapNode("GameContinueBtn"));
    }
    app->Step(2);
    const std::string shot = dataDir + "/title.png";
    ASSERT_TRUE(app->SaveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_TRUE(rgb);
    // The band of the error line (canvas y 340 to 400 at this size), counted for the text's pale ink.
    int ink = 0;
    for (int y = 227; y < 267; ++y)
        for (int x = 140; x < 1140; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
            if (p[0] > 200 && p[1] > 170 && p[2] > 160) ++ink;
        }
    SDL_FreeSurface(rgb);
    EXPECT_GT(ink, 200) << "the text of the error line is hidden";
}

TEST_F(KeptGameTest, NewGameOverASaveAsksFirstAndKeepsTheOldSaveAsThePreviousOne) {
    const std::string old = MorningSaveBytes();
    eng::Prefs::SetInt("有存档1", 0);  // the preference and the file disagree: both are offered
    LoadGamePanel* title = Relaunch();
    ASSERT_TRUE(title);
    EXPECT_TRUE(Shown("GameContinueBtn"));
    ASSERT_TRUE(Shown("NewGameBegginBtn"));
    ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));
    EXPECT_FALSE(title->loadStarted());
    ASSERT_TRUE(Shown("NewGameConfirmPanel"));
    EXPECT_EQ(Find("NewGameConfirmText")->GetComponent<eng::Text>()->text(), "已有存档，开始新游戏会覆盖它。确定吗？");
    ASSERT_TRUE(app->TapNode("NewGameCancelBtn"));
    EXPECT_FALSE(Shown("NewGameConfirmPanel"));
    EXPECT_FALSE(title->loadStarted());
    EXPECT_EQ(Bytes(SavePath()), old);

    ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));
    ASSERT_TRUE(app->TapNode("NewGameConfirmBtn"));
    EXPECT_TRUE(title->loadStarted());
    ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 900));
    EXPECT_EQ(GameManager::CurrenGameBegginType, GameBegginType::NewGame);
    EXPECT_EQ(Bytes(GameSaver::PreviousPath()), old);
}

// A new game over a save's place that holds no file sets it aside, and the new game saves.
TEST_F(KeptGameTest, ANewGameOverASaveThatIsNotAFileSetsItAsideAndSaves) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        fs::file_type type;
    };
    const Case cases[] = {
        {"a folder", [](auto& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"a link to a device", [](auto& p) { fs::create_symlink("/dev/null", p); }, fs::file_type::symlink},
        {"a pipe", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        c.make(SavePath());  // no preference: new game is offered beside continue
        LoadGamePanel* title = OpenTitle();
        ASSERT_TRUE(title);
        ASSERT_TRUE(Shown("NewGameBegginBtn"));
        ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));
        if (Shown("NewGameConfirmPanel")) {
            ASSERT_TRUE(app->TapNode("NewGameConfirmBtn"));
        }
        {
            eng::LogCapture quiet;
            ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 900));
            app->Step(30);
        }
        EXPECT_EQ(fs::symlink_status(SavePath() + ".damaged").type(), c.type) << "set aside as it was";
        EXPECT_TRUE(eng::FileExists(SavePath())) << "the new game's first morning saved";
        EXPECT_TRUE(GameSaver::Load());
    }
}

TEST_F(KeptGameTest, NewGameWithNoSaveStartsAtOnce) {
    ASSERT_TRUE(OpenTitle());
    ASSERT_TRUE(app->TapNode("NewGameBegginBtn"));
    EXPECT_FALSE(Shown("NewGameConfirmPanel"));
    EXPECT_TRUE(LoadGamePanel::Instance->loadStarted());
}

// A stop at each step of a save point, with "有存档1" not yet set (the first save of a game
// after a restart): the next launch offers continue and loads a save.
TEST_F(KeptGameTest, AStopAtAnyStepOfASavePointLeavesASaveThatLoads) {
    struct Case {
        const char* name;
        eng::WriteFault fault;
        const char* file;
    };
    const Case cases[] = {
        {"after half the bytes", eng::WriteFault::KillHalfWritten, "gamesave.save"},
        {"at the flush", eng::WriteFault::KillAtFlush, "gamesave.save"},
        {"before the rename", eng::WriteFault::KillBeforeRename, "gamesave.save"},
        {"after the rename", eng::WriteFault::KillAfterRename, "gamesave.save"},
        {"between the save and the preferences", eng::WriteFault::KillHalfWritten, "prefs.txt"},
        {"the preferences on a full disk", eng::WriteFault::OnWrite, "prefs.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        morning_.clear();
        const std::string first = MorningSaveBytes();
        eng::Prefs::SetInt("有存档1", 0);
        Player::Instance->Money += 7;
        eng::InjectWriteFaultForTest(c.fault, c.file);
        {
            eng::LogCapture quiet;
            GameManager::Instance->AfterClassSave();
        }
        eng::InjectWriteFaultForTest(eng::WriteFault::None);
        ASSERT_TRUE(Relaunch());
        EXPECT_EQ(ContinueLoads(), "");
        auto loaded = GameSaver::Load();
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(Player::Instance->Money == loaded->Money);
    }
}

// A stop at any write of a gift pack's grant (its save, its marks given): the game continued is
// paid the pack once at its next check point, neither lost nor paid twice.
TEST_F(KeptGameTest, AStopAtAnyWriteOfAGiftPacksGrantPaysItOnce) {
    auto goodStudents = [] {
        std::vector<int> n;
        for (const auto& s : GameManager::Instance->StudentList) {
            n.push_back(0);
            for (const auto& q : s->studentQualitise) n.back() += q && q->QualityName == "三好学生";
        }
        return n;
    };
    for (const char* pack : {"乡村支教", "三好学生"}) {
        for (eng::WriteFault how : {eng::WriteFault::KillBeforeRename, eng::WriteFault::KillAfterRename}) {
            bool reached = true;
            for (int n = 1; reached && n <= 20; ++n) {
                SCOPED_TRACE(std::string(pack) + (how == eng::WriteFault::KillAfterRename ? ", after the rename" : ", before the rename") +
                             " of write " + std::to_string(n));
                StartApp();
                GameManager* gm = NewGame();
                ASSERT_TRUE(gm && gm->IsStartUpDone());
                const int money = Player::Instance->Money;
                ASSERT_EQ(GameSaver::Load()->Money, money);
                ASSERT_TRUE(GiftPacks::SetState(pack, 1));
                eng::KillAtWriteForTest(n, how);
                {
                    eng::LogCapture quiet;
                    gm->CheckEverYearGift(SaverPoint::AfterClass);
                }
                reached = eng::KillReachedForTest();
                eng::InjectWriteFaultForTest(eng::WriteFault::None);
                // The next start, the game continued to its next check points.
                RelaunchApp();
                RegisterGame(*app);
                GameManager::CurrenGameBegginType = GameBegginType::LoadGame;
                eng::SceneManager::LoadSceneNow("01-GameScene");
                ASSERT_TRUE(app->StepUntil([] { return GameManager::Instance && GameManager::Instance->IsStartUpDone(); }, 900));
                ASSERT_EQ(GameManager::LastLoadError(), "");
                for (int point = 0; point < 2; ++point) {
                    GameManager::Instance->CheckEverYearGift(SaverPoint::AfterClass);
                    EXPECT_EQ(GiftPacks::State(pack), 2);
                    if (std::string(pack) == "乡村支教") EXPECT_EQ(Player::Instance->Money, money + 500);
                    else EXPECT_EQ(goodStudents(), std::vector<int>(6, 1));
                }
            }
            EXPECT_FALSE(reached) << "a grant of more than 20 writes";
        }
    }
}

TEST_F(KeptGameTest, AFullDiskKeepsTheLastSaveAndTellsThePlayerUntilASaveSucceeds) {
    const std::string first = MorningSaveBytes();
    GameManager* gm = GameManager::Instance.get();
    MainHud* hud = MainHud::Instance.get();
    ASSERT_TRUE(gm && hud);
    app->Step(2);
    EXPECT_FALSE(hud->SaveFailedText->node()->activeInHierarchy());

    eng::InjectWriteFaultForTest(eng::WriteFault::OnWrite, "", /*lasting=*/true);
    for (int i = 0; i < 3; ++i) {
        eng::LogCapture quiet;
        EXPECT_FALSE(gm->AfterClassSave());
        app->Step(120);  // it stays, it is not a passing message
        ASSERT_TRUE(hud->SaveFailedText->node()->activeInHierarchy());
        EXPECT_EQ(hud->SaveFailedText->text(), "存档失败：存储空间不足");
        EXPECT_EQ(Bytes(SavePath()), first);
    }
    EXPECT_TRUE(GameSaver::Load());

    eng::InjectWriteFaultForTest(eng::WriteFault::None);
    EXPECT_TRUE(gm->AfterClassSave());  // the next save point tries again
    app->Step(2);
    EXPECT_FALSE(hud->SaveFailedText->node()->activeInHierarchy());
    EXPECT_EQ(Bytes(GameSaver::PreviousPath()), first);
}

}  // namespace

// From the tap on continue to the loaded place in, frame by frame: the HUD's bars and buttons never
// stand over a scene with no place in it (the cover, while it is opaque, hides them).
TEST_F(KeptGameTest, TheHudComesInOnlyWithTheLoadedPlace) {
    for (bool afterClass : {false, true}) {
        SCOPED_TRACE(afterClass ? "an after-class save" : "a morning save");
        GameManager* gm = NewGame();
        ASSERT_TRUE(gm);
        if (afterClass) {
            ASSERT_TRUE(gm->AfterClassSave());
        }
        ASSERT_TRUE(Relaunch());
        ASSERT_TRUE(app->TapNode("GameContinueBtn"));
        auto visible = [](eng::Node* n) { return n && n->activeInHierarchy() && eng::CanvasGroup::EffectiveAlpha(n) > 0; };
        int frame = 0, after = 0;
        for (; frame < 1200 && after < 60; ++frame) {
            app->Step(1);
            UIPanelManager* ui = UIPanelManager::Instantce.get();
            GameSceanManager* places = GameSceanManager::Instance.get();
            if (!ui || !places) continue;
            if (GameManager::Instance && GameManager::Instance->IsStartUpDone()) ++after;
            bool covered = ui->BlackCover && ui->BlackCover->node()->activeInHierarchy() &&
                           eng::CanvasGroup::EffectiveAlpha(ui->BlackCover->node()) >= 1;
            if (covered || places->CurrentGameScean) continue;
            for (eng::Node* hud : {ui->NormalUI, ui->BottemLeft, Find("MapBtn"), Find("EndDayBtn")})
                EXPECT_FALSE(visible(hud)) << hud->name() << " shows over an empty scene at frame " << frame;
        }
        EXPECT_EQ(after, 60) << "the loaded game did not start";
        EXPECT_EQ(GameManager::CurrenGameBegginType, GameBegginType::LoadGame);
        RelaunchApp();
    }
}
