/*
 * Checks how a year's class is made, from the school's fame down to each student's name, portrait
 * and qualities. Fame gives a level, the level raises the ranks, and a student's rank is the sum
 * that the levels of the student's qualities must reach. The class fixture fills the manager's
 * quality list before each test, and the tests then set fame, year or a saved preference and call
 * the manager. Many loops reseed the global random generator with each round's number, so rules
 * are checked over many draws and a failing seed can be run again.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "support/GameFixture.h"

using namespace game;

namespace {
// A fixture catalogue: every type at every whole level -2..3, a 特殊 one and the gift quality.
void FillCatalogue(GameManager& gm) {
    // Three types, six levels and two entries each give 36 qualities, with names such as "性格-2_0",
    // so there is a choice of two for each type and level.
    for (auto type : {StudentQualityType::性格, StudentQualityType::品质, StudentQualityType::天赋})
        for (int level = -2; level <= 3; ++level)
            for (int k = 0; k < 2; ++k) {
                auto q = std::make_shared<StudentQuality>();
                q->QualityName = EnumString(type) + std::to_string(level) + "_" + std::to_string(k);
                q->qualityType = type;
                q->Level = static_cast<float>(level);
                gm.QualityList.push_back(q);
            }
    // The gift name is entered under two types, which lets the gift test notice a student who is
    // given it twice.
    for (auto [name, type] : {std::pair{"怪才", StudentQualityType::特殊}, std::pair{"三好学生", StudentQualityType::特殊},
                              std::pair{"三好学生", StudentQualityType::品质}}) {
        auto q = std::make_shared<StudentQuality>();
        q->QualityName = name;
        q->qualityType = type;
        q->Level = 1;
        gm.QualityList.push_back(q);
    }
}

// Leaves out the gift quality, because it comes on top of the rank: an S student holding it still
// sums to 4. The catalogue's levels are whole, so the cast loses nothing.
int LevelSum(const StudentInfo& s) {
    float sum = 0;
    for (auto& q : s.studentQualitise)
        if (q->QualityName != "三好学生") sum += q->Level;
    return static_cast<int>(sum);
}
}  // namespace

class ClassGenerationTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the catalogue is written through gm.
        ManagersTest::SetUp();
        FillCatalogue(*gm);
    }
};

// Pairs sit on both sides of a step, since the steps are not equally wide: level 0 covers 40
// points (0 to 39), level 20 covers 75 (1180 to 1254).
TEST(FameLevelTest, Boundaries) {
    const std::pair<int, int> cases[] = {{0, 0},    {39, 0},    {40, 1},    {199, 4},  {200, 5},
                                         {619, 11}, {620, 12},  {1179, 19}, {1180, 20}, {1254, 20}, {1255, 21}};
    for (auto [fame, level] : cases) EXPECT_EQ(GameManager::FameLevel(fame), level) << fame;
}

TEST_F(ClassGenerationTest, RanksFromFame) {
    // No seed is set here, so fifty rounds are drawn to give an out-of-range rank a fair chance to
    // appear.
    for (int round = 0; round < 50; ++round) {
        player->Fame = 0;
        auto ranks = gm->GetCurrentYearStudentRank();
        ASSERT_EQ(ranks.size(), 6u);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(ranks[i] >= StudentRank::C && ranks[i] <= StudentRank::A);
        for (int i = 3; i < 6; ++i) EXPECT_TRUE(ranks[i] == StudentRank::C || ranks[i] == StudentRank::B);
        player->Fame = 5000;  // far beyond: every rank clamps at SSS
        for (auto r : gm->GetCurrentYearStudentRank()) EXPECT_EQ(r, StudentRank::SSS);
    }
}

TEST_F(ClassGenerationTest, FameSpreadsRankPointsThroughTheClassInTurn) {
    // Fame 199 gives 7 extra points (entry 1 gets two), fame 200 gives 8 (entries 1 and 2 get two):
    // with the same base draws only the second student differs, by one rank.
    for (int seed = 1; seed <= 20; ++seed) {
        player->Fame = 199;
        eng::Random::Global().Seed(seed);
        auto low = gm->GetCurrentYearStudentRank();
        player->Fame = 200;
        // The same seed again repeats the base draws, so any difference between the two lists
        // comes from fame alone.
        eng::Random::Global().Seed(seed);
        auto high = gm->GetCurrentYearStudentRank();
        for (size_t i = 0; i < 6; ++i) {
            int expected = static_cast<int>(low[i]) + (i == 1 ? 1 : 0);
            // Ranks count from C as 1 to SSS as 6, and the cap of 6 keeps the expected value from
            // passing SSS.
            EXPECT_EQ(static_cast<int>(high[i]), std::min(expected, 6)) << "student " << i;
        }
    }
}

TEST_F(ClassGenerationTest, QualityLevelsMatchTheRank) {
    for (int seed = 1; seed <= 40; ++seed) {
        eng::Random::Global().Seed(seed);
        for (int rank = 1; rank <= 6; ++rank) {
            auto levels = gm->GetRandomQualityLevelList(rank);
            int sum = 0;
            for (int v : levels) {
                sum += v;
                EXPECT_GE(v, -2);
                EXPECT_LE(v, 3);
            }
            EXPECT_EQ(sum, rank);
            // Rank 1 takes one or two qualities, ranks 2 to 4 two or three, ranks 5 and 6 exactly
            // three. Three is also the number of ordinary types, and a student may not have two
            // qualities of one type.
            size_t fewest = rank == 1 ? 1 : rank >= 5 ? 3 : 2;
            size_t most = rank == 1 ? 2 : 3;
            EXPECT_GE(levels.size(), fewest) << "rank " << rank;
            EXPECT_LE(levels.size(), most) << "rank " << rank;
        }
    }
}

TEST_F(ClassGenerationTest, SeededClassesAreWellFormed) {
    for (int seed = 1; seed <= 30; ++seed) {
        eng::Random::Global().Seed(seed);
        player->Fame = seed * 37;
        // The remainder is taken before doubling, so the years are 2, 4, 6, 8 and 10; seed 3 gives
        // 2 + 3 * 2 = 8. Years 1 and 3 are avoided because they bring a fixed first student.
        gm->Timer.AbsuluteYear = 2 + seed % 5 * 2;  // years without a sure special student
        gm->GenerateStudent();
        ASSERT_EQ(gm->StudentList.size(), 6u);
        std::set<std::string> names;
        for (auto& s : gm->StudentList) {
            names.insert(s->StudentName);
            EXPECT_EQ(LevelSum(*s), static_cast<int>(s->studentRank)) << s->StudentName;
            std::set<StudentQualityType> types;
            for (auto& q : s->studentQualitise) {
                EXPECT_NE(q->qualityType, StudentQualityType::特殊);
                EXPECT_NE(q->QualityName, "三好学生");
                // insert reports false when the type is already in the set, which is how a
                // repeated type shows up.
                EXPECT_TRUE(types.insert(q->qualityType).second) << "two qualities of one type";
            }
            // Number 0 marks a special student, who can still turn up here by a roll; the others
            // must lie within 1 to 89.
            if (s->PortraitNo != 0) {
                EXPECT_GE(s->PortraitNo, 1);
                EXPECT_LE(s->PortraitNo, 89);
            }
        }
        EXPECT_EQ(names.size(), 6u);
    }
}

TEST_F(ClassGenerationTest, SpecialStudents) {
    gm->Timer.AbsuluteYear = 1;
    gm->GenerateStudent();
    EXPECT_EQ(gm->StudentList[0]->StudentName, "阿木仔");
    EXPECT_EQ(gm->StudentList[0]->sex, Sex::男);
    EXPECT_EQ(gm->StudentList[0]->studentRank, StudentRank::S);
    EXPECT_EQ(gm->StudentList[0]->PortraitNo, 0);
    EXPECT_EQ(LevelSum(*gm->StudentList[0]), 4);

    gm->Timer.AbsuluteYear = 3;
    gm->GenerateStudent();
    EXPECT_EQ(gm->StudentList[0]->StudentName, "团团妹");
    EXPECT_EQ(gm->StudentList[0]->sex, Sex::女);

    // Other years: a special student only through the rolls, at most one per class.
    int specials = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        eng::Random::Global().Seed(seed);
        gm->Timer.AbsuluteYear = 4;
        gm->GenerateStudent();
        int here = 0;
        // Each comparison adds 0 or 1, so this counts the special students of one class.
        for (auto& s : gm->StudentList) here += s->PortraitNo == 0;
        EXPECT_LE(here, 1);
        specials += here;
    }
    // Some of the 200 classes must have a special student and some must not, which shows that the
    // roll is neither dead nor certain.
    EXPECT_GT(specials, 0);
    EXPECT_LT(specials, 200);
}

TEST_F(ClassGenerationTest, GiftQualityPreference) {
    // Both values must give each student the gift exactly once, including the fixed special
    // student of year 1.
    for (int pref : {1, 2}) {
        eng::Prefs::SetInt("三好学生", pref);
        gm->Timer.AbsuluteYear = 1;
        gm->GenerateStudent();
        for (auto& s : gm->StudentList) {
            int count = 0;
            for (auto& q : s->studentQualitise) count += q->QualityName == "三好学生";
            EXPECT_EQ(count, 1) << s->StudentName;
        }
    }
    eng::Prefs::SetInt("三好学生", 0);
    gm->GenerateStudent();
    for (auto& s : gm->StudentList)
        for (auto& q : s->studentQualitise) EXPECT_NE(q->QualityName, "三好学生");
}

// With an empty list the class keeps its full size, the students simply have no qualities, and the
// failed lookup is logged.
TEST_F(ClassGenerationTest, NoQualitiesStillMakesAClass) {
    gm->QualityList.clear();
    eng::LogCapture log;
    gm->GenerateStudent();
    EXPECT_EQ(gm->StudentList.size(), 6u);
    for (auto& s : gm->StudentList) EXPECT_TRUE(s->studentQualitise.empty());
    EXPECT_TRUE(log.Contains("找不到对象"));
}

TEST_F(ClassGenerationTest, NamesAreRedrawnWhileTaken) {
    // A hundred girls in a row never repeat a name while free ones remain.
    gm->StudentList.clear();
    for (int i = 0; i < 100; ++i) {
        std::string name = gm->GenerateStudentName(Sex::女);
        // CheckStudentName is true for a taken name, so it has to be asked before the student is
        // added; adding her then blocks the name for the next draws.
        EXPECT_FALSE(gm->CheckStudentName(name));
        gm->StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::C, 1, name, Sex::女,
                                                                std::vector<std::shared_ptr<StudentQuality>>{}));
    }
    // Two students of different sex may share a portrait number.
    gm->StudentList.clear();
    gm->StudentList.push_back(std::make_shared<StudentInfo>(StudentRank::C, 7, "甲", Sex::男,
                                                            std::vector<std::shared_ptr<StudentQuality>>{}));
    // A portrait counts as taken only when number and sex both match: boy 7 blocks 7 for boys and
    // leaves it free for girls.
    EXPECT_TRUE(gm->CheckStudentPortraitNo(7, Sex::男));
    EXPECT_FALSE(gm->CheckStudentPortraitNo(7, Sex::女));
}
