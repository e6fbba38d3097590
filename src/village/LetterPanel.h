#pragma once
// The letter panel: the envelope slides in, a tap opens it, the letter is written out column by
// column in vertical script, and the teacher closes it (taking what it brought) or writes the
// answer: its opening, one of the reply choices, the signature, and sends it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "core/UIPanelManager.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

class Letter;
class Reply;
class ReplyOption;
class UIAnimation;
class LetterTextVertical;
class LetterDisplay;
class LetterPanel;

// The envelope's pictures, shut and opened: drawn by the envelope, asked for ahead of the letters
// from these names alone.
inline constexpr const char* kEnvelopeOpenedPicture = "ArtsResources/UI/Letter/EnvelopeOpened";
inline constexpr const char* kEnvelopeUnOpenedPicture = "ArtsResources/UI/Letter/EnvelopeUnOpened";

class Envelope : public eng::Behaviour {
public:
    eng::Text* SenderText = nullptr;
    eng::Text* PlayerNameText = nullptr;
    std::shared_ptr<Letter> ThisLetter;
    LetterPanel* letterPanel = nullptr;
    eng::Image* img = nullptr;
    std::string Opened = kEnvelopeOpenedPicture;
    std::string UnOpened = kEnvelopeUnOpenedPicture;
    UIAnimation* Animator = nullptr;
    bool isShowLetter = false;

    void SetEnvelope(std::shared_ptr<Letter> letter);
    // A tap on the envelope: it opens, and the letter comes out the first time.
    void OnTap();
    void OpenThisLetter();
    void CloseEnvelope();
    // The envelope has been tapped open (the letter comes out a moment later).
    bool Tapped() const { return tapped_; }

private:
    eng::Routine DoOpen();
    bool tapped_ = false;
};

// The columns of one letter sheet, shared by the received letter and the answer.
class LetterSheet : public eng::Behaviour {
public:
    // The first holds the salutation, the last the signature, those between the body.
    std::vector<LetterTextVertical*> VerticalTextList;
    LetterDisplay* letterDisplay = nullptr;
    UIAnimation* Animator = nullptr;

    void ClearAllText();
    void CancelAllWrittingIcon();

protected:
    LetterTextVertical* Column(int i) const;
    eng::Routine FadeColumn(int i, float time);
};

class ReciveLetterDisplay : public LetterSheet {
public:
    void ShowReciveLetter(std::shared_ptr<Letter> letter);
    eng::Routine DoShowReciveLetter(std::shared_ptr<Letter> letter);
};

class ReturnLetterDisplay : public LetterSheet {
public:
    std::shared_ptr<Letter> thisLetter;
    int showTextOrder = 0;

    void ShowReturnLetter(std::shared_ptr<Letter> letter);
    void ShowTheRestOption(const std::string& text);

private:
    eng::Routine DoShowReturnLetter(std::shared_ptr<Letter> letter);
    eng::Routine DoShowTheRestOption(std::string text);
};

class SingleReplayOption : public eng::Behaviour {
public:
    LetterDisplay* letterDisplay = nullptr;
    eng::Text* text = nullptr;
    std::shared_ptr<ReplyOption> replyOption;
    eng::Button* button = nullptr;

    void SetReplyOption(std::shared_ptr<ReplyOption> option);
    void SelectReplyOption();
};

class ReplyOptions : public eng::Behaviour {
public:
    std::vector<SingleReplayOption*> ReplyOptionDisplay;
    UIAnimation* Animator = nullptr;

    void SetReplyOptions(const std::vector<std::shared_ptr<ReplyOption>>& options);
    void NagtiveAllBtn();
};

class LetterDisplay : public eng::Behaviour {
public:
    std::shared_ptr<Letter> ThisLetter;
    LetterPanel* letterPanel = nullptr;
    ReciveLetterDisplay* reciveLetterDisplay = nullptr;
    ReturnLetterDisplay* returnLetterDispaly = nullptr;
    eng::Button* ReturnBtn = nullptr;
    eng::Button* SendBtn = nullptr;
    eng::Button* CloseBtn = nullptr;
    ReplyOptions* replyOptions = nullptr;
    UIAnimation* Animator = nullptr;

    void ShowReciveLetter(std::shared_ptr<Letter> letter);
    void ShowReturnLetter();
    void ShowReturnLetterBtn();
    void ShowCloseLetterBtn();
    void ShowSendLetterComfirmBtn();
    void ShowReplyOptions(std::shared_ptr<Reply> reply);
    void SelectReplyOption(std::shared_ptr<ReplyOption> option);
};

class LetterPanel : public eng::Behaviour, public ILetterShower {
public:
    std::shared_ptr<Letter> ThisLetter;
    Envelope* envelope = nullptr;
    LetterDisplay* letterDisplayPanel = nullptr;

    void ShowLetter(std::shared_ptr<Letter> letter) override;
    void ShowLetterContent(std::shared_ptr<Letter> letter);
    // The close button: the letter's reward, the teacher's remark, the closing sequence.
    void CloesLetterPanel();
    // The send button: the closing sequence and the teacher's line.
    void SendLetter();
    eng::Routine DoCloseLetterPanel(std::function<void()> afterAction);
    static void GainLetterReward(const std::string& reward);

    // The letter has been dealt with (closed or answered): it is not laid back on the windowsill.
    bool Done() const { return done_; }
    void MarkDone() { done_ = true; }

    // A letter panel taken away before its letter was dealt with (a screen change) lays the
    // letter back on the windowsill, so that it can still be read.
    void OnDestroy() override;

    static eng::Node* Template(eng::Node* parent);
    // The envelope's pictures, shut and opened: the letter's first frames.
    static std::vector<std::string> OpeningPictures() {
        return {kEnvelopeUnOpenedPicture, kEnvelopeOpenedPicture};
    }

private:
    bool done_ = false;
    bool closing_ = false;
};

// What the teacher says on closing a letter that came with goods, in one of a few wordings taken
// in turn.
constexpr size_t kLetterGoodsVariants = 3;
const char* LetterGoodsLine(size_t variant);

}  // namespace game
