#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>

#include "core/GameStatisticSaver.h"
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
        {"\"$ref\": 1", "\"$ref\": 42", "$ref 42 is not defined before it"},
        {"\"Money\": 1234,", "\"Money\": 1234, \"Money\": 5,", "JSON member \"Money\" is given twice in one object"},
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

// Reals keep the forms the dump has always had (nlohmann alone would print the shortest form and
// "1.0"), and every one reads back to the same bits.
TEST(SaveJson, RealsKeepTheirPrintedFormsAndTheirBits) {
    auto cls = std::make_shared<ClassInfo>();
    cls->name = "Reals";
    cls->members = {{"S", Type::Of(Prim::Single)}, {"D", Type::Of(Prim::Double)}};
    constexpr float fmax = std::numeric_limits<float>::max();
    constexpr double dmax = std::numeric_limits<double>::max();
    struct Case {
        float s;
        double d;
        const char *single, *dbl;
    } cases[] = {
        {0.1f, 0.1, "0.100000001", "0.10000000000000001"},
        {1.0f, 1.0, "1", "1"},
        {-0.0f, -0.0, "-0.0", "-0.0"},
        {16777216.0f, 1e17, "16777216", "1e+17"},
        {fmax, dmax, "3.40282347e+38", "1.7976931348623157e+308"},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::denorm_min(), "1.40129846e-45", "4.9406564584124654e-324"},
        {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<double>::infinity(), "\"NaN\"", "\"-Infinity\""},
    };
    for (const auto& c : cases) {
        ObjectP o = Object::NewClass(cls);
        o->Field("S") = Value::Single(c.s);
        o->Field("D") = Value::Double(c.d);
        std::string json = ToJson(o);
        EXPECT_NE(json.find(std::string("\"S\": ") + c.single + ","), std::string::npos) << json;
        EXPECT_NE(json.find(std::string("\"D\": ") + c.dbl + "\n"), std::string::npos) << json;
        ObjectP back = FromJson(json, cls);
        float s = back->Field("S").f;
        double d = back->Field("D").d;
        EXPECT_EQ(std::memcmp(&s, &c.s, sizeof s), 0) << c.single;
        EXPECT_EQ(std::memcmp(&d, &c.d, sizeof d), 0) << c.dbl;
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

// Every save the tests build, and the same saves with values at their edges.
struct SaveCase {
    std::string name;
    std::string bytes;
    std::shared_ptr<const ClassInfo> root;
    bool known;  // a root of the game's own, which the tool reads
};

std::vector<SaveCase> SavesTheTestsBuild() {
    const std::string text = "引号\"、反斜杠\\、斜杠/、换行\n、制表\t、\x01\x1f\x7f、😀";
    const float singles[] = {-0.0f, 0.1f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(), 16777216.0f, -1e-7f, 1.0f};
    std::vector<SaveCase> cases;
    auto sampleRoot = ClassInfoOf<sample::Save>();
    cases.push_back({"sample", WriteRecord(sample::MakeSample()), sampleRoot, false});
    for (double ratio : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), -0.0, 1e21,
                         123456789012345678.0}) {
        sample::Save s = sample::MakeSample();
        s.Ratio = ratio;
        for (size_t i = 0; i < std::size(singles); ++i) s.studentMiddleExamList[i]->Knowlege = singles[i];
        s.CurrentTeachingStudentList[0]->studentQualitise[0]->心情锚值 = -0.0f;
        s.Money = INT32_MIN;
        s.Ticks = std::signbit(ratio) ? INT64_MIN : INT64_MAX;
        s.知识Buff = INT32_MAX;
        s.PlayerName = text;
        s.RandomLetterThatHadSend[0] = "";
        s.Counters.emplace_back(text, -1);
        cases.push_back({"sample at the edges, Ratio " + std::to_string(ratio), WriteRecord(s), sampleRoot, false});
    }
    cases.push_back({"full game", WriteRecord(fullsave::Make()), ClassInfoOf<game::GameSaver>(), true});
    game::GameSaver full = fullsave::Make();
    auto& qualities = full.CurrentTeachingStudentList[1]->studentQualitise;
    for (size_t i = 0; i < qualities.size(); ++i) qualities[i]->心情锚值 = singles[i];
    full.buffValue.钓鱼值 = -0.0f;
    full.buffValue.上课体力消耗减少 = std::numeric_limits<float>::denorm_min();
    full.PlayerName = text;
    full.Money = INT32_MIN;
    full.Fame = INT32_MAX;
    full.TodayNoteList[0].Content = text;
    cases.push_back({"full game at the edges", WriteRecord(full), ClassInfoOf<game::GameSaver>(), true});
    cases.push_back({"new statistics file", WriteRecord(game::GameStatisticSaver{}), ClassInfoOf<game::GameStatisticSaver>(), true});
    game::GameStatisticSaver stats;
    stats.TotalDay = INT32_MAX;
    stats.落榜 = INT32_MIN;
    stats.中考最高分 = 620;
    cases.push_back({"statistics", WriteRecord(stats), ClassInfoOf<game::GameStatisticSaver>(), true});
    return cases;
}

// dump and make give back every save byte for byte, through the library and through the tool.
TEST_F(SaveTool, EverySaveTheTestsBuildComesBackByteForByte) {
    for (const auto& c : SavesTheTestsBuild()) {
        SCOPED_TRACE(c.name);
        std::string json = ToJson(Read(c.bytes, c.root));
        EXPECT_EQ(Write(FromJson(json, c.root)), c.bytes);
        if (!c.known) continue;
        ASSERT_TRUE(eng::AtomicWriteFile(Path("in.save"), c.bytes));
        std::string out;
        ASSERT_EQ(Run("dump " + Path("in.save"), &out), 0) << out.substr(0, 400);
        EXPECT_EQ(out, ToJson(Read(c.bytes, c.root), /*escapeBadUtf8=*/true));  // a backslash shown as two
        ASSERT_TRUE(eng::AtomicWriteFile(Path("in.json"), out));
        ASSERT_EQ(Run("make " + Path("in.json") + " " + Path("out.save"), &out), 0) << out;
        EXPECT_EQ(eng::ReadWholeFile(Path("out.save")).value_or(""), c.bytes);
    }
}

// A malformed JSON text is refused with its line and column (in characters), and no save is made.
TEST_F(SaveTool, MalformedJsonNamesItsLineAndColumn) {
    const std::string head = "{\"$class\": \"GameStatisticSaver\",\n";
    struct Case {
        std::string json, message;
    } cases[] = {
        {head + "  \"TotalDay\": tru\n}", "JSON line 2, column 18: syntax error while parsing value - invalid literal"},
        {head + "}", "JSON line 2, column 1: syntax error while parsing object key - unexpected '}'"},
        {head + " \"落榜\": x}", "JSON line 2, column 8: syntax error while parsing value - invalid literal"},
        {head + " \"落榜\": \"\xff\"}", "JSON line 2, column 9: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {head + " \"TotalDay\": 1", "JSON line 2, column 15: syntax error while parsing object - unexpected end of input"},
        {"", "JSON line 1, column 1: syntax error while parsing value - unexpected end of input"},
        {"[1] 2", "JSON line 1, column 5: syntax error while parsing value - unexpected number literal; expected end of input"},
        {head + " \"TotalDay\": 1, \"TotalDay\": 2}", "JSON member \"TotalDay\" is given twice in one object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ASSERT_TRUE(eng::AtomicWriteFile(Path("bad.json"), c.json));
        std::string out;
        EXPECT_EQ(Run("make " + Path("bad.json") + " " + Path("bad.save"), &out), 1);
        EXPECT_EQ(out.rfind("chalkdust-save: " + c.message, 0), 0u) << out;
        EXPECT_FALSE(fs::exists(Path("bad.save")));
    }
}

// make writes nothing the game would refuse to load: a real that is not a number is the reader's
// message, and no file appears.
TEST_F(SaveTool, MakeRefusesASaveTheGameWouldRefuse) {
    ASSERT_TRUE(eng::AtomicWriteFile(Path("good.save"), WriteRecord(fullsave::Make())));
    std::string json;
    ASSERT_EQ(Run("dump " + Path("good.save"), &json), 0);
    const std::string key = "\"钓鱼值\": ";
    size_t at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    size_t end = json.find_first_of(",\n", at + key.size());
    json.replace(at + key.size(), end - at - key.size(), "\"NaN\"");
    ASSERT_TRUE(eng::AtomicWriteFile(Path("nan.json"), json));
    std::string out;
    EXPECT_EQ(Run("make " + Path("nan.json") + " " + Path("nan.save"), &out), 1);
    EXPECT_NE(out.find("钓鱼值"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(Path("nan.save")));
}

// A save whose string is not UTF-8 loads in the game: strict JSON names the string, and the
// tool's dump shows each bad byte escaped instead of refusing the save.
TEST_F(SaveTool, StringThatIsNotUtf8IsDumpedEscaped) {
    game::GameSaver s = fullsave::Make();
    s.TodayNoteList[1].Sender = "小卖\xe9";
    s.PlayerName = "\xff老\xc0\xaf师";
    ASSERT_TRUE(game::GameSaver::Decode(WriteRecord(s)));  // the game takes it
    try {
        ToJson(Read(WriteRecord(s), ClassInfoOf<game::GameSaver>()));
        ADD_FAILURE() << "strict JSON took a string that is not UTF-8";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("the string at /"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot be written as JSON"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(eng::AtomicWriteFile(Path("bad.save"), WriteRecord(s)));
    std::string out;
    ASSERT_EQ(Run("dump " + Path("bad.save"), &out), 0) << out.substr(0, 400);
    EXPECT_NE(out.find("\"小卖\\\\xE9\""), std::string::npos) << out.substr(0, 400);
    EXPECT_NE(out.find("\"\\\\xFF老\\\\xC0\\\\xAF师\""), std::string::npos);
}

// The dump made again gives the very file back: the bad bytes come back as bytes, and a string
// that really holds the text "\xE9" (or a backslash at all) stays that text.
TEST_F(SaveTool, AStringThatIsNotUtf8ComesBackByteForByteFromItsDump) {
    const std::pair<std::string, std::string> cases[] = {
        {"小卖\xe9", "\xff老\xc0\xaf师"},
        {"小卖\\xE9", "老师\\"},               // the text of an escape, and a backslash at the end
        {"\\\\xFF\xfe", "\\x4\\xZZ\\"},      // a backslash before an escape; escapes cut short
    };
    for (const auto& [sender, name] : cases) {
        SCOPED_TRACE(name);
        game::GameSaver s = fullsave::Make();
        s.TodayNoteList[1].Sender = sender;
        s.PlayerName = name;
        const std::string bytes = WriteRecord(s);
        ASSERT_TRUE(eng::AtomicWriteFile(Path("bad.save"), bytes));
        std::string out;
        ASSERT_EQ(Run("dump " + Path("bad.save"), &out), 0) << out;
        ASSERT_TRUE(eng::AtomicWriteFile(Path("bad.json"), out));
        ASSERT_EQ(Run("make " + Path("bad.json") + " " + Path("again.save"), &out), 0) << out;
        EXPECT_TRUE(eng::ReadWholeFile(Path("again.save")).value_or("") == bytes) << "the file changed";
    }
}

// A number too large for a double is refused with its place, as any other fault of the text.
TEST_F(SaveTool, MakeRefusesAnOverflowingNumberWithItsPlace) {
    const std::string json = "{\"$class\": \"GameStatisticSaver\",\n  \"TotalDay\": 1e999\n}";
    ASSERT_TRUE(eng::AtomicWriteFile(Path("big.json"), json));
    std::string out;
    EXPECT_EQ(Run("make " + Path("big.json") + " " + Path("big.save"), &out), 1);
    EXPECT_EQ(out.rfind("chalkdust-save: JSON line 2, column 15: number overflow parsing '1e999'", 0), 0u) << out;
    EXPECT_FALSE(fs::exists(Path("big.save")));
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
