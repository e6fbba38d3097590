#pragma once
// The dialogue service: the one path for the game's story text. One dialogue at a time (a request
// during another is dropped), the reward lines gathered for the next reward page, the event
// notices shown after the next dialogue, the placeholders of every dialogue text, and the letters
// of the day.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include <pugixml.hpp>
#include "core/DialogueBoxes.h"
#include "core/WorldSingleOption.h"
#include "core/Letter.h"
#include "core/LetterCommander.h"
#include "core/Writer.h"

namespace game {

class Character;
class TodayNotes;  // core/TodayNotes.h
struct ActivityDetail;              // village/WorldActivity.h
enum class TalkingIconType : int;  // core/TalkingIcon.h

class DialogeManeger : public eng::Behaviour {
public:
    static inline eng::Weak<DialogeManeger> Instance;

    DialogeManeger();
    ~DialogeManeger() override;

    DialougeBox* dialougeBox = nullptr;
    RewardAndEventBox* rewardAndEventBox = nullptr;
    eng::Node* WorldOptionBox = nullptr;  // the villagers' option box (carries a UIAnimation)
    CernterOption* cernterOption = nullptr;
    bool isWorking = false;
    // The villager whose activity dialogue was opened last (one of the villager manager's list);
    // set by the villagers' icons only, and never cleared.
    Character* CurrentChattingCha = nullptr;
    std::vector<std::string> RewardStack;  // newest line last (the top of the stack)
    std::vector<RewardAndEventBoxSingleDisplay> EventDisplayList;
    LetterCommander letterCommander;
    // Letters delivered and not opened yet; the last delivered on top (at the back).
    std::vector<std::shared_ptr<Letter>> TodayLettersStack;
    // Today's notices on the notice board, in order.
    TodayNotes& TodayNoteList() { return *todayNotes_; }

    // Opens the villagers' option box with a list of options (set by whoever builds the box).
    std::function<void(const std::vector<WorldSingleOption>&)> SetAndShowWorldOptions;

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
    // Opens the villagers' option box with the list; an empty list shows nothing.
    void ShowOption(const std::vector<WorldSingleOption>& worldSingleOptions);
    void HideOptions();
    // The line of a tapped thing's, villager's or passer-by's activity, then its options (the
    // village's world activities; defined with the option box in src/village).
    void DoWorldActivityDialogue(std::shared_ptr<const ActivityDetail> Detail, const std::string& Name, TalkingIconType iconType);
    // Which of the `variants` of an often-said line (named by `key`) to say now: each key goes
    // round its variants in turn, the first time from where the day puts it, so that a line said
    // again and again reads differently each time without a draw from the game's random source.
    size_t NextVariant(const std::string& key, size_t variants);
    std::string WrodConvert(const std::string& sentence);
    std::string GetConvertString(const std::string& origin);
    // ---- letters (village/Letters.cpp) ----
    // The letter data, in the file's order.
    std::vector<Writer> Writers;
    // Reads "LetterSetting" into Writers and starts a new letter state from it.
    void LoadLetter();
    // The same from an already parsed document (tests use their own).
    void LoadLetter(const pugi::xml_document& doc);
    // The builders of the loader; a letter that breaks the rules marks `rec` and is skipped.
    std::shared_ptr<MainLetter> MainLetterMaker(const pugi::xml_node& element, const std::string& writerName, const std::string& call);
    std::shared_ptr<Letter> LetterMaker(const pugi::xml_node& element, const std::string& writerName, const std::string& call);
    std::shared_ptr<Reply> ReplyMaker(const pugi::xml_node& element, const std::string& writerName, const std::string& call);
    std::shared_ptr<ReplyOption> ReplyOptionMaker(const pugi::xml_node& element, const std::string& writerName, const std::string& call);
    // The first record of that writer; none (logged) when there is none.
    LetterProcessRecord* GetLetterProcessRecord(const std::string& writerName);
    bool CheckLetterCondition(const std::string& condition) const;
    void SendTodayLetter();
    void SendLetterByName(const std::string& writerName, const std::string& letterName);
    void SendLetter(std::shared_ptr<Letter> letter);
    // The answer letter of the reply just chosen waits for a later morning.
    void GenerateReplyLetter(std::shared_ptr<Letter> letter);

private:
    bool Accept(const std::string& word);
    // The word with the reward lines gathered so far (which it takes), if there are any.
    std::string WithRewards(const std::string& word);
    // Shows the text page by page, then the notices gathered meanwhile, then runs the action or
    // offers the options.
    eng::Routine DoShowDialogue(WordType wordType, std::string word, std::string npcName, std::function<void()> action,
                                std::vector<CenterOptionInform> options = {});
    eng::Routine DoHideOption();
    std::unique_ptr<TodayNotes> todayNotes_;
    std::map<std::string, size_t> variantTurns_;  // the next variant of each key of NextVariant
    // The line each world activity said last, so that the next tap says another one.
    std::map<const ActivityDetail*, size_t> lastWorldLine_;
};

}  // namespace game
