// The game save with its real records: a full graph through the data folder, the edge cases of
// the save points, and damaged saves refused with their reasons while the last good file stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/GameSaver.h"
#include "core/GameStatisticSaver.h"
#include "core/SaveRoots.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "support/EngineFixture.h"
#include "support/FullGameSave.h"

using namespace eng::nrbf;
using game::GameSaver;

namespace {

Value Graph(const GameSaver& s) { return Value::Of(Encoder().Root(s)); }

class GameSaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempDir("gamesave");
        eng::DataFolder::Set(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string FileBytes() { return eng::ReadWholeFile(eng::DataFolder::File(game::kGameSaveFileName)).value_or(""); }
    std::string dir_;
};

TEST_F(GameSaveFile, FullGraphKeepsValuesSharingAndNulls) {
    const GameSaver s = fullsave::Make();
    ASSERT_FALSE(GameSaver::Exists());
    std::string error;
    ASSERT_TRUE(GameSaver::Save(s, &error)) << error;
    auto back = GameSaver::Load(&error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(Graph(*back) == Graph(s));
    EXPECT_EQ(WriteRecord(*back), FileBytes());

    // A student of an exam result is the class list's student: a change shows in both.
    ASSERT_EQ(back->examResults[0].student.get(), back->CurrentTeachingStudentList[5].get());
    back->CurrentTeachingStudentList[5]->studentValue.知识 = 99;
    EXPECT_EQ(back->examResults[0].student->studentValue.知识, 99);
    // The course being taught is the maths course itself; today's letter is the first letter.
    EXPECT_EQ(back->CurrentCourse.get(), back->CurrentShuxueCourse.get());
    EXPECT_EQ(back->letterCommander.TodayLetter.get(), back->TodayLetterList[0].get());
    EXPECT_EQ(back->studentMorningEventAndStudentSaverList[0].LateEvent.get(),
              back->studentMorningEventAndStudentSaverList[5].LateEvent.get());
    // Nulls stay null.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(back->CurrentTeachingStudentList[i]->visitSetting == nullptr, i % 3 != 0) << "student " << i;
    EXPECT_EQ(back->letterCommander.OutsideLetter, nullptr);
    const auto& option = back->TodayLetterList[0]->reply->ReplyOptions;
    EXPECT_EQ(option[1]->letter, nullptr);
    EXPECT_EQ(option[0]->letter->reply->ReplyOptions[0]->letter->reply->ReplyOptions[0]->letter->reply, nullptr);
    EXPECT_FALSE(back->TodayLetterList[0]->Reward.has_value());
    EXPECT_EQ(option[0]->letter->Reward, "作业本：3");
    // Dictionaries keep the order they were filled in.
    auto& counts = back->CurrentTeachingStudentList[2]->ChattingTopicCount;
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts.begin()->first, game::ChattingEventType::谈论考试);
    EXPECT_EQ(counts.begin()->second, 12);
}

TEST(GameSaveRecords, MembersCarryTheirExactNames) {
    auto has = [](const std::shared_ptr<const ClassInfo>& c, const char* member) { return c->IndexOf(member) >= 0; };
    auto root = ClassInfoOf<GameSaver>();
    ASSERT_EQ(root->members.size(), 36u);
    EXPECT_EQ(root->members.front().name, "saverPoint");
    EXPECT_EQ(root->members.back().name, "AchivementRecordList");
    for (const char* m : {"RestProces", "知识Buff", "MyINventoryList", "GameSettings", "TodayNoteList"}) EXPECT_TRUE(has(root, m)) << m;
    EXPECT_TRUE(has(ClassInfoOf<game::AchivementRecord>(), "AchivemtnName"));
    EXPECT_TRUE(has(ClassInfoOf<game::StudentInfo>(), "侥幸心理日期剩余Prite"));
    EXPECT_TRUE(has(ClassInfoOf<game::LetterCommander>(), "HasLetterOuside"));
    EXPECT_TRUE(has(ClassInfoOf<game::FarmVegetableSaver>(), "IsFetiliazed"));
    // A list of strings keeps its items in a string array, as the runtime's List<string> does.
    auto kinds = RecordKinds(WriteRecord(fullsave::Make()));
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "ArraySingleString"), kinds.end());
    // The save tool knows both roots.
    std::vector<std::string> roots;
    for (const auto& c : game::SaveRoots()) roots.push_back(c->name);
    EXPECT_EQ(roots, (std::vector<std::string>{"GameSaver", "GameStatisticSaver"}));
}

TEST_F(GameSaveFile, SavePointsAndVillagersAsTheyAreWritten) {
    // Three settings after class, two in the morning, in their order.
    for (auto [point, count] : {std::pair{game::SaverPoint::AfterClass, 3u}, std::pair{game::SaverPoint::Morning, 2u}}) {
        GameSaver s = fullsave::Make();
        s.saverPoint = point;
        s.GameSettings = GameSaver::MakeSettings(point, true, false, true);
        ASSERT_TRUE(GameSaver::Save(s));
        auto back = GameSaver::Load();
        ASSERT_TRUE(back);
        ASSERT_EQ(back->GameSettings.size(), count);
        EXPECT_EQ(back->GameSettings[0].SettingName, "体力广告");
        EXPECT_TRUE(back->GameSettings[0].SettingBool);
        EXPECT_EQ(back->GameSettings[1].SettingName, "种植广告");
        if (count == 3) {
            EXPECT_EQ(back->GameSettings[2].SettingName, "今年获得物资了");
        }
        for (const auto& g : back->GameSettings) EXPECT_TRUE(g.SettingInt == 0 && g.SettingFloat == 0);
    }
    // A villager who is not a favourite is written with 0 and 0 whatever its live values.
    struct Case { bool favourite; int relationship, fetter, savedRelationship, savedFetter; } cases[] = {
        {true, 45, 3, 45, 3}, {false, 45, 3, 0, 0}, {false, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        auto v = game::CharacterSaver::Of("村民", c.favourite, c.relationship, c.fetter, nullptr);
        EXPECT_EQ(v.Relationship, c.savedRelationship);
        EXPECT_EQ(v.FetterLevel, c.savedFetter);
    }
    auto back = GameSaver::Load();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->characterSaverList[1].Relationship, 0);
    EXPECT_EQ(back->characterSaverList[1].FetterLevel, 0);
    EXPECT_EQ(back->characterSaverList[4].Relationship, 34);
}

// The full save's value graph with one change, written again.
template <class F>
std::string Altered(F change) {
    ObjectP root = Encoder().Root(fullsave::Make());
    change(*root);
    return Write(root);
}

TEST_F(GameSaveFile, DamagedSavesAreRefusedAndTheLastGoodFileStays) {
    const std::string good = WriteRecord(fullsave::Make());
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file ends early"},
        {"the statistics file", WriteRecord(game::GameStatisticSaver{}), "the root object is an object of GameStatisticSaver, not GameSaver"},
        {"no calendar", Altered([](Object& o) { o.Field("timeSystem") = Value(); }), "a null where an object of TimeSystem is needed"},
        {"an empty seat in the class",
         Altered([](Object& o) { o.Field("CurrentTeachingStudentList").ref->items[1] = Value(); }), "student 2 of the class is missing"},
        {"an exam result without its student",
         Altered([](Object& o) { o.Field("examResults").ref->items[0].ref->Field("student") = Value(); }), "exam result 1 has no student"},
        {"an unknown save point", Altered([](Object& o) { o.Field("saverPoint") = Value::Int32(7); }), "GameSaver.saverPoint: 7 is not a value of SaverPoint"},
        {"a chat topic twice", Altered([](Object& o) {
             auto& d = o.Field("CurrentTeachingStudentList").ref->items[0].ref->Field("ChattingTopicCount").ref->entries;
             d[1].first = d[0].first;
         }), "Dictionary<ChattingEventType,int32>: a key is there twice"},
    };
    std::string error;
    ASSERT_TRUE(GameSaver::Save(fullsave::Make(), &error)) << error;
    ASSERT_EQ(FileBytes(), good);
    for (const auto& c : cases) {
        error.clear();
        EXPECT_EQ(GameSaver::Decode(c.bytes, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
    // A damaged file in the data folder: a message with the file's name, and the file is left as it was.
    ASSERT_TRUE(eng::AtomicWriteFile(eng::DataFolder::File(game::kGameSaveFileName), cases[0].bytes));
    EXPECT_EQ(GameSaver::Load(&error), nullptr);
    EXPECT_EQ(error.rfind("/gamesave.save: ", 0), 0u) << error;
    EXPECT_EQ(FileBytes(), cases[0].bytes);
    // One larger than any save is refused before it is read (sparse: it takes no disk).
    const std::string path = eng::DataFolder::File(game::kGameSaveFileName);
    std::filesystem::resize_file(path, (64u << 20) + 1);
    EXPECT_EQ(GameSaver::Load(&error), nullptr);
    EXPECT_NE(error.find("/gamesave.save: the file is larger than 67108864 bytes"), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::file_size(path), (64u << 20) + 1);
    // A write that fails part way leaves the last good save.
    ASSERT_TRUE(GameSaver::Save(fullsave::Make()));
    GameSaver changed = fullsave::Make();
    changed.Money = 1;
    for (auto fault : {eng::WriteFault::OnWrite, eng::WriteFault::BeforeRename}) {
        eng::InjectWriteFaultForTest(fault);
        EXPECT_FALSE(GameSaver::Save(changed));
        auto loaded = GameSaver::Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Money, 1234);
    }
    std::filesystem::remove(eng::DataFolder::File(game::kGameSaveFileName));
    EXPECT_EQ(GameSaver::Load(&error), nullptr);
    EXPECT_EQ(error, "missing");
}

}  // namespace
