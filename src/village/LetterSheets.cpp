// The pieces of the letter panel: the envelope, the sheets of a letter and of the reply, the reply
// choices and the display that shows one letter.
#include "village/LetterPanel.h"

#include <algorithm>
#include <cstdlib>

#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "village/LetterRules.h"
#include "core/Reply.h"

namespace game {

using namespace eng;

namespace {
// These three helpers do nothing when no SoundManager instance exists, so the sheets can call them
// without a check of their own.
void Sound(const char* name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}
void Confirm() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
void Tap() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayTapSound();
}
// Gives an empty name while there is no player, which leaves just the "（收）" suffix on the envelope
// and a blank signature under an answer.
std::string TeacherName() {
    Player* p = Player::Instance.get();
    return p ? p->PlayerName : std::string();
}
// The result may be null, for a missing button or for one without a UIAnimation. Callers test it
// before they start a fade.
UIAnimation* AnimatorOf(Button* b) { return b ? b->node()->GetComponent<UIAnimation>() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- envelope

void Envelope::SetEnvelope(std::shared_ptr<Letter> letter) {
    ThisLetter = std::move(letter);
    Sound("拆信封", 0.3f);
    // Rearms the guard in OpenThisLetter. Left at true from the previous letter, it would keep the
    // new one from opening.
    isShowLetter = false;
    if (img) img->SetSprite(UnOpened);
    node()->SetActive(true);
    if (PlayerNameText) PlayerNameText->SetText(TeacherName() + "（收）");
    if (SenderText) SenderText->SetText((ThisLetter ? ThisLetter->Writer : std::string()) + "（寄）");
    if (Animator) StartRoutine(Animator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 150));
}

void Envelope::OnTap() {
    // Repeated taps each start a DoOpen routine. The letter is still shown once, because
    // OpenThisLetter lets only the first one through.
    tapped_ = true;
    if (img) img->SetSprite(Opened);
    Sound("拆信封", 0.3f);
    StartRoutine(DoOpen());
}

Routine Envelope::DoOpen() {
    // The envelope may be destroyed during the wait, so the weak handle is taken before it and
    // tested before any member is used again.
    Weak<Envelope> self(this);
    co_await WaitSeconds(0.3f);
    if (!self) co_return;
    OpenThisLetter();
}

void Envelope::OpenThisLetter() {
    // Passes once per SetEnvelope, as that is where the flag is cleared.
    if (isShowLetter) return;
    isShowLetter = true;
    if (letterPanel) letterPanel->ShowLetterContent(ThisLetter);
}

// Puts back the closed picture and leaves isShowLetter as it is. The same letter does not open
// again until SetEnvelope is called.
void Envelope::CloseEnvelope() {
    Sound("拆信封", 0.3f);
    if (img) img->SetSprite(UnOpened);
}

// ---------------------------------------------------------------- the sheets

LetterTextVertical* LetterSheet::Column(int i) const {
    // An index outside the list gives null instead of a fault, and callers test for it. An empty
    // list makes their last index -1, which also ends here.
    return i >= 0 && i < static_cast<int>(VerticalTextList.size()) ? VerticalTextList[static_cast<size_t>(i)] : nullptr;
}

void LetterSheet::ClearAllText() {
    for (LetterTextVertical* c : VerticalTextList)
        if (c) {
            c->CancelTextAnimate();
            c->ClearText();
        }
}

void LetterSheet::CancelAllWrittingIcon() {
    for (LetterTextVertical* c : VerticalTextList)
        if (c) c->CancelWrittingIcon();
}

// A missing column, or one without an animation, still takes the full time, so the pace of the
// writing stays the same. Callers must test their own weak handle afterwards, since the sheet can
// go away during the fade.
Routine LetterSheet::FadeColumn(int i, float time) {
    LetterTextVertical* c = Column(i);
    UIAnimation* a = c ? c->node()->GetComponent<UIAnimation>() : nullptr;
    if (a) co_await a->FadeIn(time);
    else co_await WaitSeconds(time);
}

// The letter is passed by value into the routine, so the coroutine holds its own shared reference
// across the waits even if the caller lets go of its one.
void ReciveLetterDisplay::ShowReciveLetter(std::shared_ptr<Letter> letter) { StartRoutine(DoShowReciveLetter(std::move(letter))); }

Routine ReciveLetterDisplay::DoShowReciveLetter(std::shared_ptr<Letter> letter) {
    Weak<ReciveLetterDisplay> self(this);
    ClearAllText();
    if (Animator) co_await Animator->MoveInFixDistance(MoveInDerection::从下, 0.4f, 200);
    // A null letter ends here with the sheet cleared and slid in, and with no button shown.
    if (!self || !letter) co_return;
    const auto body = letters::Columns(letter->Content);
    // The last column is kept for the signature. On a ten-column sheet last is 9, column 0 is the
    // salutation and the body has columns 1 to 8.
    const int last = static_cast<int>(VerticalTextList.size()) - 1;
    // The salutation.
    if (LetterTextVertical* c = Column(0)) {
        // A Call of "玩家" stands for the player and is replaced by the player's own name. Any other
        // Call is written as it is.
        c->SetText(letter->Call == "玩家" ? TeacherName() : letter->Call);
        c->ActiveWrittingIcon();
    }
    co_await FadeColumn(0, 0.5f);
    if (!self) co_return;
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    // The body, one part a column (the loader keeps it within the sheet).
    for (int k = 0; k < static_cast<int>(body.size()) && k + 1 < last; ++k) {
        if (LetterTextVertical* c = Column(k + 1)) {
            c->SetText(body[static_cast<size_t>(k)]);
            c->ActiveWrittingIcon();
        }
        // Body part k sits in column k + 1, so Column(k) is the one just finished. For the first
        // part that is the salutation. This moves the writing icon along with the text.
        if (LetterTextVertical* prev = Column(k)) prev->CancelWrittingIcon();
        Tap();
        co_await FadeColumn(k + 1, 0.5f);
        if (!self) co_return;
        co_await WaitSeconds(0.3f);
        if (!self) co_return;
    }
    // The signature.
    CancelAllWrittingIcon();
    Tap();
    if (LetterTextVertical* c = Column(last)) {
        c->SetText(letter->Writer);
        c->ActiveWrittingIcon();
    }
    co_await FadeColumn(last, 0.5f);
    if (!self) co_return;
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    CancelAllWrittingIcon();
    if (!letterDisplay) co_return;
    // The button comes only after the signature has faded in. A letter that asks for a reply gets
    // the return button in place of the close button, so it is answered rather than closed.
    if (letter->IsReply) letterDisplay->ShowReturnLetterBtn();
    else letterDisplay->ShowCloseLetterBtn();
}

void ReturnLetterDisplay::ShowReturnLetter(std::shared_ptr<Letter> letter) { StartRoutine(DoShowReturnLetter(std::move(letter))); }

Routine ReturnLetterDisplay::DoShowReturnLetter(std::shared_ptr<Letter> letter) {
    Weak<ReturnLetterDisplay> self(this);
    thisLetter = letter;
    ClearAllText();
    // Counts the columns written after the addressee. It is a member because DoShowTheRestOption
    // carries on from it once the player has chosen. An opening of 3 parts fills columns 1 to 3
    // and leaves it at 3, so the chosen text begins in column 4.
    showTextOrder = 0;
    if (Animator) co_await Animator->MoveInFixDistance(MoveInDerection::从下, 0.4f, 200);
    if (!self || !letter) co_return;
    // The addressee of the answer.
    if (LetterTextVertical* c = Column(0)) {
        c->SetText(letter->Writer);
        c->ActiveWrittingIcon();
    }
    co_await FadeColumn(0, 0.5f);
    if (!self) co_return;
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    const auto ahead = letters::Columns(letter->reply ? letter->reply->ContentAhead : std::string());
    const int last = static_cast<int>(VerticalTextList.size()) - 1;
    // The second test keeps the opening out of the signature column, whatever the number of parts.
    while (showTextOrder < static_cast<int>(ahead.size()) && showTextOrder + 1 < last) {
        if (LetterTextVertical* c = Column(showTextOrder + 1)) c->SetText(" " + ahead[static_cast<size_t>(showTextOrder)]);
        if (LetterTextVertical* prev = Column(showTextOrder)) prev->CancelWrittingIcon();
        Sound("写字声音", 1);
        co_await FadeColumn(showTextOrder + 1, 0.5f);
        if (!self) co_return;
        co_await WaitSeconds(0.3f);
        if (!self) co_return;
        ++showTextOrder;
    }
    Sound("写字声音", 1);
    CancelAllWrittingIcon();
    // The writing dots where the chosen text will go.
    if (LetterTextVertical* c = Column(showTextOrder + 1)) {
        // This column has not been through FadeColumn yet, so it is made active and its alpha
        // reset here for the dots to be seen.
        c->node()->SetActive(true);
        if (auto* a = c->node()->GetComponent<UIAnimation>()) a->ResetAlpha();
        c->BegginTextAnimate();
    }
    // The choices appear after the opening is written, when showTextOrder has its final value. A
    // choice taken earlier would start in the wrong column.
    if (letterDisplay && letter->reply) letterDisplay->ShowReplyOptions(letter->reply);
}

// The routine takes the text by value. A reference kept in the coroutine could outlive the string
// it was called with.
void ReturnLetterDisplay::ShowTheRestOption(const std::string& text) { StartRoutine(DoShowTheRestOption(text)); }

Routine ReturnLetterDisplay::DoShowTheRestOption(std::string text) {
    Weak<ReturnLetterDisplay> self(this);
    const auto parts = letters::Columns(text);
    // Fixes where the chosen text begins, because showTextOrder moves on in the loop. With start 3
    // and two parts, parts 0 and 1 go to columns 4 and 5, and showTextOrder ends at 5.
    const int start = showTextOrder;
    const int last = static_cast<int>(VerticalTextList.size()) - 1;
    while (showTextOrder < start + static_cast<int>(parts.size()) && showTextOrder + 1 < last) {
        if (LetterTextVertical* c = Column(showTextOrder + 1)) {
            // The first of these columns still runs the writing dots from DoShowReturnLetter,
            // which must stop before the real text is set.
            c->CancelTextAnimate();
            c->SetText(parts[static_cast<size_t>(showTextOrder - start)]);
            c->ActiveWrittingIcon();
        }
        if (LetterTextVertical* prev = Column(showTextOrder)) prev->CancelWrittingIcon();
        co_await FadeColumn(showTextOrder + 1, 0.5f);
        if (!self) co_return;
        co_await WaitSeconds(0.3f);
        if (!self) co_return;
        ++showTextOrder;
    }
    CancelAllWrittingIcon();
    // The answer is signed by the player, always in the last column, so unused columns stay blank
    // between text and signature.
    if (LetterTextVertical* c = Column(last)) {
        c->SetText(TeacherName());
        c->ActiveWrittingIcon();
    }
    co_await FadeColumn(last, 0.5f);
    if (!self) co_return;
    co_await WaitSeconds(0.5f);
    if (!self) co_return;
    CancelAllWrittingIcon();
    // The send button waits for the signature, so an answer cannot be sent half written.
    if (letterDisplay) letterDisplay->ShowSendLetterComfirmBtn();
}

// ---------------------------------------------------------------- the reply choices

void SingleReplayOption::SetReplyOption(std::shared_ptr<ReplyOption> option) {
    replyOption = std::move(option);
    // Undoes NagtiveAllBtn, which disabled the button when an earlier reply was chosen.
    if (button) button->SetInteractable(true);
    if (text) text->SetText(replyOption ? replyOption->OptionName : std::string());
}

void SingleReplayOption::SelectReplyOption() {
    // Ignores a button without an option and one already disabled by a choice.
    if (!replyOption || (button && !button->interactable())) return;
    Confirm();
    if (letterDisplay) letterDisplay->SelectReplyOption(replyOption);
}

void ReplyOptions::SetReplyOptions(const std::vector<std::shared_ptr<ReplyOption>>& options) {
    for (size_t i = 0; i < ReplyOptionDisplay.size(); ++i) {
        SingleReplayOption* b = ReplyOptionDisplay[i];
        if (!b) continue;
        // The loader makes every reply fill the buttons; a button without an option stays hidden.
        b->node()->SetActive(i < options.size());
        if (i < options.size()) b->SetReplyOption(options[i]);
    }
}

void ReplyOptions::NagtiveAllBtn() {
    // Called once a choice is made, so that no second option can be taken while the buttons fade
    // out.
    for (SingleReplayOption* b : ReplyOptionDisplay)
        if (b && b->button) b->button->SetInteractable(false);
}

// ---------------------------------------------------------------- the display

void LetterDisplay::ShowReciveLetter(std::shared_ptr<Letter> letter) {
    // Kept for ShowReturnLetter, which gets no letter of its own and answers this one.
    ThisLetter = letter;
    node()->SetActive(true);
    if (reciveLetterDisplay) reciveLetterDisplay->ShowReciveLetter(std::move(letter));
}

void LetterDisplay::ShowReturnLetter() {
    // The button is disabled on the first press, so a second press during the fade does not start
    // the answer twice.
    if (ReturnBtn && !ReturnBtn->interactable()) return;
    Confirm();
    if (ReturnBtn) ReturnBtn->SetInteractable(false);
    if (UIAnimation* a = AnimatorOf(ReturnBtn)) StartRoutine(a->FadeOut(0.3f));
    // The answer is written on its own sheet, over the letter it answers.
    if (reciveLetterDisplay) reciveLetterDisplay->node()->SetActive(false);
    if (returnLetterDispaly) returnLetterDispaly->ShowReturnLetter(ThisLetter);
}

namespace {
void FadeInButton(Behaviour& owner, Button* b) {
    if (!b) return;
    // Needed for the return button, which ShowReturnLetter leaves disabled after each use.
    b->SetInteractable(true);
    if (UIAnimation* a = AnimatorOf(b)) owner.StartRoutine(a->FadeIn(0.3f));
    else b->node()->SetActive(true);
}
}  // namespace

void LetterDisplay::ShowReturnLetterBtn() { FadeInButton(*this, ReturnBtn); }
void LetterDisplay::ShowCloseLetterBtn() { FadeInButton(*this, CloseBtn); }
void LetterDisplay::ShowSendLetterComfirmBtn() { FadeInButton(*this, SendBtn); }

void LetterDisplay::ShowReplyOptions(std::shared_ptr<Reply> reply) {
    Sound("出现声", 1);
    if (!replyOptions) return;
    // A null reply becomes an empty list, which hides the buttons instead of leaving the options
    // of an earlier reply on them.
    replyOptions->SetReplyOptions(reply ? reply->ReplyOptions : std::vector<std::shared_ptr<ReplyOption>>{});
    if (replyOptions->Animator) StartRoutine(replyOptions->Animator->MoveInFixDistance(MoveInDerection::从右, 0.3f, 150));
    else replyOptions->node()->SetActive(true);
}

void LetterDisplay::SelectReplyOption(std::shared_ptr<ReplyOption> option) {
    if (!option) return;
    // Stores the letter that follows from this choice. ArrangeTodayLetter delivers it on a later
    // ordinary morning.
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->GenerateReplyLetter(option->letter);
    if (letterPanel) letterPanel->MarkDone();
    if (replyOptions) {
        replyOptions->NagtiveAllBtn();
        if (replyOptions->Animator) StartRoutine(replyOptions->Animator->FadeOut(0.3f));
    }
    // Goes on with the answer sheet from the column where the opening stopped.
    if (returnLetterDispaly) returnLetterDispaly->ShowTheRestOption(option->Content);
}

}  // namespace game
