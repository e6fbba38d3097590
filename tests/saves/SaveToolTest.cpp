#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/nrbf/Bind.h"
#include "engine/nrbf/Json.h"
#include "saves/CraftedSaves.h"
#include "support/FullGameSave.h"
#include "support/SampleSave.h"

using namespace eng::nrbf;
namespace fs = std::filesystem;

namespace {

size_t Occurrences(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

TEST(SaveJson, SharedObjectsShownOnceAndRebuiltToTheSameBytes) {
    std::string bytes = WriteRecord(sample::MakeSample());
    auto root = ClassInfoOf<sample::Save>();
    std::string json = ToJson(Read(bytes, root));
    // Six students are shared with the exam results: each defined once, referred to once.
    EXPECT_EQ(Occurrences(json, "\"$id\""), 6u);
    EXPECT_EQ(Occurrences(json, "\"$ref\""), 6u);
    EXPECT_NE(json.find("\"OutsideLetter\": null"), std::string::npos);
    EXPECT_NE(json.find("\"PlayerName\": \"张老师\""), std::string::npos);
    EXPECT_EQ(Write(FromJson(json, root)), bytes);
}

TEST(SaveJson, FaultsNameTheirPlace) {
    auto root = ClassInfoOf<sample::Save>();
    std::string json = ToJson(Read(WriteRecord(sample::MakeSample()), root));
    struct Case {
        std::string from, to, message;
    } cases[] = {
        {"\"Money\": 1234", "\"Money\": 1.5", "root.Money: expected a whole number, found 1.5"},
        {"\"Money\": 1234", "\"Money\": 99999999999", "root.Money: 99999999999 is out of range"},
        {"\"Money\": 1234,", "", "SampleSaver: member Money is missing"},
        {"\"Money\": 1234", "\"Monee\": 1234", "SampleSaver has no member Monee"},
        {"{\"$ref\": 1}", "{\"$ref\": 42}", "$ref 42 is not defined before it"},
        {"\"PlayerName\": \"张老师\"", "\"PlayerName\": 3", "root.PlayerName: expected a string"},
    };
    for (const auto& c : cases) {
        std::string bad = json;
        size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        bad.replace(at, c.from.size(), c.to);
        try {
            FromJson(bad, root);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("chalkdust-tool-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // `memoryMiB`: the most address space the tool may take (0: no cap).
    int Run(const std::string& args, std::string* out, int memoryMiB = 0) {
        fs::path log = dir_ / "out.txt";
        std::string cap = memoryMiB ? "ulimit -v " + std::to_string(memoryMiB * 1024) + " && " : "";
        int rc = std::system((cap + CHALKDUST_SAVE_TOOL + " " + args + " > " + log.string() + " 2>&1").c_str());
        *out = eng::ReadWholeFile(log.string()).value_or("");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string Path(const char* name) { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(SaveTool, MakesAndDumpsAStatisticsFileAndReportsDamage) {
    ASSERT_TRUE(eng::AtomicWriteFile(Path("in.json"),
        "{\"$class\": \"GameStatisticSaver\", \"TotalDay\": 3, \"TotalMoneyGain\": 10, \"GraduateStudent\": 6, \"落榜\": 1,"
        " \"乡镇级中学\": 1, \"县级中学\": 1, \"市级中学\": 1, \"省级中学\": 1, \"全国级中学\": 1, \"学生最高知识\": 450, \"中考最高分\": 620}"));
    std::string out;
    ASSERT_EQ(Run("make " + Path("in.json") + " " + Path("s.save"), &out), 0) << out;
    ASSERT_EQ(Run("dump " + Path("s.save"), &out), 0) << out;
    EXPECT_NE(out.find("\"学生最高知识\": 450"), std::string::npos) << out;

    std::string bytes = eng::ReadWholeFile(Path("s.save")).value();
    ASSERT_TRUE(eng::AtomicWriteFile(Path("cut.save"), bytes.substr(0, bytes.size() - 5)));
    EXPECT_EQ(Run("dump " + Path("cut.save"), &out), 1);
    EXPECT_NE(out.find("the file ends early"), std::string::npos) << out;
    EXPECT_EQ(Run("dump " + Path("missing.save"), &out), 1);
    EXPECT_EQ(Run("frobnicate", &out), 2);
}

TEST_F(SaveTool, DumpsAGameSaveAndMakesItAgain) {
    std::string bytes = WriteRecord(fullsave::Make());
    ASSERT_TRUE(eng::AtomicWriteFile(Path("gamesave.save"), bytes));
    std::string out;
    ASSERT_EQ(Run("dump " + Path("gamesave.save"), &out), 0) << out.substr(0, 400);
    // Six students shared with the exam results, the current course, two morning-event
    // templates and today's letter: each shown once with an id and referred to after.
    EXPECT_EQ(Occurrences(out, "\"$id\""), 10u);
    EXPECT_NE(out.find("\"OutsideLetter\": null"), std::string::npos);
    EXPECT_NE(out.find("\"RestProces\": 17"), std::string::npos);
    ASSERT_TRUE(eng::AtomicWriteFile(Path("gamesave.json"), out));
    ASSERT_EQ(Run("make " + Path("gamesave.json") + " " + Path("again.save"), &out), 0) << out;
    EXPECT_EQ(eng::ReadWholeFile(Path("again.save")).value(), bytes);
}

// The crafted saves at the sizes that first showed their faults (up to 64 MB), dumped with the
// tool's memory capped at a gigabyte: each is the reader's message with status 1.
TEST_F(SaveTool, CraftedSavesAreRefusedWithinAGigabyte) {
    if (crafted::kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than the cap";
    std::string out;
    for (const auto& shape : crafted::Shapes(true)) {
        ASSERT_TRUE(eng::AtomicWriteFile(Path("crafted.save"), shape.bytes));
        EXPECT_EQ(Run("dump " + Path("crafted.save"), &out, 1024), 1) << shape.name << ": " << out.substr(0, 300);
        EXPECT_NE(out.find(shape.message), std::string::npos) << shape.name << ": " << out.substr(0, 300);
    }
    // Larger than any save may be: refused before a byte is read (the file is sparse).
    std::ofstream(Path("huge.save")).close();
    fs::resize_file(Path("huge.save"), (64u << 20) + 1);
    EXPECT_EQ(Run("dump " + Path("huge.save"), &out, 1024), 1);
    EXPECT_NE(out.find("the file is larger than 67108864 bytes"), std::string::npos) << out;
}

}  // namespace
