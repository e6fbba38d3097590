/*
 * Runs the dialogues one at a time and keeps what the next one will carry. A request passes
 * Accept, which marks the service busy; DoShowDialogue then plays the text box, the gathered
 * notices and the action or options, and frees the service at the end. Reward lines are taken from
 * their stack only by the requests that show them. Placeholders are filled in through WrodConvert
 * when the box asks for it. Open options go either at once with the next accepted dialogue or
 * through the fade of HideOptions.
 */
#include "core/DialogeManeger.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "core/TodayNotes.h"
#include "core/UITemplates.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

DialogeManeger::DialogeManeger() : todayNotes_(std::make_unique<TodayNotes>()) {}
DialogeManeger::~DialogeManeger() = default;

void DialogeManeger::Awake() { RegisterInstance(Instance, this); }

// The first call for a key starts its counter at the day number, and each call then moves it on by
// one. On day 7 with three variants a new key gives 7 % 3 = 1, then 2, then 0. With no variants
// the result is 0 as well, so the caller must not use it as an index then.
size_t DialogeManeger::NextVariant(const std::string& key, size_t variants) {
    if (variants == 0) return 0;
    auto at = variantTurns_.find(key);
    if (at == variantTurns_.end()) {
        GameManager* gm = GameManager::Instance.get();
        const int day = gm ? gm->Timer.AbsoluteDay : 0;
        // A negative day would turn into a huge unsigned number, so it counts as 0.
        at = variantTurns_.emplace(key, static_cast<size_t>(day < 0 ? 0 : day)).first;
    }
    return at->second++ % variants;
}
void DialogeManeger::OnDestroy() { UnregisterInstance(Instance, this); }

void DialogeManeger::RewardStackAdd(const std::string& Str) { RewardStack.push_back(Str); }

// Empties the stack from the top, so the newest line comes first: adding A and then B gives
// "；（B，A）". An empty stack would give empty brackets, which WithRewards avoids by asking first.
std::string DialogeManeger::GetRewardStack() {
    std::string joined;
    while (!RewardStack.empty()) {
        joined += RewardStack.back();
        RewardStack.pop_back();
        if (!RewardStack.empty()) joined += "，";
    }
    return "；（" + joined + "）";
}

std::string DialogeManeger::WithRewards(const std::string& word) { return RewardStack.empty() ? word : word + GetRewardStack(); }

void DialogeManeger::CloseAll() {
    if (WorldOptionBox) WorldOptionBox->SetActive(false);
    if (cernterOption) cernterOption->node()->SetActive(false);
}

// The flag goes up here, before the routine starts, so a second request in the same frame is
// refused too. Whoever gets true must start DoShowDialogue, which takes the flag down again.
bool DialogeManeger::Accept(const std::string& word) {
    if (isWorking) {
        Log::Info("dialogue dropped while another runs: " + utf8::Prefix(word, 20));
        return false;
    }
    isWorking = true;
    CloseAll();
    return true;
}

void DialogeManeger::ShowDialogue(WordType wordType, const std::string& word, const std::string& npcName, std::function<void()> action) {
    if (!Accept(word)) return;
    StartRoutine(DoShowDialogue(wordType, word, npcName, std::move(action)));
}

void DialogeManeger::ShowDialogueAndShowReward(WordType wordType, const std::string& word, const std::string& npcName,
                                               std::function<void()> action) {
    // Accept has to come first: WithRewards empties the stack, and a refused request would take
    // the reward lines with it.
    if (!Accept(word)) return;
    StartRoutine(DoShowDialogue(wordType, WithRewards(word), npcName, std::move(action)));
}

void DialogeManeger::ShowDialogueAndCenterOption(WordType wordType, const std::string& word, const std::string& npcName,
                                                 std::vector<CenterOptionInform> centerOptionInforms) {
    if (!Accept(word)) return;
    StartRoutine(DoShowDialogue(wordType, WithRewards(word), npcName, nullptr, std::move(centerOptionInforms)));
}

Routine DialogeManeger::DoShowDialogue(WordType wordType, std::string word, std::string npcName, std::function<void()> action,
                                       std::vector<CenterOptionInform> options) {
    if (!dialougeBox || dialougeBox->OnScreen()) {
        // Nothing can be shown; the service must not stay busy, or every later request is lost.
        Log::Warning("dialogue box already on screen; dialogue dropped: " + utf8::Prefix(word, 20));
        isWorking = false;
        co_return;
    }
    co_await dialougeBox->DoWord(wordType, word, npcName);
    // The event box only when there are notices: awaiting a sequence costs a frame even when it
    // has nothing to show, and the callback comes the frame after the last box has closed.
    if (!EventDisplayList.empty() && rewardAndEventBox) {
        co_await rewardAndEventBox->ShowEventAndReward(EventDisplayList);
        EventDisplayList.clear();
    }
    // The action and the options come while isWorking is still set, so a dialogue requested
    // directly inside the action is refused by Accept.
    if (action) action();
    if (!options.empty() && cernterOption) cernterOption->SetCeterOption(options);
    isWorking = false;
}

void DialogeManeger::ShowOption(const std::vector<WorldSingleOption>& worldSingleOptions) {
    if (worldSingleOptions.empty()) return;
    if (SetAndShowWorldOptions) SetAndShowWorldOptions(worldSingleOptions);
    else Log::Warning("no villagers' option box to show " + std::to_string(worldSingleOptions.size()) + " options");
}

void DialogeManeger::HideOptions() { StartRoutine(DoHideOption()); }

Routine DialogeManeger::DoHideOption() {
    // The choice is taken: the boxes let the screen go while they fade out.
    for (eng::Node* box : {cernterOption ? cernterOption->node() : nullptr, WorldOptionBox})
        if (box && box->activeSelf()) ui::HoldTheScreen(box, false);
    // The boxes fade one after the other, so with both open and animated the second starts only
    // when the first has finished its 0.3.
    if (cernterOption && cernterOption->node()->activeSelf()) {
        if (auto* anim = cernterOption->node()->GetComponent<UIAnimation>()) co_await anim->FadeOut(0.3f);
        cernterOption->node()->SetActive(false);
    }
    if (WorldOptionBox && WorldOptionBox->activeSelf()) {
        if (auto* anim = WorldOptionBox->GetComponent<UIAnimation>()) co_await anim->FadeOut(0.3f);
        WorldOptionBox->SetActive(false);
    }
}

// A key is either a plain word or "kind：argument": "委托：X" asks TodayDelegateNeed for X. An unknown
// key, or one with no value today, gives a visible marker in place of an empty gap.
std::string DialogeManeger::GetConvertString(const std::string& origin) {
    auto parts = utf8::Split(origin, "：");
    const std::string& key = parts.empty() ? origin : parts[0];
    if (key == "玩家名") {
        if (Player* p = Player::Instance.get()) return p->PlayerName;
        return "#找不到对象#";
    }
    if (key == "委托" && parts.size() >= 2 && TodayDelegateNeed) {
        if (auto need = TodayDelegateNeed(parts[1])) return *need;
    }
    return "#找不到对象#";
}

// Copies the text by code point and collects what stands between [ and ] as a key. With the player
// name "A B", "[玩家名]！" becomes "AB！", since spaces are taken out of the inserted value only. Text
// after a [ that is never closed stays in the key and does not reach the result.
std::string DialogeManeger::WrodConvert(const std::string& sentence) {
    std::string out, key;
    bool inKey = false;
    for (char32_t cp : utf8::Decode(sentence)) {
        if (!inKey) {
            if (cp == U'[') inKey = true;
            else out += utf8::Encode(cp);
        } else if (cp == U']') {
            out += utf8::ReplaceAll(GetConvertString(key), " ", "");
            key.clear();
            inKey = false;
        } else {
            key += utf8::Encode(cp);
        }
    }
    return out;
}

}  // namespace game
