#pragma once
// The dialogue service: the one path for the game's story text. One dialogue at a time (a request
// during another is dropped), the reward lines gathered for the next reward page, the event
// notices shown after the next dialogue, the placeholders of every dialogue text, and the letters
// of the day.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/DialogueBoxes.h"
#include "village/LetterCommander.h"

namespace game {

class DialogeManeger : public eng::Behaviour {
public:
    static inline eng::Weak<DialogeManeger> Instance;

    DialougeBox* dialougeBox = nullptr;
    RewardAndEventBox* rewardAndEventBox = nullptr;
    eng::Node* WorldOptionBox = nullptr;  // the villagers' option box (carries a UIAnimation)
    CernterOption* cernterOption = nullptr;
    bool isWorking = false;
    std::vector<std::string> RewardStack;  // newest line last (the top of the stack)
    std::vector<RewardAndEventBoxSingleDisplay> EventDisplayList;
    LetterCommander letterCommander;
    // Today's unread letters, the top of the stack last (the letters fill it).
    std::vector<std::shared_ptr<Letter>> TodayLettersStack;

    // What a villager asks for today, by name (the villagers fill it in); none: no commission.
    static inline std::function<std::optional<std::string>(const std::string& villager)> TodayDelegateNeed;

    void Awake() override;
    void OnDestroy() override;

    void ShowDialogue(WordType wordType, const std::string& word, const std::string& npcName, std::function<void()> action = nullptr);
    void ShowDialogueAndShowReward(WordType wordType, const std::string& word, const std::string& npcName,
                                   std::function<void()> action = nullptr);
    void ShowDialogueAndCenterOption(WordType wordType, const std::string& word, const std::string& npcName,
                                     std::vector<CenterOptionInform> centerOptionInforms);

    void RewardStackAdd(const std::string& Str);
    std::string GetRewardStack();
    void CloseAll();
    void HideOptions();
    std::string WrodConvert(const std::string& sentence);
    std::string GetConvertString(const std::string& origin);
    void LoadLetter();

private:
    bool Accept(const std::string& word);
    eng::Routine DoShowDialogue(WordType wordType, std::string word, std::string npcName, std::function<void()> action);
    eng::Routine DoShowDialogueAndCenterOption(WordType wordType, std::string word, std::string npcName,
                                               std::vector<CenterOptionInform> options);
    eng::Routine ShowEvents();
    eng::Routine DoHideOption();
};

}  // namespace game
