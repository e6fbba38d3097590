/*
 * Carries the term exam from the writing to the result pages. ExamBeggin starts a coroutine that
 * rates the class at once, lets Update send nervous words across the room for six seconds, then
 * clears the room and opens a dialogue whose end brings up the results. The ranks are kept in the
 * class-event manager's examResults, where the result pages and the summary read them. The rank
 * limits, mood changes and reaction texts are static functions, so the pages can use them without
 * an exam running.
 */
#include "students/ExamPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "core/ClassEventManager.h"
#include "students/ExamScreenKit.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "students/StudentTemplates.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

namespace {

using namespace ui::palette;

using examkit::Sound;

}  // namespace

// ---------------------------------------------------------------- rating

std::optional<ExamRank> ExamPanel::RankOf(float k, int year) {
    // L is the highest knowledge that still fails and D the width of each rank above it. In year
    // 1, 400 fails, 401 gives 0 + 2 = rank 2, 625 gives 225 / 225 + 2 = rank 3, and from 1075 on
    // the rank stays at 5.
    int L = 0, D = 0;
    switch (year) {
        case 1: L = 400, D = 225; break;
        case 2: L = 1000, D = 750; break;
        case 3: L = 3200, D = 1200; break;
        default: return std::nullopt;
    }
    if (k <= static_cast<float>(L)) return ExamRank::不及格;
    // The cast drops the fraction, so 400.5 in year 1 counts as 0 over the limit and still passes
    // with rank 2.
    const int over = static_cast<int>(k - static_cast<float>(L));
    return static_cast<ExamRank>(std::clamp(over / D + 2, 1, 5));
}

int ExamPanel::MoodChange(ExamRank rank) {
    switch (rank) {
        case ExamRank::不及格: return -3;
        case ExamRank::及格: return 1;
        case ExamRank::中等: return 3;
        case ExamRank::良好: return 5;
        case ExamRank::优秀: return 6;
    }
    return 0;
}

const std::array<const char*, 3>& ExamPanel::Reactions(ExamRank rank) {
    static const std::array<const char*, 3> lines[] = {
        {"心知肚明自己有多少斤两，这次考试不及格也在预料之中，但是一想到回家就要遭受爸妈的混合双打，心里就难过得想哭。",
         "虽然心里有一些准备，但是考试成绩如此之差还是超出了自己的想象，他陷入了深深的自卑之中。",
         "这次考试成绩那么差，他感觉没脸见人了，自信心受到了严重的打击。"},
        {"这次低分飘过，刚刚及格，差一点就不及格了，他觉得自己真是走运。",
         "尽管没有到不及格的地步，但是他还是不太想跟家人说自己的成绩，他只能暗自庆幸没有不及格。",
         "这次考试离不及格只有一步之遥，他悬着的心稍微放下了一些，但是刚刚及格的分数也让他自豪不起来。"},
        {"这次成绩平平，不算好也不算差，至少没有落到不及格的地步，他感觉自己下次得更加努力。",
         "对自己的成绩预估得还算准确，这个成绩既不会被人说三道四，也不会招人羡慕，倒也省心。",
         "虽然这次已经考完了，但是他觉得自己不该只有这个水平，下次要争取考得更好。"},
        {"这次考的成绩还算不错了，他自己还算比较满意，希望下次能够冲击更高分。",
         "考得不错，他想这下可以放心地回家告诉家人自己的成绩了。",
         "这次考试的成绩虽然不算完美，但也可以说是可圈可点，他感觉心情不错。"},
        {"这次的成绩非常完美，他想着晚上爸妈听到自己成绩后开心的模样，心里不禁美滋滋的。",
         "万万没想到自己能考那么高分，他喜出望外，恨不得早点回家分享给家人听。",
         "平时积累得很多，上课也很认真，这次考了高分，他觉得是水到渠成的事。"},
    };
    // Ranks count from 1 and rows from 0. The clamp keeps a value outside the enum within the
    // table.
    return lines[std::clamp(static_cast<int>(rank), 1, 5) - 1];
}

void ExamPanel::DoExam() {
    ClassEventManager* c = ClassEventManager::Instance.get();
    GameManager* gm = GameManager::Instance.get();
    if (!c || !gm) return;
    // Results are rebuilt from nothing on each call. Null students and those without a rank are
    // skipped, so a position in examResults need not match the one in StudentList. In a year
    // outside 1 to 3 the list stays empty, and the result pages go straight to the summary.
    c->examResults.clear();
    for (const auto& s : gm->StudentList) {
        if (!s) continue;
        std::optional<ExamRank> rank = RankOf(s->Get考试知识(), gm->Timer.Year);
        if (!rank) {
            Log::Error("暂时没做到这部分。");
            continue;
        }
        c->examResults.emplace_back(s, *rank);
    }
}

// ---------------------------------------------------------------- the writing

void ExamPanel::Update() {
    if (!IsExaming) return;
    // Time is added up until it reaches timer; the word is made on the following frame, and the
    // count starts again from zero.
    if (time < timer) {
        time += Time::deltaTime();
        return;
    }
    MakeWord();
    time = 0;
}

void ExamPanel::MakeWord() {
    // Content becomes null when the writing ends, so no word can be made after that.
    if (!Content || !MovingWordPrefabs) return;
    Node* w = MovingWordPrefabs(Content);
    if (!w) return;
    Random& rng = Random::Global();
    const int halfW = Screen::width() / 2, halfH = Screen::height() / 2;
    // Range leaves out its upper end, hence the + 1: at a screen height of 1080 the word starts
    // anywhere from -540 to 540. For the same reason the font size below is 50 to 99.
    w->SetAnchoredPosition({static_cast<float>(-150 - halfW), static_cast<float>(rng.Range(-halfH, halfH + 1))});
    static const Color colours[] = {{0.2f, 0.4f, 0.95f, 1}, {0.1f, 0.85f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1}, {1, 1, 1, 1}, {0.98f, 0.88f, 0.2f, 1}};
    static const char* words[] = {"紧张", "紧张紧张", "紧张紧张紧张"};
    if (Text* t = w->GetComponent<Text>()) {
        t->SetFontSize(rng.Range(50, 100));
        t->SetColor(colours[rng.Range(0, 5)]);
        t->SetText(words[rng.Range(0, 3)]);
    }
}

void ExamPanel::ExamBeggin() {
    if (begun_) return;
    begun_ = true;
    StartRoutine(DoExamBeggin());
}

Routine ExamPanel::DoExamBeggin() {
    Weak<ExamPanel> self(this);
    if (ExamingSprite) ExamingSprite->SetActive(true);
    if (AfterExamSprite) AfterExamSprite->SetActive(false);
    IsExaming = true;
    if (SoundManager* s = SoundManager::Instance()) s->MusicBeggin("考试", 1);
    // The rating is done before the wait, so the results are already complete when the pages open.
    DoExam();
    co_await WaitSeconds(6);
    if (!self) co_return;
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    auto before = [] {
        Sound("上课铃", 1);
        if (SoundManager* s = SoundManager::Instance()) s->MusicBeggin("蝉鸣1", 0.5f);
    };
    // The callbacks run later, possibly after the panel has gone, so they hold the weak handle.
    // The flag goes down before Content is destroyed, which stops Update from making words under
    // it.
    auto action = [self] {
        if (!self) return;
        self->IsExaming = false;
        if (self->Content) {
            Node::Destroy(self->Content);
            self->Content = nullptr;
        }
        if (self->ExamTItle) self->ExamTItle->SetActive(false);
        if (self->ExamingSprite) self->ExamingSprite->SetActive(false);
        if (self->AfterExamSprite) self->AfterExamSprite->SetActive(true);
    };
    auto after = [self] {
        auto show = [self] {
            if (self) self->ShowExamResult();
        };
        DialogeManeger* d = DialogeManeger::Instance.get();
        if (d) d->ShowDialogue(WordType::Myword, "试卷都收上来了，看看同学们考得怎么样。", "我", show);
        else show();
    };
    // Without a panel manager the three steps run directly in the same order, so the exam still
    // reaches its results.
    if (ui) ui->LongTimeActivity(before, action, after);
    else {
        before();
        action();
        after();
    }
}

void ExamPanel::ShowExamResult() {
    if (resultPanel) resultPanel->SetStudentEventPanel();
}

void ExamPanel::ShowShowExamOverPanel() {
    if (showExamOverPanel) showExamOverPanel->ShowThis();
}

}  // namespace game
