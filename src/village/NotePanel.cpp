/*
 * Builds a full-screen notice board and pages through today's notices, one on the paper at a time.
 * NotePanelTemplate creates the nodes, hands the texts, buttons and animation to the panel, wires
 * the clicks and then opens the first notice, so the panel needs no further setup.
 * CurrentNodeCount is the zero-based page that paging moves; each move redraws the paper and then
 * the counter and buttons. The notices stay in DialogeManeger and are read again on every redraw,
 * so no copy is kept here.
 */
#include "village/NotePanel.h"

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "core/DialogeManeger.h"
#include "core/GameSceanManager.h"
#include "goods/InventoryManager.h"
#include "ui/TextEffects.h"
#include "core/TodayNotes.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/BackButton.h"

namespace game {

using namespace eng;

namespace {
// The words a notice must not split over two lines: the goods asked for ("三个野草莓") and the
// places to come to.
std::vector<std::string> NoticeWords() {
    // Goods come first, then places. A manager that is not there adds no words, so the list may be
    // empty.
    std::vector<std::string> words;
    if (InventoryManager* inv = InventoryManager::Instance.get())
        for (const auto& good : inv->GoodList)
            if (good) words.push_back(good->GoodName);
    if (GameSceanManager* places = GameSceanManager::Instance.get())
        for (const auto& place : places->SceanPrefabsList) words.push_back(place.PlaceName);
    return words;
}

// With no dialogue manager the count is 0, which the callers treat just like a day without
// notices.
int NoteCount() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    return d ? static_cast<int>(d->TodayNoteList().size()) : 0;
}
}  // namespace

// Every call starts over from the first notice. The slide-in is optional: without an Animator the
// board is filled but does not move.
void NotePanel::ShowTodayNode() {
    CurrentNodeCount = 0;
    ShowNote();
    Refresh();
    if (Animator) StartRoutine(Animator->MoveInFixDistance(MoveInDerection::从下, 0.3f, 200));
}

void NotePanel::ShowNote() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    // The index is tested against the current list before it is used, so index 2 with two notices
    // reads nothing and leaves the paper blank. Only a count of 0 brings up kNoNotes.
    const bool there = d && CurrentNodeCount >= 0 && CurrentNodeCount < NoteCount();
    // An empty board says so instead of showing blank paper.
    if (Content)
        Content->SetText(there ? KeepWordsWhole(Content, d->TodayNoteList()[CurrentNodeCount].Content, NoticeWords())
                               : NoteCount() == 0 ? std::string(kNoNotes) : std::string());
    if (Sender) Sender->SetText(there ? d->TodayNoteList()[CurrentNodeCount].Sender : std::string());
}

void NotePanel::Refresh() {
    const int count = NoteCount();
    // The page shown to the player counts from 1: index 0 of three notices gives "1/3". With no
    // notices the counter is blank instead of "1/0".
    if (DelegateCountText)
        DelegateCountText->SetText(count == 0 ? std::string() : "（委托：" + std::to_string(CurrentNodeCount + 1) + "/" + std::to_string(count) + "）");
    if (NextOneBtn) NextOneBtn->node()->SetActive(false);
    if (LastOnBtn) LastOnBtn->node()->SetActive(false);
    if (CurrentNodeCount < count - 1) {
        if (NextOneBtn) NextOneBtn->node()->SetActive(true);
    } else if (CurrentNodeCount >= 1) {
        if (LastOnBtn) LastOnBtn->node()->SetActive(true);
    }
}

void NotePanel::NextNote() {
    // On the last page or an empty board the click changes nothing: index 2 of three gives 3 >= 3.
    if (CurrentNodeCount + 1 >= NoteCount()) return;
    ++CurrentNodeCount;
    ShowNote();
    Refresh();
}

void NotePanel::LastNote() {
    if (CurrentNodeCount <= 0) return;
    --CurrentNodeCount;
    ShowNote();
    Refresh();
}

void NotePanel::CloseThis() { eng::Node::Destroy(node()); }

namespace {
eng::Node* BoardButton(eng::Node* parent, const std::string& name, const std::string& label, Color fill) {
    eng::Node* b = parent->AddChild(name);
    auto* img = b->AddComponent<Image>("ArtsResources/Common/Button", Color::White());
    // The fill is used only when the button picture did not load; a loaded picture keeps its white
    // tint and so its own colours.
    if (!img->sprite()) img->SetColor(fill);
    ui::Label(b, "Text", label, 40, ui::palette::Ink);
    b->AddComponent<Button>();
    return b;
}
}  // namespace

eng::Node* NotePanelTemplate(eng::Node* parent) {
    using namespace ui::palette;
    eng::Node* n = parent->AddChild("NotePanel");
    n->Stretch();
    n->AddComponent<Image>(Dim);
    auto* panel = n->AddComponent<NotePanel>();

    eng::Node* board = n->AddChild("Board");
    board->Place({0.5f, 0.5f}, {0, 0}, {1280, 860});
    panel->Animator = board->AddComponent<UIAnimation>();
    auto* boardImg = board->AddComponent<Image>("ArtsResources/UI/NoticeBoard", Color::White());
    if (!boardImg->sprite()) boardImg->SetColor(Wood);

    eng::Node* paper = board->AddChild("Paper");
    paper->Place({0.5f, 0.5f}, {0, 10}, {1000, 600});
    paper->AddComponent<Image>(Paper);
    Text* title = ui::Label(paper, "Title", "告示", 52, Brick);
    title->node()->Place({0.5f, 1}, {0, -50}, {600, 80});
    Text* content = ui::Label(paper, "Content", "", 40, Ink, TextAnchor::UpperLeft);
    content->node()->Stretch(60, 110, 60, 120);
    content->SetRichText(true);
    panel->Content = content;
    Text* sender = ui::Label(paper, "Sender", "", 40, Wood, TextAnchor::MiddleRight);
    sender->node()->Place({1, 0}, {-60, 60}, {420, 60}, {1, 0.5f});
    panel->Sender = sender;
    Text* counter = ui::Label(board, "DelegateCountText", "", 36, Wood);  // read on the board's light face
    counter->node()->Place({0.5f, 1}, {0, -48}, {500, 60});
    panel->DelegateCountText = counter;

    eng::Node* last = BoardButton(board, "LastOnBtn", "上一张", Brass);
    last->Place({0, 0}, {60, 30}, {240, 90}, {0, 0});
    panel->LastOnBtn = last->GetComponent<Button>();
    eng::Node* next = BoardButton(board, "NextOneBtn", "下一张", Brass);
    next->Place({1, 0}, {-60, 30}, {240, 90}, {1, 0});
    panel->NextOneBtn = next->GetComponent<Button>();
    // PressedByBack gives the button's node back, so it can be placed like the other two.
    eng::Node* close = PressedByBack(BoardButton(board, "CloseBtn", "关闭", Leaf));
    close->Place({0.5f, 0}, {0, 30}, {240, 90}, {0.5f, 0});
    panel->CloseBtn = close->GetComponent<Button>();

    // The clicks hold a weak handle, so one that arrives after the panel is gone does nothing.
    Weak<NotePanel> w(panel);
    panel->NextOneBtn->onClick.Add([w] {
        if (w) w->NextNote();
    });
    panel->LastOnBtn->onClick.Add([w] {
        if (w) w->LastNote();
    });
    panel->CloseBtn->onClick.Add([w] {
        if (w) w->CloseThis();
    });
    // This must come after the fields above are set: ShowNote and Refresh skip null texts and
    // buttons silently, and the board would open blank.
    panel->ShowTodayNode();
    return n;
}

}  // namespace game
