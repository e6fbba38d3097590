#pragma once
// The chat with one student after class: four talks, each on a topic the teacher picks from a few
// not yet used in this chat. A topic that works for the student always goes well and may be
// discovered; the others go well four times in ten. Each talk moves the student's mood, knowledge
// or the teacher's teaching experience.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/ChattingEvent.h"
#include "core/UIPanelManager.h"

namespace eng {
class Button;
}

namespace game {

class StudentInfo;
class StudentPortrait;
class TextManager;
class UIAnimation;

// One topic button of the chat panel.
class ChattingOption : public eng::Behaviour {
public:
    eng::Text* OptionContent = nullptr;
    eng::Text* OptionTalkCount = nullptr;
    eng::Text* OptionEffect = nullptr;

    void SetChattingOption(const std::string& topic, std::function<void()> action, const std::string& effect, int count);
};

// The effect of one talk as the student takes it: what the line says and what really changed.
struct ChatEffect {
    std::string key;       // 心情, 知识, 教学经验, or another key (no effect)
    std::string line;      // the typed effect line ("" for an unknown key)
    std::string floating;  // the floating figure ("" when nothing floats)
    bool knowledge = false;
};

class ChattingWithStudentPanel : public eng::Behaviour {
public:
    // Option slots: never more than the topics that can remain for the last of the four talks.
    static constexpr int kTalks = 4;
    static constexpr int kMaxSlots = 3;

    UIAnimation* ChattingResultBox = nullptr;
    eng::Text* ChattingTimeLeftText = nullptr;
    eng::Text* ShowStudentInform = nullptr;
    TextManager* ChattingResultText = nullptr;
    TextManager* ChattingRewardText = nullptr;
    UIAnimation* ContinueChattingBtn = nullptr;
    eng::Text* ContinueChattingText = nullptr;
    eng::Node* ShowFindEffectiveTopicPanel = nullptr;
    UIAnimation* ChattingOptionAnimator = nullptr;
    std::vector<ChattingOption*> ChattingOptionList;
    StudentPortrait* portrait = nullptr;
    eng::Text* TopicIsEffectiveOrNot = nullptr;
    UIAnimation* ChattingIcon = nullptr;
    eng::Node* ChattingContent = nullptr;
    eng::Node* KnowlegePos = nullptr;
    eng::Node* HappinessPos = nullptr;
    PanelTemplate ShowStudenGainPrefabs;
    std::vector<eng::Text*> StudentEffectiveTopicText;
    eng::Text* ShowFindEffectTopicText = nullptr;
    std::vector<const ChattingEvent*> TodayChattingLIst;
    int LeftTime = kTalks;
    std::shared_ptr<StudentInfo> currentChattingStudent;
    bool isContinueChatting = false;

    eng::Routine ChattingStart(std::shared_ptr<StudentInfo> student);
    void ContinueChat();
    void CloseFindTopicPanel();
    void Chatting(const ChattingEvent* topic);

    // The topics still open in this chat, in table order.
    std::vector<const ChattingEvent*> Candidates() const;
    // Applies one content's effect to the student (and the teacher) and says what to show.
    static ChatEffect ApplyChattingEffect(const ChattingEventContent& content, StudentInfo& student);
    bool Ended() const { return ended_; }

private:
    eng::Routine DoChatting(const ChattingEvent* topic);
    eng::Routine ChattingLoop();
    eng::Routine ChattingEnd();
    void ResetChattingBox();
    void SetChattingTips();
    // Fills the slots with topics not used yet and hides the slots left over; false when none is left.
    bool GetRandomChattingEvents();
    void SetContinueText(const std::string& text);
    void FloatGain(eng::Node* at, const std::string& text);
    eng::Routine WaitForContinue();
    bool talking_ = false;
    bool ended_ = false;
};

// The chat panel's template.
eng::Node* ChattingWithStudentPanelTemplate(eng::Node* parent);

}  // namespace game
