// Our files against a real .NET binary formatter (mono's): it must read what we write, we
// must read what it writes, and for the same graph both write the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "support/SampleSave.h"

using namespace eng::nrbf;
namespace fs = std::filesystem;

namespace {

bool OnPath(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Compiles the C# side once per run, into an assembly named like the game's library.
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!OnPath("mono") || !OnPath("mcs")) return;
        dir_ = fs::temp_directory_path() / ("chalkdust-interop-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::string cmd = "mcs -nologo -out:" + (dir_ / "Chalkdust.exe").string() + " " CHALKDUST_INTEROP_SOURCE " > " +
                          (dir_ / "mcs.log").string() + " 2>&1";
        compiled_ = std::system(cmd.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        if (dir_.empty()) GTEST_SKIP() << "mono or mcs is not installed (scripts/test installs them)";
        ASSERT_TRUE(compiled_) << eng::ReadWholeFile((dir_ / "mcs.log").string()).value_or("");
    }
    static int Mono(const std::string& args, std::string* output = nullptr) {
        fs::path log = dir_ / "mono.log";
        std::string cmd = "mono " + (dir_ / "Chalkdust.exe").string() + " " + args + " > " + log.string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        if (output) *output = eng::ReadWholeFile(log.string()).value_or("");
        return rc;
    }
    static fs::path dir_;
    static bool compiled_;
};
fs::path MonoInterop::dir_;
bool MonoInterop::compiled_ = false;

TEST_F(MonoInterop, FormatterReadsOurSaveWithValuesAndSharing) {
    fs::path file = dir_ / "ours.save";
    ASSERT_TRUE(eng::AtomicWriteFile(file.string(), WriteRecord(sample::MakeSample())));
    std::string out;
    EXPECT_EQ(Mono("check " + file.string(), &out), 0) << out;
}

TEST_F(MonoInterop, WeReadTheFormattersSaveAndWriteItsBytes) {
    fs::path file = dir_ / "mono.save";
    std::string out;
    ASSERT_EQ(Mono("write " + file.string(), &out), 0) << out;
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

}  // namespace
