#pragma once
// The three boxes the dialogue service drives: the dialogue box (a text page by page in the
// speaker's style), the event box (notices that followed an action, one page each) and the centre
// option box (a few priced choices a dialogue can end with). All three are fixed objects of the
// game screen, shown and hidden, never created at run time. The centre option box is modal as
// every box is: nothing behind it takes a tap, and Back picks its choice that lets it go.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

// A price on an option, read the same on every option of the game: "-" and the amount.
std::string PriceText(int cost);

class TextManager;
class UIAnimation;

// Who speaks a dialogue.
enum class WordType { Myword = 0, NPCWord = 1, Character = 2 };

enum class RewardAndEventBoxEventType { StringEvent = 0, ItemEvent = 1 };

// One notice of an event that followed an action.
struct RewardAndEventBoxSingleDisplay {
    RewardAndEventBoxEventType eventType = RewardAndEventBoxEventType::StringEvent;
    std::string EventString;
};

// One priced choice of the centre option box; paid before its action runs.
struct CenterOptionInform {
    std::string content;
    int ActionConsum = 0;
    int MoneyConsum = 0;
    std::function<void()> action;
    // What the action works on (a find spot, a plot), when it can go before the choice is made:
    // once it is gone the choice is void, and nothing is paid for it.
    eng::Weak<eng::Object> owner;
    CenterOptionInform() = default;
    CenterOptionInform(std::string content_, int actionConsum, int moneyConsum, std::function<void()> action_,
                       eng::Object* owner_ = nullptr)
        : content(std::move(content_)), ActionConsum(actionConsum), MoneyConsum(moneyConsum), action(std::move(action_)), owner(owner_) {}
};

class DialougeBox : public eng::Behaviour {
public:
    TextManager* textManager = nullptr;
    eng::Text* MyName = nullptr;
    eng::Text* NPCName = nullptr;
    eng::Image* Bg = nullptr;
    std::string MyWordImg;   // sprite path
    std::string NPCWordImg;  // sprite path
    eng::Text* CharacterRelationship = nullptr;
    eng::Node* RelationshipTag = nullptr;  // the relationship's plate, shown with it
    UIAnimation* ClickerContinue = nullptr;
    UIAnimation* UIanimator = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;

    // How a favourite villager's relationship is found (the villagers fill it in); none: no line.
    static inline std::function<bool(const std::string& name, int& relationship)> FavouriteRelationship;
    // The picture of a speaker other than the teacher, by name (the villagers fill it in); none, or
    // an empty answer: no picture.
    eng::Node* PortraitFrame = nullptr;
    eng::Image* SpeakerPortrait = nullptr;  // inside the frame
    static inline std::function<std::string(const std::string& name)> PortraitOf;

    void Awake() override;
    void Update() override;

    eng::Routine DoWord(WordType wordType, std::string Word, std::string NpcName);
    void SetAllThing();
    // Shows the speaker's picture, or hides the frame when the speaker has none.
    void ShowPortrait(const std::string& speaker);
    void ShowRelationship(bool on);
    eng::Routine ShowContinueText();
    eng::Routine HideContinueText();
    bool OnScreen() const;
};

class RewardAndEventBox : public eng::Behaviour {
public:
    TextManager* Content = nullptr;
    eng::Button* ContinueBtn = nullptr;
    eng::Text* ContinueBtnText = nullptr;  // the button's caption
    eng::Text* EventCountText = nullptr;
    UIAnimation* uianimator = nullptr;
    bool IsOkToContinue = false;
    bool IsOkToClickBtn = false;

    void Awake() override;
    eng::Routine ShowEventAndReward(std::vector<RewardAndEventBoxSingleDisplay> EventList);
    void Continue();
};

class SingleCernterOption : public eng::Behaviour {
public:
    eng::Text* OptionNoText = nullptr;
    eng::Text* OPtionCOntent = nullptr;
    eng::Node* ActionConsumText = nullptr;  // badge with a text label inside
    eng::Node* MoneyConsumText = nullptr;
    std::function<void()> OptionAction;
    int ActionConsum = 0;
    int MoneyConsum = 0;
    eng::Weak<eng::Object> Owner;  // see CenterOptionInform::owner

    void Awake() override;
    void SetSingleCernterOption(int NO, const std::string& OptionContent, int actionConsum, int moneyConsum, std::function<void()> action);
    void SetSingleCernterOption(int NO, const CenterOptionInform& choice);
    void SelectTHis();
    // Whether what the choice works on is gone (never, for a choice that names nothing).
    bool OwnerGone() const { return Owner.Token() && !Owner.get(); }
};

class CernterOption : public eng::Behaviour {
public:
    std::vector<SingleCernterOption*> CenterOptionList;
    void SetCeterOption(const std::vector<CenterOptionInform>& CenterOptionInformList);
};

// An empty marker component of the dialogue layer.
class DialoguePanel : public eng::Component {};

}  // namespace game
