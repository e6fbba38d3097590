// The card lesson played in its classroom over the shipped card and state tables: the draws and
// the reshuffle, every card's play (condition, cost, effect, minutes), the end of the class, the
// atmosphere's steps and bar, the state cards and their patience, the students' lines, and the
// timed sequences outliving nothing they work on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "lessons/CardActivity.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/ClassPieces.h"
#include "lessons/LessonScene.h"
#include "lessons/StatCard.h"
#include "students/StudentSit.h"
#include "lessons/StudentWrodSystem.h"
#include "students/StudentsFixture.h"
#include "support/ProgramFolder.h"
#include "support/TextOverflow.h"

using namespace eng;
using namespace game;

namespace {

using testsupport::ProgramDir;

// Plays lessons through CardSystem and the pieces around it: the hand, the draw and discard piles,
// the class atmosphere and the state cards of the seats. SetUp adds the pieces, keeps raw pointers
// to them, seeds the shared random source and shuffles the deck into the draw pile. A test that
// plays cards calls StartLesson first, then uses Deal to add a named card and Play to tap it
// twice. Much of the work runs in routines, so checks come after stepping frames or waiting for a
// condition, and a caption that soon fades is read after a few frames.
class CardLessonTest : public testsupport::StudentsTest {
protected:
    void SetUp() override {
        testsupport::UseGeneratedArt();
        StudentsTest::SetUp();
        AddLessonPieces(eng::SceneManager::Active().Root()->AddChild("LessonPieces"), tk.panels);
        // The system and its parts are looked up only after two frames, which give the new
        // components time to start and register.
        app->Step(2);
        cards = CardSystem::Instantce.get();
        ASSERT_TRUE(cards);
        hand = cards->myCard.get();
        dest = cards->cardDest.get();
        atmosphere = cards->classAtmosphere.get();
        ASSERT_TRUE(hand && dest && atmosphere);
        // Seeding comes before the shuffle, so the deck order and the draws that follow are the
        // same in each run.
        eng::Random::Global().Seed(2026);
        dest->ArrangerCardDest(cards->CardDestCards);
        ASSERT_EQ(gm->studentSitList.size(), 6u);
    }
    void TearDown() override {
        StudentsTest::TearDown();
        // The art roots set in SetUp are shared by the program, so they are cleared after the base
        // teardown for the sake of the tests that follow.
        Resources::SetPackageRoots({});
    }
    void StartLesson() {
        gm->StartRoutine(gm->DoCardGameBeggin());
        // Three things must hold before a test may tap: the player's turn has begun, three cards
        // are in hand and the hand accepts input.
        ASSERT_TRUE(StepUntil([&] { return cards->IsPlayerTurn && hand->Hand().size() == 3 && hand->IsCardEnable(); }, 600));
        app->Step(40);  // the state cards' first flip
    }
    std::shared_ptr<const Card> CardNamed(const std::string& name) {
        for (const auto& c : cards->AllCards)
            if (c->CardName == name) return c;
        ADD_FAILURE() << "no card " << name;
        return nullptr;
    }
    CarDisplay* Deal(const std::string& name) {
        // The card comes from the full list and not from the draw pile, so dealing leaves the
        // pile's count alone and can add a copy beyond the deck. A new card goes to the end of the
        // hand, which is why the last one is returned.
        hand->StartRoutine(hand->GetNewCard(CardNamed(name)));
        EXPECT_TRUE(StepUntil([&] { return !hand->IsGettingNewCard; }, 300));
        return hand->Hand().back();
    }
    // Taps the card twice (select, play) and lets its effects run out.
    void Play(CarDisplay* card, int frames = 150) {
        cards->ClickCard(card);
        app->Step(2);
        cards->ClickCard(card);
        // The hand accepts input again before the visible effects have run out, so further frames
        // follow. A test that wants to catch a floating caption passes a small number.
        ASSERT_TRUE(StepUntil([&] { return hand->IsCardEnable(); }, 300));
        app->Step(frames);
    }
    // Seats that have been destroyed are filtered out, so the list shrinks and later indices move
    // down when one goes.
    std::vector<StudentSit*> Seats() { return CardSystem::Live(cards->SitList); }
    std::vector<StudentDisplay*> Displays() {
        std::vector<StudentDisplay*> out;
        for (auto& w : gm->studentSitList) out.push_back(w.get());
        return out;
    }
    // Every seat card shows a state of the colour.
    void AllIn(StatColor color) {
        const auto& list = color == StatColor::蓝 ? cards->蓝Stat : color == StatColor::绿 ? cards->绿Stat : cards->红Stat;
        // The state is written straight to the card, past patience and flip. The seat's own copy
        // is not written here, so a test that depends on it sets that one too.
        for (StudentDisplay* d : Displays()) d->statCard->CurrentStat = list.front();
    }
    CardSystem* cards = nullptr;
    MyCard* hand = nullptr;
    CardDest* dest = nullptr;
    ClassAtmosphere* atmosphere = nullptr;
};

// ---------------------------------------------------------------- piles and draws

TEST_F(CardLessonTest, TheDeckShufflesIntoTheDrawPileAndTheDiscardsComeBackWhenItRunsOut) {
    // Counting by name compares the two piles whatever their order, and a lost or doubled copy
    // still shows.
    std::map<std::string, int> deck, pile;
    for (const auto& c : cards->CardDestCards) ++deck[c->CardName];
    for (const auto& c : dest->CardDestCards) ++pile[c->CardName];
    EXPECT_EQ(cards->CardDestCards.size(), 14u);
    EXPECT_EQ(pile, deck) << "the draw pile is the whole deck";
    EXPECT_EQ(dest->RemainCardsText->text(), "14/10");

    // Draw everything, discarding as we go, then draw once more from the empty pile.
    std::vector<std::shared_ptr<const Card>> drawn;
    // This moves the 14 cards over to the discards one by one and leaves the draw pile empty,
    // which sets up the reshuffle.
    while (!dest->CardDestCards.empty()) {
        drawn.push_back(dest->GetTheUpperCard());
        dest->DropCardsAdd(drawn.back());
    }
    auto top = dest->GetTheUpperCard();
    ASSERT_TRUE(top);
    EXPECT_EQ(dest->CardDestCards.size(), 13u) << "the discards were shuffled in and the top one taken";
    EXPECT_TRUE(dest->DropCards.empty());
    EXPECT_EQ(dest->RemainCardsText->text(), "13/10");
    // Reseeded, the same shuffle comes again; another seed gives another order.
    // The deck is dealt from the game's own source: one seed, one order.
    auto orderWith = [&](uint64_t seed) {
        eng::Random::Global().Seed(seed);
        // Reseeding directly before the shuffle makes the order depend on the seed alone and not
        // on draws made earlier in the test.
        dest->ArrangerCardDest(cards->CardDestCards);
        std::vector<std::string> names;
        for (const auto& c : dest->CardDestCards) names.push_back(c->CardName);
        return names;
    };
    EXPECT_EQ(orderWith(7), orderWith(7));
    EXPECT_NE(orderWith(7), orderWith(8));
    dest->CardDestCards.clear();
    dest->DropCards.clear();
    EXPECT_EQ(dest->GetTheUpperCard(), nullptr) << "nothing to draw from two empty piles";
}

TEST_F(CardLessonTest, AFullHandLosesTheDrawsItCannotTake) {
    StartLesson();
    while (hand->Hand().size() < static_cast<size_t>(hand->MyCardLImit - 1)) Deal("提问");
    // The hand is one short of its limit here. A draw of three takes one card and the pile shrinks
    // by 1, not by 3, so the refused draws leave their cards on it.
    size_t pile = dest->CardDestCards.size();
    cards->StartRoutine(cards->DrawCard(3));
    app->Step(200);
    EXPECT_EQ(hand->Hand().size(), static_cast<size_t>(hand->MyCardLImit));
    EXPECT_EQ(dest->CardDestCards.size(), pile - 1) << "one card dealt, two draws lost";
    // Slot numbers start at 1 and run without a gap, so the card at index 0 sits in slot 1.
    for (size_t i = 0; i < hand->Hand().size(); ++i) EXPECT_EQ(hand->Hand()[i]->SlotNum(), static_cast<int>(i + 1));
}

TEST_F(CardLessonTest, PlayingACardClosesTheGapAndTheNextCardGoesToTheEnd) {
    StartLesson();
    Deal("提问");
    ASSERT_EQ(hand->Hand().size(), 4u);
    // A copy is kept because the hand changes with the play. The played widget may be gone
    // afterwards, so just the pointers of the other cards are compared.
    std::vector<CarDisplay*> before = hand->Hand();
    Play(before[1]);
    std::vector<CarDisplay*> after = hand->Hand();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    // From a, b, c, d the card b is played; c moves from slot 3 to 2 and d from 4 to 3.
    EXPECT_EQ(after[1]->SlotNum(), 2);
    EXPECT_EQ(after[2]->SlotNum(), 3);
    EXPECT_TRUE(hand->CheckAllCardPos());
    EXPECT_EQ(Deal("解答")->SlotNum(), 4);
}

TEST_F(CardLessonTest, TheFirstTapSelectsTheSecondPlaysAndAnotherCardMovesTheSelection) {
    StartLesson();
    std::vector<CarDisplay*> h = hand->Hand();
    cards->ClickCard(h[0]);
    app->Step(20);
    EXPECT_EQ(hand->CurrentSelect.get(), h[0]);
    EXPECT_GT(h[0]->node()->anchoredPosition().y, 0) << "the selected card rises";
    cards->ClickCard(h[1]);
    // Enough frames for the sinking card to reach its resting place, as the check below wants
    // exactly 0.
    app->Step(30);
    EXPECT_EQ(hand->CurrentSelect.get(), h[1]);
    EXPECT_FLOAT_EQ(h[0]->node()->anchoredPosition().y, 0) << "the other sinks back to rest";
    EXPECT_EQ(hand->Hand().size(), 3u) << "nothing was played";
}

// ---------------------------------------------------------------- the minutes

TEST_F(CardLessonTest, SpentMinutesPassTheirFourMinuteMarksToTheAtmosphere) {
    struct Case {
        // The minutes spent run from the starting one down to the one just above what is left, and
        // the multiples of four among them are the marks. From 90 to 80 that is 90 to 81, which
        // holds 88 and 84; 80 itself waits for the next spending. Leaving 88 counts it at once.
        // From 2 to -1 the minutes are 2, 1 and 0, and zero does not count.
        int from, cost, left, marks;
    } cases[] = {{90, 10, 80, 2}, {88, 1, 87, 1}, {87, 1, 86, 0}, {9, 3, 6, 1}, {8, 3, 5, 1}, {7, 2, 5, 0}, {2, 3, -1, 0}};
    atmosphere->AtmosphereDeclane = -1;  // one degree cooler a mark, to see the marks
    for (const Case& c : cases) {
        hand->ActionPoint = c.from;
        atmosphere->ClassAtmosphereValue = 0;
        hand->ClassHourComsum(c.cost);
        EXPECT_EQ(hand->ActionPoint, c.left) << c.from << " - " << c.cost;
        EXPECT_EQ(atmosphere->ClassAtmosphereValue, -c.marks) << c.from << " - " << c.cost;
        EXPECT_EQ(hand->ActionPointDisplay->text(), std::to_string(c.left) + "分钟");
    }
}

TEST_F(CardLessonTest, EndOfTurnAndTheExtraDrawSpendTheirMinutesButOnlyAPlayEndsTheClass) {
    StartLesson();
    cards->TemBuff = 2;
    // Ending the turn costs 3 minutes and takes 2 to -1, and the extra draw costs 2 more and ends
    // at -3. Both go below zero without ending the class.
    hand->ActionPoint = 2;
    cards->EndTurn();
    app->Step(240);
    EXPECT_EQ(hand->ActionPoint, -1);
    EXPECT_EQ(hand->Hand().size(), 3u) << "a new hand of three";
    EXPECT_EQ(cards->TemBuff, 0);
    EXPECT_FALSE(cards->ClassEventPanel->node()->activeSelf()) << "no bell without a played card";
    cards->搜肠刮肚();
    app->Step(60);
    EXPECT_EQ(hand->ActionPoint, -3);
    EXPECT_EQ(hand->Hand().size(), 4u);
}

// Taps on the real buttons that overlap one another: each operation on the hand runs whole or is
// refused, and after every step each of the deck's 14 cards lies in exactly one place.
TEST_F(CardLessonTest, OverlappingTapsNeitherLoseNorDuplicateACard) {
    struct Step {
        const char* tap;
        // This sets where in the first sequence the next tap lands: 5 frames after 结束回合 the
        // discard is still running, while after 55 the new hand is being dealt. A change to the
        // timing of those sequences needs new numbers here.
        int frames;  // run after the tap
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int minutes;  // spent in all; -1: the first card's cost
    } cases[] = {
        {"结束回合 tapped twice", {{"EndTurnBtn", 2}, {"EndTurnBtn", 10}}, 3},
        {"搜肠刮肚 during the discard", {{"EndTurnBtn", 5}, {"搜肠刮肚Btn", 10}}, 3},
        {"a card played during the discard", {{"CardPos1/CarDisplay", 25}, {"EndTurnBtn", 5}, {"CardPos1/CarDisplay", 10}}, 3},
        {"结束回合 during the deal of the new hand", {{"EndTurnBtn", 55}, {"EndTurnBtn", 10}}, 3},
        {"结束回合 during the extra draw", {{"搜肠刮肚Btn", 3}, {"EndTurnBtn", 10}}, 2},
        {"搜肠刮肚 tapped twice", {{"搜肠刮肚Btn", 2}, {"搜肠刮肚Btn", 10}}, 2},
        {"a card played during the extra draw", {{"CardPos1/CarDisplay", 25}, {"搜肠刮肚Btn", 3}, {"CardPos1/CarDisplay", 10}}, 2},
        {"结束回合 during a play", {{"CardPos1/CarDisplay", 25}, {"CardPos1/CarDisplay", 3}, {"EndTurnBtn", 10}}, -1},
    };
    std::map<std::string, int> deck;
    for (const auto& c : cards->CardDestCards) ++deck[c->CardName];
    ASSERT_EQ(cards->CardDestCards.size(), 14u);
    // The three places a card can be in are added up by name. A card dropped on the way lowers a
    // count and one held in two places raises it, so comparing with the deck finds both. A widget
    // without a card is skipped.
    auto places = [&] {
        std::map<std::string, int> seen;
        for (const auto& c : dest->CardDestCards) ++seen[c->CardName];
        for (const auto& c : dest->DropCards) ++seen[c->CardName];
        for (CarDisplay* d : hand->Hand())
            if (d->ThisCard) ++seen[d->ThisCard->CardName];
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hand->DropAllCardsImmidiatly();  // each case starts from the whole deck on the draw pile
        // Discards left from the last case would lie beside the freshly dealt full deck, and
        // places() would count them twice.
        dest->DropCards.clear();
        dest->ArrangerCardDest(cards->CardDestCards);
        StartLesson();
        ASSERT_EQ(places(), deck);
        // Both figures are read before the taps, because the first card's widget does not survive
        // being played.
        const int before = hand->ActionPoint, firstCost = hand->Hand()[0]->ThisCard->Cost;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.tap);
            ASSERT_TRUE(app->TapNode(step.tap));
            app->Step(step.frames);
            // Checked between the taps too, so a card must not vanish even for the length of an
            // animation.
            EXPECT_EQ(places(), deck);
        }
        // Cards can be tapped again at a different moment from the end of the turn change, so both
        // are awaited before the final count.
        ASSERT_TRUE(StepUntil([&] { return cards->IsCardSelectable() && !cards->IsTurnEnding(); }, 900));
        app->Step(30);
        EXPECT_EQ(places(), deck);
        EXPECT_EQ(before - hand->ActionPoint, c.minutes < 0 ? firstCost : c.minutes);
        EXPECT_LE(hand->Hand().size(), static_cast<size_t>(hand->MyCardLImit));
    }
}

// ---------------------------------------------------------------- the cards

TEST_F(CardLessonTest, EveryCardPaysItsMinutesAndDoesWhatItSays) {
    struct Case {
        const char* name;
        int atmosphere;   // change of the atmosphere value
        float knowledge;  // given to each seated student (before the student's own factor)
        // The played card counts as -1, so 喝口水 with 0 has brought in one card and 查备课案 with 1 has
        // brought in two.
        int handChange;   // cards in hand after the play, less before it (the played one counts -1)
        int buff;         // the turn's knowledge bonus afterwards
    } cases[] = {
        {"念课文", -3, 6, -1, 0},   {"讲解课文", -4, 6, -1, 0}, {"提问", 2, 1, -1, 0},   {"举个例子", 2, 4, -1, 0},
        {"眼保健操", 6, 0, -1, 0},  {"解答", 0, 3, -1, 0},      {"预习", 0, 0, -1, 1},   {"喝口水", 0, 0, 0, 0},
        {"查备课案", 0, 0, 1, 0},   {"休息一会", 0, 0, -1, 0},  {"提出难题", 0, 0, -1, 0}, {"解答难题", 0, 0, -1, 0},
        {"引经据典", 0, 0, -1, 0},  {"旁敲侧击", 0, 0, -1, 0},  {"课间休息", 0, 0, -1, 0}, {"走廊罚站", 0, 0, -1, 0},
        {"表扬", 0, 0, -1, 0},      {"催眠语气", 0, 0, -1, 0},
    };
    StartLesson();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cards->TemBuff = 0;
        atmosphere->ClassAtmosphereValue = 0;
        // With no decline per mark, the minutes a card costs cannot shift the atmosphere, and the
        // value checked is the card's own change.
        atmosphere->AtmosphereDeclane = 0;
        // Sixty minutes in each row keep the class from ending in the middle of the table.
        hand->ActionPoint = 60;
        CarDisplay* card = Deal(c.name);
        int cost = card->ThisCard->Cost;
        size_t handBefore = hand->Hand().size();
        auto played = card->ThisCard;
        std::vector<float> knowledgeBefore, expected;
        for (StudentSit* s : Seats()) {
            knowledgeBefore.push_back(s->studentInfo->studentValue.知识);
            // The gain is worked out on a copy of the student, so their own factor is included
            // while the real student stays untouched until the card is played.
            StudentInfo copy = *s->studentInfo;
            expected.push_back(c.knowledge > 0 ? copy.GainKownlege(c.knowledge) : 0);
        }
        Play(card, 200);
        EXPECT_EQ(hand->ActionPoint, 60 - cost);
        EXPECT_EQ(atmosphere->ClassAtmosphereValue, c.atmosphere);
        EXPECT_EQ(static_cast<int>(hand->Hand().size()) - static_cast<int>(handBefore), c.handChange);
        EXPECT_EQ(cards->TemBuff, c.buff);
        for (size_t i = 0; i < Seats().size(); ++i)
            EXPECT_NEAR(Seats()[i]->studentInfo->studentValue.知识 - knowledgeBefore[i], expected[i], 0.01f) << "seat " << i;
        EXPECT_EQ(cards->CardsThatHadPlayed.back(), played);
        // Keep the hand from filling up.
        while (hand->Hand().size() > 3) {
            // Dealt cards come on top of the deck's and would push the hand to its limit, where
            // later rows would lose their draws.
            hand->DropAllCardsImmidiatly();
            cards->StartRoutine(cards->DrawCard(3));
            app->Step(120);
        }
    }
    // Unlike the bonus, this is not reset inside the loop, so the two minutes from 休息一会 are still
    // there after the rows that follow it.
    EXPECT_EQ(cards->TemActionPoint, 2) << "休息一会 gave this turn two minutes";
}

TEST_F(CardLessonTest, ACardThatIsNotForEveryoneIsPaidForAndDiscardedButDoesNothing) {
    StartLesson();
    // The loaded cards are const and shared, so the condition is changed on a copy and the table
    // stays as it was.
    auto odd = std::make_shared<Card>(*CardNamed("眼保健操"));
    odd->CardCondition = "单人";
    // One minute pays the card exactly. An effect would show as a change of 6 in the atmosphere,
    // and a play that counted would ring the bell at 0.
    hand->ActionPoint = 1;
    hand->StartRoutine(hand->GetNewCard(odd));
    ASSERT_TRUE(StepUntil([&] { return !hand->IsGettingNewCard; }, 300));
    Play(hand->Hand().back());
    EXPECT_EQ(hand->ActionPoint, 0);
    EXPECT_EQ(atmosphere->ClassAtmosphereValue, 0);
    EXPECT_EQ(dest->DropCards.back(), odd);
    EXPECT_FALSE(cards->ClassEventPanel->node()->activeSelf()) << "no bell even at 0 minutes";
}

TEST_F(CardLessonTest, TheAnswerIsWorthMostRightAfterTheQuestionAndTheHardQuestionIsCounted) {
    StartLesson();
    auto gainOf = [&](const char* name) {
        float before = Seats()[0]->studentSitValue.StudentKnowlegeGain;
        Play(Deal(name), 200);
        return Seats()[0]->studentSitValue.StudentKnowlegeGain - before;
    };
    float after3 = gainOf("解答");
    gainOf("提问");
    float after10 = gainOf("解答");
    // The bound is looser than 10 against 3 because both gains pass through the student's own
    // factor; a little over three times is expected and more than twice is demanded.
    EXPECT_GT(after10, after3 * 2) << "10 after a question, 3 otherwise";

    EXPECT_FALSE(cards->CheckCard(CheckCardType::HadPlayed, "提出难题"));
    Play(Deal("提出难题"));
    Play(Deal("提出难题"));
    EXPECT_EQ(cards->CountCards(CheckCardType::HadPlayed, "提出难题"), 2);
    EXPECT_EQ(cards->CountCards(CheckCardType::InHand, hand->Hand()[0]->ThisCard->CardName) >= 1, true);
    // The deck holds four copies, spread over pile, hand and discards. The sum stays 4 wherever
    // the draws went, because this test deals no extra 念课文.
    EXPECT_EQ(cards->CountCards(CheckCardType::InDest, "念课文") + cards->CountCards(CheckCardType::InHand, "念课文") +
                  static_cast<int>(std::count_if(dest->DropCards.begin(), dest->DropCards.end(),
                                                 [](const auto& c) { return c->CardName == "念课文"; })),
              4);
    // A value outside the enum is answered with a count of 0.
    EXPECT_EQ(cards->CountCards(static_cast<CheckCardType>(7), "提出难题"), 0);
    // 引经据典 shows the count of hard questions plus one on every attentive student.
    AllIn(StatColor::蓝);
    // Five frames instead of the usual run, so that the floating caption still exists when it is
    // looked up.
    Play(Deal("引经据典"), 5);
    Node* caption = Displays()[0]->KnowlegeTitleText->node();
    Node* floating = caption->Find("ShowKownlegeGain/Text");
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->GetComponent<Text>()->text(), "知识+3");
}

TEST_F(CardLessonTest, TheClassEndsWhenAPlayLeavesNoMinutesAndTheBellLeadsToTheResults) {
    StartLesson();
    hand->ActionPoint = 5;
    Play(Deal("讲解课文"));  // 3 minutes: 2 left
    EXPECT_FALSE(cards->IsClassOver());
    // The card takes 4 off, and 30 - 4 = 26 is still at least 25, so the level rises in the same
    // play that ends the class. Both want the notice panel, and the bell's text has to be the one
    // that stays.
    atmosphere->ClassAtmosphereValue = 30;  // a level step comes with the last card
    Play(Deal("讲解课文"));  // -1 left
    EXPECT_EQ(hand->ActionPoint, -1);
    EXPECT_TRUE(cards->IsClassOver());
    ASSERT_TRUE(cards->ClassEventPanel->node()->activeSelf());
    EXPECT_EQ(cards->ClassEventPanel->ClassEventText->text(), "下课时间到") << "the bell is the notice left on screen";
    EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, ClassAtmosphereStat::轻松);
    cards->ClassEventPanel->EventBtn->GetComponent<Button>()->Click();
    ASSERT_TRUE(StepUntil([&] { return tk.panels->UIRoot->FindInDescendants("ClassOverPanel") != nullptr; }, 300));
    app->Step(60);
    EXPECT_FALSE(gm->InClassItem->activeSelf()) << "the classroom goes with the bell";
    EXPECT_EQ(events->NoEmptySit.size(), 6u) << "the results list the card lesson's seats";
}

// ---------------------------------------------------------------- the atmosphere

TEST_F(CardLessonTest, TheAtmosphereStepsOneLevelAtATimeAtTwentyFive) {
    struct Case {
        int value;
        // One call moves one level at most and uses up 25 degrees. 60 goes to 35 and then to 10 in
        // two calls; -51 goes to -26 and then -1, and the third call changes nothing.
        std::vector<ClassAtmosphereStat> levels;  // after each call
        int left;
    } cases[] = {
        {24, {ClassAtmosphereStat::平静}, 24},
        {25, {ClassAtmosphereStat::轻松}, 0},
        {60, {ClassAtmosphereStat::轻松, ClassAtmosphereStat::活跃}, 10},
        {-25, {ClassAtmosphereStat::无聊}, 0},
        {-51, {ClassAtmosphereStat::无聊, ClassAtmosphereStat::催眠, ClassAtmosphereStat::催眠}, -1},
    };
    for (const Case& c : cases) {
        // The current level is static and would carry over from the case before, so each case
        // begins from the reset.
        atmosphere->ReSetClassAtmosphere();
        atmosphere->ClassAtmosphereValue = c.value;
        for (ClassAtmosphereStat level : c.levels) {
            atmosphere->NewDeterminCurrentClassAtmosphere();
            EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, level) << c.value;
        }
        EXPECT_EQ(atmosphere->ClassAtmosphereValue, c.left) << c.value;
    }
    // The texts describe the last case, which ended at 催眠.
    EXPECT_EQ(atmosphere->CurrentAtmosphereText->text(), "课堂氛围：催眠");
    EXPECT_EQ(atmosphere->氛围描述Text->text(), "氛围效果，当学生获得知识时，获得知识量额外-2");
    EXPECT_EQ(cards->ClassEventPanel->ClassEventText->text().rfind("课堂氛围降低至：催眠", 0), 0u);
    // A lesson option moves the value alone.
    atmosphere->ReSetClassAtmosphere();
    atmosphere->CLassAtmosphereChange(5);
    EXPECT_EQ(atmosphere->ClassAtmosphereValue, 5);
    EXPECT_EQ(ClassAtmosphere::CurrentAtmosphere, ClassAtmosphereStat::平静);
    // BandOf reads a level straight from a value, on a scale apart from the steps of 25: 5 is
    // still 平静 and 6 is already 轻松, with the negative side mirrored at -6.
    for (auto [v, level] : std::vector<std::pair<int, ClassAtmosphereStat>>{
             {5, ClassAtmosphereStat::平静}, {6, ClassAtmosphereStat::轻松}, {-6, ClassAtmosphereStat::无聊}, {-18, ClassAtmosphereStat::煎熬}})
        EXPECT_EQ(ClassAtmosphere::BandOf(v), level) << v;
}

TEST_F(CardLessonTest, TheBarSettlesOnTheLatestValue) {
    float mid = (atmosphere->MaxLeft + atmosphere->MaxRight) / 2;
    EXPECT_FLOAT_EQ(atmosphere->BarTarget(0), mid);
    // The target is not held between the two ends. With ends at 0 and 100, a value of 0 gives the
    // middle, 50, and a value of 50 gives -50, past the left end.
    EXPECT_FLOAT_EQ(atmosphere->BarTarget(50), atmosphere->MaxLeft - (atmosphere->MaxRight - atmosphere->MaxLeft) / 2);
    atmosphere->ClassAtmosphereValue = 20;
    atmosphere->NewDeterminCurrentClassAtmosphere();
    // Three frames leave the first movement unfinished, so the second value arrives while the bar
    // is still travelling. It must end at the target for -10 and not be pulled back to the one for
    // 20.
    app->Step(3);
    atmosphere->ClassAtmosphereValue = -10;  // a new value while the bar still moves
    atmosphere->NewDeterminCurrentClassAtmosphere();
    app->Step(120);
    EXPECT_FLOAT_EQ(atmosphere->BarLeft(), atmosphere->BarTarget(-10));
    EXPECT_EQ(atmosphere->氛围值->text(), "-10℃");
}

// ---------------------------------------------------------------- state cards

class StateCardTest : public CardLessonTest {
protected:
    void SetUp() override {
        CardLessonTest::SetUp();
        // The lesson has to be running before the pointers are taken, since its start gives the
        // seat cards their first states.
        StartLesson();
        display = Displays()[0];
        card = display->statCard.get();
        coeff = card->cardCoefficent.get();
    }
    // Only this tendency can be drawn.
    void Only(Temdency t) {
        // One weight of 1 against two of 0 leaves a single possible outcome, so the random draw
        // becomes certain.
        coeff->状态不变常数 = t == Temdency::不变 ? 1 : 0;
        coeff->状态变好常数 = t == Temdency::变好 ? 1 : 0;
        coeff->状态变差常数 = t == Temdency::变坏 ? 1 : 0;
    }
    void Run(Routine r) {
        RoutineHandle h = card->StartRoutine(std::move(r));
        // Waiting on the handle lets a test call a change several times in a row without two of
        // them overlapping on the same card.
        ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }, 300));
    }
    StatRef StateOf(StatType level) {
        // Gives the first state of the level in the card's own list, or null when the level has
        // none.
        for (const auto& s : card->StatList)
            if (s->statType == level) return s;
        return nullptr;
    }
    StudentDisplay* display = nullptr;
    StatCard* card = nullptr;
    StatCardCoefficent* coeff = nullptr;
};

TEST_F(StateCardTest, EverySeatedStudentHasAStateAndTheSeatFollowsItsCard) {
    for (size_t i = 0; i < 6; ++i) {
        StudentSit* seat = Seats()[i];
        ASSERT_TRUE(seat->statCommander && seat->statCommander->CurrentStat) << i;
        EXPECT_EQ(seat->statCommander->CurrentStat, Displays()[i]->statCard->CurrentStat) << i;
        StatColor color = Displays()[i]->statCard->CurrentStat->statColor;
        EXPECT_TRUE(color == StatColor::蓝 || color == StatColor::绿) << "a lesson starts attentive or listening";
        EXPECT_EQ(Displays()[i]->statCard->StatNameText->text(), EnumString(Displays()[i]->statCard->CurrentStat->StatName));
    }
    card->CurrentStat = StateOf(StatType::一般);
    Only(Temdency::变好);
    // With one patience left the next change uses it up, so the state moves at once and not just
    // the counter.
    coeff->NowPatience = 1;
    Run(card->ChangeCardStat());
    EXPECT_EQ(card->CurrentStat->statType, StatType::积极) << "better is one level up";
    EXPECT_EQ(Seats()[0]->statCommander->CurrentStat, card->CurrentStat);
    EXPECT_TRUE(Seats()[0]->statCommander->IsChangeCurrentStat);
    EXPECT_TRUE(Seats()[0]->statCommander->IsBecomeBetter);
}

TEST_F(StateCardTest, PatienceRunsDownBeforeTheStateChanges) {
    card->CurrentStat = StateOf(StatType::一般);
    Only(Temdency::变坏);
    // The first value is the full measure and the second what is left. Three changes bring 4 down
    // to 3, 2 and 1, and the fourth moves the state one level and fills the patience up again.
    coeff->Patiant = coeff->NowPatience = 4;
    for (int left : {3, 2, 1}) {
        Run(card->ChangeCardStat());
        EXPECT_EQ(coeff->NowPatience, left);
        EXPECT_EQ(card->CurrentStat->statType, StatType::一般);
    }
    Run(card->ChangeCardStat());
    EXPECT_EQ(card->CurrentStat->statType, StatType::略消极);
    EXPECT_EQ(coeff->NowPatience, 4);
    EXPECT_EQ(card->CardPatiantText->text(), "耐心：4");

    // Taking 5 from a patience of 4 leaves nothing, which counts as used up: one level down, and
    // the counter is back at 4 rather than below zero.
    RoutineHandle h = display->StartRoutine(display->PatienceChange(-5));
    app->Step(1);
    Node* floating = card->CardPatiantText->node()->Find("ShowKownlegeGain/Text");
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->GetComponent<Text>()->text(), "耐心-5");
    ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }, 300));
    EXPECT_EQ(card->CurrentStat->statType, StatType::消极) << "all patience gone at once: the state changes";
    EXPECT_EQ(coeff->NowPatience, 4);
}

TEST_F(StateCardTest, AForcedStateNeverChangesAndTheEndsOfTheScaleStay) {
    coeff->Set永久强制状态(StatColor::红);
    // The tendency is drawn at random, so it is asked for twenty times; with the forced state in
    // place no other answer may turn up.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(card->CheckTemdency(), Temdency::不变);
    coeff->是否永久强制状态 = false;
    card->CurrentStat = StateOf(StatType::非常消极);
    Only(Temdency::变坏);
    // No patience is left, so a change is due and the bottom of the scale is the sole reason for
    // the state to stay.
    coeff->NowPatience = 0;
    Run(card->ChangeCardStat());
    EXPECT_EQ(card->CurrentStat->statType, StatType::非常消极) << "nothing lower: the card only flips";
    // The effect text holds several settings parted by ；, and the last one, which is unknown, must
    // not disturb the rest. Only() left the weights for better and worse at 0 and 1; ten points
    // towards better make them 10 and 1 - 10 = -9, so a weight may go negative.
    card->DoEffect("状态卡初始强制：红；相对变好点数：10；别的：1");
    EXPECT_TRUE(coeff->是否初始强制状态);
    EXPECT_EQ(coeff->状态变好常数, 10);
    EXPECT_EQ(coeff->状态变差常数, -9);
    Run(card->ClassBeggin());
    EXPECT_EQ(card->CurrentStat->statColor, StatColor::红);
}

TEST_F(StateCardTest, CardsAimAtColoursAndOnlyAttentiveStudentsShowTheirGain) {
    // Seat 0 becomes the one attentive student among listeners, which lets the next checks tell a
    // card aimed at 蓝 from one aimed at the whole class.
    AllIn(StatColor::绿);
    display->statCard->CurrentStat = cards->蓝Stat.front();
    cards->CardTargetActive(*CardNamed("表扬"));
    EXPECT_TRUE(Displays()[0]->statCard->Outline->activeSelf());
    EXPECT_FALSE(Displays()[1]->statCard->Outline->activeSelf());
    cards->CardTargetActive(*CardNamed("念课文"));
    for (StudentDisplay* d : Displays()) EXPECT_TRUE(d->statCard->Outline->activeSelf()) << "全 aims at everyone";
    cards->TemBuff = 2;
    // The turn's bonus is added to what is shown: 3 + 2 = 5. The student in seat 1 is 绿 and gets
    // no caption at all.
    Displays()[0]->GetKnowlege(3);
    Displays()[1]->GetKnowlege(3);
    Node* shown = Displays()[0]->KnowlegeTitleText->node()->Find("ShowKownlegeGain/Text");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetComponent<Text>()->text(), "知识+5");
    EXPECT_EQ(Displays()[1]->KnowlegeTitleText->node()->Find("ShowKownlegeGain"), nullptr);
    // 表扬 with nobody attentive changes nobody.
    AllIn(StatColor::红);
    // The states are remembered by pointer, so even a change to another state of the same colour
    // would be noticed.
    std::vector<StatRef> before;
    for (StudentDisplay* d : Displays()) before.push_back(d->statCard->CurrentStat);
    Play(Deal("表扬"), 60);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Displays()[i]->statCard->CurrentStat, before[i]);
}

TEST_F(StateCardTest, TheStudentsACardAimsAtGoDarkOnceItIsPlayed) {
    CarDisplay* c = Deal("念课文");  // aims at everyone
    cards->ClickCard(c);
    app->Step(20);
    for (StudentDisplay* d : Displays()) ASSERT_TRUE(d->statCard->Outline->activeSelf()) << "selected, it lights its targets";
    cards->ClickCard(c);
    // The outlines are checked after the play has finished and the selection is empty, as clearing
    // them belongs to the end of the play.
    app->Step(90);
    ASSERT_EQ(hand->CurrentSelect.get(), nullptr) << "played";
    for (StudentDisplay* d : Displays()) EXPECT_FALSE(d->statCard->Outline->activeSelf());
}

// ---------------------------------------------------------------- speech lines

TEST_F(CardLessonTest, LinesAreChosenByDirectionAndSex) {
    pugi::xml_document doc;
    // The two LevelUp blocks hold one sex each. A search that stopped at the first block would
    // find no line for a girl, whose line is in the second.
    doc.load_string(
        "<StudentWord><ClassBeggin Sex=\"女\">早上好。</ClassBeggin>"
        "<Words Type=\"LevelUp\"><StudentWord Sex=\"男\">男生的话。</StudentWord></Words>"
        "<Words Type=\"LevelUp\"><StudentWord Sex=\"女\">女生的话。</StudentWord></Words>"
        "<Words Type=\"LevelDowm\"><StudentWord Sex=\"女\">变差了。</StudentWord></Words></StudentWord>");
    StudentStat stat;
    // The node is just a handle into doc, so the document must stay alive as long as the state is
    // used.
    stat.StudentWordNode = doc.first_child();
    struct Case {
        bool better, begin;
        Sex sex;
        // An empty text means that no line fits: the data has neither a LevelDowm line nor an
        // opening one for boys.
        const char* line;
    } cases[] = {{true, false, Sex::女, "女生的话。"}, {true, false, Sex::男, "男生的话。"}, {false, false, Sex::女, "变差了。"},
                 {false, false, Sex::男, ""},          {false, true, Sex::女, "早上好。"},   {false, true, Sex::男, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(StudentWrodSystem::SelectStudentWord(stat, c.better, c.begin, c.sex), c.line) << c.better << c.begin;
}

TEST_F(CardLessonTest, ASeatedStudentReactsToACardWhenALineFitsTheirState) {
    StartLesson();
    // A rate of 1 removes the chance from the reaction, so a fitting line is certain to be spoken.
    cards->StudentWordSystem->CardWordRate = 1;
    // Every student in a lower state: the card's "消极" lines fit them all.
    for (StudentDisplay* d : Displays()) {
        // The choice of speaker goes by the state held at the seat, so that is the one set here
        // and not the card's.
        d->seat->statCommander->CurrentStat = cards->红Stat.front();
        d->seat->statCommander->IsChangeCurrentStat = false;  // nobody speaks about a change of state
    }
    EXPECT_EQ(cards->SelectStudent(Sex::男, "消极").size(), 3u);
    EXPECT_TRUE(cards->SelectStudent(Sex::女, "积极").empty());
    cards->StudentWordSystem->OnCardPlayAfterStudentStatChange(*CardNamed("念课文"));
    int bubbles = 0;
    for (StudentSit* s : Seats())
        if (Node* b = s->node()->Find("StudentWord")) {
            ++bubbles;
            EXPECT_EQ(b->GetComponentInChildren<Text>(true)->text(), "又读课文，嗓子都读干了……");
        }
    // The card's line fits the whole class, yet one play brings one bubble.
    EXPECT_EQ(bubbles, 1);
}

// ---------------------------------------------------------------- owners

TEST_F(CardLessonTest, SequencesStopWithWhatTheyWorkOn) {
    StartLesson();
    // A knowledge sequence over the row while a seat goes, a patience change while its card goes,
    // and a card being dealt while its widget goes.
    cards->cardActivity->StartRoutine(cards->cardActivity->念课文());
    // Two frames start the sequence without finishing it, so the seat disappears while its row is
    // still being worked through.
    app->Step(2);
    Node::Destroy(Seats()[3]->node());
    StudentDisplay* d = Displays()[1];
    d->StartRoutine(d->PatienceChange(-9));
    app->Step(2);
    Node::Destroy(d->statCard->node());
    hand->StartRoutine(hand->GetNewCard(CardNamed("提问")));
    app->Step(1);
    // Three cards are in hand, so the one being dealt is on its way to slot 4, where its widget is
    // looked up and destroyed.
    for (Node* slot : {hand->GetCardPos(4)->node()})
        if (Node* w = slot->FindInDescendants("CarDisplay")) Node::Destroy(w);
    app->Step(200);
    // The flag must be released although the widget is gone; left set, it would make later waits
    // for the end of a deal run out.
    EXPECT_FALSE(hand->IsGettingNewCard);
    EXPECT_EQ(hand->Hand().size(), 3u);
    EXPECT_EQ(CardSystem::Live(cards->SitList).size(), 5u);
    // The rest of the lesson goes on.
    Play(hand->Hand()[0]);
    EXPECT_EQ(hand->Hand().size(), 2u);
}

// ---------------------------------------------------------------- a look at it

TEST_F(CardLessonTest, ACardLessonInPlay) {
    StartLesson();
    Play(Deal("举个例子"), 60);
    Deal("提出难题");
    // The played card left the opening three in hand, so these two deals give five cards for the
    // picture, one of them raised by the tap below.
    Deal("表扬");
    cards->ClickCard(hand->Hand()[1]);
    app->Step(40);
    EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{});
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot((ProgramDir() / "lessons-card-lesson.png").string(), &error)) << error;
}

}  // namespace
