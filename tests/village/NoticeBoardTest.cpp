// The notice board: pages, buttons and counter, and the empty board.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "village/VillagersFixture.h"

using namespace game;
using namespace testsupport;

namespace {

// Opens the note panel over the fixture's game and provides the two checks the tests share:
// whether a button is visible, and whether a line break falls inside a word.
class NoticeBoardTest : public VillagersTest {
protected:
    // Gives null when no panel node comes back or the node has no NotePanel, so check the result
    // before using it.
    NotePanel* Open() {
        eng::Node* n = tk.panels->ShowNotePanel();
        return n ? n->GetComponent<NotePanel>() : nullptr;
    }
    static bool Shown(eng::Button* b) { return b->node()->activeSelf(); }
    // Whether a line of `starts` begins inside `word` where it stands in `shown`.
    static bool Cut(const std::vector<int>& starts, const std::string& shown, const std::string& word) {
        // Both strings become code points, because a Chinese character takes three bytes in UTF-8
        // and byte offsets would not match the line starts.
        const std::vector<char32_t> cps = eng::utf8::Decode(shown), w = eng::utf8::Decode(word);
        const long at = std::search(cps.begin(), cps.end(), w.begin(), w.end()) - cps.begin();
        // A start equal to `at` is fine, as the word then opens its line. For a three-character
        // word at 10, starts 11 and 12 cut it, while 10 and 13 do not. A word that is not found
        // puts `at` at the end of the text.
        return std::any_of(starts.begin(), starts.end(), [&](int s) { return s > at && s < at + static_cast<long>(w.size()); });
    }
};

}  // namespace

TEST_F(NoticeBoardTest, PagesShowOneButtonAtATimeAndTheCounter) {
    for (const char* who : {"陶老", "老张", "老农"}) Notes().push_back({who, std::string(who) + "的告示"});
    NotePanel* p = Open();
    ASSERT_TRUE(p);
    struct Page {
        const char* sender;
        const char* counter;
        bool next, last;
    };
    const Page pages[] = {{"陶老", "（委托：1/3）", true, false}, {"老张", "（委托：2/3）", true, false}, {"老农", "（委托：3/3）", false, true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p->Sender->text(), pages[i].sender);
        EXPECT_EQ(p->Content->text(), std::string(pages[i].sender) + "的告示");
        EXPECT_EQ(p->DelegateCountText->text(), pages[i].counter);
        EXPECT_EQ(Shown(p->NextOneBtn), pages[i].next);
        EXPECT_EQ(Shown(p->LastOnBtn), pages[i].last);
        // Paging stops on the third notice, so the single LastNote after the loop must step back
        // to the second.
        if (i < 2) p->NextNote();
    }
    p->LastNote();
    EXPECT_EQ(p->Sender->text(), "老张");
    p->CloseThis();
    app->Step(2);
    EXPECT_FALSE(Panel("NotePanel"));
}

TEST_F(NoticeBoardTest, NoNoticeTodayShowsAnEmptyBoard) {
    NotePanel* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Content->text(), kNoNotes);  // said, not blank paper
    EXPECT_EQ(p->Sender->text(), "");
    EXPECT_EQ(p->DelegateCountText->text(), "");  // no "（委托：0/0）"
    EXPECT_FALSE(Shown(p->NextOneBtn));
    EXPECT_FALSE(Shown(p->LastOnBtn));
    // With nothing to page through, both calls must leave the index at 0.
    p->NextNote();
    p->LastNote();
    EXPECT_EQ(p->CurrentNodeCount, 0);
}

TEST_F(NoticeBoardTest, TheDrawFillsTheBoardAndTheCounterAtTheGate) {
    people->LoadCharacter();
    SetDay(1, 3);
    // The draw is random, so seeds are tried in order until one posts a notice, which keeps the
    // run repeatable.
    for (int seed = 0; seed < 40 && Notes().empty(); ++seed) {
        rng.Seed(seed);
        people->DetaimineTodayCharacterStat();
    }
    ASSERT_FALSE(Notes().empty());
    EXPECT_EQ(VillageLink::Notes(), static_cast<int>(Notes().size()));
    NotePanel* p = Open();
    EXPECT_EQ(p->Sender->text(), Notes()[0].Sender);
}

// 李二狗's request for "三个野草莓" fills the paper's first line up to "野": the good moves down
// whole, and the notice reads the same.
TEST_F(NoticeBoardTest, ARequestKeepsTheGoodItAsksForOnOneLine) {
    for (int seed = 0; seed < 40; ++seed) {
        // Clearing first means that back() can only be a notice from this seed.
        Notes().clear();
        rng.Seed(seed);
        people->李二狗要口粮();
        if (!Notes().empty() && Notes().back().Content.find("野草莓") != std::string::npos) break;
    }
    ASSERT_FALSE(Notes().empty());
    const std::string notice = Notes().back().Content;
    ASSERT_NE(notice.find("三个野草莓"), std::string::npos) << notice;
    NotePanel* p = Open();
    ASSERT_TRUE(p);
    eng::Text* paper = p->Content;
    eng::World::Layout();
    // Proves the premise: laid out as written, the notice would split the good. Without this, the
    // check on the panel below could pass with nothing to prevent. The colour tags are stripped so
    // that the positions count only visible characters.
    ASSERT_TRUE(Cut(paper->LineStartsOf(notice), eng::utf8::ReplaceAll(eng::utf8::ReplaceAll(notice, "<color=red>", ""), "</color>", ""),
                    "野草莓"))
        << "the paper's width does not cut the good: " << notice;
    EXPECT_FALSE(Cut(paper->Mesh().lineStarts, paper->shownText(), "野草莓")) << paper->text();
    std::string unbroken = paper->text();
    // Line breaks are the one difference allowed between the panel's text and the notice.
    std::erase(unbroken, '\n');
    EXPECT_EQ(unbroken, notice);
}
