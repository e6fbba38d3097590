// The seeded player: ten days played twice with one seed give the same log, and its policy
// reaches the day's screens through the UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "app/AutoPlayer.h"
#include "app/AutoPlayerCareful.h"
#include "core/GameSaver.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "core/GameManager.h"
#include "goods/RepairSchoolPanel.h"
#include "core/HomeVisitRules.h"
#include "core/Sex.h"
#include "core/StudentInfo.h"
#include "core/ClassEventManager.h"
#include "goods/CanteenPanelDisplay.h"
#include "goods/FishingPanel.h"
#include "students/ExamPanel.h"
#include "students/GraduatePanel.h"
#include "village/LetterPanel.h"
#include "ScreensFixture.h"

using namespace game;
using testsupport::ScreensTest;

namespace {

class AutoplayTest : public ScreensTest {
protected:
    AutoPlayer::Result PlayFresh(int days, uint64_t seed) {
        app.reset();
        StartApp();
        RegisterGame(*app);
        eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
        AutoPlayer player(*app, seed);
        return player.Play(days);
    }
    // The same play, with every text the screens showed on the way, one a line, into texts.
    AutoPlayer::Result PlayFreshReading(int days, uint64_t seed, std::string& texts) {
        auto log = std::make_shared<std::ostringstream>();
        eng::Text::SetTextLog(log);
        AutoPlayer::Result r = PlayFresh(days, seed);
        eng::Text::SetTextLog(nullptr);
        texts = log->str();
        return r;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
};

// The careful player saves towards the cheapest repair still to be done: what it keeps back
// besides is the same whichever repair that is, and a school repaired whole asks for no saving.
TEST_F(AutoplayTest, TheCarefulPlayerSavesTowardsTheCheapestRepairLeft) {
    GameManager* gm = NewGame();
    ASSERT_TRUE(gm);
    auto repair = [gm](RepairType type) -> RepairInfo& {
        for (RepairInfo& r : gm->repairInfoList)
            if (r.repairType == type) return r;
        ADD_FAILURE() << EnumString(type);
        return gm->repairInfoList.front();
    };
    constexpr int kDone = 0;  // repaired to its top level
    struct Case {
        int classroom, playground, plot;
        RepairType cheapest;
    } cases[] = {{1, 1, 1, RepairType::教室},
                 {3, 3, 1, RepairType::菜地},
                 {kDone, 2, 1, RepairType::操场},
                 {4, kDone, 2, RepairType::教室}};
    std::optional<int> keptBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.classroom) + " " + std::to_string(c.playground) + " " + std::to_string(c.plot));
        for (auto [type, level] : {std::pair{RepairType::教室, c.classroom}, std::pair{RepairType::操场, c.playground},
                                   std::pair{RepairType::菜地, c.plot}})
            repair(type).CurrentLevel = level == kDone ? repair(type).MaxLevel : level;
        const int kept = careful::RepairSavings() - RepairPrice(c.cheapest, repair(c.cheapest).CurrentLevel);
        EXPECT_GT(kept, 0);
        if (keptBack) { EXPECT_EQ(kept, *keptBack); }
        keptBack = kept;
    }
    for (RepairInfo& r : gm->repairInfoList) r.CurrentLevel = r.MaxLevel;
    EXPECT_EQ(careful::RepairSavings(), 0);
}

TEST_F(AutoplayTest, TenDaysTwiceWithOneSeedGiveTheSameLog) {
    AutoPlayer::Result a = PlayFresh(10, 11);
    ASSERT_TRUE(a.ok) << a.error;
    AutoPlayer::Result b = PlayFresh(10, 11);
    ASSERT_TRUE(b.ok) << b.error;
    ASSERT_EQ(a.log.size(), 10u);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.log.front().rfind("第一年    第1天\t", 0), 0u) << a.log.front();
    EXPECT_EQ(a.log.back().rfind("第二年    第1天\t", 0), 0u) << a.log.back();  // the year turned after day 9
    for (const char* p : {"panel LoadGamePanel", "panel InformationProtectPanel", "panel MainHud", "panel NewBeforeClass",
                          "panel ClassEventDisplayBoard", "panel ClassOverPanel", "panel AfterClass", "panel DayEndPanel", "panel ExamPanel", "panel InductionPanel"})
        EXPECT_TRUE(Has(a.trace, p)) << p;
    for (const std::string& l : a.trace) EXPECT_TRUE(l.rfind("panel ", 0) == 0 || (l.rfind("tap ", 0) == 0 && l.size() > 4)) << l;
}

TEST_F(AutoplayTest, ThirtyDaysVisitEveryScreenOfTheDayAndEveryPlace) {
    AutoPlayer::Result r = PlayFresh(30, 3);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.log.size(), 30u);
    for (const char* p : {"GameDataPanel", "ExchangePanel", "GameRecommandPanel", "MapPanel", "SkillPanel", "StudentInfoPanel",
                          "MyInventoryPanel", "SettingPanel", "ExamPanel", "GoForExam", "GraduatePanel", "DayEndPanel",
                          // what the things on the places open
                          "WorldOptionBox", "LetterPanel", "FarmPanel", "GraduateStudentPanel", "NotePanel", "CernterOption"})
        EXPECT_TRUE(Has(r.trace, std::string("panel ") + p)) << p;
    for (const char* place : {"办公室早晨", "教室早晨", "操场", "办公室", "教室", "厨房", "田野", "印刷厂", "湖边", "山脚", "集市", "村口", "农家"})
        EXPECT_TRUE(r.places.count(place)) << place;
    // Every thing on a place that is always there was tapped at least once.
    for (const char* thing : {"备课本", "小猫", "修缮学校", "毕业生名录", "家访安排", "班级名册", "菜地", "灶台", "爆米花锅", "钓鱼",
                              "上山的路", "肉铺", "菜摊", "收购摊", "修车摊", "公告栏", "杂货店", "印刷厂柜台"})
        EXPECT_TRUE(Has(r.trace, std::string("tap ") + thing)) << thing;
}

// Free time's errands: over ten days with each of a few seeds the player shops, sells, cooks,
// makes popcorn, chats and carries commissions to their villagers, the days still end, and the log
// holds no error.
TEST_F(AutoplayTest, TenDaysOfErrandsWithSeveralSeedsRunClean) {
    std::set<std::string> kinds, trace;
    for (uint64_t seed : {5u, 21u, 42u, 7u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::LogCapture log;
        AutoPlayer::Result r = PlayFresh(10, seed);
        std::string tail;
        for (size_t k = r.trace.size() > 30 ? r.trace.size() - 30 : 0; k < r.trace.size(); ++k) tail += r.trace[k] + "\n";
        ASSERT_TRUE(r.ok) << r.error << "\n" << tail;
        ASSERT_EQ(r.log.size(), 10u);
        for (const auto& l : log.Lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
        for (const std::string& e : r.errands) kinds.insert(e.substr(0, e.find(' ')));
        trace.insert(r.trace.begin(), r.trace.end());
    }
    for (const char* k : {"shop", "sell", "cook", "popcorn", "chat", "deliver"}) EXPECT_TRUE(kinds.count(k)) << k;
    // The goods picker gives the plot its seeds and the lake its bait: the player goes fishing.
    for (const char* screen : {"FarmPanel", "SelectOneTypeGoodPanel", "InventoryPanel", "CanteenPanelDisplay", "MakePopCornPanel",
                               "NotePanel", "BeforeFishing", "GetFishPanel", "ShowFishPanel"})
        EXPECT_TRUE(trace.count(std::string("panel ") + screen)) << screen;
}

// A save crafted from a play: the morning of the first holiday, with the fame a home visit needs.
// Continued from the title, the player plans the day's visits and goes to a student's home.
TEST_F(AutoplayTest, FromAHolidaySaveWithFameThePlayerVisitsHomes) {
    AutoPlayer::Result first = PlayFresh(7, 4);
    ASSERT_TRUE(first.ok) << first.error;
    // The night's summary waits for a tap; the holiday morning is saved as it comes.
    auto holidaySaved = [] {
        auto save = GameSaver::Load(nullptr);
        return save && save->saverPoint == SaverPoint::Morning && save->timeSystem.Year == 1 && save->timeSystem.Day == 8;
    };
    for (int i = 0; i < 60 && !holidaySaved(); ++i) {
        app->Tap({960, 540});
        app->Step(10);
    }
    ASSERT_TRUE(holidaySaved()) << "the first holiday's morning is saved";
    auto save = GameSaver::Load(nullptr);
    ASSERT_TRUE(save);
    save->Fame = 300;
    const std::string keep = testsupport::MakeTempDir("holiday");
    std::filesystem::copy(dataDir, keep, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    app.reset();
    StartApp();
    std::filesystem::copy(keep, dataDir, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(keep);
    ASSERT_TRUE(GameSaver::Save(*save, nullptr));
    RegisterGame(*app);
    eng::SceneManager::LoadSceneNow(LoadGamePanel::kLaunchScene);
    AutoPlayer player(*app, 4);
    AutoPlayer::Result r = player.Play(1);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.log.front().rfind("第一年    第8天\t假期第一天", 0), 0u) << r.log.front();
    std::string all;
    for (const auto& l : r.trace) all += l + "\n";
    for (const char* l : {"tap GameContinueBtn", "tap 家访安排", "panel VisitHomeTablePanel", "tap GoToVisit", "panel WaitingBox", "panel VisitBox"})
        EXPECT_TRUE(Has(r.trace, l)) << l << "\n" << all;
}

TEST_F(AutoplayTest, SeedsVaryTheChoices) {
    AutoPlayer::Result a = PlayFresh(3, 1);
    AutoPlayer::Result b = PlayFresh(3, 2);
    auto tail = [](const AutoPlayer::Result& r) {
        std::string t;
        for (size_t k = r.trace.size() > 15 ? r.trace.size() - 15 : 0; k < r.trace.size(); ++k) t += r.trace[k] + "\n";
        return t;
    };
    ASSERT_TRUE(a.ok && b.ok) << a.error << b.error << "\n" << tail(a) << "--\n" << tail(b);
    EXPECT_NE(a.trace, b.trace);
}

}  // namespace

namespace {

// The English phrases of the lessons, spaces and all ("Thank you", "She likes apples.").
std::vector<std::string> EnglishPhrases() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/ClassTargetSetting.xml").c_str()));
    std::vector<std::string> out;
    for (auto q : doc.select_nodes("//问题"))
        for (const char* field : {"Content", "TrueAnscer", "WrongAnscer"}) {
            std::string text = q.node().child_value(field);
            bool ascii = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
            if (ascii && text.find(' ') != std::string::npos) out.push_back(text);
        }
    return out;
}

}  // namespace

// What the player reads in three school years: the text log holds no girl called 他, no English
// phrase with its spaces lost, no doubled stop and no real number with float noise (10.400001).
TEST_F(AutoplayTest, ThreeYearsOfTextsReadRight) {
    std::string texts;
    AutoPlayer::Result r = PlayFreshReading(26, 11, texts);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<std::string> girls;
    ASSERT_TRUE(GameManager::Instance.get());
    for (const auto& s : GameManager::Instance->StudentList)
        if (s && s->sex == Sex::女) girls.push_back(s->StudentName);
    ASSERT_FALSE(girls.empty());
    const auto phrases = EnglishPhrases();
    ASSERT_FALSE(phrases.empty());
    const std::regex noise("[0-9]\\.[0-9]*(000[1-9]|999[0-8])");
    std::istringstream in(texts);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        for (const auto& g : girls)
            if (line.find(g) != std::string::npos) { EXPECT_EQ(ForSex(line, Sex::女), line) << "a girl called 他: " << line; }
        for (const auto& p : phrases) {
            const std::string glued = eng::utf8::ReplaceAll(p, " ", "");
            if (line.find(glued) != std::string::npos) { EXPECT_NE(line.find(p), std::string::npos) << "glued English: " << line; }
        }
        EXPECT_EQ(line.find("。。"), std::string::npos) << line;
        EXPECT_EQ(line.find("，。"), std::string::npos) << line;
        EXPECT_FALSE(std::regex_search(line, noise)) << "float noise: " << line;
    }
    EXPECT_GT(lines, 1000u);
}

namespace {

// The goods of the catalogue by name.
std::vector<std::string> GoodNames() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/GoodSettings.xml").c_str()));
    std::vector<std::string> out;
    for (auto g : doc.select_nodes("//Good")) out.push_back(g.node().attribute("GoodName").as_string());
    return out;
}

// Whether the text puts a count in figures after a good ("鲫鱼1条", "失去白菜8个"): the way a count
// is never said.
bool FigureAfterAGood(const std::string& line, const std::vector<std::string>& goods) {
    for (const std::string& g : goods)
        for (size_t at = line.find(g); at != std::string::npos; at = line.find(g, at + 1)) {
            const size_t next = at + g.size();
            if (next < line.size() && line[next] >= '0' && line[next] <= '9') return true;
        }
    return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A Chinese character or a full-width mark (，。！？（）…).
bool IsChinese(char32_t c) {
    return eng::utf8::IsHan(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || c == U'“' || c == U'”' ||
           c == U'…' || c == U'—';
}

// Whether a half-width stop, colon, bracket or mark stands against Chinese ("平静:无影响", "+8.3%)"
// after "（", "种子用完了!", "一包种子？？?", "名声>200").
bool HalfWidthBesideHan(const std::string& line) {
    const std::vector<char32_t> cps = eng::utf8::Decode(line);
    static const std::u32string marks = U":(),;!?>";
    for (size_t i = 0; i < cps.size(); ++i) {
        if (marks.find(cps[i]) == std::u32string::npos) continue;
        const bool before = i > 0 && IsChinese(cps[i - 1]), after = i + 1 < cps.size() && IsChinese(cps[i + 1]);
        const bool closesFullWidth = cps[i] == U')' && std::find(cps.begin(), cps.begin() + i, U'（') != cps.begin() + i;
        // An English sentence quoted in a lesson ends with its own mark (“What's your name?”).
        const bool endsEnglishQuote = i > 0 && ((cps[i - 1] >= U'a' && cps[i - 1] <= U'z') || (cps[i - 1] >= U'A' && cps[i - 1] <= U'Z')) &&
                                      i + 1 < cps.size() && cps[i + 1] == U'”';
        if ((before || after || closesFullWidth) && !endsEnglishQuote) return true;
    }
    return false;
}

// Whether a Latin word stands in Chinese text: two letters or more against a Chinese character or a
// figure ("Max", "加个BUFF", "Token错误", "90min"), or letters between Chinese and a figure
// ("作业本X3"). An English word of a lesson stands apart by a space or a mark ("苹果是 apple。"),
// a single letter of algebra keeps its figures ("2x+1", "有a个").
bool LatinWordInChinese(const std::string& line) {
    const std::vector<char32_t> cps = eng::utf8::Decode(line);
    const auto latin = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); };
    const auto figure = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    for (size_t i = 0; i < cps.size();) {
        if (!latin(cps[i])) { ++i; continue; }
        size_t end = i;
        while (end < cps.size() && latin(cps[end])) ++end;
        const char32_t before = i > 0 ? cps[i - 1] : 0, after = end < cps.size() ? cps[end] : 0;
        const bool hanBefore = eng::utf8::IsHan(before), hanAfter = eng::utf8::IsHan(after);
        if (end - i >= 2 && (hanBefore || hanAfter || figure(before))) return true;
        if (hanBefore && figure(after)) return true;
        i = end;
    }
    return false;
}

// A count with the wrong measure word for its thing: the bicycle is a 辆, a head of cabbage and a
// tree a 棵, an ear of corn a 根, a bamboo shoot a 棵, a test a 份试卷.
bool WrongMeasureWord(const std::string& line) {
    static const std::regex wrong("[这那一]部车|([0-9]|[一两二三四五六七八九十])个(白菜|玉米)|(白菜|玉米)不够了，需要[0-9]+个|颗[^，。！？]{0,4}树|"
                                  "只[^，。！？]{0,6}竹笋|份试题");
    return std::regex_search(line, wrong);
}

// 害 said as an interjection at the head of a sentence ("害，", "害呀"): it is written 嗐.
bool InterjectionWrittenAs害(const std::string& line) {
    static const std::regex wrong("(^|，|。|！|？|：|“)害(，|！|呀)");
    return std::regex_search(line, wrong);
}

// A question closed with a full stop: a sentence that ends in 吗 or asks 是不是 / 有无, ended by 。.
bool QuestionEndedByAStop(const std::string& line) {
    size_t from = 0;
    for (size_t stop = line.find("。"); stop != std::string::npos; from = stop + 3, stop = line.find("。", from)) {
        // the sentence: from the last end of a sentence before the stop
        size_t begin = from;
        for (const char* end : {"！", "？"})
            for (size_t at = line.find(end, from); at != std::string::npos && at < stop; at = line.find(end, at + 3)) begin = std::max(begin, at + 3);
        const std::string sentence = line.substr(begin, stop - begin);
        if (EndsWith(sentence, "吗") || sentence.find("是不是") != std::string::npos || sentence.find("有无") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Two and a half school years of texts with another seed: commissions count their goods in
// words, the bicycle and the teacher's resources have one name each, the texts the game composes
// use full-width stops and show no empty figure, and the typos mended stay mended.
TEST_F(AutoplayTest, SeventyFiveDaysOfTextsUseOneWordForOneThing) {
    std::string texts;
    AutoPlayer::Result r = PlayFreshReading(75, 5, texts);
    ASSERT_TRUE(r.ok) << r.error;
    const char* const words[] = {
        // one word for one thing
        "行动力", "名气：", "市集", "八节课", "二手自行车", "减少-",
        // units and empty figures
        "Kg", "委托：0/0", "0/0）",
        // time words of the morning's homework line
        "今晚的作业", "第二天一早",
        // typos
        "那门课", "再去把", "得已", "不错得", "饱饱的在", "用啦喂", "爷两", "混和双打", "开学的模样", "毛茸茸地", "不懂效果",
        "首先，先来", "额，", "额……", "一把老骨头", "回到了家乡", "早上去带给同学们",
        // labels: the lesson's count in full-width brackets, a review named by its kind, the count of papers alone
        "(1/", "复习方式：复习", "测验份数：测验", "好感度增加+", "需要名声>", "Token", "Max", "BUFF",
        // lesson frames and fills
        "把给同学", "感到了非常有压力", "不写满不许下课", "朝代的人？", "请大家先写一小段：",
        // words
        "浑然", "大学哟", "屈身", "问题一切", "啊明", "我们两的", "先想想先", "准备万全了，准备", "准备到考试日", "备课案",
        "属于你来使用", "能发芽吗", "更加快", "来河边", "在城里待不惯", "我却是", "那和这名", "暑假作业", "自学知识+",
        "用的上", "把他们摘", "宽敞拉", "太多辣", "出人意料的", "讲解的挺",
        // the exam's page, the holiday's doings, the plot, the chat's tip
        "考试的成绩为", "饱饱地", "好多只泥鳅", "一手抖", "有效的话题如下"};
    const auto goods = GoodNames();
    ASSERT_FALSE(goods.empty());
    const std::regex emptyGain("(厨艺|心情|知识)\\+0([^.0-9]|$)"), twoDecimalBonus("加成\\+[0-9]+\\.[0-9]{2}");
    // a whole gain written with a decimal ("知识+30.0"), two decimals in a percentage ("提高26.82%"),
    // a line that opens with a comma
    const std::regex wholeWithDecimal("\\+[0-9]+\\.0([^0-9]|$)"), twoDecimalPercent("[0-9]\\.[0-9]{2}%");
    // a whole percentage with a decimal ("-5.0%", "提高30.0%"), a cut shown with no label ("-35%")
    const std::regex wholePercentWithDecimal("[0-9]\\.0%"), bareCut("^-[0-9.]+%$");
    // a student named, then called 这位同学 again in the same line
    const std::regex nameThenThisStudent("同学.*这位同学");
    std::istringstream in(texts);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        for (const char* w : words) EXPECT_EQ(line.find(w), std::string::npos) << w << ": " << line;
        EXPECT_FALSE(FigureAfterAGood(line, goods)) << "a figure after the good: " << line;
        EXPECT_FALSE(HalfWidthBesideHan(line)) << "half-width punctuation: " << line;
        EXPECT_FALSE(std::regex_search(line, emptyGain)) << "an empty gain: " << line;
        EXPECT_FALSE(std::regex_search(line, twoDecimalBonus)) << "two decimals: " << line;
        EXPECT_FALSE(std::regex_search(line, wholeWithDecimal)) << "a whole gain with a decimal: " << line;
        EXPECT_FALSE(std::regex_search(line, twoDecimalPercent)) << "two decimals: " << line;
        EXPECT_FALSE(std::regex_search(line, wholePercentWithDecimal)) << "a whole percentage with a decimal: " << line;
        EXPECT_FALSE(std::regex_search(line, bareCut)) << "a cut with no label: " << line;
        EXPECT_FALSE(std::regex_search(line, nameThenThisStudent)) << "the name, then 这位同学: " << line;
        EXPECT_FALSE(InterjectionWrittenAs害(line)) << "害 for 嗐: " << line;
        EXPECT_FALSE(QuestionEndedByAStop(line)) << "a question ended by 。: " << line;
        EXPECT_FALSE(LatinWordInChinese(line)) << "a Latin word: " << line;
        EXPECT_FALSE(WrongMeasureWord(line)) << "a wrong measure word: " << line;
        EXPECT_NE(line.rfind("，", 0), 0u) << "opens with a comma: " << line;
    }
    EXPECT_GT(lines, 10000u);
}

namespace {

// Which wording of one kind of line the log's line at `at` is; none when it is not of that kind.
using Wording = std::function<std::optional<std::string>(const std::vector<std::string>& log, size_t at)>;

// Goes through the log and fails wherever a kind of line is said the same way twice in a row;
// returns how often the kind was said. With `screenGap`, the lines of one screen lie within that
// many lines of each other, and only two lines of one screen count as in a row.
size_t ExpectNoWordingTwiceInARow(const std::vector<std::string>& log, const std::string& kind, const Wording& wording,
                                  size_t screenGap = SIZE_MAX) {
    std::optional<std::string> last;
    size_t said = 0, lastAt = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        std::optional<std::string> w = wording(log, i);
        if (!w) continue;
        if (said > 0 && i - lastAt > screenGap) last.reset();
        ++said;
        EXPECT_NE(last, w) << kind << " said the same way twice in a row: " << log[i];
        last = w;
        lastAt = i;
    }
    return said;
}

// Goes through the log and fails wherever one screen (its lines within `screenGap` lines of each
// other) says a kind of line the same way twice; returns how many screens said it.
size_t ExpectNoWordingTwiceOnAScreen(const std::vector<std::string>& log, const std::string& kind, const Wording& wording,
                                     size_t screenGap) {
    std::set<std::string> said;
    size_t screens = 0, lastAt = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        std::optional<std::string> w = wording(log, i);
        if (!w) continue;
        if (screens == 0 || i - lastAt > screenGap) {
            said.clear();
            ++screens;
        }
        EXPECT_TRUE(said.insert(*w).second) << kind << " said the same way twice on one screen: " << log[i];
        lastAt = i;
    }
    return screens;
}

// The line just before a line that starts with `next`, as its own wording.
Wording LineBefore(std::string next) {
    return [next](const std::vector<std::string>& log, size_t at) -> std::optional<std::string> {
        if (at + 1 < log.size() && log[at + 1].rfind(next, 0) == 0) return log[at];
        return std::nullopt;
    };
}

// The text as a pattern that matches it alone.
std::string Escaped(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// A name in a pattern: two to five characters.
const char* const kAName = ".{6,15}";

// A pattern of a line with "[同学]" standing for a student's name.
std::regex NamePattern(const std::string& line) {
    return std::regex("^" + eng::utf8::ReplaceAll(Escaped(line), Escaped("[同学]"), kAName) + "$");
}

// A pattern of a line of the data with each "[...]" standing for what the game puts there (the
// player's name, a good).
std::regex FilledPattern(const std::string& line) {
    std::string pattern = "^";
    size_t at = 0;
    for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', at)) {
        const size_t close = line.find(']', open);
        if (close == std::string::npos) break;
        pattern += Escaped(line.substr(at, open - at)) + ".+";
        at = close + 1;
    }
    return std::regex(pattern + Escaped(line.substr(at)) + "$");
}

// Wordings told by patterns: the key of the first that matches the line.
Wording ByPatterns(std::vector<std::pair<std::regex, std::string>> patterns) {
    return [patterns = std::move(patterns)](const std::vector<std::string>& log, size_t at) -> std::optional<std::string> {
        for (const auto& [p, key] : patterns)
            if (std::regex_match(log[at], p)) return key;
        return std::nullopt;
    };
}

// The lines of each world activity with several, from the data, by the thing's name; the places
// named in `always` with however many lines they have.
std::vector<std::pair<std::string, std::set<std::string>>> WorldActivityLines(const std::set<std::string>& always) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/WorldActivitiesSetting.xml").c_str()));
    std::vector<std::pair<std::string, std::set<std::string>>> out;
    for (auto w : doc.select_nodes("//WorldActivity")) {
        const std::string place = w.node().attribute("Name").as_string();
        for (auto a : w.node().children("Activity")) {
            std::set<std::string> lines;
            for (auto c : a.children("Content"))
                if (std::string t = c.text().as_string(); t.find('[') == std::string::npos) lines.insert(t);
            if (!lines.empty() && (lines.size() >= 2 || always.count(place)))
                out.emplace_back(place + "/" + a.attribute("Name").as_string(), std::move(lines));
        }
    }
    return out;
}

// The greetings of every villager and passer-by (their "日常" lines), by the villager's name, each
// line as a pattern and its wording.
std::vector<std::pair<std::string, std::vector<std::pair<std::regex, std::string>>>> Greetings() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/WorldActivitiesSetting.xml").c_str()));
    std::vector<std::pair<std::string, std::vector<std::pair<std::regex, std::string>>>> out;
    for (auto w : doc.select_nodes("//WorldActivity[@TalkingIconType='Character' or @TalkingIconType='Npc']/Activity[@Name='日常']")) {
        std::vector<std::pair<std::regex, std::string>> lines;
        for (auto c : w.node().children("Content")) lines.emplace_back(FilledPattern(c.text().as_string()), c.text().as_string());
        out.emplace_back(w.node().parent().attribute("Name").as_string(), std::move(lines));
    }
    return out;
}

// The lines of morning events of the data as patterns, the name standing for "[同学]", with the
// line as its wording.
std::vector<std::pair<std::regex, std::string>> MorningPatterns(std::initializer_list<const char*> events) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/StudentMorningEvent.xml").c_str()));
    std::vector<std::pair<std::regex, std::string>> out;
    for (const char* event : events)
        for (auto c : doc.select_nodes(("//Event[@Name='" + std::string(event) + "']/Content").c_str())) {
            const std::string line = c.node().text().as_string();
            out.emplace_back(NamePattern(line), line);
        }
    return out;
}

// A student's line of the night's or the holiday's news ("昨晚，X同学……，知识+12，……"): what the
// student did, the opening, the name and the figures left out.
std::optional<std::string> NewsWording(const std::string& line) {
    std::vector<std::string> openings{"中考前一晚，"};
    for (const auto* parts : {&ClassEventManager::kHolidayOpenings, &ClassEventManager::kNewYearOpenings, &ClassEventManager::kNightOpenings})
        openings.insert(openings.end(), parts->begin(), parts->end());
    for (const std::string& o : openings) {
        if (line.rfind(o, 0) != 0) continue;
        const size_t name = line.find("同学", o.size());
        if (name == std::string::npos) return std::nullopt;
        const size_t from = name + std::string("同学").size();
        size_t to = line.size();
        for (const char* figure : {"知识+", "心情+", "心情-"}) to = std::min(to, line.find(figure, from));
        return line.substr(from, to - from);
    }
    return std::nullopt;
}

// The lines of a morning event of the data with the name left out ("[同学]同学迟到了。" gives
// "同学迟到了。").
std::vector<std::string> MorningLines(const std::string& event) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/StudentMorningEvent.xml").c_str()));
    std::vector<std::string> out;
    for (auto c : doc.select_nodes(("//Event[@Name='" + event + "']/Content").c_str()))
        out.push_back(eng::utf8::ReplaceAll(c.node().text().as_string(), "[同学]", ""));
    return out;
}

}  // namespace

// The lines read most in two and a half school years: a figure stands before 天 in no sentence,
// the arrivals come in the data's words, and the lines said again and again (the places' lines,
// the home visit's opening and closing, the line after an advert, the graduation's verdicts) are
// never said the same way twice in a row; the mended words stay mended.
TEST_F(AutoplayTest, SeventyFiveDaysOfTheLinesReadMostVaryAndReadRight) {
    std::string texts;
    AutoPlayer::Result r = PlayFreshReading(75, 41, texts);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<std::string> log;
    {
        std::istringstream in(texts);
        for (std::string line; std::getline(in, line);) log.push_back(line);
    }
    ASSERT_GT(log.size(), 10000u);
    const char* const words[] = {
        // the morning
        "更高几率", "同学今天迟到了很长时间", "拖拖拉拉很晚才到教室", "起晚了，迟到了很久", "一个字都没动", "其实根本没写",
        // graduation and exams
        "的大门", "） 录取", "惊为天人", "终于回到家了", "深深地自卑", "差一点不及格让", "倒也是挺", "应该要向往", "其实是实至名归",
        // one word for one thing
        "现金不足", "知识获取：", "教学知识获取", "教学进度获取", "课堂进度增量", "学习效率"};
    // A figure before 天 in a sentence (a label's "第3天" and "还有3天" are no sentences).
    const std::regex figureDays("(^|[^第0-9])[0-9]+天.*[。！？]$");
    for (const std::string& line : log) {
        for (const char* w : words) EXPECT_EQ(line.find(w), std::string::npos) << w << ": " << line;
        EXPECT_FALSE(std::regex_search(line, figureDays)) << "a figure before 天: " << line;
    }

    // The arrivals in the data's words: a late student's and, beside a bad homework, a just-in-time one's.
    for (const char* event : {"迟到", "踩点"}) {
        const auto lines = MorningLines(event);
        ASSERT_FALSE(lines.empty()) << event;
        const size_t told = std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& t) { return EndsWith(l, t); });
        });
        EXPECT_GT(told, 0u) << event;
    }

    // The places' lines.
    const std::set<std::string> places = {"灶台", "菜摊", "杂货店", "肉铺", "修车人", "印刷厂柜台"};
    size_t placesSaid = 0;
    for (const auto& [activity, lines] : WorldActivityLines(places)) {
        const size_t said = ExpectNoWordingTwiceInARow(log, activity, [&lines = lines](const std::vector<std::string>& l, size_t at) {
            return lines.count(l[at]) ? std::optional<std::string>(l[at]) : std::nullopt;
        });
        if (places.count(activity.substr(0, activity.find('/')))) placesSaid += said;
    }
    EXPECT_GT(placesSaid, 20u);

    // The home visit's opening and closing, the line after an advert and the graduation's verdicts.
    std::vector<std::pair<std::regex, std::string>> openings, closings, verdicts;
    for (Sex sex : {Sex::男, Sex::女}) {
        StudentInfo child("[同学]", sex, {});
        for (size_t k = 0; k < kVisitOpeningVariants; ++k) openings.emplace_back(NamePattern(VisitOpeningLine(child, k)), std::to_string(k));
        for (int s = 4; s <= 16; ++s)
            for (size_t k = 0; k < kGraduateVerdictVariants; ++k) {
                auto [first, second] = GraduateVerdict(static_cast<School>(s), k);
                const std::string key = std::to_string(s) + "/" + std::to_string(k);
                // The name, the first part, the school with its grade, the second part.
                verdicts.emplace_back(std::regex("^" + std::string(kAName) + Escaped(ForSex(first, sex)) + ".*" + Escaped(ForSex(second, sex)) + "$"), key);
            }
    }
    for (size_t k = 0; k < kVisitClosingVariants; ++k) closings.emplace_back(NamePattern(VisitClosingLine("[同学]", k)), std::to_string(k));
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the visit's opening", ByPatterns(openings)), 4u);
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the visit's closing", ByPatterns(closings)), 4u);
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the line after the strength advert", LineBefore("（获得50点体力）")), 2u);
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the line after the growth advert", LineBefore("（农作物的生长值增加了")), 1u);
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the graduation's verdict", ByPatterns(verdicts)), 11u);

    // Each villager's greeting.
    size_t greeted = 0;
    for (const auto& [villager, lines] : Greetings()) greeted += ExpectNoWordingTwiceInARow(log, villager + "'s greeting", ByPatterns(lines));
    EXPECT_GT(greeted, 10u);

    // The fixed lines of every meal, every trip to the lake and every letter with goods.
    const auto said = [](size_t variants, const char* (*line)(size_t)) {
        std::vector<std::pair<std::regex, std::string>> out;
        for (size_t k = 0; k < variants; ++k) out.emplace_back(std::regex("^" + Escaped(line(k)) + "$"), std::to_string(k));
        return ByPatterns(std::move(out));
    };
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the line after a meal", said(kMealLineVariants, &MealLine)), 1u);
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the line as fishing begins", said(kFishingStartVariants, &FishingStartLine)), 4u);
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the line after a letter with goods", said(kLetterGoodsVariants, &LetterGoodsLine)), 1u);

    // One morning's screens: no two students read the same news, arrival or first lesson, and one
    // exam's pages never give two students in a row the same reaction.
    const size_t screenGap = 20;
    EXPECT_GT(ExpectNoWordingTwiceOnAScreen(log, "the night's news", [](const std::vector<std::string>& l, size_t at) { return NewsWording(l[at]); },
                                            screenGap),
              10u);
    EXPECT_GT(ExpectNoWordingTwiceOnAScreen(log, "the morning's arrival", ByPatterns(MorningPatterns({"准时", "迟到", "踩点"})), screenGap), 10u);
    EXPECT_GT(ExpectNoWordingTwiceOnAScreen(log, "the first lesson's line", ByPatterns(MorningPatterns({"通用"})), screenGap), 1u);
    std::vector<std::pair<std::regex, std::string>> reactions;
    for (int rank = 1; rank <= 5; ++rank)
        for (size_t k = 0; k < ExamPanel::Reactions(static_cast<ExamRank>(rank)).size(); ++k)
            for (Sex sex : {Sex::男, Sex::女})
                reactions.emplace_back(std::regex("^" + std::string(kAName) + "同学" + Escaped(ForSex(ExamPanel::Reactions(static_cast<ExamRank>(rank))[k], sex)) + "$"),
                                       std::to_string(rank) + "/" + std::to_string(k));
    EXPECT_GT(ExpectNoWordingTwiceInARow(log, "the exam's reaction", ByPatterns(reactions), screenGap), 20u);

    // A student told about after a fault is named with 同学 every time: the line before the mood's
    // ("X同学心情-3，接下来……") names the same student.
    const std::regex moodAfterFault("^(.+)同学心情[+-][0-9]+，接下来");
    size_t faults = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        std::smatch m;
        if (!std::regex_search(log[i], m, moodAfterFault)) continue;
        const std::string name = m[1];
        for (size_t back = 1; back <= 4 && back <= i; ++back) {
            const std::string& before = log[i - back];
            if (before.find(name) == std::string::npos) continue;
            ++faults;
            for (size_t at = before.find(name); at != std::string::npos; at = before.find(name, at + name.size()))
                EXPECT_EQ(before.compare(at + name.size(), std::string("同学").size(), "同学"), 0) << "a name without 同学: " << before;
            break;
        }
    }
    EXPECT_GT(faults, 5u);

    // At full strength no line says the tiredness is gone.
    for (size_t i = 1; i < log.size(); ++i) {
        if (log[i].find("体力已满，没有回复") == std::string::npos) continue;
        for (const char* relief : {"疲惫", "活力", "力气", "精力", "不累了"})
            EXPECT_EQ(log[i - 1].find(relief), std::string::npos) << "relief at full strength: " << log[i - 1];
    }
}
