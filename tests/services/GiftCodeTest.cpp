// Gift codes against the fake store: the result codes and their texts, both packs on the title and
// in the game, the same pack twice, failures that change nothing, the request as the store gets it,
// nothing secret in the log, and an answer kept however the request ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "core/GiftPacks.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using namespace game;
using testsupport::FakeStoreConfig;
using testsupport::FakeStoreServer;
using testsupport::HoldEndedTransfers;
using testsupport::ServicesTest;

namespace {

class GiftCodeTest : public ServicesTest {
protected:
    ExchangePanel* Open(bool inGame) {
        eng::Node* n = inGame ? ExchangePanel::InGameTemplate(Canvas()) : TitleServices::BuildExchangePanel(Canvas());
        auto* p = n->GetComponent<ExchangePanel>();
        p->ShowThis();
        app->Step(1);
        return p;
    }
    // Types the code and redeems it; the text shown once the answer is in.
    std::string Redeem(ExchangePanel* p, const std::string& code) {
        p->inputField->SetText(code);
        if (p->inGame) p->GetOrvaneExchangeInGame();
        else p->GetOrvaneExchange();
        EXPECT_TRUE(RunUntil([&] { return !p->IsChecking; })) << code;
        return p->Message->text();
    }
    static void Push(uint32_t type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    // The app to the background (a phone's home key) and back, one frame each to take it in.
    void Away() {
        Push(SDL_APP_WILLENTERBACKGROUND);
        Push(SDL_APP_DIDENTERBACKGROUND);
        app->Step(1);
        ASSERT_TRUE(app->inBackground());
    }
    void Back() {
        Push(SDL_APP_WILLENTERFOREGROUND);
        Push(SDL_APP_DIDENTERFOREGROUND);
        app->Step(1);
        ASSERT_FALSE(app->inBackground());
    }
    // Frames while away (they stand still), with real time passing, until `done` or `ms` are over.
    bool AwayUntil(const std::function<bool()>& done, int ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            app->Step(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // What giftpacks.txt holds on disk ("" when nothing).
    static std::string KeptFile() {
        return eng::ReadWholeFile(eng::DataFolder::File(kGiftPacksFileName)).value_or("");
    }
};

// The codes are single-use: a pack redeemed is kept whatever becomes of prefs.txt, and is neither
// lost nor redeemed again.
TEST_F(GiftCodeTest, ARedeemedPackOutlivesADamagedPreferenceFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
        {"garbage", [](auto& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << "\x01\xff garbage\n乡村支教\tx\n"; }},
        {"a folder", [](auto& p) { fs::remove(p); fs::create_directory(p); }},
        {"a link to a device", [](auto& p) { fs::remove(p); fs::create_symlink("/dev/null", p); }},
        {"deleted", [](auto& p) { fs::remove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        FakeStoreServer store(StoreConfig());
        UseStore(store);
        ASSERT_EQ(Redeem(Open(false), "GIFT-1").find("兑换乡村支教礼包成功"), 0u);
        ASSERT_EQ(Redeem(Open(false), "SANHAO-1").find("兑换三好学生礼包成功"), 0u);
        GiftPacks::SetState("三好学生", 2);  // given to a class already
        c.damage(eng::Prefs::FilePath());
        {
            eng::LogCapture quiet;
            eng::Prefs::Reload();
            EXPECT_EQ(GiftPacks::State("乡村支教"), 1);
            EXPECT_EQ(GiftPacks::State("三好学生"), 2);
            EXPECT_EQ(Redeem(Open(false), "GIFT-2"), "请勿重复兑换！");
            EXPECT_EQ(Redeem(Open(false), "SANHAO-2"), "请勿重复兑换！");
        }
    }
}

TEST_F(GiftCodeTest, ResultCodesShowTheirTexts) {
    FakeStoreServer store(StoreConfig());
    ASSERT_TRUE(store.ok());
    UseStore(store);
    ExchangePanel* p = Open(false);
    const std::pair<const char*, const char*> cases[] = {
        {"E101", "兑换失败！失败原因为：请求过期，请尝试校准你的手机时间！"},
        {"E102", "兑换失败！失败原因为：校验信息有误！"},
        {"E103", "兑换失败！失败原因为：礼包码格式错误"},
        {"E104", "兑换失败！失败原因为：礼包码类型错误！"},
        {"E105", "兑换失败！失败原因为：礼包码维护中！"},
        {"E107", "兑换失败！失败原因为：礼包码过期！"},
        {"E108", "兑换失败！失败原因为：礼包码已经使用过！"},
        {"E109", "兑换失败！失败原因为：服务器开小差了！"},
        {"E111", "兑换失败！失败原因为：礼包编号不能为空！"},
        {"E112", "兑换失败！失败原因为：游戏ID或礼包编号错误！"},
        {"E115", "兑换失败！失败原因为：礼包码类型错误！"},
        {"E116", "兑换失败！失败原因为：设备号为空或格式错误！"},
        {"E199", "兑换失败！失败原因为：199"},           // a code the game does not know
        {"NOT-A-CODE", "兑换失败！失败原因为：礼包码格式错误"},
        {"HTTP500", "兑换失败！失败原因为：找不到网络"},
        {"SHORT", "兑换失败！失败原因为：服务器开小差了！"},  // no result code in the reply
        {"NODATA", "兑换失败！失败原因为：服务器开小差了！"}, // a success without its pack
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(Redeem(p, code), text) << code;
        EXPECT_TRUE(p->ComfirmButton->interactable()) << code;
        EXPECT_EQ(store.lastRefusal(), "") << code;
    }
    EXPECT_EQ(eng::Prefs::GetInt("三好学生", 0) + eng::Prefs::GetInt("乡村支教", 0), 0);
}

TEST_F(GiftCodeTest, BothPacksOnTheTitleAndInTheGameAndTheSamePackTwice) {
    FakeStoreServer store(StoreConfig());
    UseStore(store);
    struct Case { bool inGame; const char* code; const char* text; const char* pref; };
    const Case cases[] = {
        {false, "GIFT-1", "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。", "乡村支教"},
        {false, "SANHAO-1", "兑换三好学生礼包成功！学生新特性已增加。", "三好学生"},
        {false, "SANHAO-2", "请勿重复兑换！", "三好学生"},
        {true, "GIFT-2", "请勿重复兑换！", "乡村支教"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Redeem(Open(c.inGame), c.code), c.text) << c.code;
        EXPECT_EQ(eng::Prefs::GetInt(c.pref, 0), 1) << c.code;
    }
    // A fresh install redeems in the game, in the other order.
    StartApp();
    UseStore(store);
    EXPECT_EQ(Redeem(Open(true), "三好 code"), "兑换三好学生礼包成功！将在明天早上增加额外的学生特性。");
    EXPECT_EQ(Redeem(Open(true), "GIFT-3"), "兑换乡村支教礼包成功！将在明天早上获得500初始资金，每年额外作业本×3和活动器材×4。");
}

TEST_F(GiftCodeTest, FailedRequestsSayNoNetworkAndChangeNothing) {
    FakeStoreConfig silent = StoreConfig();
    silent.holdGift = true;  // never answers before the time-out
    FakeStoreServer store(silent);
    int closedPort = 0;
    {
        FakeStoreServer gone(StoreConfig());
        closedPort = gone.port();
    }
    struct Case { const char* what; std::string url; const char* code; const char* timeout; };
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(closedPort) + FakeStoreServer::kGiftPath, "GIFT-1", "3"},
        {"time-out", store.GiftUrl(), "GIFT-1", "0.5"},
        {"plain http off the device", "http://store.example/zelq/admincdkey/codesapi.php", "GIFT-1", "3"},
        {"no service set", "", "GIFT-1", "3"},
    };
    for (const Case& c : cases) {
        UseStore(store, {{"gift_url", c.url}, {"http_timeout", c.timeout}});
        ExchangePanel* p = Open(false);
        EXPECT_EQ(Redeem(p, c.code), "兑换失败！失败原因为：找不到网络") << c.what;
        EXPECT_TRUE(p->ComfirmButton->interactable()) << c.what;
        EXPECT_EQ(eng::Prefs::GetInt("乡村支教", 0), 0) << c.what;
    }
}

TEST_F(GiftCodeTest, TheRequestAsTheStoreGetsItAndOneAtATime) {
    FakeStoreConfig cfg = StoreConfig();
    cfg.holdGift = true;  // the answer waits until both taps are in
    FakeStoreServer store(cfg);
    UseStore(store);
    ExchangePanel* p = Open(false);
    p->inputField->SetText(" 三好 code ");
    p->GetOrvaneExchange();
    EXPECT_TRUE(p->IsChecking);
    EXPECT_FALSE(p->ComfirmButton->interactable());
    p->GetOrvaneExchange();  // a second tap while the first runs sends nothing
    ASSERT_TRUE(RunUntil([&] { return store.heldGifts() == 1; }));
    EXPECT_TRUE(p->IsChecking);
    store.ReleaseGift();
    ASSERT_TRUE(RunUntil([&] { return !p->IsChecking; }));
    auto got = store.received();
    ASSERT_EQ(got.size(), 1u);
    const auto& f = got[0].fields;
    ASSERT_EQ(f.size(), 7u);
    const char* order[] = {"device", "ac", "ts", "key", "gid", "secure", "token"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(f[i].first, order[i]);
    EXPECT_EQ(f[3].second, " 三好 code ");  // untrimmed
    EXPECT_EQ(f[4].second, "3021002");
    EXPECT_EQ(f[6].second, eng::Md5Hex("ab12" + f[2].second + "| 三好 code $"));
    EXPECT_EQ(f[0].second.find_first_of("-:"), std::string::npos);
    EXPECT_EQ(f[0].second.size(), 32u);  // this install's random id
    EXPECT_EQ(store.lastRefusal(), "");
    EXPECT_EQ(p->Message->text(), "兑换三好学生礼包成功！学生新特性已增加。");
}

TEST_F(GiftCodeTest, WaitingCountsSecondsAndTheLogHoldsNoSecret) {
    FakeStoreConfig cfg = StoreConfig();
    cfg.holdGift = true;  // no answer until the count has gone on
    FakeStoreServer store(cfg);
    UseStore(store, {{"http_timeout", "30"}});
    eng::LogCapture log;
    ExchangePanel* p = Open(false);
    p->inputField->SetText("GIFT-1");
    p->GetOrvaneExchange();
    std::vector<std::string> seen;
    auto note = [&] {
        if (seen.empty() || seen.back() != p->Message->text()) seen.push_back(p->Message->text());
    };
    ASSERT_TRUE(RunUntil([&] {
        note();
        return seen.size() == 2;
    }));
    store.ReleaseGift();
    ASSERT_TRUE(RunUntil([&] {
        note();
        return !p->IsChecking;
    }));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "兑换中。0");
    EXPECT_EQ(seen[1], "兑换中。1");
    auto fields = store.received().at(0).fields;
    for (const auto& l : log.Lines()) {
        for (const char* secret : {"0123456789abcdef0123456789abcdef", "ab12", "saltsaltsaltsaltsaltsalt1"})
            EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find(fields[6].second), std::string::npos) << l.text;  // the token
        EXPECT_EQ(l.text.find("secure="), std::string::npos) << l.text;         // the form
    }
}

TEST_F(GiftCodeTest, TheReplyIsReadAsJsonAndOnlyAKnownCodeAndPackGrant) {
    const std::string sanhao = FakeStoreServer::Escape("三好学生礼包"), zhijiao = FakeStoreServer::Escape("乡村支教礼包");
    const std::string serverError = "兑换失败！失败原因为：服务器开小差了！";
    struct Case { std::string reply; std::string text; const char* pref; };
    const Case cases[] = {
        {"XXXXXXXX100:garbage", serverError, nullptr},                          // not JSON
        {R"({"code":1001})", "兑换失败！失败原因为：1001", nullptr},              // an unknown code
        {R"({"code":100,"data":")" + FakeStoreServer::Escape("游戏礼包") + "\"}", serverError, nullptr},  // an unknown pack
        {R"({"code":100,"data":"\u4e09"})", serverError, nullptr},
        {R"({"code":100,"data":7})", serverError, nullptr},
        {R"({"code":-100,"data":")" + zhijiao + "\"}", serverError, nullptr},
        {R"({"code":103,"data":")" + sanhao + "\"}", "兑换失败！失败原因为：礼包码格式错误", nullptr},
        {R"({"code":100,"data":")" + sanhao + "\"} trailing", serverError, nullptr},
        {R"({"code": 100, "data": ")" + sanhao + "\"}\n", "兑换三好学生礼包成功！学生新特性已增加。", "三好学生"},
        {R"({"code":"100","data":"乡村支教礼包"})", "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。", "乡村支教"},
        // The pack is the value after the code, whatever its member is called.
        {R"({"code":100,"msg":"乡村支教礼包"})", "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。", "乡村支教"},
        {R"({"code":"100","pack":")" + sanhao + R"(","data":"乡村支教礼包"})", "兑换三好学生礼包成功！学生新特性已增加。", "三好学生"},
        {R"({"code":100,"msg":")" + FakeStoreServer::Escape("游戏礼包") + "\"}", serverError, nullptr},
        // The code last, or another member between: the pack is read from "data".
        {R"({"data":")" + sanhao + R"(","code":100})", "兑换三好学生礼包成功！学生新特性已增加。", "三好学生"},
        {R"({"code":100,"msg":"ok","data":"乡村支教礼包"})", "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。", "乡村支教"},
        // The code twice: the first is the result.
        {R"({"code":100,"data":")" + zhijiao + R"(","code":103})", "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。", "乡村支教"},
        {R"({"code":103,"data":")" + sanhao + R"(","code":100})", "兑换失败！失败原因为：礼包码格式错误", nullptr},
        {R"({"code":"108","code":100,"data":")" + sanhao + "\"}", "兑换失败！失败原因为：礼包码已经使用过！", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        StartApp();  // a fresh install: no pack redeemed yet
        FakeStoreConfig cfg = StoreConfig();
        cfg.giftRaw = c.reply;
        FakeStoreServer store(cfg);
        UseStore(store);
        ExchangePanel* p = Open(false);
        EXPECT_EQ(Redeem(p, "GIFT-1"), c.text);
        EXPECT_EQ(store.lastRefusal(), "");
        EXPECT_TRUE(p->ComfirmButton->interactable());
        for (const char* pref : {"三好学生", "乡村支教"})
            EXPECT_EQ(eng::Prefs::GetInt(pref, 0), c.pref && std::string(c.pref) == pref ? 1 : 0) << pref;
    }
}

// A service that echoes the request, as it came, HTML-escaped or escaped twice over: the log
// tells what was read from each reply (its code and pack, the version's force value and number)
// and holds no piece of a secret.
TEST_F(GiftCodeTest, ARedemptionAgainstAnEchoingServiceLogsWhatWasReadAndNoSecret) {
    // Secrets as the settings hold them; the key also in characters a form must encode.
    const std::string key = "0123456789abcdef0123456789a+/=&%", salt = "saltsaltsaltsaltsaltsalt1";
    const std::string encodedKey = eng::FormEncode({{"", key}}).substr(1);
    std::string twiceEscapedSalt;  // "\\u0073..." in the reply: a JSON text of the escaped salt
    for (char c : salt) twiceEscapedSalt += "\\\\u00" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    for (const char* style : {"", "html", "json2"}) {
        SCOPED_TRACE(std::string("echo style: ") + style);
        StartApp();
        FakeStoreConfig cfg = StoreConfig();
        cfg.giftKey = key;
        cfg.echo = true;
        cfg.echoStyle = style;
        cfg.versionRaw = R"({"force_update":"0","last_client_version":"1.0.0","note":")" + salt + R"(","note2":")" +
                         twiceEscapedSalt + "\"}";
        FakeStoreServer store(cfg);
        UseStore(store, {{"gift_key", key}, {"stats_key1", "1234abcd1234abcd1234abcd"}});
        eng::LogCapture log;
        for (const char* code : {"GIFT-1", "E103", "SANHAO-1"}) Redeem(Open(false), code);
        eng::Node* owner = Canvas()->AddChild("Owner");
        auto* prompt = TitleServices::BuildUpdatePanel(Canvas())->GetComponent<UpdatePanel>();
        eng::RoutineHandle check = owner->AddComponent<InformationProtectPanel>()->StartRoutine(TitleServices::CheckVersion(eng::Weak<UpdatePanel>(prompt)));
        ASSERT_TRUE(RunUntil([&] { return !check.IsRunning(); }));
        EXPECT_EQ(eng::Prefs::GetInt("三好学生", 0), 1);  // the echo does not spoil the reply
        EXPECT_TRUE(log.Contains("gift-code reply: code 100, pack 乡村支教礼包"));
        EXPECT_TRUE(log.Contains("gift-code reply: code 103, pack of no name of this game"));  // the echo after the code
        EXPECT_TRUE(log.Contains("gift-code reply: code 100, pack 三好学生礼包"));
        EXPECT_TRUE(log.Contains("version reply: force_update 0, last_client_version 1.0.0"));
        // No eight characters of a secret in a row, however written.
        for (const std::string& secret : {key, encodedKey, salt})
            for (size_t i = 0; i + 8 <= secret.size(); ++i)
                for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find(secret.substr(i, 8)), std::string::npos) << l.text;
        for (const auto& l : log.Lines()) {
            EXPECT_EQ(l.text.find("ab12"), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find("echo"), std::string::npos) << l.text;
        }
    }
}

// Makes the token's digest fail while alive.
struct NoMd5 {
    NoMd5() {
        ExchangePanel::DigestInPlace = [](const std::string&) -> std::string { throw std::runtime_error("no digest"); };
    }
    ~NoMd5() { ExchangePanel::DigestInPlace = nullptr; }
};

TEST_F(GiftCodeTest, NoDigestForTheTokenIsAFailedRequest) {
    FakeStoreServer store(StoreConfig());
    UseStore(store);
    for (bool inGame : {false, true}) {
        ExchangePanel* p = Open(inGame);
        NoMd5 noMd5;
        ASSERT_THROW(ExchangePanel::UserMd5("x"), std::exception);
        EXPECT_EQ(Redeem(p, "GIFT-1"), "兑换失败！失败原因为：找不到网络") << inGame;
        EXPECT_TRUE(p->ComfirmButton->interactable()) << inGame;
    }
    EXPECT_TRUE(store.received().empty());
    EXPECT_EQ(eng::Prefs::GetInt("乡村支教", 0), 0);
    EXPECT_EQ(Redeem(Open(false), "GIFT-1").find("兑换乡村支教礼包成功"), 0u);  // with the digest back, the same code works
}

// A reply that comes while the app is in the background is taken in and kept there (a stop while
// away keeps the pack), and the time away is no wait: back after more than the time-out, the
// request still waits for its answer.
TEST_F(GiftCodeTest, AReplyWhileAwayIsKeptAndTimeAwayIsNoWait) {
    {
        FakeStoreConfig cfg = StoreConfig();
        cfg.holdGift = true;
        FakeStoreServer store(cfg);
        UseStore(store);
        ExchangePanel* p = Open(false);
        p->inputField->SetText("GIFT-1");
        p->GetOrvaneExchange();
        ASSERT_TRUE(RunUntil([&] { return store.heldGifts() == 1; }));
        ASSERT_NO_FATAL_FAILURE(Away());
        store.ReleaseGift();
        EXPECT_TRUE(AwayUntil([] { return KeptFile().find("乡村支教\t1") != std::string::npos; }, 3000))
            << "the answer came while away and was not kept";
        EXPECT_TRUE(app->inBackground());
        ASSERT_NO_FATAL_FAILURE(Back());
        ASSERT_TRUE(RunUntil([&] { return !p->IsChecking; }));
        EXPECT_EQ(p->Message->text(), "兑换乡村支教礼包成功！进入游戏将获得500初始资金，并且每年额外作业本×3和活动器材×4。");
    }
    {
        FakeStoreConfig cfg = StoreConfig();
        cfg.holdGift = true;
        FakeStoreServer store(cfg);
        UseStore(store, {{"http_timeout", "1"}});
        ExchangePanel* p = Open(false);
        p->inputField->SetText("SANHAO-1");
        p->GetOrvaneExchange();
        ASSERT_TRUE(RunUntil([&] { return store.heldGifts() == 1; }));
        ASSERT_NO_FATAL_FAILURE(Away());
        AwayUntil([] { return false; }, 1500);  // longer away than the time-out, with no answer
        ASSERT_NO_FATAL_FAILURE(Back());
        app->Step(2);
        EXPECT_TRUE(p->IsChecking) << p->Message->text();
        store.ReleaseGift();
        ASSERT_TRUE(RunUntil([&] { return !p->IsChecking; }));
        EXPECT_EQ(p->Message->text(), "兑换三好学生礼包成功！学生新特性已增加。");
    }
}

// A phone holds the game's loop still while the app is away (no frame, no pump): an answer that
// comes then is kept as it arrives, so a stop before the app comes back loses no pack, and coming
// back shows the pack redeemed (not redeemed twice).
TEST_F(GiftCodeTest, AnAnswerWhileTheLoopStandsStillAwayIsKeptAsItArrives) {
    for (bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped while away" : "back again");
        StartApp();
        FakeStoreConfig cfg = StoreConfig();
        cfg.holdGift = true;
        FakeStoreServer store(cfg);
        UseStore(store);
        ExchangePanel* p = Open(false);
        p->inputField->SetText("SANHAO-1");
        p->GetOrvaneExchange();
        ASSERT_TRUE(RunUntil([&] { return store.heldGifts() == 1; }));
        ASSERT_NO_FATAL_FAILURE(Away());
        store.ReleaseGift();
        // From here no frame runs until the app is back or stopped.
        const bool kept = WithoutFrames([] { return KeptFile().find("三好学生\t1") != std::string::npos; });
        EXPECT_TRUE(kept) << "the answer came while the loop stood still and was not kept";
        if (stopped) {
            RelaunchApp();  // the phone stopped the app away; the next start
            EXPECT_EQ(GiftPacks::State("三好学生"), 1);
            EXPECT_EQ(GiftPacks::State("乡村支教"), 0);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(Back());
        ASSERT_TRUE(RunUntil([&] { return !p->IsChecking; }));
        EXPECT_EQ(p->Message->text(), "兑换三好学生礼包成功！学生新特性已增加。");
        EXPECT_EQ(eng::Prefs::GetInt("三好学生", 0), 1);
        EXPECT_EQ(Redeem(p, "SANHAO-1"), "请勿重复兑换！");
    }
}

// The store has used a code up once it has answered: an answer already whole when the request is
// given up, its thread too slow to go on before the game ends or the panel goes with its scene,
// keeps its pack all the same, and the code is not redeemed twice.
TEST_F(GiftCodeTest, AnAnswerWholeWhenTheRequestIsGivenUpKeepsItsPack) {
    struct Case {
        const char* what;
        std::function<void(ExchangePanel*)> giveUp;
    };
    const Case cases[] = {
        {"the game ends", [this](ExchangePanel*) { RelaunchApp(); }},
        {"the panel goes", [this](ExchangePanel* p) {
             eng::Node::Destroy(p->node());
             app->Step(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp();
        FakeStoreServer store(StoreConfig());
        UseStore(store);
        ExchangePanel* p = Open(false);
        p->inputField->SetText("GIFT-1");
        {
            HoldEndedTransfers hold;
            p->GetOrvaneExchange();
            ASSERT_TRUE(WithoutFrames([] { return HoldEndedTransfers::Held() == 1; }));
            c.giveUp(p);
            EXPECT_EQ(HoldEndedTransfers::Held(), 0);
        }
        EXPECT_NE(KeptFile().find("乡村支教\t1"), std::string::npos) << "the store used the code up and the pack was lost";
        RelaunchApp();  // the next start
        EXPECT_EQ(GiftPacks::State("乡村支教"), 1);
        UseStore(store);
        EXPECT_EQ(Redeem(Open(false), "GIFT-2"), "请勿重复兑换！");
    }
}

// A pack the folder cannot keep (nothing can be written there) is not shown as kept: the player
// is told it will be gone once the game closes, and the next start has no such pack.
TEST_F(GiftCodeTest, APackThatCannotBeKeptSaysSo) {
    FakeStoreServer store(StoreConfig());
    UseStore(store);
    struct Case { bool inGame; const char* code; const char* pref; const char* text; };
    const Case cases[] = {
        {false, "GIFT-1", "乡村支教", "乡村支教礼包已兑换，但兑换记录没能保存，关闭游戏后礼包就没有了！"},
        {true, "SANHAO-1", "三好学生", "三好学生礼包已兑换，但兑换记录没能保存，关闭游戏后礼包就没有了！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ExchangePanel* p = Open(c.inGame);
        std::string text;
        {
            eng::LogCapture quiet;
            eng::InjectWriteFaultForTest(eng::WriteFault::OnWrite, ".txt", /*lasting=*/true);  // prefs.txt and giftpacks.txt
            text = Redeem(p, c.code);
            eng::InjectWriteFaultForTest(eng::WriteFault::None);
        }
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(p->ComfirmButton->interactable());
        EXPECT_EQ(GiftPacks::State(c.pref), 1) << "the pack is the player's for this run";
        eng::Prefs::Reload();  // the next start
        EXPECT_EQ(GiftPacks::State(c.pref), 0);
    }
}

// Each run copies them once: a new run over the same folder (a second app in the process) copies
// what the preferences hold by then.
TEST_F(GiftCodeTest, EachRunCopiesThePacksOnlyThePreferencesName) {
    GiftPacks::CopyFromPreferences();
    ASSERT_TRUE(KeptFile().empty());
    app.reset();
    {
        std::ofstream(eng::Prefs::FilePath(), std::ios::binary | std::ios::trunc) << "chalkdust-prefs 1\n三好学生\t1\n";
    }
    RelaunchApp();
    GiftPacks::CopyFromPreferences();
    EXPECT_EQ(KeptFile(), "chalkdust-gifts 1\n三好学生\t1\n");
}

// Packs redeemed before giftpacks.txt was kept are named only by prefs.txt: the first run that
// asks for one copies them over, so a damaged prefs.txt loses none.
TEST_F(GiftCodeTest, PacksOnlyThePreferencesNameAreCopiedToTheirFile) {
    {
        std::ofstream(eng::Prefs::FilePath(), std::ios::binary | std::ios::trunc) << "chalkdust-prefs 1\n乡村支教\t2\n三好学生\t1\n";
    }
    eng::Prefs::Reload();
    ASSERT_TRUE(KeptFile().empty());
    EXPECT_EQ(GiftPacks::State("乡村支教"), 2);
    EXPECT_EQ(KeptFile(), "chalkdust-gifts 1\n三好学生\t1\n乡村支教\t2\n");
    std::filesystem::remove(eng::Prefs::FilePath());
    eng::Prefs::Reload();
    EXPECT_EQ(GiftPacks::State("乡村支教"), 2);
    EXPECT_EQ(GiftPacks::State("三好学生"), 1);
}

}  // namespace
