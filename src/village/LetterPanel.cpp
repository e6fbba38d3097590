/*
 * Builds the letter panel's node tree and runs its two ways out, closing a received letter or
 * sending an answer. Template wires the envelope, both sheets, the buttons and the reply choices
 * together; ShowLetter then gives the letter to the envelope, and ShowLetterContent hides the
 * envelope and fills the display. Both ways out set closing_ and done_ and share
 * DoCloseLetterPanel, which moves the parts out, runs a follow-up and destroys the panel.
 * OnDestroy reads done_ to decide whether the letter must be handed back.
 */
#include "village/LetterPanel.h"

#include <algorithm>
#include <cstdlib>

#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "village/LetterRules.h"
#include "core/Reply.h"
#include "ui/BackButton.h"

namespace game {

using namespace eng;

namespace {
void Confirm() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayComfirmSound();
}
}  // namespace

// ---------------------------------------------------------------- the panel

void LetterPanel::ShowLetter(std::shared_ptr<Letter> letter) {
    // The panel keeps its own reference before the parameter is moved away; CloesLetterPanel needs
    // it for the reward and OnDestroy for handing the letter back.
    ThisLetter = letter;
    if (envelope) envelope->SetEnvelope(std::move(letter));
}

void LetterPanel::ShowLetterContent(std::shared_ptr<Letter> letter) {
    // The envelope is put aside while the letter is read; it comes back to be closed.
    if (envelope) envelope->node()->SetActive(false);
    if (letterDisplayPanel) letterDisplayPanel->ShowReciveLetter(std::move(letter));
}

void LetterPanel::CloesLetterPanel() {
    // The closing sequence spans several waits, and a second press during them would otherwise pay
    // the reward again and start a second routine.
    if (closing_) return;
    closing_ = true;
    // Set before the routine starts, so a panel destroyed halfway does not hand back a letter
    // whose reward has already been paid.
    done_ = true;
    Confirm();
    if (letterDisplayPanel && letterDisplayPanel->CloseBtn) letterDisplayPanel->CloseBtn->SetInteractable(false);
    std::function<void()> after;
    // A missing letter or a missing reward is treated like the written "无": nothing is gained and
    // no remark follows.
    const std::string reward = ThisLetter && ThisLetter->Reward ? *ThisLetter->Reward : std::string("无");
    if (reward != "无") {
        // Paid at once, not after the animation, so it does not depend on the closing routine
        // reaching its end. Only the remark waits.
        GainLetterReward(reward);
        // Only the start of the string decides the remark: a reward that lists goods first and
        // fame later gets the goods line.
        const bool fame = reward.rfind("名气：", 0) == 0;
        DialogeManeger* dialogue = DialogeManeger::Instance.get();
        const std::string line = fame ? "感觉自己得到了更多认可呢。"
                                      : LetterGoodsLine(dialogue ? dialogue->NextVariant("随信寄来东西", kLetterGoodsVariants) : 0);
        // The line is captured by value because the lambda runs after this method has returned,
        // and the dialogue manager is looked up afresh at that moment.
        after = [line] {
            if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogueAndShowReward(WordType::Myword, line, "我");
        };
    }
    StartRoutine(DoCloseLetterPanel(std::move(after)));
}

void LetterPanel::SendLetter() {
    // Shares its guard with CloesLetterPanel, so whichever way out is taken first blocks the
    // other. No reward is paid on this path.
    if (closing_) return;
    closing_ = true;
    done_ = true;
    Confirm();
    if (letterDisplayPanel && letterDisplayPanel->SendBtn) letterDisplayPanel->SendBtn->SetInteractable(false);
    StartRoutine(DoCloseLetterPanel([] {
        if (DialogeManeger* d = DialogeManeger::Instance.get())
            d->ShowDialogue(WordType::Myword, "呼~回信写好啦，希望对方能尽快收到。", "我");
    }));
}

Routine LetterPanel::DoCloseLetterPanel(std::function<void()> afterAction) {
    // The panel can be destroyed during any wait, so the routine checks this weak handle after
    // each co_await before it touches a member again.
    Weak<LetterPanel> self(this);
    if (letterDisplayPanel && letterDisplayPanel->Animator) {
        co_await letterDisplayPanel->Animator->MoveOutFixDistance(MoveInDerection::从下, 0.6f, 600);
        if (!self) co_return;
    }
    if (envelope) {
        // ShowLetterContent switched the envelope off, so it has to be active again before it can
        // be seen closing and moving out.
        envelope->node()->SetActive(true);
        envelope->CloseEnvelope();
    }
    co_await WaitSeconds(0.6f);
    if (!self) co_return;
    if (envelope && envelope->Animator) {
        co_await envelope->Animator->MoveOutFixDistance(MoveInDerection::从下, 0.6f, 600);
        if (!self) co_return;
    }
    // The follow-up runs before the node is destroyed, and destruction comes last because nothing
    // of the panel may be used after it.
    if (afterAction) afterAction();
    Node::Destroy(node());
}

// Handles each item on its own: "物品：鸡蛋，10" gains ten 鸡蛋, while 资金 and 名气 take a single number. An
// item with the wrong number of parts or an unknown key is skipped and the rest still count; atoi
// turns text that is not a number into 0.
void LetterPanel::GainLetterReward(const std::string& reward) {
    for (const std::string& item : letters::Columns(reward)) {
        auto kv = utf8::Split(item, "：");
        if (kv.size() != 2) continue;
        if (kv[0] == "物品") {
            auto goods = utf8::Split(kv[1], "，");
            if (goods.size() != 2) continue;
            if (InventoryManager* stock = InventoryManager::Instance.get()) stock->GainGoodAndDisplay(goods[0], std::atoi(goods[1].c_str()));
        } else if (kv[0] == "资金") {
            if (Player* p = Player::Instance.get()) p->GainMoneyAndDisplay(std::atoi(kv[1].c_str()));
        } else if (kv[0] == "名气") {
            if (Player* p = Player::Instance.get()) p->GainFameAndDisplay(std::atoi(kv[1].c_str()));
        }
    }
}

void LetterPanel::OnDestroy() {
    // A letter that was closed or sent is finished with, and a panel that never received one has
    // nothing to return.
    if (done_ || !ThisLetter) return;
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->TodayLettersStack.push_back(std::move(ThisLetter));
}

// ---------------------------------------------------------------- the template

namespace {
using namespace ui::palette;
constexpr Color kColumnInk{0.12f, 0.10f, 0.09f, 1};

Button* PanelButton(Node* parent, const std::string& name, const std::string& label, Vec2 pos) {
    Node* b = parent->AddChild(name);
    b->Place({1, 0}, pos, {300, 110}, {1, 0});
    auto* img = b->AddComponent<Image>("ArtsResources/UI/Letter/SealButton", Color{0.9f, 0.9f, 0.9f, 1});  // a shade deeper under the paper-white caption
    // Without its picture the button falls back to a flat colour, so it stays visible; the sheets,
    // pens, envelope and reply buttons do the same.
    if (!img->sprite()) img->SetColor(Brick);
    ui::Label(b, "Text", label, 44, Paper);
    b->AddComponent<UIAnimation>();
    auto* button = b->AddComponent<Button>();
    // Starts hidden, so whoever needs the button has to activate it.
    b->SetActive(false);
    return button;
}

// One sheet of letter paper with its columns, right to left.
template <class Sheet>
Sheet* BuildSheet(Node* parent, const char* name, const char* paper, LetterDisplay* display) {
    Node* n = parent->AddChild(name);
    n->Place({0.5f, 0.5f}, {-150, 0}, {1120, 980});
    auto* img = n->AddComponent<Image>(paper, Color::White());
    if (!img->sprite()) img->SetColor(Paper);
    auto* sheet = n->AddComponent<Sheet>();
    sheet->Animator = n->AddComponent<UIAnimation>();
    sheet->letterDisplay = display;
    const float pitch = 96, top = -110;
    for (int i = 0; i < letters::kColumns; ++i) {
        Node* col = n->AddChild("Column" + std::to_string(i + 1));
        // The first column stands at the right of the ruled area, the signature at the left and
        // lower down, as a letter is signed, ending a margin above the seal in the paper's corner.
        const bool signature = i == letters::kColumns - 1;
        // Columns step left by the pitch: the first sits at -128, the second at -224. The
        // signature starts at -350 and is 400 tall, ending at -750, while the other columns run
        // from -110 to -870 on the 980-tall sheet.
        col->Place({1, 1}, {-128 - pitch * static_cast<float>(i), signature ? top - 240 : top}, {80, signature ? 400.0f : 760.0f},
                   {0.5f, 1});
        Text* t = ui::Label(col, "LineText", "", 46, kColumnInk, TextAnchor::UpperCenter);
        t->node()->Stretch();
        t->SetLineSpacing(0.9f);
        auto* v = col->AddComponent<LetterTextVertical>();
        v->LineText = t;
        col->AddComponent<UIAnimation>();
        Node* pen = col->AddChild("WritingIcon");
        pen->Place({0.5f, 1}, {-34, 34}, {72, 72});
        auto* penImg = pen->AddComponent<Image>("ArtsResources/UI/Letter/Pen", Color::White());
        if (!penImg->sprite()) penImg->SetColor(Wood);
        pen->SetActive(false);
        v->WritingIcon = pen;
        // Added in creation order, so the list index is the column number counted from the right.
        sheet->VerticalTextList.push_back(v);
    }
    n->SetActive(false);
    return sheet;
}
}  // namespace

Node* LetterPanel::Template(Node* parent) {
    Node* n = parent->AddChild("LetterPanel");
    n->Stretch();
    ui::TapBlocker(n, Dim);
    auto* panel = n->AddComponent<LetterPanel>();
    // The button callbacks hold weak handles instead of raw pointers, so a press arriving after
    // the panel is gone does nothing.
    Weak<LetterPanel> w(panel);

    // The envelope, tapped to open.
    Node* env = n->AddChild("Envelope");
    env->Place({0.5f, 0.5f}, {0, -20}, {1100, 620});
    auto* envelope = env->AddComponent<Envelope>();
    // The picture name is read from the component, which therefore has to be created before its
    // image.
    envelope->img = env->AddComponent<Image>(envelope->UnOpened, Color::White());
    if (!envelope->img->sprite()) envelope->img->SetColor(Cream);
    envelope->Animator = env->AddComponent<UIAnimation>();
    envelope->letterPanel = panel;
    envelope->PlayerNameText = ui::Label(env, "PlayerNameText", "", 68, Ink);
    envelope->PlayerNameText->node()->Place({0.5f, 0.5f}, {0, 0}, {760, 110});
    envelope->SenderText = ui::Label(env, "SenderText", "", 44, Wood, TextAnchor::MiddleRight);
    envelope->SenderText->node()->Place({1, 0}, {-90, 84}, {680, 70}, {1, 0});
    Weak<Envelope> we(envelope);
    env->AddComponent<Button>()->onClick.Add([we] {
        if (we) we->OnTap();
    });
    env->SetActive(false);
    panel->envelope = envelope;

    // The letter itself: the received sheet, the answer's sheet, the buttons and the choices.
    Node* disp = n->AddChild("LetterDisplay");
    disp->Stretch();
    auto* display = disp->AddComponent<LetterDisplay>();
    display->Animator = disp->AddComponent<UIAnimation>();
    display->letterPanel = panel;
    display->reciveLetterDisplay =
        BuildSheet<ReciveLetterDisplay>(disp, "ReciveLetterDisplay", "ArtsResources/UI/Letter/LetterPaper", display);
    display->returnLetterDispaly =
        BuildSheet<ReturnLetterDisplay>(disp, "ReturnLetterDisplay", "ArtsResources/UI/Letter/ReplyPaper", display);
    // The three buttons occupy the same spot, so they rely on being shown one at a time.
    display->ReturnBtn = PanelButton(disp, "ReturnBtn", "写回信", {-70, 70});
    display->SendBtn = PanelButton(disp, "SendBtn", "寄出", {-70, 70});
    display->CloseBtn = PressedByBack(PanelButton(disp, "CloseBtn", "收好信", {-70, 70}));
    Weak<LetterDisplay> wd(display);
    display->ReturnBtn->onClick.Add([wd] {
        if (wd) wd->ShowReturnLetter();
    });
    // Sending and closing end the whole panel and go to it, whereas writing an answer only changes
    // the display and goes there.
    display->SendBtn->onClick.Add([w] {
        if (w) w->SendLetter();
    });
    display->CloseBtn->onClick.Add([w] {
        if (w) w->CloesLetterPanel();
    });

    Node* group = disp->AddChild("ReplyOptions");
    group->Place({1, 0.5f}, {-40, 80}, {500, 580}, {1, 0.5f});  // clear of the letter on a 16:9 screen
    auto* options = group->AddComponent<ReplyOptions>();
    options->Animator = group->AddComponent<UIAnimation>();
    for (int i = 0; i < letters::kReplyButtons; ++i) {
        Node* b = group->AddChild("SingleReplayOption" + std::to_string(i + 1));
        // A button is 160 tall and the step is 190, leaving a gap of 30. Three end at 10 + 380 +
        // 160 = 550 within the group's 580; a fourth would reach 740 and stick out.
        b->Place({0.5f, 1}, {0, -10 - 190.0f * static_cast<float>(i)}, {480, 160}, {0.5f, 1});
        auto* img = b->AddComponent<Image>("ArtsResources/UI/Letter/ReplyChoice", Color::White());
        if (!img->sprite()) img->SetColor(Cream);
        auto* single = b->AddComponent<SingleReplayOption>();
        single->letterDisplay = display;
        single->text = ui::Label(b, "Text", "", 40, Ink);
        single->text->node()->Stretch(36, 12, 36, 12);
        single->text->SetWrap(true);
        single->button = b->AddComponent<Button>();
        // Each button gets a handle to its own option, so the handler needs no index to know which
        // reply was chosen.
        Weak<SingleReplayOption> ws(single);
        single->button->onClick.Add([ws] {
            if (ws) ws->SelectReplyOption();
        });
        options->ReplyOptionDisplay.push_back(single);
    }
    group->SetActive(false);
    display->replyOptions = options;
    // Envelope and display both start inactive, so a fresh panel shows just the dimmed tap blocker
    // until a letter is set.
    disp->SetActive(false);
    panel->letterDisplayPanel = display;
    return n;
}

const char* LetterGoodsLine(size_t variant) {
    static const char* const lines[kLetterGoodsVariants] = {"哇，和这封信一起寄来了好多好东西啊。", "随信还寄来了一包东西，真是有心了。",
                                                            "除了信，还寄来了这么多东西，得好好谢谢人家。"};
    // The modulo accepts any counter value: variant 4 gives the second wording.
    return lines[variant % kLetterGoodsVariants];
}

}  // namespace game
