// The typewriter, the letter text, the waiting dots, the rising message and the vertical text.
#include <algorithm>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "ToolkitFixture.h"
#include "ui/TextEffects.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;
using namespace game;

namespace {

class TextEffectsTest : public testsupport::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Node* n = Canvas()->AddChild("Label");
        n->Place({0.5f, 0.5f}, {0, 0}, {800, 200});
        label = n->AddComponent<Text>("旧的", 30);
        typer = n->AddComponent<TextManager>();
    }
    int Ticks() {
        int n = 0;
        for (auto& e : Effects()) n += e.clip == "Sounds/打字" ? 1 : 0;
        return n;
    }
    Text* label = nullptr;
    TextManager* typer = nullptr;
};

TEST_F(TextEffectsTest, RedMarkupWrapsEachRedCharacterAndCostsNoTime) {
    typer->StartRoutine(typer->DoText("a$b$c", 0.02f));
    struct Row {
        int frame;
        const char* text;
    };
    int stepped = 0;
    for (const Row& r : {Row{0, "a"}, Row{2, "a<color=red>b</color>"}, Row{4, "a<color=red>b</color>c"}}) {
        app->Step(r.frame - stepped);
        stepped = r.frame;
        EXPECT_EQ(label->text(), r.text) << "frame " << r.frame;
    }
    EXPECT_EQ(label->shownText(), "abc");
    typer->StartRoutine(typer->DoText("$红色$", 0.02f));
    app->Step(10);
    EXPECT_EQ(label->text(), "<color=red>红</color><color=red>色</color>");
}

TEST_F(TextEffectsTest, ASecondTypewriterOnTheSameLabelTypesBesideTheFirst) {
    // The second one empties the label when it starts; from then on both append a character
    // every 0.02 s (every second frame), each on its own beat.
    typer->StartRoutine(typer->DoText("一二三", 0.02f));
    app->Step(1);
    typer->StartRoutine(typer->DoText("四五", 0.02f));
    struct Row {
        int frame;  // frames after the second one started
        const char* text;
    };
    int stepped = 0;
    for (const Row& r : {Row{0, "四"}, Row{1, "四二"}, Row{2, "四二五"}, Row{3, "四二五三"}, Row{10, "四二五三"}}) {
        app->Step(r.frame - stepped);
        stepped = r.frame;
        EXPECT_EQ(label->text(), r.text) << "frame " << r.frame;
    }
}

TEST_F(TextEffectsTest, TheTickSoundsAfterEveryFourthTypedCharacter) {
    struct Case {
        const char* text;
        int ticks;
    };
    for (const Case& c : {Case{"一二三四五六七八", 2}, Case{"一二三", 0}, Case{"$一二$三四五", 1}}) {
        audio->entries.clear();
        typer->StartRoutine(typer->DoText(c.text, 0.02f));
        app->Step(40);
        EXPECT_EQ(Ticks(), c.ticks) << c.text;
    }
}

TEST_F(TextEffectsTest, ThePlainFormTypesEveryCharacterAsItIs) {
    typer->StartRoutine(typer->DoPlainText("小明$笑了", 0.02f));
    EXPECT_EQ(label->text(), "小");
    app->Step(2);
    EXPECT_EQ(label->text(), "小明");
    app->Step(2);
    EXPECT_EQ(label->text(), "小明$");
    app->Step(10);
    EXPECT_EQ(label->text(), "小明$笑了");
    // An empty text leaves the label as it was.
    typer->StartRoutine(typer->DoPlainText("", 0.02f));
    EXPECT_EQ(label->text(), "小明$笑了");
}

TEST_F(TextEffectsTest, TheTagStandsBetweenTheTwoPartsOnlyWhenASecondPartFollows) {
    typer->StartRoutine(typer->DoTextAroundTag("考入了", "，恭喜！", 0.02f, "县一中"));
    app->Step(60);
    EXPECT_EQ(label->text(), "考入了县一中，恭喜！");
    typer->StartRoutine(typer->DoTextAroundTag("落榜了", "", 0.02f, "县一中"));
    app->Step(60);
    EXPECT_EQ(label->text(), "落榜了");
}

TEST_F(TextEffectsTest, LetterTextStandsOneCharacterPerLineAndItsDotsStartOverAtTheSixth) {
    auto* letter = label->node()->AddComponent<LetterTextVertical>();
    letter->LineText = label;
    letter->SetText("你好");
    EXPECT_EQ(label->text(), "你\n好");
    letter->SetText("信");
    EXPECT_EQ(label->text(), "信");

    letter->BegginTextAnimate();
    EXPECT_EQ(label->text(), " ");
    // One more "·" every 0.2 s (the step comes on the first frame past it: 13 frames).
    const char* expected[] = {" \n·", " \n·\n·", " \n·\n·\n·", " \n·\n·\n·\n·", " \n·\n·\n·\n·\n·", " "};
    for (const char* e : expected) {
        app->Step(13);
        EXPECT_EQ(label->text(), e);
    }
    letter->CancelTextAnimate();
    app->Step(30);
    EXPECT_EQ(label->text(), " ");
}

TEST_F(TextEffectsTest, WaitingDotsCycleEveryThreeTenthsOfASecond) {
    Node* n = Canvas()->AddChild("Waiting");
    auto* t = n->AddComponent<Text>("等待中", 30);
    auto* dots = n->AddComponent<TextAnimation>();
    EXPECT_EQ(dots->OriginContent, "等待中");
    const char* expected[] = {"等待中。", "等待中。。", "等待中。。。", "等待中"};
    app->Step(1);
    for (const char* e : expected) {
        app->Step(18);
        EXPECT_EQ(t->text(), e);
    }
    app->Step(18);
    n->SetActive(false);
    EXPECT_EQ(t->text(), "等待中");
}

TEST_F(TextEffectsTest, TheGlobalMessageRisesAFixedStepPerFrameAndGoesAfterItsLifetime) {
    UIPanelManager::Instantce->ShowGlobalMessage("体力不足啦！");
    UIPanelManager::Instantce->ShowGlobalMessage("体力不足啦！");
    UIPanelManager::Instantce->ShowGlobalMessage("资金不足啦！");
    auto messages = UIPanelManager::Instantce->UIRoot->GetComponentsInChildren<ShowMessageText>();
    ASSERT_EQ(messages.size(), 3u);
    int fails = 0;
    for (auto& e : Effects()) fails += e.clip == "Sounds/失败" ? 1 : 0;
    EXPECT_EQ(fails, 3);
    Node* last = UIPanelManager::Instantce->UIRoot->child(UIPanelManager::Instantce->UIRoot->childCount() - 1);
    EXPECT_EQ(last->GetComponentInChildren<Text>()->text(), "资金不足啦！");
    float y0 = last->anchoredPosition().y;
    app->Step(10);
    EXPECT_NEAR(last->anchoredPosition().y - y0, 0.1f, 1e-4f);
    app->Step(85);
    EXPECT_TRUE(UIPanelManager::Instantce->UIRoot->GetComponentsInChildren<ShowMessageText>().empty());

    // Closing all panels removes a rising message too.
    UIPanelManager::Instantce->ShowGlobalMessage("所需物品不足！");
    UIPanelManager::Instantce->DestroyAllPanel();
    EXPECT_EQ(UIPanelManager::Instantce->UIRoot->childCount(), 0u);
}

TEST_F(TextEffectsTest, VerticalTextStandsInColumnsFromTheTopRight) {
    Node* n = Canvas()->AddChild("Vertical");
    n->Place({0.5f, 0.5f}, {0, 0}, {200, 300});
    auto* v = n->AddComponent<VerticalText>("甲乙\n丙", 30);
    v->SetLineSpacing(1);
    const TextMesh& mesh = v->Mesh();
    ASSERT_EQ(mesh.quads.size(), 4u);
    auto centre = [&](int i) { return (mesh.quads[i].v[0] + mesh.quads[i].v[2]) * 0.5f; };
    struct Row {
        int index;
        Vec2 centre;
    };
    for (const Row& r : {Row{0, {85, 135}}, Row{1, {85, 105}}, Row{3, {55, 135}}}) {
        EXPECT_NEAR(centre(r.index).x, r.centre.x, 1e-3f) << r.index;
        EXPECT_NEAR(centre(r.index).y, r.centre.y, 1e-3f) << r.index;
    }
    EXPECT_FLOAT_EQ(v->xOffset, 85);
    EXPECT_FLOAT_EQ(v->yOffset, 135);
    EXPECT_FLOAT_EQ(v->lineSpace, 30);
    // Glyphs keep their size.
    EXPECT_GT(mesh.quads[0].v[1].x - mesh.quads[0].v[0].x, 10);
}

TEST_F(TextEffectsTest, TheTextShowerRaisesEachTextHalfASecondAfterTheOneBefore) {
    Node* shower = UIPanelManager::Instantce->ShowStudentTextList({"一", "二", "三"});
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->parent(), UIPanelManager::Instantce->AboveCover);
    EXPECT_EQ(shower->childCount(), 1u);
    app->Step(30);
    EXPECT_EQ(shower->childCount(), 2u);
    app->Step(30);
    EXPECT_EQ(shower->childCount(), 3u);
    app->Step(160);  // each fades after 2 s over 0.5 s and removes itself
    EXPECT_EQ(shower->childCount(), 0u);
}

}  // namespace

namespace {

// What the label shows of `text`: the typewriter's "$" marks and the colour tags out.
std::string Shown(Text& label, std::string text) {
    std::erase(text, '$');
    label.SetText(text);
    return label.shownText();
}

// Where the label's lines start, as it lays out `text` typed (the "$" marks out).
std::vector<int> LineStarts(Text& label, std::string text) {
    std::erase(text, '$');
    label.SetText(text);
    return label.Mesh().lineStarts;
}

// A name, a term or a figure that the label's width would break gets a line break right before
// it, wherever the marks and tags before it put it in the typed text: the text reads the same, no
// line starts inside the word, and the word starts its line.
TEST_F(TextEffectsTest, KeepWordsWholeBreaksBeforeANameOrAFigureAWrapWouldCut) {
    const std::string filler = "一二三四五六七八九十一二三四五六七八九十一二三四五";  // 25 of the line's 26 or so
    const std::string red = "<color=red>", end = "</color>";
    struct Case {
        const char* label;
        std::string text;
        std::string word;  // what no line may start inside, and that starts its line
    } cases[] = {
        {"a name", filler + "龚荣琳同学", "龚荣琳"},
        {"a figure", filler.substr(0, filler.size() - 3) + "心情+12。", "心情+12"},
        {"a name after red marks", "$" + filler.substr(0, 6) + "$" + filler.substr(6) + "龚荣琳同学", "龚荣琳"},
        {"a name after a typed page of red marks", "$一$$二$$三$$四$$五$" + filler.substr(15) + "龚荣琳同学", "龚荣琳"},
        {"a good after colour tags", red + filler.substr(0, 6) + end + filler.substr(6, 60) + red + "三个野草莓" + end + "！", "野草莓"},
        {"a term", filler.substr(0, 57) + "，可能获得教学经验", "教学经验"},
        {"a term and its figure", filler.substr(0, filler.size() - 9) + "教学经验+15", "教学经验+15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto cut = [&](const std::string& text) {
            const std::vector<char32_t> cps = utf8::Decode(Shown(*label, text)), w = utf8::Decode(c.word);
            auto at = std::search(cps.begin(), cps.end(), w.begin(), w.end()) - cps.begin();
            for (int s : LineStarts(*label, text))
                if (s > at && s < at + static_cast<long>(w.size())) return true;
            return false;
        };
        ASSERT_TRUE(cut(c.text)) << "the case's text is not cut by the label's width";
        const std::string kept = KeepWordsWhole(label, c.text, {"龚荣琳", "野草莓", "教学经验"});
        EXPECT_FALSE(cut(kept)) << kept;
        EXPECT_NE(Shown(*label, kept).find("\n" + c.word), std::string::npos) << "the break is not right before the word: " << kept;
        std::string unbroken = kept;
        std::erase(unbroken, '\n');
        EXPECT_EQ(unbroken, c.text);
    }
    EXPECT_EQ(KeepWordsWhole(label, "龚荣琳同学心情+12。", {"龚荣琳"}), "龚荣琳同学心情+12。");  // one line: as it was
}

// A word longer than a line cannot be kept whole: the label's wrap cuts it, and no empty line
// is put before it.
TEST_F(TextEffectsTest, KeepWordsWholeLeavesAWordLongerThanALineToTheWrap) {
    const std::string longWord = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    const std::string text = "甲乙" + longWord + "丙丁";
    const std::string kept = KeepWordsWhole(label, text, {longWord});
    EXPECT_EQ(kept.find("\n\n"), std::string::npos) << kept;
    EXPECT_LE(std::count(kept.begin(), kept.end(), '\n'), 1) << kept;
}

}  // namespace
