/*
 * Runs one chat as a chain of coroutines: ChattingStart types the opening and deals the first
 * topic cards, and a tapped card goes through Chatting to DoChatting. That routine plays the talk
 * and hands on to ChattingLoop, which deals again, or to ChattingEnd, which closes the panel. The
 * stages share LeftTime, the topics already used and the current student, and a tap on the
 * continue button reaches a waiting stage through isContinueChatting. The panel can be destroyed
 * during a wait, so after a wait a coroutine tests its weak handle before it touches members
 * again.
 */
#include "students/ChattingWithStudentPanel.h"

#include <algorithm>
#include <cstdlib>

#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Utf8.h"
#include "core/ClassEventManager.h"
#include "core/ChattingEventContent.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "core/DialogeManeger.h"
#include "core/SaveRanges.h"
#include "ui/RandomTool.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
void Sound(const char* name) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, 0.5f);
}
void ConfirmSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
const char* const kAsk = "你打算选择什么交谈话题呢？";
// A line of the chat as it is typed: "[同学]" becomes the student's name.
std::string ForStudent(const std::string& line, const std::string& name) { return utf8::ReplaceAll(line, "[同学]", name); }
}  // namespace

void ChattingOption::SetChattingOption(const std::string& topic, std::function<void()> action, const std::string& effect, int count) {
    if (OptionContent) OptionContent->SetText(topic);
    // "可能获得教学经验": the effect's word never splits over the card's two lines.
    if (OptionEffect) OptionEffect->SetText(KeepWordsWhole(OptionEffect, effect, ChattingEffectKeys()));
    if (OptionTalkCount) OptionTalkCount->SetText("已谈过" + std::to_string(count) + "次");
    if (Button* b = node()->GetComponent<Button>()) {
        b->onClick.Set(std::move(action));
    }
}

// ---------------------------------------------------------------- the effect of a talk

ChatEffect ChattingWithStudentPanel::ApplyChattingEffect(const ChattingEventContent& content, StudentInfo& s) {
    // The result starts out empty, so each early return below gives no line and no figure, and
    // DoChatting then types and floats nothing.
    ChatEffect e;
    const std::string& item = content.ChattingEffect;
    // The separator is the full-width "：". An item with an ASCII colon is not split and has no
    // effect, while "心情：5" gives the key "心情".
    const size_t colon = item.find("：");
    if (colon == std::string::npos) return e;
    e.key = item.substr(0, colon);
    const std::optional<ChattingFigure> figure = ReadChattingEffect(item);
    if (!figure) return e;  // a key or figure the game does not use changes nothing (the loader refuses it)
    const int v = figure->value;
    if (e.key == "心情") {
        // The line and the figure show the change the student really takes (the qualities may add
        // a point to it).
        int a = s.GainHappinessAndNoDisplay(v);
        // std::to_string writes the minus itself, so a sign is added only above zero: 3 becomes
        // "+3", -2 stays "-2" and 0 stays "0".
        std::string figure = (a > 0 ? "+" : "") + std::to_string(a);
        e.line = s.StudentName + "同学心情" + figure;
        e.floating = figure;
    } else if (e.key == "知识") {
        ClassEventManager* cem = ClassEventManager::Instance.get();
        // The figure is multiplied by the knowledge gained per talk, or by 6 when there is no
        // event manager, so a figure of 2 then gives 12. It is widened to long long first, so that
        // a large figure is not multiplied in plain int.
        const float k = static_cast<float>(static_cast<long long>(v) * (cem ? cem->Get单次知识获取() : 6));
        // The figure is what the student gains, after the learning factor.
        float g = s.GainKownlege(k);
        e.line = s.StudentName + "同学知识+" + FormatGeneral(g);
        e.floating = "+" + FormatGeneral(g);
        e.knowledge = true;
    } else if (e.key == "教学经验") {
        e.line = "教学经验+" + std::to_string(v);
        // This gain goes to the teacher, not the student. The floating text is left empty, so
        // FloatGain shows nothing over the student for it.
        if (Player* p = Player::Instance.get()) p->GainPlayerPropertyExperience(PlayerPropertyType::教, v, false);
    }
    return e;
}

// ---------------------------------------------------------------- the sequence

void ChattingWithStudentPanel::SetContinueText(const std::string& text) {
    if (ContinueChattingText) ContinueChattingText->SetText(text);
}

// Waits for the tap that goes on; the loop may sleep until it comes. The condition is named, not
// written inside the co_await: GCC 12 destroys a lambda with a capture made there twice.
Routine ChattingWithStudentPanel::WaitForContinue() {
    // The flag is cleared before the wait begins; a tap left over from an earlier stage would
    // otherwise end this wait at once.
    isContinueChatting = false;
    Weak<ChattingWithStudentPanel> self(this);
    // The condition also holds once the panel is gone, so the wait cannot hang on a flag nobody
    // can set any more. Callers still have to test their own handle afterwards.
    auto tapped = [self] { return !self || self->isContinueChatting; };
    co_await WaitUntil(tapped);
}

void ChattingWithStudentPanel::ContinueChat() {
    // Taps count only while the button is really visible. ResetChattingBox hides it between
    // stages, and a flag set before a wait starts is cleared by WaitForContinue.
    if (!ContinueChattingBtn || !ContinueChattingBtn->node()->activeInHierarchy()) return;
    ConfirmSound();
    isContinueChatting = true;
}

// The chat does not wait for this notice to be closed: DoChatting opens it and goes straight on to
// the next stage.
void ChattingWithStudentPanel::CloseFindTopicPanel() {
    if (ShowFindEffectiveTopicPanel) ShowFindEffectiveTopicPanel->SetActive(false);
}

void ChattingWithStudentPanel::ResetChattingBox() {
    // DoChatting lowers LeftTime only after its own call of this method, so the label still counts
    // the talk in progress: it reads 4 during the first talk and 3 once the player goes on.
    if (ChattingTimeLeftText) ChattingTimeLeftText->SetText("剩余交谈次数：" + std::to_string(LeftTime));
    if (ChattingResultText) ChattingResultText->ClearAllText();
    if (ChattingRewardText) ChattingRewardText->ClearAllText();
    if (ContinueChattingBtn) ContinueChattingBtn->node()->SetActive(false);
    if (TopicIsEffectiveOrNot) TopicIsEffectiveOrNot->SetText("");
}

void ChattingWithStudentPanel::SetChattingTips() {
    if (!currentChattingStudent) return;
    const StudentInfo& s = *currentChattingStudent;
    if (ShowStudentInform) ShowStudentInform->SetText("以往交谈中发现，" + s.StudentName + "同学对这些话题更感兴趣：");
    // Every row is hidden first, so a row filled for an earlier list cannot stay on screen when
    // the new list is shorter.
    for (Text* t : StudentEffectiveTopicText)
        if (t) t->node()->SetActive(false);
    size_t i = 0;
    for (const auto& [topic, found] : s.EffectiveChattingTopicTypeList) {
        // Topics beyond the number of text rows are not listed.
        if (i >= StudentEffectiveTopicText.size()) break;
        Text* t = StudentEffectiveTopicText[i++];
        if (!t) continue;
        // An undiscovered topic still takes up a row, with a placeholder instead of its name. That
        // shows the player that something is left to find without giving it away.
        t->SetText(found ? EnumString(topic) : "（未发现）");
        t->node()->SetActive(true);
    }
}

// Topics are told apart by their address in the manager's list, not by type. The pointers in
// TodayChattingLIst therefore hold only as long as that list is not rebuilt or resized during a
// chat. Topics with no contents are left out, since a talk on one would have no line to show.
std::vector<const ChattingEvent*> ChattingWithStudentPanel::Candidates() const {
    std::vector<const ChattingEvent*> out;
    ClassEventManager* cem = ClassEventManager::Instance.get();
    if (!cem) return out;
    for (const ChattingEvent& t : cem->ChattingEventList)
        if (std::find(TodayChattingLIst.begin(), TodayChattingLIst.end(), &t) == TodayChattingLIst.end() && !t.classEventContentList.empty())
            out.push_back(&t);
    return out;
}

bool ChattingWithStudentPanel::GetRandomChattingEvents() {
    std::vector<const ChattingEvent*> open = Candidates();
    int slots = static_cast<int>(std::min<size_t>(ChattingOptionList.size(), kMaxSlots));
    // The picks are positions in the open list, not in the manager's table, and are looked up
    // through it below.
    std::vector<int> picked = MyTool::RandomTool::RandomOutFromList(slots, static_cast<int>(open.size()));
    // The loop covers every card rather than only the picks, so that cards without a pick get
    // hidden. With two topics left and three cards, the third card disappears.
    for (size_t i = 0; i < ChattingOptionList.size(); ++i) {
        ChattingOption* slot = ChattingOptionList[i];
        if (!slot) continue;
        // A slot with no topic left for it is hidden, so a used topic is never offered again.
        bool used = i < picked.size();
        slot->node()->SetActive(used);
        if (!used) continue;
        const ChattingEvent* topic = open[static_cast<size_t>(picked[i])];
        int count = currentChattingStudent ? currentChattingStudent->GetTopicTalkingTime(topic->chattingEventType) : 0;
        // The slot is the panel's own child: it takes no tap once the panel has gone.
        ChattingWithStudentPanel* panel = this;
        slot->SetChattingOption(EnumString(topic->chattingEventType), [panel, topic] { panel->Chatting(topic); },
                                topic->ChattingEffectDescript, count);
    }
    return !picked.empty();
}

// A panel serves a single chat: LeftTime is set here, but the list of used topics and ended_ are
// not reset, and ChattingEnd destroys the node.
Routine ChattingWithStudentPanel::ChattingStart(std::shared_ptr<StudentInfo> student) {
    Weak<ChattingWithStudentPanel> self(this);
    LeftTime = kTalks;
    if (ChattingOptionAnimator) ChattingOptionAnimator->node()->SetActive(false);
    if (ShowFindEffectiveTopicPanel) ShowFindEffectiveTopicPanel->SetActive(false);
    co_await WaitSeconds(1.0f);
    if (!self || !student) co_return;
    isContinueChatting = false;
    // This must be set before the tips and the cards are filled, because both read the current
    // student.
    currentChattingStudent = student;
    ResetChattingBox();
    SetChattingTips();
    if (portrait) portrait->SetStudentPotrait(student);
    Sound("出现声");
    if (ChattingResultBox) co_await ChattingResultBox->MoveInFixDistance(MoveInDerection::从下, 0.2f, 200);
    if (!self) co_return;
    // The reference points into the student, which the coroutine's own shared_ptr parameter keeps
    // alive through all the waits below.
    const std::string& name = student->StudentName;
    std::string opening = "你和" + name + "同学一起来到办公室，" + name + "同学看起来有些小紧张。";
    if (ChattingResultText) co_await ChattingResultText->DoPlainText(ForStudent(opening, name), 0.01f);
    if (!self) co_return;
    SetContinueText("开始交谈");
    Sound("出现声");
    if (ContinueChattingBtn) co_await ContinueChattingBtn->FadeIn(0.3f);
    if (!self) co_return;
    co_await WaitForContinue();
    if (!self) co_return;
    if (ContinueChattingBtn) ContinueChattingBtn->node()->SetActive(false);
    if (ChattingResultText) {
        ChattingResultText->ClearAllText();
        std::string ask = kAsk;
        co_await ChattingResultText->DoPlainText(ForStudent(ask, name), 0.02f);
    }
    if (!self) co_return;
    if (!GetRandomChattingEvents()) {
        // No topic at all in the table: the chat still comes to its end.
        StartRoutine(ChattingEnd());
        co_return;
    }
    Sound("出现声");
    // The cards slide in on their own routine and this coroutine ends here. The next step comes
    // from a card's tap, which calls Chatting.
    if (ChattingOptionAnimator) ChattingOptionAnimator->StartRoutine(ChattingOptionAnimator->MoveInFixDistance(MoveInDerection::从右, 0.2f, 200));
}

void ChattingWithStudentPanel::Chatting(const ChattingEvent* topic) {
    // One talk at a time: a second tap while the topic box fades is not a second talk.
    if (talking_ || !topic || !currentChattingStudent || LeftTime <= 0) return;
    // Set here, before the coroutine starts, and cleared only near the end of DoChatting, so
    // further card taps are ignored for the whole talk.
    talking_ = true;
    ConfirmSound();
    StartRoutine(DoChatting(topic));
}

void ChattingWithStudentPanel::FloatGain(Node* at, const std::string& text) {
    if (!ShowStudenGainPrefabs || !at || text.empty()) return;
    Node* n = ShowStudenGainPrefabs(at);
    if (!n) return;
    // The animation runs on the floating node's own component, so the talk goes on without waiting
    // for it.
    if (auto* anim = n->GetComponent<UIAnimation>()) anim->StartRoutine(anim->TextShowStillAni(text, 1.5f, 0.3f));
}

Routine ChattingWithStudentPanel::DoChatting(const ChattingEvent* topic) {
    Weak<ChattingWithStudentPanel> self(this);
    // The panel's shared_ptr keeps the student alive, so after each wait the test of self must
    // come before any use of s.
    StudentInfo& s = *currentChattingStudent;
    if (ChattingOptionAnimator) ChattingOptionAnimator->StartRoutine(ChattingOptionAnimator->FadeOut(0.3f));
    int& talks = s.ChattingTopicCount[topic->chattingEventType];
    talks = kSavedTopicTalks.Add(talks, 1);
    TodayChattingLIst.push_back(topic);
    EventType outcome = s.Get交谈事件好坏(topic->chattingEventType);
    // Each talk of a topic with the student shows the next line of its outcome.
    const ChattingEventContent* content = topic->GetChattingContent(outcome, s.ChattingTopicCount[topic->chattingEventType] - 1);
    // The text area stays hidden while the talking icon shows, and comes back after the icon has
    // faded out.
    if (ChattingContent) ChattingContent->SetActive(false);
    if (ChattingIcon) ChattingIcon->StartRoutine(ChattingIcon->FadeIn(0.3f));
    co_await WaitSeconds(2.0f);
    if (!self) co_return;
    if (ChattingIcon) co_await ChattingIcon->FadeOut(0.3f);
    if (!self) co_return;
    if (ChattingContent) ChattingContent->SetActive(true);
    ResetChattingBox();
    std::string reaction = content ? content->ChattingResult : std::string(), name = s.StudentName;
    // Without a content nothing is typed and nothing changes for the student, but the talk still
    // uses up one of the chat's turns.
    if (content && ChattingResultText) co_await ChattingResultText->DoPlainText(ForStudent(reaction, name), 0.02f);
    if (!self) co_return;
    // Only 一般 is shown as a topic that did not work; any other outcome counts as one that did.
    if (outcome == EventType::一般) {
        Sound("失败");
        if (TopicIsEffectiveOrNot) TopicIsEffectiveOrNot->SetText("话题无效");
    } else {
        Sound("同学收获知识");
        if (TopicIsEffectiveOrNot) TopicIsEffectiveOrNot->SetText("话题有效");
    }
    if (content) {
        // The effect is applied before its line is typed, because the line reports the change
        // actually made.
        ChatEffect e = ApplyChattingEffect(*content, s);
        if (!e.line.empty() && ChattingRewardText) co_await ChattingRewardText->DoPlainText(ForStudent(e.line, name), 0.02f);
        if (!self) co_return;
        FloatGain(e.knowledge ? KnowlegePos : HappinessPos, e.floating);
    }
    if (portrait) portrait->SetStudentPotrait(currentChattingStudent);
    LeftTime -= 1;
    // Find gives null for a topic that is not on the student's list. The random draw is made only
    // for a listed topic not yet discovered, and a draw below 0.5 discovers it.
    bool* found = s.EffectiveChattingTopicTypeList.Find(topic->chattingEventType);
    if (found && !*found && Random::Global().Value() < 0.5f) {
        *found = true;
        if (ShowFindEffectTopicText)
            ShowFindEffectTopicText->SetText("在“" + EnumString(topic->chattingEventType) + "”话题的谈话中，你发现" + s.StudentName +
                                             "同学似乎很喜欢谈这个话题。");
        if (ShowFindEffectiveTopicPanel) ShowFindEffectiveTopicPanel->SetActive(true);
        // The tips are filled again so that the placeholder turns into the topic's name at once.
        SetChattingTips();
    }
    // Released before the next stage starts, as the cards dealt there would otherwise ignore every
    // tap.
    talking_ = false;
    // The last talk, or no topic left to offer: the chat ends.
    if (LeftTime <= 0 || Candidates().empty()) StartRoutine(ChattingEnd());
    else StartRoutine(ChattingLoop());
}

Routine ChattingWithStudentPanel::ChattingLoop() {
    Weak<ChattingWithStudentPanel> self(this);
    SetContinueText("继续交谈");
    if (ContinueChattingBtn) co_await ContinueChattingBtn->FadeIn(0.3f);
    if (!self) co_return;
    co_await WaitForContinue();
    if (!self) co_return;
    ResetChattingBox();
    if (ChattingResultText && currentChattingStudent) {
        std::string ask = kAsk, name = currentChattingStudent->StudentName;
        co_await ChattingResultText->DoPlainText(ForStudent(ask, name), 0.02f);
    }
    if (!self) co_return;
    // DoChatting has already checked that a topic is open, so this covers the case where the
    // picker still returns nothing.
    if (!GetRandomChattingEvents()) {
        StartRoutine(ChattingEnd());
        co_return;
    }
    if (ChattingOptionAnimator) ChattingOptionAnimator->StartRoutine(ChattingOptionAnimator->MoveInFixDistance(MoveInDerection::从右, 0.2f, 200));
}

Routine ChattingWithStudentPanel::ChattingEnd() {
    Weak<ChattingWithStudentPanel> self(this);
    SetContinueText("交谈结束");
    if (ContinueChattingBtn) co_await ContinueChattingBtn->FadeIn(0.3f);
    if (!self) co_return;
    co_await WaitForContinue();
    // ended_ lets the closing sequence run once, even if a second ChattingEnd were waiting on the
    // same tap.
    if (!self || ended_) co_return;
    ended_ = true;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!ui) co_return;
    // The name is copied because the last callback needs it after the middle one has destroyed the
    // panel. For the same reason the callbacks hold a weak node handle instead of this.
    std::string name = currentChattingStudent ? currentChattingStudent->StudentName : std::string();
    Node* me = node();
    Weak<Node> panel(me);
    ui->LongTimeActivity(nullptr, [panel] {
        if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MovePlaceImmidiatly("办公室");
        if (panel) Node::Destroy(panel.get());
    }, [name] {
        DialogeManeger* d = DialogeManeger::Instance.get();
        UIPanelManager* u = UIPanelManager::Instantce.get();
        // With no dialogue to wait for, the normal UI is brought back directly; otherwise that
        // happens when the dialogue ends.
        if (!d) {
            if (u) u->ShowTheRestNormalUI();
            return;
        }
        d->ShowDialogue(WordType::Myword, "谈话结束了，希望" + name + "同学能更加信任我。；好了，今天的工作全都结束了，接下来该干点什么呢？", "我", [] {
            if (UIPanelManager* u2 = UIPanelManager::Instantce.get()) u2->ShowTheRestNormalUI();
        });
    });
}

}  // namespace game
