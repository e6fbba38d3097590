/*
 * Drives the boxes of a dialogue: one types pages of text, one steps through event notices, and
 * one offers choices that may cost something. The first two run as routines that wait on flags,
 * which Update or the continue button raises only once a page is ready to be left. A routine holds
 * its box weakly and checks it after a wait before touching it again. A picked choice is paid for,
 * runs its action and then closes the options, unless that action has opened a new dialogue.
 */
#include "core/DialogueBoxes.h"

#include "core/Player.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "core/DialogeManeger.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

namespace {
constexpr float kTypeInterval = 0.02f;
void SetShown(Text* t, bool on) {
    if (t && t->node()) t->node()->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- DialougeBox

void DialougeBox::Awake() {
    if (!UIanimator) UIanimator = node()->GetComponent<UIAnimation>();
}

// A press counts only while the continue hint is ready, so tapping during the typing does not turn
// the next page in advance.
void DialougeBox::Update() {
    if (ClickerContinueIsReady && Input::PointerDown()) waitForClick = true;
}

// No speaker, no lookup function, an empty path and a picture that fails to load all end the same
// way: the frame is hidden. The old sprite stays set but out of sight.
void DialougeBox::ShowPortrait(const std::string& speaker) {
    if (!SpeakerPortrait) return;
    std::string path = speaker.empty() || !PortraitOf ? std::string() : PortraitOf(speaker);
    std::shared_ptr<Sprite> sprite = path.empty() ? nullptr : Resources::LoadSprite(path);
    if (sprite) SpeakerPortrait->SetSprite(sprite);
    (PortraitFrame ? PortraitFrame : SpeakerPortrait->node())->SetActive(sprite != nullptr);
}

// Asks for the whole parent chain, so a box that is active under a hidden parent does not count as
// on screen.
bool DialougeBox::OnScreen() const { return node() && node()->activeInHierarchy(); }

// The old text is cleared before the node is switched on, so the last page of the previous
// dialogue does not show again.
void DialougeBox::SetAllThing() {
    if (textManager) textManager->ClearAllText();
    ClickerContinueIsReady = false;
    node()->SetActive(true);
    if (ClickerContinue) ClickerContinue->node()->SetActive(false);
}

Routine DialougeBox::ShowContinueText() {
    Weak<DialougeBox> self(this);
    if (ClickerContinue) co_await ClickerContinue->FadeIn(0.1f);
    if (!self) co_return;
    // Raised only after the hint has faded in; presses made before that are ignored.
    ClickerContinueIsReady = true;
}

Routine DialougeBox::HideContinueText() {
    // Lowered before the fade, so a press during it can't be taken for the next page.
    ClickerContinueIsReady = false;
    if (ClickerContinue) co_await ClickerContinue->FadeOut(0.1f);
}

void DialougeBox::ShowRelationship(bool on) {
    SetShown(CharacterRelationship, on);
    if (RelationshipTag) RelationshipTag->SetActive(on);
}

Routine DialougeBox::DoWord(WordType wordType, std::string Word, std::string NpcName) {
    Weak<DialougeBox> self(this);
    if (!UIanimator) UIanimator = node()->GetComponent<UIAnimation>();
    // Hidden first for every kind of word, because the box is reused and may still show the
    // previous speaker's figure.
    ShowRelationship(false);
    ShowPortrait(wordType == WordType::Myword ? std::string() : NpcName);
    SetAllThing();
    switch (wordType) {
        case WordType::Myword:
            if (Bg && !MyWordImg.empty()) Bg->SetSprite(MyWordImg);
            SetShown(MyName, true);
            SetShown(NPCName, false);
            break;
        case WordType::NPCWord:
        case WordType::Character:
            if (Bg && !NPCWordImg.empty()) Bg->SetSprite(NPCWordImg);
            SetShown(MyName, false);
            SetShown(NPCName, true);
            if (NPCName) NPCName->SetText(NpcName);
            // Both kinds share the speaker's layout, but only Character may show the relationship,
            // and only if the lookup knows the name: a value of 35 reads "好感度：35".
            if (wordType == WordType::Character && FavouriteRelationship) {
                int relationship = 0;
                if (FavouriteRelationship(NpcName, relationship) && CharacterRelationship) {
                    CharacterRelationship->SetText("好感度：" + std::to_string(relationship));
                    ShowRelationship(true);
                }
            }
            break;
    }
    if (UIanimator) co_await UIanimator->MoveInFixDistance(MoveInDerection::从下, 0.2f, 250);
    if (!self) co_return;
    std::string text = Word;
    // Placeholders are replaced before the text is split, so the pages are made from the words the
    // player will really read. Without the dialogue service the raw text is shown.
    if (DialogeManeger* d = DialogeManeger::Instance.get()) text = d->WrodConvert(Word);
    for (const std::string& page : SplitPages(text)) {
        if (textManager) co_await textManager->DoText(page, kTypeInterval);
        if (!self) co_return;
        co_await ShowContinueText();
        if (!self) co_return;
        co_await WaitUntil([this] { return waitForClick; });
        if (!self) co_return;
        // The press is used up here; left set, it would turn the next page without waiting.
        waitForClick = false;
        co_await HideContinueText();
        if (!self) co_return;
    }
    if (UIanimator) co_await UIanimator->FadeOut(0.3f);
    if (!self) co_return;
    node()->SetActive(false);
}

// ---------------------------------------------------------------- RewardAndEventBox

void RewardAndEventBox::Awake() {
    if (!uianimator) uianimator = node()->GetComponent<UIAnimation>();
    if (ContinueBtn) ContinueBtn->onClick.Set([this] { Continue(); });
}

void RewardAndEventBox::Continue() {
    // Presses are ignored until the current notice has been typed out.
    if (IsOkToClickBtn) IsOkToContinue = true;
}

// The list is taken by value: the routine spans many frames, and the reference to the current
// notice must stay valid even if the caller's list changes meanwhile.
Routine RewardAndEventBox::ShowEventAndReward(std::vector<RewardAndEventBoxSingleDisplay> EventList) {
    Weak<RewardAndEventBox> self(this);
    node()->SetActive(true);
    const size_t n = EventList.size();
    // Counts from 1 for the "2 / 3" display, hence the k - 1 in the lookup.
    for (size_t k = 1; k <= n; ++k) {
        const RewardAndEventBoxSingleDisplay& e = EventList[k - 1];
        if (k == n) {
            if (ContinueBtnText) ContinueBtnText->SetText("了解");
            if (ContinueBtn) ContinueBtn->onClick.Set([this] { Continue(); });
        } else if (ContinueBtnText) {
            ContinueBtnText->SetText("继续");
        }
        if (Content) Content->ClearAllText();
        if (EventCountText) EventCountText->SetText(std::to_string(k) + " / " + std::to_string(n));
        // Both flags are lowered before the fade, or the press that left the previous notice would
        // also pass this one.
        IsOkToContinue = false;
        IsOkToClickBtn = false;
        if (uianimator) co_await uianimator->FadeIn(0.3f);
        if (!self) co_return;
        // Any other event type leaves the text empty, and the player can go on at once.
        if (e.eventType == RewardAndEventBoxEventType::StringEvent && Content) {
            co_await Content->DoText(e.EventString, kTypeInterval);
            if (!self) co_return;
        }
        IsOkToClickBtn = true;
        co_await WaitUntil([this] { return IsOkToContinue; });
        if (!self) co_return;
    }
    if (uianimator) co_await uianimator->FadeOut(0.3f);
    if (!self) co_return;
    node()->SetActive(false);
}

// ---------------------------------------------------------------- centre options

std::string PriceText(int cost) { return "-" + std::to_string(cost); }

void SingleCernterOption::Awake() {
    if (auto* b = node()->GetComponent<Button>()) b->onClick.Add([this] { SelectTHis(); });
}

// Buttons are reused from one list to the next, so everything a previous choice left is
// overwritten. A cost below 1 hides its badge, and a cost of 2 reads "-2". The costs are kept as
// well, since SelectTHis charges them only on the press.
void SingleCernterOption::SetSingleCernterOption(int NO, const std::string& OptionContent, int actionConsum, int moneyConsum,
                                                 std::function<void()> action) {
    if (OptionNoText) OptionNoText->SetText(std::to_string(NO));
    if (OPtionCOntent) OPtionCOntent->SetText(OptionContent);
    ActionConsum = actionConsum;
    MoneyConsum = moneyConsum;
    auto badge = [](Node* b, int cost) {
        if (!b) return;
        b->SetActive(cost >= 1);
        if (cost >= 1)
            if (Text* t = b->GetComponentInChildren<Text>(true)) t->SetText(PriceText(cost));
    };
    badge(ActionConsumText, ActionConsum);
    badge(MoneyConsumText, MoneyConsum);
    OptionAction = std::move(action);
    // Drops the owner of the button's previous choice, which could otherwise void this one.
    Owner.Reset();
    // Back picks the choice that does nothing but let the box go.
    if (auto* mark = node()->GetComponent<BackButton>()) mark->SetEnabled(!OptionAction && ActionConsum == 0 && MoneyConsum == 0);
}

void SingleCernterOption::SetSingleCernterOption(int NO, const CenterOptionInform& choice) {
    SetSingleCernterOption(NO, choice.content, choice.ActionConsum, choice.MoneyConsum, choice.action);
    // Must follow the call above, which resets the owner.
    Owner = choice.owner;
}

void SingleCernterOption::SelectTHis() {
    // What the choice was for has gone (its place was left): the choice is void, and costs nothing.
    if (OptionAction && !OwnerGone()) {
        // Without a player object the choice counts as paid. When the payment fails the action is
        // skipped, but the options still close below.
        bool paid = true;
        if (Player* p = Player::Instance.get()) paid = p->TryConsumActionAndMoney(ActionConsum, MoneyConsum);
        if (paid) {
            auto action = OptionAction;  // the action may refill or hide this very button
            action();
        }
    }
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (d && d->isWorking) return;  // a new dialogue has already closed the options
    if (d) {
        d->HideOptions();
        d->CloseAll();
    }
}

void CernterOption::SetCeterOption(const std::vector<CenterOptionInform>& CenterOptionInformList) {
    node()->SetActive(true);
    ui::HoldTheScreen(node(), true);
    // Hides all buttons first: after a list of three, a list of two would otherwise still show the
    // old third choice.
    for (SingleCernterOption* o : CenterOptionList)
        if (o) o->node()->SetActive(false);
    if (CenterOptionInformList.size() > CenterOptionList.size()) {
        // An empty box would sit on screen until the next dialogue: close it instead.
        Log::Warning("SomethingWrong: " + std::to_string(CenterOptionInformList.size()) + " choices for " +
                     std::to_string(CenterOptionList.size()) + " option buttons");
        node()->SetActive(false);
        return;
    }
    for (size_t k = 0; k < CenterOptionInformList.size(); ++k) {
        const CenterOptionInform& c = CenterOptionInformList[k];
        SingleCernterOption* o = CenterOptionList[k];
        // A missing button loses its choice, while the later ones keep their numbers: choice k is
        // shown as k + 1.
        if (!o) continue;
        o->node()->SetActive(true);
        o->SetSingleCernterOption(static_cast<int>(k) + 1, c);
    }
    // Started as a routine of its own, so the caller goes on without waiting for the fade.
    if (auto* anim = node()->GetComponent<UIAnimation>()) anim->StartRoutine(anim->FadeIn(0.3f));
}

}  // namespace game
