/*
 * Loads a known set of letters into the village scene and lets tests press their way through the
 * letter panel as a player would. The XML goes through the dialogue manager's own loader, and the
 * helpers then read its writers and the day's letters back. Buttons are found by node name, waited
 * for frame by frame and tapped through the app. The base scene must be open before the template
 * and the letters are set, so a test that opens the scene itself has to set them too.
 */
#pragma once
// Letters in a headless scene: the village's managers, the letter panel's template and a small
// letter file of the test's own: the foundation's seven greetings, 甲 with two main-line letters
// (the first waits for day 3) and a random one, 乙 with a main-line letter that asks for a reply,
// and 丙 whose random letter shares its name with one of 乙's.
#include <pugixml.hpp>

#include "app/AutoPlayer.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "village/LetterPanel.h"
#include "village/LetterRules.h"
#include "village/VillageFixture.h"

namespace villagetest {

// The line breaks, the space and the tab inside 甲一's content are there for the loader to clean
// away: the tests expect 第一列的字；第二列. Names, orders, conditions and rewards are also quoted in the
// tests, so a change here has to be made there as well.
inline const char* kLetterFixture = R"(<LetterSetting>
  <Writer Name="永远滴基金会" Call="玩家">
    <A LetterName="游戏第一天" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>欢迎</Content><Reward>资金：200</Reward></A>
    <A LetterName="新游戏第一天好" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>好</Content><Reward>无</Reward></A>
    <A LetterName="新游戏第一天中等" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>中</Content><Reward>无</Reward></A>
    <A LetterName="新游戏第一天差" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>差</Content><Reward>无</Reward></A>
    <A LetterName="新学年第一天好" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>好</Content><Reward>无</Reward></A>
    <A LetterName="新学年第一天一般" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>般</Content><Reward>无</Reward></A>
    <A LetterName="新学年第一天差" LetterType="事件" Order="0" Reply="False" Condition="无"><Content>差</Content><Reward>无</Reward></A>
  </Writer>
  <Writer Name="甲" Call="玩家">
    <!-- a comment is no letter -->
    <A LetterName="甲一" LetterType="主线" Order="1" Reply="False" Condition="日期：3">
      <Content>
        第一列 的字；
        第二列	</Content>
      <Reward>名气：2；物品：作业本，2；资金：30</Reward>
    </A>
    <A LetterName="甲二" LetterType="主线" Order="2" Reply="False" Condition="无"><Content>二</Content><Reward>无</Reward></A>
    <A LetterName="甲随机" LetterType="随机" Order="0" Reply="False" Condition="无"><Content>随</Content><Reward>无</Reward></A>
  </Writer>
  <Writer Name="乙" Call="老同学">
    <A LetterName="乙一" LetterType="主线" Order="1" Reply="True" Condition="无">
      <Content>问一；问二</Content>
      <Reply>
        <ContentAhead>开头一；开头二</ContentAhead>
        <Option OptionName="选一"><Content>答一</Content><Letter Reply="False"><Content>回一</Content><Reward>资金：10</Reward></Letter></Option>
        <Option OptionName="选二"><Content>答二甲；答二乙</Content><Letter Reply="False"><Content>回二</Content><Reward>资金：20</Reward></Letter></Option>
        <Option OptionName="选三"><Content>答三</Content><Letter Reply="False"><Content>回三</Content><Reward>资金：30</Reward></Letter></Option>
        <ContentBehind>末尾</ContentBehind>
      </Reply>
      <Reward>无</Reward>
    </A>
    <A LetterName="共名" LetterType="随机" Order="0" Reply="False" Condition="无"><Content>乙随</Content><Reward>无</Reward></A>
  </Writer>
  <Writer Name="丙" Call="玩家">
    <A LetterName="共名" LetterType="随机" Order="0" Reply="False" Condition="无"><Content>丙随</Content><Reward>无</Reward></A>
  </Writer>
</LetterSetting>)";

class LettersTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        tk.panels->letterPanelPrefabs = &game::LetterPanel::Template;
        Load(kLetterFixture);
    }
    // May be called again with other XML, after which W finds the newly loaded writers. The
    // document lives only for this call, so nothing the manager keeps may point into it.
    void Load(const char* xml) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml));
        tk.dialogue->LoadLetter(doc);
    }
    game::DialogeManeger& d() { return *tk.dialogue; }
    // Null if no writer has that name. The pointer leads into the manager's own list, so it should
    // not be kept across another Load.
    const game::Writer* W(const std::string& name) {
        for (const auto& w : d().Writers)
            if (w.WriterName == name) return &w;
        return nullptr;
    }
    // Names each waiting letter in order. A MainLetter is given by its letter name; a plain
    // letter, such as an answer, by its content.
    std::vector<std::string> Stack() {
        std::vector<std::string> out;
        for (const auto& l : d().TodayLettersStack) {
            auto* m = dynamic_cast<const game::MainLetter*>(l.get());
            out.push_back(m ? m->letterName : l->Content);
        }
        return out;
    }
    eng::Node* Find(const std::string& name) { return eng::SceneManager::Active().Canvas()->FindInDescendants(name, true); }
    // Null unless the button exists, can be pressed and has faded in, counting the groups above
    // it. The limit is 0.99 so that a fade ending just short of 1 still counts.
    eng::Button* ReadyButton(const std::string& name) {
        eng::Node* n = Find(name);
        auto* b = n ? n->GetComponent<eng::Button>() : nullptr;
        return b && b->IsInteractable() && eng::CanvasGroup::EffectiveAlpha(n) >= 0.99f ? b : nullptr;
    }
    // Steps until the button can be pressed, then presses it; the frames it took.
    int Press(const std::string& name, int maxFrames = 1200) {
        // The count is of frames stepped before the tap, so 0 means it was ready at once. Tappable
        // is asked only after ReadyButton has found the node. Running out of frames records a
        // failure and gives -1.
        for (int f = 0; f < maxFrames; ++f) {
            if (ReadyButton(name) && game::AutoPlayer::Tappable(Find(name))) {
                std::string error;
                EXPECT_TRUE(app->TapNode(name, &error)) << error;
                return f;
            }
            app->Step(1);
        }
        ADD_FAILURE() << name << " never became ready";
        return -1;
    }
    // A missing sheet, column or text gives "?", which keeps it apart from the empty string of a
    // column with nothing written in it.
    std::string ColumnText(const char* sheet, int column) {
        eng::Node* s = Find(sheet);
        eng::Node* c = s ? s->FindInDescendants("Column" + std::to_string(column)) : nullptr;
        auto* v = c ? c->GetComponent<game::LetterTextVertical>() : nullptr;
        return v && v->LineText ? v->LineText->text() : std::string("?");
    }
};

}  // namespace villagetest
