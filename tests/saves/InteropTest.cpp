// Our files against a real .NET binary formatter (mono's): it must read what we write, we
// must read what it writes, and for the same graph both write the same bytes.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameSaver.h"
#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "regression/PlayedGame.h"
#include "support/FullGameSave.h"
#include "support/MonoProgram.h"
#include "support/SampleSave.h"

using namespace eng::nrbf;
using testsupport::MonoProgram;

namespace {

// Compiles a C# program of tests/saves/interop once per suite.
template <const char* Source>
class MonoInteropOf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (MonoProgram::Available()) mono_ = std::make_unique<MonoProgram>(Source, "interop");
    }
    static void TearDownTestSuite() { mono_.reset(); }
    void SetUp() override {
        if (!mono_) GTEST_SKIP() << "mono or mcs is not installed (scripts/test installs them)";
        ASSERT_TRUE(mono_->compiled()) << mono_->log();
    }
    static inline std::unique_ptr<MonoProgram> mono_;
};

// The record shapes of the serializer's own tests.
constexpr char kSampleSource[] = CHALKDUST_INTEROP_SOURCE;
using MonoInterop = MonoInteropOf<kSampleSource>;

TEST_F(MonoInterop, FormatterReadsOurSaveWithValuesAndSharing) {
    auto file = mono_->File("ours.save");
    ASSERT_TRUE(eng::AtomicWriteFile(file.string(), WriteRecord(sample::MakeSample())));
    std::string out;
    EXPECT_EQ(mono_->Run("check " + file.string(), &out), 0) << out;
}

TEST_F(MonoInterop, WeReadTheFormattersSaveAndWriteItsBytes) {
    auto file = mono_->File("mono.save");
    std::string out;
    ASSERT_EQ(mono_->Run("write " + file.string(), &out), 0) << out;
    std::string theirs = eng::ReadWholeFile(file.string()).value();
    auto back = ReadRecord<sample::Save>(theirs);
    sample::Save expected = sample::MakeSample();
    EXPECT_TRUE(Value::Of(Encoder().Root(*back)) == Value::Of(Encoder().Root(expected)));
    EXPECT_EQ(back->examResults[2]->student.get(), back->CurrentTeachingStudentList[3].get());
    EXPECT_EQ(back->OutsideLetter, nullptr);

    // Same graph, same bytes; on a difference, name the first record that differs.
    std::string ours = WriteRecord(expected);
    if (ours != theirs) {
        auto a = RecordKinds(ours), b = RecordKinds(theirs);
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        ADD_FAILURE() << "bytes differ (" << ours.size() << " vs " << theirs.size() << "); record " << i << ": "
                      << (i < a.size() ? a[i] : "end") << " vs " << (i < b.size() ? b[i] : "end");
    }
}

// The game's real records: a full GameSaver with shared students, dictionaries, nested letters,
// nulls and Chinese strings.
constexpr char kGameSaveSource[] = CHALKDUST_SOURCE_DIR "/tests/saves/interop/GameSaveInterop.cs";
using MonoGameSave = MonoInteropOf<kGameSaveSource>;

TEST_F(MonoGameSave, FormatterReadsOurGameSave) {
    auto file = mono_->File("gamesave.save");
    ASSERT_TRUE(eng::AtomicWriteFile(file.string(), WriteRecord(fullsave::Make())));
    std::string out;
    EXPECT_EQ(mono_->Run("check " + file.string(), &out), 0) << out;
}

TEST_F(MonoGameSave, WeReadTheFormattersGameSave) {
    auto file = mono_->File("mono-gamesave.save");
    std::string out;
    ASSERT_EQ(mono_->Run("write " + file.string(), &out), 0) << out;
    std::string error;
    auto back = game::GameSaver::Decode(eng::ReadWholeFile(file.string()).value(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(Value::Of(Encoder().Root(*back)) == Value::Of(Encoder().Root(fullsave::Make())));
    EXPECT_EQ(back->examResults[0].student.get(), back->CurrentTeachingStudentList[5].get());
    EXPECT_EQ(back->CurrentCourse.get(), back->CurrentShuxueCourse.get());
    EXPECT_EQ(back->letterCommander.TodayLetter.get(), back->TodayLetterList[0].get());
    EXPECT_EQ(back->letterCommander.OutsideLetter, nullptr);
    EXPECT_EQ(back->CurrentTeachingStudentList[1]->visitSetting, nullptr);
    EXPECT_FALSE(back->TodayLetterList[1]->Reward.has_value());
    EXPECT_EQ(back->TodayLetterList[1]->reply->ReplyOptions[0]->letter->Writer, "李叔");
    auto* main = dynamic_cast<const game::MainLetter*>(back->TodayLetterList.at(2).get());
    ASSERT_NE(main, nullptr) << "a MainLetter came back as a plain Letter";
    EXPECT_EQ(main->letterType, game::LetterType::随机);
    EXPECT_EQ(main->Condition, "日期：3");
}

// Every save a play of thirty days writes (mornings, after class, the exams, the graduation, the
// next class): the formatter reads each and writes it again with the file's own bytes.
TEST_F(MonoGameSave, FormatterReadsEverySaveOfAPlayAndWritesItsBytes) {
    regression::PlayedGame game(regression::kGoldenSeed, 30, true);
    ASSERT_TRUE(game.ok()) << game.output();
    std::vector<std::string> files = game.KeptSaves();
    ASSERT_GT(files.size(), 60u);
    std::string args = "resave";
    for (const std::string& f : files) args += " " + f;
    std::string out;
    EXPECT_EQ(mono_->Run(args, &out), 0) << out;
}

}  // namespace
