// The version check against the fake store, and the update prompt's two forms and its links.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

using namespace game;
using testsupport::FakeStoreServer;
using testsupport::ServicesTest;

namespace {

// Fixture whose tests share one way of running the check: settings are put in place with UseStore
// first, then Check builds a prompt and lets the routine decide whether to show it.
class VersionCheckTest : public ServicesTest {
protected:
    // Runs one check to its end; the prompt it left.
    UpdatePanel* Check() {
        // Each call adds another prompt and another owner under the Canvas, and earlier ones are
        // not removed here, so callers use the returned pointer instead of finding the panel by
        // name.
        auto* prompt = TitleServices::BuildUpdatePanel(Canvas())->GetComponent<UpdatePanel>();
        eng::Node* owner = Canvas()->AddChild("Owner");
        auto* runner = owner->AddComponent<InformationProtectPanel>();  // any behaviour owns the routine
        eng::RoutineHandle h = runner->StartRoutine(TitleServices::CheckVersion(eng::Weak<UpdatePanel>(prompt)));
        // A check that outlasts RunUntil's 6000 ms is recorded as a failure and the prompt is
        // still returned; a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(RunUntil([&] { return !h.IsRunning(); }));
        return prompt;
    }
};

TEST_F(VersionCheckTest, PromptByForceValueAndVersion) {
    struct Case { const char* force; const char* newest; const char* raw; bool shown, nextTime; const char* tip; };
    const Case cases[] = {
        {"1", "1.2.0", "", true, false, "有新版本啦！"},
        {"2", "1.0.1", "", true, true, "有新版本啦！"},
        {"0", "9.0", "", false, false, ""},
        {"1", "1.0.0", "", false, false, ""},   // equal: up to date
        {"2", "0.9.9", "", false, false, ""},   // older than this app
        {"1", "", "garbage without keys", false, false, ""},
        {"1", "", R"({"force_update":"1","tiptxt":"x"})", false, false, ""},  // forced needs a whole reply
        {"2", "", R"({"force_update":"2","last_client_version":"2.0","tiptxt":"\u65b0,\u7248"})", true, true, "新"},
        {"1", "", R"({"force_update":"1","last_client_version":"2.0","tiptxt":"<b>粗</b>"})", true, false, "<b>粗</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.force) + " " + c.newest + " " + c.raw);
        testsupport::FakeStoreConfig cfg = StoreConfig();
        cfg.forceUpdate = c.force;
        cfg.lastVersion = c.newest;
        cfg.versionRaw = c.raw;
        FakeStoreServer store(cfg);
        UseStore(store);
        UpdatePanel* p = Check();
        EXPECT_EQ(store.lastRefusal(), "");
        // Exactly one request must have arrived, otherwise the rows that expect a hidden prompt
        // would also pass when nothing was asked.
        auto got = store.received();
        ASSERT_EQ(got.size(), 1u);
        const auto& f = got[0].fields;
        ASSERT_EQ(f.size(), 4u);
        EXPECT_EQ(f[0], (std::pair<std::string, std::string>{"gameid", "3021"}));
        // The fields are read by position, so their order is part of what is tested. The last one
        // signs the third: a third field of "5" must come with the MD5 of the salt followed by
        // "5|".
        EXPECT_EQ(f[3].second, eng::Md5Hex("saltsaltsaltsaltsaltsalt1" + f[2].second + "|"));
        EXPECT_EQ(Active(p->node()), c.shown);
        if (!c.shown) continue;
        EXPECT_TRUE(p->ToUpdate->activeSelf());
        EXPECT_EQ(p->NextTime->activeSelf(), c.nextTime);
        EXPECT_EQ(p->Content->text(), c.tip);
        // Rich text must be off, so a tip such as "<b>粗</b>" is shown with its tags as plain
        // characters.
        EXPECT_FALSE(p->Content->richText());
    }
}

// The log tells the newest version as the reply wrote it only when it is a version number (digits
// and dots, 40 characters at most): anything else, an echo of the request or a secret in it, is
// told as unreadable.
TEST_F(VersionCheckTest, TheLogTellsTheNewestVersionOnlyWhenItIsANumber) {
    const std::string salt = StoreConfig().versionSalt;
    struct Case { std::string version, told; };
    const Case cases[] = {
        {"1.0.0", "1.0.0"},
        {"2.10.3", "2.10.3"},
        {"", "none"},
        {std::string(40, '9'), std::string(40, '9')},
        {std::string(41, '9'), "unreadable"},
        {"1.0." + salt, "unreadable"},
        {"gameid=3021 ts=1700000000", "unreadable"},
        {"v2.0", "unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        testsupport::FakeStoreConfig cfg = StoreConfig();
        // The version is pasted between the quotes without escaping, so a case must hold no quote
        // or backslash. A force value of 0 keeps the start of the expected log line the same for
        // each case.
        cfg.versionRaw = R"({"force_update":"0","last_client_version":")" + c.version + R"(","tiptxt":"x"})";
        FakeStoreServer store(cfg);
        UseStore(store);
        eng::LogCapture log;
        Check();
        const std::string line = "version reply: force_update 0, last_client_version " + c.told;
        bool found = false;
        for (const auto& l : log.Lines()) {
            found = found || l.text == line;
            // Looking for the first eight characters of the salt also catches a shortened copy,
            // and every captured line is searched, not just the version line.
            EXPECT_EQ(l.text.find(salt.substr(0, 8)), std::string::npos) << l.text;
        }
        EXPECT_TRUE(found) << line;
    }
}

TEST_F(VersionCheckTest, NoNetworkOrNoSettingsShowNothingAndSendNothing) {
    int closedPort = 0;
    {
        // The server lives only inside this block; once it is destroyed its port number serves as
        // an address where nothing answers.
        FakeStoreServer gone(StoreConfig());
        closedPort = gone.port();
    }
    FakeStoreServer store(StoreConfig());
    // The url passed as an extra replaces the one UseStore takes from the live store, so that
    // store must still have no requests at the end.
    for (std::string url : {"http://127.0.0.1:" + std::to_string(closedPort) + FakeStoreServer::kVersionPath, std::string()}) {
        UseStore(store, {{"version_url", url}});
        EXPECT_FALSE(Active(Check()->node())) << url;
    }
    EXPECT_TRUE(store.received().empty());
}

// Both panels go through the same cases. The installed packages are a comma-separated list matched
// by whole name: "com.store.app.old" contains "com.store.app" but does not count as it.
TEST_F(VersionCheckTest, UpdateAndRecommendationOpenTheStoreAppFirstThenTheWebPage) {
    FakeStoreServer store(StoreConfig());
    struct Case { const char* installed; const char* id; const char* opened; };
    const Case cases[] = {
        {"", "3021", "https://store.example/game/3021"},                                    // no store app: the web page
        {"com.other,com.store.app", "3021", "zelq://openTopic?type=gamedetail&gameId=3021"},  // the store app's own link
        {"com.store.app", "30 21", "https://store.example/game/3021"},                      // a link it cannot open: the web page
        {"com.store.app.old", "3021", "https://store.example/game/3021"},                  // another package is not the store app
    };
    for (bool update : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(update ? "update " : "recommendation ") + c.installed + " " + c.id);
            // Both game ids get the same value, and the recommendation page equals UseStore's
            // default store page, so one expected address per case serves both panels.
            UseStore(store, {{"installed_packages", c.installed}, {"store_package", "com.store.app"}, {"game_id", c.id},
                             {"recommend_game_id", c.id}, {"recommend_web_url", "https://store.example/game/3021"}});
            // Opened addresses pile up across cases; clearing them lets the count of one below
            // show that the app link and the web page are not both opened.
            eng::Platform::ClearOpenedURLs();
            eng::Node* panel = nullptr;
            if (update) {
                auto* p = TitleServices::BuildUpdatePanel(Canvas())->GetComponent<UpdatePanel>();
                p->SetUpdatePanel(UpdateType::弱更, "x");
                p->GotoUpdate();
                panel = p->node();
            } else {
                auto* p = TitleServices::BuildRecommandPanel(Canvas())->GetComponent<GameRecommandPanel>();
                p->ShowThis();
                p->GotoDowmload();
                panel = p->node();
            }
            ASSERT_EQ(eng::Platform::OpenedURLs().size(), 1u);
            EXPECT_EQ(eng::Platform::OpenedURLs()[0], c.opened);
            EXPECT_TRUE(Active(panel));  // the panel stays
        }
    }
    auto* p = TitleServices::BuildUpdatePanel(Canvas())->GetComponent<UpdatePanel>();
    p->SetUpdatePanel(UpdateType::弱更, "x");
    p->CloseThis();
    // The panel is given 40 frames to go away before it is checked.
    app->Step(40);
    EXPECT_FALSE(Active(p->node()));
}

}  // namespace
