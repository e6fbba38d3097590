// The gift packs played through the game: both codes redeemed on the first morning through the
// settings panel's 兑换码 button, the day ended on the day-end panel, and the next morning brings
// the pack once, in the play and in the morning save; with no gift-code service set the request
// is refused here, nothing reaches the store and nothing is granted.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ServicesFixture.h"
#include "app/AutoPlayer.h"
#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "app/MainHud.h"
#include "core/Player.h"
#include "core/VillageLink.h"
#include "engine/Prefs.h"
#include "goods/InventoryManager.h"
#include "support/ReadLetters.h"
#include "core/DialogeManeger.h"
#include "core/UIPanelManager.h"

using namespace game;
using testsupport::FakeStoreServer;
using testsupport::ServicesTest;

namespace {

class GiftPackDayTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        RegisterGame(*app);
    }
    void TearDown() override {
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        ServicesTest::TearDown();
    }
    // Taps on through lines, covers and cards (the lower middle of the screen) until `done`.
    bool TapOnUntil(const std::function<bool()>& done, int frames = 3000) {
        int n = 0;
        return app->StepUntil([&] {
            if (done()) return true;
            const char* card = "ShowStudentAtBegginingPanel/ShowStudentAnimator/button";
            if (AutoPlayer::Tappable(Find(card))) {
                app->Step(2);
                app->TapNode(card);
                app->Step(30);
            } else if (++n % 10 == 0) {
                app->Tap({960, 900});
            }
            return false;
        }, frames);
    }
    static bool OfficeMorningShown() {
        DialogeManeger* d = DialogeManeger::Instance.get();
        UIPanelManager* ui = UIPanelManager::Instantce.get();
        GameManager* gm = GameManager::Instance.get();
        return gm && gm->IsStartUpDone() && MainHud::Instance && MainHud::CurrentState() == MainHud::State::OfficeMorning &&
               (!d || !d->isWorking) && ui && !ui->ScreenChangeRunning() && !Find("ShowDayInformPanel") &&
               !Find("ShowStudentAtBegginingPanel") && AutoPlayer::Tappable(Find("SettingBtn"));
    }
    bool TapWhenReady(const std::string& name, int frames = 600) {
        if (!app->StepUntil([&] { return AutoPlayer::Tappable(Find(name)); }, frames)) return false;
        return app->TapNode(name);
    }
    // A new game to its first morning in the office, the introduction and the letter read.
    void NewGameToTheOffice() {
        GameManager::CurrenGameBegginType = GameBegginType::NewGame;
        eng::SceneManager::LoadSceneNow("01-GameScene");
        ASSERT_TRUE(TapOnUntil(OfficeMorningShown));
        // The line the envelope may bring up over the letter is tapped through between readings.
        bool read = false;
        for (int i = 0; i < 20 && !read; ++i) {
            read = testsupport::ReadWaitingLetters(*app, 300);
            if (!read) app->Tap({960, 900});
        }
        ASSERT_TRUE(read);
        ASSERT_TRUE(TapOnUntil(OfficeMorningShown));
    }
    // 设置, 兑换码, the code typed and 兑换 tapped; the panel's answer, both panels closed after it.
    std::string RedeemOnTheSettings(const std::string& code) {
        EXPECT_TRUE(TapWhenReady("SettingBtn"));
        EXPECT_TRUE(TapWhenReady("OpenExchangePanelBtn"));
        EXPECT_TRUE(app->StepUntil([] { return Find("ExchangePanel") != nullptr; }, 60));
        auto* p = Find("ExchangePanel") ? Find("ExchangePanel")->GetComponent<ExchangePanel>() : nullptr;
        if (!p) return "no gift-code panel";
        EXPECT_TRUE(p->inGame);
        p->inputField->SetText(code);
        EXPECT_TRUE(TapWhenReady("ExchangePanel/Body/ExchangeBtn"));
        EXPECT_TRUE(RunUntil([&] { return !p->IsChecking; })) << code;
        std::string text = p->Message->text();
        EXPECT_TRUE(TapWhenReady("ExchangePanel/Body/CloseBtn"));
        EXPECT_TRUE(app->StepUntil([] { return !Find("ExchangePanel"); }, 120));
        EXPECT_TRUE(TapWhenReady("SettingPanel/Bg/CloseBtn"));
        EXPECT_TRUE(app->StepUntil([] { return !Find("SettingPanel"); }, 120));
        return text;
    }
    // 结束今天 on the day-end panel, the night, and the next morning up to its first screen.
    void EndTheDay() {
        GameManager::Instance->ShowDayEndPanel();  // as the free time's 结束今天 button opens it
        ASSERT_TRUE(TapWhenReady("DayEndPanel/Card/YesBtn"));
        ASSERT_TRUE(TapOnUntil([] { return GameManager::Instance->Timer.AbsoluteDay == 2 && !GameManager::Instance->IsDayEnding(); }));
    }
    static int Stock(const std::string& good) {
        int n = 0;
        for (auto& g : InventoryManager::Instance->MyInventoryList)
            if (g && g->GoodName == good) n += g->Amout;
        return n;
    }
    static int GoodStudents() {
        int n = 0;
        for (auto& s : GameManager::Instance->StudentList) {
            int has = 0;
            for (auto& q : s->studentQualitise) has += q && q->QualityName == "三好学生";
            EXPECT_LE(has, 1) << s->StudentName;
            n += has > 0;
        }
        return n;
    }
    struct Holdings {
        int money, books, kits, goodStudents;
        bool operator==(const Holdings&) const = default;
        friend void PrintTo(const Holdings& h, std::ostream* os) {
            *os << "money " << h.money << ", 作业本 " << h.books << ", 活动器材 " << h.kits << ", 三好学生 " << h.goodStudents;
        }
    };
    static Holdings Held() { return {Player::Instance->Money, Stock("作业本"), Stock("活动器材"), GoodStudents()}; }
};

TEST_F(GiftPackDayTest, BothCodesRedeemedInPlayArriveOnceTheNextMorningAndStayInItsSave) {
    FakeStoreServer store(StoreConfig());
    ASSERT_TRUE(store.ok());
    UseStore(store);
    ASSERT_NO_FATAL_FAILURE(NewGameToTheOffice());
    const Holdings before = Held();
    ASSERT_LT(before.goodStudents, 6) << "a class that has every 三好学生 already shows nothing";

    EXPECT_EQ(RedeemOnTheSettings("GIFT-7"), "兑换乡村支教礼包成功！将在明天早上获得500初始资金，每年额外作业本×3和活动器材×4。");
    EXPECT_EQ(RedeemOnTheSettings("SANHAO-7"), "兑换三好学生礼包成功！将在明天早上增加额外的学生特性。");
    EXPECT_EQ(store.received().size(), 2u);
    EXPECT_EQ(Held(), before) << "nothing arrives before the next morning";

    ASSERT_NO_FATAL_FAILURE(EndTheDay());
    ASSERT_TRUE(TapOnUntil([] { return AutoPlayer::Tappable(Find("EveryearRewardPanel/Card/CloseBtn")); }))
        << "the pack's panel after the morning's first screen";
    EXPECT_TRUE(Active(Find("EveryearRewardPanel/Card/MoneyGame")));
    ASSERT_TRUE(app->TapNode("EveryearRewardPanel/Card/CloseBtn"));
    ASSERT_TRUE(TapOnUntil(OfficeMorningShown));
    const Holdings after{before.money + 500, before.books + 3, before.kits + 4, 6};
    EXPECT_EQ(Held(), after);
    EXPECT_EQ(eng::Prefs::GetInt("乡村支教", 0), 2);
    EXPECT_EQ(eng::Prefs::GetInt("三好学生", 0), 2);

    // The morning's save, continued: the same holdings, and the pack is not paid again.
    GameManager::CurrenGameBegginType = GameBegginType::LoadGame;
    eng::SceneManager::LoadSceneNow("01-GameScene");
    ASSERT_TRUE(TapOnUntil(OfficeMorningShown));
    EXPECT_TRUE(GameManager::LastLoadError().empty()) << GameManager::LastLoadError();
    EXPECT_EQ(GameManager::Instance->Timer.AbsoluteDay, 2);
    EXPECT_EQ(Held(), after);
    EXPECT_FALSE(Find("EveryearRewardPanel"));
}

TEST_F(GiftPackDayTest, WithoutServiceSettingsTheGiftButtonSendsNothingAndGrantsNothing) {
    FakeStoreServer store(StoreConfig());
    ASSERT_TRUE(store.ok());
    ServiceSettings::Override({});
    ASSERT_NO_FATAL_FAILURE(NewGameToTheOffice());
    const Holdings before = Held();
    for (const char* code : {"GIFT-8", "SANHAO-8"})
        EXPECT_EQ(RedeemOnTheSettings(code), "兑换失败！失败原因为：找不到网络") << code;
    ASSERT_NO_FATAL_FAILURE(EndTheDay());
    ASSERT_TRUE(TapOnUntil(OfficeMorningShown));
    EXPECT_FALSE(Find("EveryearRewardPanel"));
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(store.received().size(), 0u);
    EXPECT_EQ(eng::Prefs::GetInt("乡村支教", 0) + eng::Prefs::GetInt("三好学生", 0), 0);
}

}  // namespace
