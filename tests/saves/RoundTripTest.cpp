/*
 * Writes object graphs to the binary save format, reads them back and compares values, shared
 * references and bytes. Typed records go through WriteRecord and ReadRecord; graphs built by hand
 * from ClassInfo and Object go through Write and Read, which lets a test look at list capacity,
 * versions and object numbers that typed records do not show. The statistics tests work on real
 * files instead, in a temporary data folder that their fixture must set before a saver is called.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameStatisticSaver.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "support/SampleSave.h"

using namespace eng::nrbf;

namespace {

// Encodes the typed record into the generic value form, so that one comparison covers the whole
// graph instead of a check per field.
Value Graph(const sample::Save& s) { return Value::Of(Encoder().Root(s)); }

TEST(SaveRoundTrip, FullGraphKeepsValuesSharingAndNulls) {
    sample::Save s = sample::MakeSample();
    std::string bytes = WriteRecord(s);
    auto back = ReadRecord<sample::Save>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(Graph(*back) == Graph(s));
    // The student in an exam result is the class list's student, not a copy.
    EXPECT_EQ(back->examResults[0]->student.get(), back->CurrentTeachingStudentList[5].get());
    EXPECT_EQ(back->CurrentTeachingStudentList[1]->visitSetting, nullptr);
    EXPECT_EQ(back->OutsideLetter, nullptr);
    EXPECT_FALSE(back->TodayLetterList[0]->Reward.has_value());
    EXPECT_EQ(back->TodayLetterList[0]->reply->ReplyOptions[0]->letter->Reward, "作业本2");
    EXPECT_EQ(back->TodayLetterList[0]->reply->ReplyOptions[1]->letter, nullptr);
    // Writing what was read gives the same bytes.
    EXPECT_TRUE(WriteRecord(*back) == bytes);
    // Changing the student through the class list and reading through the exam result shows that
    // later edits reach both places, as they must when play goes on from a loaded game.
    back->CurrentTeachingStudentList[5]->studentValue->知识 = 99;
    EXPECT_EQ(back->examResults[0]->student->studentValue->知识, 99);
}

TEST(SaveRoundTrip, WrittenStreamStartsWithHeaderAndOurLibrary) {
    std::string bytes = WriteRecord(game::GameStatisticSaver{});
    ASSERT_GT(bytes.size(), 20u);
    // The length 17 is given because the text starts with a zero byte and would otherwise end
    // there, as an empty string. It covers one record byte and four little-endian 32-bit numbers:
    // 1, -1, 1 and 0.
    EXPECT_EQ(bytes.substr(0, 17), std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17));
    EXPECT_NE(bytes.find(kLibraryName), std::string::npos);
    // The format closes with an end record of this single byte, so a stream cut short would not
    // pass.
    EXPECT_EQ(bytes.back(), '\x0b');
}

class StatisticsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the path, so the folder is emptied before as well as after each of them.
        dir_ = std::filesystem::temp_directory_path() / ("chalkdust-stats-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::DataFolder::Set(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(StatisticsFile, NewFileHoldsElevenZeros) {
    ASSERT_FALSE(game::GameStatisticSaver::Exists());
    ASSERT_TRUE(game::GameStatisticSaver::CreateIfMissing());
    auto bytes = eng::ReadWholeFile(eng::DataFolder::File("/gamestatisticsave.save"));
    ASSERT_TRUE(bytes);
    // Read as a generic object, not through Load, so that the stored names, their order and their
    // types can be checked along with the values.
    ObjectP o = Read(*bytes, ClassInfoOf<game::GameStatisticSaver>());
    ASSERT_EQ(o->fields.size(), 11u);
    const char* names[] = {"TotalDay", "TotalMoneyGain", "GraduateStudent", "落榜", "乡镇级中学", "县级中学",
                           "市级中学", "省级中学", "全国级中学", "学生最高知识", "中考最高分"};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(o->cls->members[i].name, names[i]);
        EXPECT_EQ(o->fields[i].kind, Value::Prim);
        EXPECT_EQ(o->fields[i].prim, Prim::Int32);
        EXPECT_EQ(o->fields[i].i, 0);
    }
}

TEST_F(StatisticsFile, FailedWriteKeepsLastGoodFile) {
    game::GameStatisticSaver stats;
    stats.TotalDay = 5;
    ASSERT_TRUE(game::GameStatisticSaver::Save(stats));
    stats.TotalDay = 6;
    // The write is broken at two points, during writing and just before the rename. After both,
    // the file must still load with day 5, not the 6 that was being saved.
    for (auto fault : {eng::WriteFault::OnWrite, eng::WriteFault::BeforeRename}) {
        eng::InjectWriteFaultForTest(fault);
        std::string error;
        EXPECT_FALSE(game::GameStatisticSaver::Save(stats, &error));
        auto loaded = game::GameStatisticSaver::Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->TotalDay, 5);
    }
    std::string error;
    // This folder has only held the statistics file, so loading the game save gives null and a
    // plain reason.
    EXPECT_EQ(eng::nrbf::LoadRecordFile<sample::Save>("/gamesave.save", &error), nullptr);
    EXPECT_EQ(error, "missing");
}

}  // namespace

namespace {

// What the runtime keeps beside a list's items survives a round trip: spare capacity (written
// as runs of nulls, short and long) and the version.
TEST(SaveRoundTrip, ListCapacityAndVersionAreKept) {
    auto cls = std::make_shared<ClassInfo>();
    cls->name = "Holder";
    auto item = std::make_shared<ClassInfo>();
    item->name = "Item";
    item->members = {{"N", Type::Of(Prim::Int32)}};
    cls->members = {{"Short", Type::ListOf(Type::ClassOf(item))}, {"Long", Type::ListOf(Type::ClassOf(item))}};
    ObjectP root = Object::NewClass(cls);
    // With two items, capacity 8 leaves 6 spare slots and capacity 600 leaves 598. The second is
    // more than a one-byte count can hold, so both forms of null run are written.
    for (auto [member, capacity] : {std::pair{"Short", 8}, std::pair{"Long", 600}}) {
        ObjectP list = Object::NewList(Type::ClassOf(item));
        list->items.push_back(Value::Of(Object::NewClass(item)));
        // A null that is a real item sits right before the spare slots, which are also written as
        // nulls. The reader has to keep it as the second item and still not count the spare ones.
        list->items.push_back(Value());
        list->capacity = capacity;
        list->version = 17;
        root->Field(member) = Value::Of(list);
    }
    ObjectP back = Read(Write(root), cls);
    for (auto [member, capacity] : {std::pair{"Short", 8}, std::pair{"Long", 600}}) {
        const Object& list = *back->Field(member).ref;
        EXPECT_EQ(list.capacity, capacity);
        EXPECT_EQ(list.version, 17);
        ASSERT_EQ(list.items.size(), 2u);
        EXPECT_TRUE(list.items[1].IsNull());
    }
}

// Objects are numbered as the formatter numbers them: each lookup of a member's object moves the
// counter on, except the lookup of the very object looked up last (the current course is often
// the course just before it).
TEST(SaveRoundTrip, AnObjectReferencedTwiceInARowTakesNoNewNumber) {
    auto item = std::make_shared<ClassInfo>();
    item->name = "Item";
    item->members = {{"N", Type::Of(Prim::Int32)}};
    auto cls = std::make_shared<ClassInfo>();
    cls->name = "Holder";
    cls->members = {{"A", Type::ClassOf(item)}, {"B", Type::ClassOf(item)}, {"C", Type::ClassOf(item)}, {"D", Type::ClassOf(item)}};
    ObjectP root = Object::NewClass(cls);
    ObjectP shared = Object::NewClass(item), other = Object::NewClass(item);
    root->Field("A") = Value::Of(shared);
    root->Field("B") = Value::Of(shared);
    root->Field("C") = Value::Of(other);
    root->Field("D") = Value::Of(shared);
    std::string bytes = Write(root);
    // The root is 1 and the library 2; A and B are 3, C is 4, and D, not the last one looked up, 3
    // again after moving the counter to 5.
    auto ref = [](int id) { return std::string("\x09", 1) + std::string(1, static_cast<char>(id)) + std::string(3, '\0'); };
    EXPECT_NE(bytes.find(ref(3) + ref(3) + ref(4) + ref(3)), std::string::npos);
    ObjectP back = Read(bytes, cls);
    // These compare pointers, not contents: shared and other hold equal values, so only identity
    // can tell that C is a separate object.
    EXPECT_EQ(back->Field("A").ref, back->Field("B").ref);
    EXPECT_EQ(back->Field("A").ref, back->Field("D").ref);
    EXPECT_NE(back->Field("A").ref, back->Field("C").ref);
}

}  // namespace
