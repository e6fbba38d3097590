// The consent panel's pages and acceptance, statistics only after consent, and youth mode's limits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ctime>

#include "ServicesFixture.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Prefs.h"

using namespace game;
using testsupport::ServicesTest;

namespace {

// Checks what the player must agree to and how long a young player may play. The consent test
// walks the panel's pages, accepts, and reads the preference, the permission list and the
// statistics log to see what happened in which order. The youth-mode tests replace the service's
// clock with a local variable, so hours of play pass in a short loop. They switch the mode on in
// the settings and make the ad manager before starting the service, then advance the clock a
// second at a time and look at the quit request or the time counted.
TEST_F(ServicesTest, ConsentPagesAcceptanceAndStatisticsAfterIt) {
    MakeAds();
    auto* panel = TitleServices::BuildProtectPanel(Canvas())->GetComponent<InformationProtectPanel>();
    bool accepted = false;
    panel->onAccepted = [&] { accepted = true; };
    panel->Show();
    TitleServices::InitStatistics();  // at launch, before consent: nothing
    EXPECT_FALSE(eng::FileExists(UsageStatistics::LogPath()));

    // Pairs each page-changing method with the page it must leave active, so one loop can check
    // that the other two pages are hidden. The return button belongs to the two agreement pages
    // and is hidden on the main one.
    struct Step { void (InformationProtectPanel::*op)(); eng::Node* InformationProtectPanel::*shown; };
    const Step steps[] = {{&InformationProtectPanel::Openyinsixieyi, &InformationProtectPanel::yinsixieyi},
                          {&InformationProtectPanel::Openfuwuxieyi, &InformationProtectPanel::fuwuxieyi},
                          {&InformationProtectPanel::ReturnToMain, &InformationProtectPanel::main}};
    for (const Step& s : steps) {
        (panel->*s.op)();
        for (auto page : {&InformationProtectPanel::main, &InformationProtectPanel::yinsixieyi, &InformationProtectPanel::fuwuxieyi})
            EXPECT_EQ((panel->*page)->activeSelf(), page == s.shown);
        EXPECT_EQ(panel->ReturnBtn->activeSelf(), s.shown != &InformationProtectPanel::main);
    }

    panel->Accept();
    EXPECT_EQ(eng::Prefs::GetInt("接受信息保护政策", 0), 1);  // before the permissions are asked
    // The preference is stored at once, but the callback and the closing of the panel wait for
    // later frames.
    EXPECT_FALSE(accepted);
    app->Step(60);
    EXPECT_TRUE(accepted);
    EXPECT_FALSE(panel->node()->activeSelf());
    EXPECT_EQ(Permissions::Requested().size(), 11u);
    auto log = eng::ReadWholeFile(UsageStatistics::LogPath());
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("channel=Android app-key=1"), std::string::npos);
    EXPECT_NE(log->find("channel=Android app-key=2"), std::string::npos);
    TitleServices::InitStatistics();  // once per install
    EXPECT_EQ(eng::ReadWholeFile(UsageStatistics::LogPath()), log);
}

// A local time on a weekday (2026-12-16 is a Wednesday).
std::time_t At(int day, int hour, int minute, int second = 0) {
    std::tm t{};
    // Years count from 1900 and months from 0, so 126 and 11 mean December 2026.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies in the local zone.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST_F(ServicesTest, YouthModeStopsAtTheLimits) {
    std::time_t now = At(16, 10, 0);
    YouthModeService::SetClock([&] { return now; });
    struct Case { const char* what; std::time_t start; int seconds; bool stopped; };
    // The limit is 5400 seconds, so 5390 passes and 5400 stops. From 21:59:50, twenty ticks reach
    // 22:00:10, past the start of the night. The last case starts at 08:00:00 on the 17th, the
    // first second allowed again. With 0 seconds the loop never runs, so the start of the service
    // must itself ask to quit.
    const Case cases[] = {
        {"under an hour and a half", At(16, 10, 0), 5390, false},
        {"an hour and a half", At(16, 10, 0), 5400, true},
        {"night begins", At(16, 21, 59, 50), 20, true},
        {"before eight", At(16, 7, 59, 0), 0, true},
        {"a new day starts from zero", At(16, 23, 59, 59) + 8 * 3600 + 1, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp();
        ServiceSettings::Override({{"youth_mode", "on"}});
        MakeAds();
        // The clock reads this variable by reference, so it must hold the case's start before the
        // service is shown.
        now = c.start;
        TitleServices::ShowOrvaneAnti();
        for (int s = 0; s < c.seconds && !app->quitRequested(); ++s) {
            ++now;
            YouthModeService::Instance->Check();
        }
        EXPECT_EQ(app->quitRequested(), c.stopped);
    }
    // The day's play time is kept when the service starts again the same day.
    StartApp();
    ServiceSettings::Override({{"youth_mode", "on"}});
    MakeAds();
    now = At(16, 12, 0);
    TitleServices::ShowOrvaneAnti();
    for (int s = 0; s < 3000; ++s) {
        ++now;
        YouthModeService::Instance->Check();
    }
    // The service is started again by destroying the manager's node, running a frame and making
    // both anew; the clock stands still meanwhile.
    eng::Node::Destroy(AdManager::Instance->node());
    app->Step(1);
    MakeAds();
    TitleServices::ShowOrvaneAnti();
    EXPECT_EQ(YouthModeService::Instance->playedToday(), 3000 / 60 * 60);  // kept by the minute
    // 3000 kept seconds and 2400 more make exactly 5400. Had the count begun again at zero, 2400
    // alone would not reach the limit.
    for (int s = 0; s < 2400 && !app->quitRequested(); ++s) {
        ++now;
        YouthModeService::Instance->Check();
    }
    EXPECT_TRUE(app->quitRequested());
}

// Time in the background is no play: 10 s played, 50 s away and 1 s back are 11 s played.
TEST_F(ServicesTest, YouthModeCountsNoTimeAway) {
    std::time_t now = At(16, 10, 0);
    YouthModeService::SetClock([&] { return now; });
    ServiceSettings::Override({{"youth_mode", "on"}});
    MakeAds();
    TitleServices::ShowOrvaneAnti();
    ASSERT_TRUE(YouthModeService::Instance);
    // One frame for each clock second: here the running app does the counting, with no direct call
    // to Check.
    auto play = [&](int seconds) {
        for (int s = 0; s < seconds; ++s) {
            ++now;
            app->Step(1);
        }
    };
    auto push = [](uint32_t type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    play(10);
    push(SDL_APP_WILLENTERBACKGROUND);
    app->Step(1);
    ASSERT_TRUE(app->inBackground());
    // The clock jumps while the app is away, and the frames after it give the service a chance to
    // count the gap; counting it would give 61 instead of 11.
    now += 50;
    app->Step(5);
    push(SDL_APP_WILLENTERFOREGROUND);
    app->Step(1);
    EXPECT_FALSE(app->inBackground());
    play(1);
    EXPECT_EQ(YouthModeService::Instance->playedToday(), 11);
    YouthModeService::SetClock(nullptr);
}

// Makes the same calls as the other tests but leaves youth_mode unset, so no service comes into
// being.
TEST_F(ServicesTest, YouthModeIsOffWithoutTheSetting) {
    MakeAds();
    TitleServices::ShowOrvaneAnti();
    EXPECT_FALSE(YouthModeService::Instance);
}

}  // namespace
