// The data check: the shipped files under assets/XmlSetting hold every name the code asks for,
// parse without a single complaint of the loaders, and keep the rules the code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "core/LoadXml.h"
#include "core/StudentNamePool.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "goods/InventoryManager.h"
#include "lessons/CardSystem.h"
#include "village/CharacterManager.h"
#include "village/LetterRules.h"
#include "village/WorldActivity.h"
#include "support/GameFixture.h"
#include "support/StringLiterals.h"

using namespace game;

namespace {
std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
        out.push_back(s.substr(start, at - start));
        start = at + sep.size();
    }
    out.push_back(s.substr(start));
    return out;
}

size_t Chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool AllHan(const std::string& s) {
    // Every character is a three-byte UTF-8 sequence in the CJK unified block (U+4E00..U+9FFF).
    if (s.size() % 3 != 0) return false;
    for (size_t i = 0; i < s.size(); i += 3) {
        unsigned cp = ((s[i] & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        if ((static_cast<unsigned char>(s[i]) & 0xF0) != 0xE0 || cp < 0x4E00 || cp > 0x9FFF) return false;
    }
    return true;
}

bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

std::u32string U32(const std::string& text) {
    auto cps = eng::utf8::Decode(text);
    return {cps.begin(), cps.end()};
}

// A text as the reader sees its own words: markup tags <...> and placeholders [...] taken out.
std::u32string Prose(const std::string& text) {
    std::u32string out;
    char32_t closer = 0;
    for (char32_t c : U32(text)) {
        if (closer) {
            if (c == closer) closer = 0;
        } else if (c == U'<' || c == U'[') {
            closer = c == U'<' ? U'>' : U']';
        } else {
            out += c;
        }
    }
    return out;
}

size_t HanCount(const std::u32string& prose) {
    size_t n = 0;
    for (char32_t c : prose) n += IsHan(c);
    return n;
}

// A Chinese character or a full-width mark.
bool IsChinese(char32_t c) {
    return IsHan(c) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || c == U'“' || c == U'”' || c == U'…' ||
           c == U'—';
}

// A half-width ! ? > or ( against Chinese ("种子用完了!", "名声>200", "种子？？?"): an English phrase
// inside a Chinese line keeps its own marks ("How are you? 最常见的……").
bool HalfWidthBesideHan(const std::u32string& prose) {
    for (size_t i = 0; i < prose.size(); ++i) {
        if (prose[i] != U'!' && prose[i] != U'?' && prose[i] != U'>' && prose[i] != U'(') continue;
        if ((i > 0 && IsChinese(prose[i - 1])) || (i + 1 < prose.size() && IsChinese(prose[i + 1]))) return true;
    }
    return false;
}

// Half-width , ( ) : in a text that holds Chinese, or ! ? > against a Chinese character: Chinese
// sentences take the full-width marks.
bool HasHalfWidthMarks(const std::string& text) {
    std::u32string prose = Prose(text);
    return HanCount(prose) > 0 && (prose.find_first_of(U",():") != std::u32string::npos || HalfWidthBesideHan(prose));
}

// A space after a full-width mark where the text goes on ("暖暖的， 那么", "建议： " before a name
// joined on): the full-width mark holds its own room. A wider gap (two fields of one label set
// apart, "体力-？  器材-？") and a message's half-width part after it ("内容！ (" in a log line) are
// left alone.
bool HasSpaceAfterFullWidthMark(const std::string& text) {
    static const std::u32string marks = U"，。、：；！？）》」”…";
    std::u32string prose;  // a placeholder stands as one letter of the text
    for (char32_t c : Prose(eng::utf8::ReplaceAll(text, "[", "字["))) prose += c;
    for (size_t i = 0; i + 1 < prose.size(); ++i) {
        if (marks.find(prose[i]) == std::u32string::npos || prose[i + 1] != U' ') continue;
        if (i + 2 == prose.size() || IsChinese(prose[i + 2])) return true;
    }
    return false;
}

// Two marks where one belongs: "。。", "，。", "？。"... A fill or a join that doubles a mark reads
// as a slip.
bool HasDoubledMarks(const std::string& text) {
    static const std::u32string ends = U"。，！？；：";
    std::u32string prose;  // a placeholder stands as one letter: what fills it lies between the marks
    for (char32_t c : Prose(eng::utf8::ReplaceAll(text, "[", "x["))) prose += c;
    for (size_t i = 0; i + 1 < prose.size(); ++i)
        if (ends.find(prose[i]) != std::u32string::npos && (prose[i + 1] == U'。' || prose[i + 1] == U'，')) return true;
    return false;
}

// 他 or 她 as a pronoun for one person: 他们 and 她们 speak of a group, 其他 and 他人 of others.
bool HasGenderedPronoun(const std::string& text) {
    std::u32string t = U32(text);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != U'他' && t[i] != U'她') continue;
        char32_t next = i + 1 < t.size() ? t[i + 1] : 0;
        if (next == U'们' || (t[i] == U'他' && (next == U'人' || (i > 0 && t[i - 1] == U'其')))) continue;
        return true;
    }
    return false;
}

// An effect list such as "教学进度：3，知识：1，同学心情：-1": numbers for the code, not a sentence.
bool IsEffectList(const std::string& text) {
    for (const auto& pair : Split(text, "，")) {
        auto parts = Split(pair, "：");
        if (parts.size() != 2 || !ParseXmlFloat(parts[1])) return false;
    }
    return true;
}

struct DataText {
    std::string where;  // file, line and element
    std::string text;
    bool aboutAStudent;  // names a student of the class, or speaks of any student
};

// Every attribute value and text node of the shipped data files. A text is about a student when
// it or its class event holds a student placeholder ([同学], [同学心情]...): the options of an
// event speak of the student its description names. The quality and type descriptions speak of
// any student.
std::vector<DataText> ShippedTexts() {
    namespace fs = std::filesystem;
    std::vector<DataText> out;
    const fs::path dir = fs::path(CHALKDUST_SOURCE_DIR) / "assets" / "XmlSetting";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string file = entry.path().filename().string();
        const bool anyStudent = file == "StudentQualitySetting.xml" || file == "StudentTypeSetting.xml";
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_buffer(content.data(), content.size())) << file;
        struct Walker : pugi::xml_tree_walker {
            std::vector<DataText>* out;
            std::string file;
            const std::string* content;
            bool anyStudent;
            bool for_each(pugi::xml_node& n) override {
                pugi::xml_node element = n.type() == pugi::node_element ? n : n.parent();
                pugi::xml_node unit = element;
                for (pugi::xml_node up = element; up; up = up.parent())
                    if (std::string(up.name()) == "ClassEvent") unit = up;
                std::ostringstream all;
                unit.print(all);
                const bool student = anyStudent || all.str().find("[同学") != std::string::npos;
                const auto at = std::min(static_cast<size_t>(std::max<ptrdiff_t>(element.offset_debug(), 0)), content->size());
                const std::string where = file + ":" + std::to_string(1 + std::count(content->begin(), content->begin() + at, '\n')) +
                                          " <" + element.name() + ">";
                if (n.type() == pugi::node_element)
                    for (auto a : n.attributes()) out->push_back({where + " @" + a.name(), a.value(), student});
                if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                    out->push_back({where, n.value(), student});
                return true;
            }
        } walker;
        walker.out = &out;
        walker.file = file;
        walker.content = &content;
        walker.anyStudent = anyStudent;
        doc.traverse(walker);
    }
    return out;
}
}  // namespace

class DataCheckTest : public testsupport::ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        eng::LogCapture capture;
        player->LoadPlayerPropertise();
        using game::ClassEventManager;
        ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::WorldActivities,
                                           [](ClassEventManager& m) { m.LoadWorldActivitiesSetting(); });
        events->InitClassManager();
        ClassEventManager::SetHostedLoader(ClassEventManager::HostedTable::WorldActivities, nullptr);
        gm->LoadStudentType();
        gm->LoadStudentQuality();
        cards = Canvas()->AddChild("cards")->AddComponent<CardSystem>();
        cards->LoadCards();
        cards->LoadStat();
        dialogue->LoadLetter();
        events->LoadOutsideActivitySetting();
        events->LoadWaitingEvent();
        events->LoadVisitEvent();
        goods = Canvas()->AddChild("goods")->AddComponent<InventoryManager>();
        goods->LoadGoods();
        villagers = Canvas()->AddChild("villagers")->AddComponent<CharacterManager>();
        villagers->LoadCharacter();
        AchivementManager::Instance->LoadAchivementSetting();
        for (auto& l : capture.Lines())
            if (l.level >= eng::LogLevel::Warning) complaints.push_back(l.text);
    }
    std::vector<std::string> complaints;
    CardSystem* cards = nullptr;
    InventoryManager* goods = nullptr;
    CharacterManager* villagers = nullptr;
};

TEST_F(DataCheckTest, EveryLoaderReadsTheShippedFilesWithoutAComplaint) {
    for (const auto& c : complaints) ADD_FAILURE() << c;
    EXPECT_FALSE(gm->studentTypeList.empty());
    EXPECT_FALSE(gm->QualityList.empty());
    EXPECT_FALSE(events->StudentMorningEventList.empty());
    EXPECT_FALSE(events->ChattingEventList.empty());
    EXPECT_FALSE(events->WorldActivityList.empty());
    EXPECT_FALSE(player->playerProperties.empty());
    EXPECT_FALSE(cards->AllCards.empty());
    EXPECT_FALSE(cards->CardDestCards.empty());
    EXPECT_FALSE(cards->StatList.empty());
    EXPECT_FALSE(events->waitingEventList.empty());
    EXPECT_FALSE(events->visitEventList.empty());
    EXPECT_FALSE(events->OutsideActivityList.empty());
    EXPECT_FALSE(goods->GoodList.empty());
    EXPECT_FALSE(villagers->CharacterList.empty());
    EXPECT_FALSE(AchivementManager::Instance->AchivementList.empty());
}

// Fish are caught again and again in three years: every kind is told by three to five lines of
// its own, each with the weight and the nutrition to fill. (No line is written twice anywhere in
// the data: ShippedTextsKeepTheRules.)
TEST_F(DataCheckTest, EveryFishIsToldByThreeToFiveLines) {
    int fish = 0;
    for (const auto& g : goods->GoodList) {
        const auto* f = dynamic_cast<const Fish*>(g.get());
        if (!f) continue;
        ++fish;
        SCOPED_TRACE(f->GoodName);
        EXPECT_GE(f->Descripts.size(), 3u);
        EXPECT_LE(f->Descripts.size(), 5u);
        EXPECT_EQ(std::set<std::string>(f->Descripts.begin(), f->Descripts.end()).size(), f->Descripts.size());
        for (const std::string& line : f->Descripts)
            EXPECT_TRUE(line.find("[重量]") != std::string::npos && line.find("[营养]") != std::string::npos) << line;
    }
    EXPECT_GE(fish, 4);
}

// The places the teacher goes to again and again say their line in three to five wordings.
TEST_F(DataCheckTest, ThePlacesVisitedMostAreToldByThreeToFiveLines) {
    const std::set<std::string> places = {"灶台", "菜摊", "杂货店", "肉铺", "修车人", "印刷厂柜台"};
    std::set<std::string> found;
    for (const auto& w : events->WorldActivityList) {
        if (!w || !places.count(w->WorldActivityName)) continue;
        found.insert(w->WorldActivityName);
        for (const auto& a : w->activityDetails) {
            SCOPED_TRACE(w->WorldActivityName + "/" + a->ActivityName);
            EXPECT_GE(a->DialogueContentList.size(), 3u);
            EXPECT_LE(a->DialogueContentList.size(), 5u);
        }
    }
    EXPECT_EQ(found, places);
}

// Every villager met in the village (a favourite or a passer-by) greets the teacher in as many
// wordings as every other, so that none says the same thing twice as soon.
TEST_F(DataCheckTest, EveryVillagerGreetsInAsManyWordingsAsTheOthers) {
    std::map<std::string, size_t> greetings;  // villager → wordings of the everyday talk
    for (const auto& w : events->WorldActivityList) {
        if (!w || (w->talkingIconType != TalkingIconType::Character && w->talkingIconType != TalkingIconType::Npc)) continue;
        for (const auto& a : w->activityDetails)
            if (a && a->ActivityName == "日常" && !a->IsRelationship) greetings[w->WorldActivityName] = a->DialogueContentList.size();
    }
    ASSERT_GE(greetings.size(), 2u);
    const auto most = std::max_element(greetings.begin(), greetings.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [name, count] : greetings)
        EXPECT_EQ(count, most->second) << name << " greets in fewer wordings than " << most->first;
}

// The letters: the fixed greetings the schedule sends by name, one name a letter, every main line
// numbered 1, 2, 3 ... in order, and more letters for the daily draw than three school years of
// ordinary mornings can bring (27 days at the daily chance, with room to spare).
TEST_F(DataCheckTest, LettersHoldTheGreetingsAndEnoughForThreeYears) {
    using namespace game::letters;
    std::set<std::string> names;
    int drawn = 0;
    const game::Writer* foundation = nullptr;
    for (const auto& w : dialogue->Writers) {
        if (w.WriterName == kFoundation) foundation = &w;
        int order = 0;
        for (const auto& l : w.LetterList) {
            EXPECT_TRUE(names.insert(l->letterName).second) << "two letters named " << l->letterName;
            if (l->letterType == game::LetterType::主线) { EXPECT_EQ(l->Order, ++order) << l->letterName; }
            drawn += l->letterType == game::LetterType::主线 || l->letterType == game::LetterType::随机;
        }
    }
    ASSERT_NE(foundation, nullptr);
    for (const char* name : {kFirstDay, kNewClassGood, kNewClassMiddle, kNewClassBad, kNewYearGood, kNewYearMiddle, kNewYearBad})
        EXPECT_EQ(std::count_if(foundation->LetterList.begin(), foundation->LetterList.end(),
                                [&](const auto& l) { return l->letterName == name; }),
                  1)
            << name;
    EXPECT_GE(drawn, static_cast<int>(27 * kOrdinaryDayChance * 3));
}

TEST_F(DataCheckTest, StudentTypes) {
    std::set<std::string> names;
    for (const auto& t : gm->studentTypeList) {
        EXPECT_TRUE(names.insert(t.studentTypeName).second) << "duplicate type " << t.studentTypeName;
        EXPECT_FALSE(t.StudentTypeDescript.empty()) << t.studentTypeName;
    }
}

TEST_F(DataCheckTest, QualitiesCoverEveryTypeAndLevel) {
    std::set<std::string> names;
    std::map<std::pair<StudentQualityType, int>, int> byTypeAndLevel;
    int gift = 0;
    for (const auto& q : gm->QualityList) {
        EXPECT_TRUE(names.insert(q->QualityName).second) << "duplicate quality " << q->QualityName;
        EXPECT_FALSE(q->QualityDescript.empty()) << q->QualityName;
        if (q->QualityName == "三好学生") {
            ++gift;
            continue;
        }
        EXPECT_EQ(q->Level, static_cast<float>(static_cast<int>(q->Level))) << q->QualityName << " has a level never drawn";
        byTypeAndLevel[{q->qualityType, static_cast<int>(q->Level)}] += 1;
    }
    EXPECT_EQ(gift, 1) << "the gift quality 三好学生";
    for (auto type : {StudentQualityType::性格, StudentQualityType::品质, StudentQualityType::天赋})
        for (int level = -2; level <= 3; ++level)
            EXPECT_GE((byTypeAndLevel[{type, level}]), 1) << EnumName(type) << " at level " << level;
}

TEST_F(DataCheckTest, SkillsHaveTheirLevelsInOrderUpToTheCaps) {
    std::set<PlayerPropertyType> seen;
    std::set<std::string> features;
    const std::set<std::string> numericKeys = {"上课体力消耗", "教学进度获取", "教学知识获取", "最大体力", "浇水消耗",
                                               "种子获取量",   "作物自然生长量", "钓鱼值",     "营养价值"};
    for (const auto& s : player->playerProperties) {
        const std::string type = EnumString(s.propertyType);
        EXPECT_TRUE(seen.insert(s.propertyType).second) << "two entries for skill " << type;
        int cap = PlayerProperty::LevelCap(s.propertyType);
        ASSERT_GE(static_cast<int>(s.playerPropertyLevelInfoList.size()), cap) << type;
        for (size_t i = 0; i < s.playerPropertyLevelInfoList.size(); ++i) {
            const auto& info = s.playerPropertyLevelInfoList[i];
            EXPECT_EQ(info.Level, static_cast<int>(i) + 1) << type << ": levels must be 1, 2, 3... in order";
            EXPECT_FALSE(info.EffectDescriptStr.empty()) << type << " level " << info.Level;
            if (info.Level >= cap) continue;  // no rise from the cap
            EXPECT_GT(info.NextLevelExperience, 0) << type << " level " << info.Level;
            auto parts = Split(info.EffectStr, "：");
            ASSERT_EQ(parts.size(), 2u) << type << " level " << info.Level << ": \"" << info.EffectStr << "\"";
            const std::string& key = parts[0];
            if (key == "开启功能") {
                features.insert(parts[1]);
                continue;
            }
            ASSERT_TRUE(numericKeys.count(key)) << "unknown effect key " << key;
            auto v = ParseXmlFloat(parts[1]);
            ASSERT_TRUE(v) << info.EffectStr;
            if (key == "上课体力消耗" || key == "浇水消耗") {
                EXPECT_LT(*v, 0) << "a cost reduction is negative: " << info.EffectStr;
            }
        }
    }
    EXPECT_EQ(seen.size(), 4u);
    for (const char* f : {"八节课", "施肥", "钓垃圾得名声", "高级鱼饵"}) EXPECT_TRUE(features.count(f)) << f;
}

TEST_F(DataCheckTest, MorningEvents) {
    EXPECT_TRUE(events->CheckStudentMorningEvent());
    const std::set<std::string> groups = {"是否迟到", "家庭作业", "第一堂课", "放假归来"};
    const std::set<std::string> faults = {"潦草", "没写", "抄袭"};
    std::set<std::pair<std::string, std::string>> keys;
    std::set<std::pair<std::string, EventType>> outcomes;
    for (const auto& e : events->StudentMorningEventList) {
        std::string where = e->EventType + "/" + e->EventName;
        EXPECT_TRUE(groups.count(e->EventType)) << "unknown group " << where;
        EXPECT_TRUE(keys.insert({e->EventType, e->EventName}).second) << "duplicate event " << where;
        // Only the first event of an outcome is ever drawn: a second one would be dead data.
        if (e->EventType == "是否迟到" || e->EventType == "家庭作业") {
            EXPECT_TRUE(outcomes.insert({e->EventType, e->GoodTypeOrBadType}).second) << "second " << where;
        }
        EXPECT_GE(e->Contents.size(), 8u) << where << ": enough lines that mornings do not repeat soon";
        EXPECT_EQ(std::set<std::string>(e->Contents.begin(), e->Contents.end()).size(), e->Contents.size()) << where;
        for (const auto& line : e->Contents) {
            std::string rest = line;
            for (size_t at = rest.find('['); at != std::string::npos; at = rest.find('[', at + 1))
                EXPECT_EQ(rest.compare(at, 8, "[同学]"), 0) << "only [同学] is filled in: " << line;
            auto parts = Split(line, "；");
            if (e->EventType == "家庭作业" && e->GoodTypeOrBadType == EventType::坏) {
                ASSERT_EQ(parts.size(), 2u) << "a bad homework line names its fault: " << line;
                EXPECT_TRUE(faults.count(parts[1])) << line;
            } else {
                EXPECT_EQ(parts.size(), 1u) << line;
            }
        }
    }
}

TEST_F(DataCheckTest, ChatTopicsEachOnceWithAGoodAndAnOrdinaryResult) {
    std::set<ChattingEventType> topics;
    for (const auto& t : events->ChattingEventList) {
        EXPECT_TRUE(topics.insert(t.chattingEventType).second);
        EXPECT_FALSE(t.ChattingEffectDescript.empty());
        std::set<EventType> results;
        for (const auto& c : t.classEventContentList) {
            results.insert(c.eventType);
            EXPECT_FALSE(c.ChattingResult.empty());
            auto parts = Split(c.ChattingEffect, "：");
            ASSERT_EQ(parts.size(), 2u) << c.ChattingEffect;
            EXPECT_TRUE(parts[0] == "心情" || parts[0] == "知识" || parts[0] == "教学经验") << c.ChattingEffect;
            EXPECT_TRUE(ParseXmlInt(parts[1])) << c.ChattingEffect;
        }
        EXPECT_TRUE(results.count(EventType::好)) << EnumName(t.chattingEventType);
        EXPECT_TRUE(results.count(EventType::一般)) << EnumName(t.chattingEventType);
    }
    EXPECT_EQ(static_cast<int>(topics.size()), EnumCount<ChattingEventType>());
}

TEST(DataTextRules, MarksPronounsAndEffectLists) {
    struct Case {
        const char* text;
        bool halfWidth, pronoun, effects, doubled = false, spaced = false;
    };
    const Case cases[] = {
        {"好久没见了。。", false, false, false, true},
        {"你说得对，。", false, false, false, true},
        {"“Sorry.”他说。", false, true, false, false},
        {"真的吗？。", false, false, false, true},
        {"今天放假,大家都很开心。", true, false, false},
        {"你问(小声地)：好吗？", true, false, false},
        {"<color=#FF0000>注意：</color>[正确答案：1]（先想一想）", false, false, false},
        {"How are you? 最常见的回答是什么？", false, false, false},
        {"种子用完了!", true, false, false},
        {"唉，怎么手上突然出现了一包种子？？?", true, false, false},
        {"（需要名声>200）", true, false, false},
        {"<color=red>三条鲫鱼</color>！", false, false, false},
        {"x+5=12, x = 7", false, false, false},  // no Chinese: an English or maths line keeps its marks
        {"[同学]说他想明白了。", false, true, false},
        {"你给他们补了补，其他同学也跟着听。", false, false, false},
        {"她说带着它会有好运气。", false, true, false},
        {"教学进度：3，知识：1，同学心情：-1", false, false, true},
        {"下一级：饭菜营养价值提高", false, false, false},
        {"喝了杯茶感觉暖暖的， 那么该去干点其他事情了。", false, false, false, false, true},
        {"提一条建议： ", false, false, false, false, true},  // a name is joined on
        {"老师说： [同学]最该在哪方面下功夫？", false, false, false, false, true},
        {"体力-？  器材-？", false, false, false, false, false},
        {"找不到相应内容！ (老张 / 日常)", true, false, false, false, false},
        {"提一条建议：[同学]最该在哪方面下功夫？", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasHalfWidthMarks(c.text), c.halfWidth) << c.text;
        EXPECT_EQ(HasGenderedPronoun(c.text), c.pronoun) << c.text;
        EXPECT_EQ(IsEffectList(c.text), c.effects) << c.text;
        EXPECT_EQ(HasDoubledMarks(c.text), c.doubled) << c.text;
        EXPECT_EQ(HasSpaceAfterFullWidthMark(c.text), c.spaced) << c.text;
    }
}

// The shipped texts: no 他 or 她 for a student who may be a boy or a girl, full-width marks in
// Chinese with no space after them, and no sentence (eight Chinese characters or more) written twice anywhere in the data.
TEST(DataTextRules, ShippedTextsKeepTheRules) {
    std::map<std::u32string, std::string> firstSeen;
    auto texts = ShippedTexts();
    EXPECT_GT(texts.size(), 1000u);
    for (const auto& t : texts) {
        if (t.aboutAStudent) {
            EXPECT_FALSE(HasGenderedPronoun(t.text)) << t.where << ": " << t.text;
        }
        EXPECT_FALSE(HasHalfWidthMarks(t.text)) << t.where << ": " << t.text;
        EXPECT_FALSE(HasDoubledMarks(t.text)) << t.where << ": " << t.text;
        EXPECT_FALSE(HasSpaceAfterFullWidthMark(t.text)) << t.where << ": " << t.text;
        if (HanCount(Prose(t.text)) < 8 || IsEffectList(t.text)) continue;
        auto [at, fresh] = firstSeen.emplace(U32(t.text), t.where);
        EXPECT_TRUE(fresh) << "written twice, in " << at->second << " and " << t.where << ": " << t.text;
    }
}

// The texts the code composes keep the marks of the data: no half-width ! ? > or ( against a
// Chinese character in any string literal of src/ (markup tags aside), and no space after a
// full-width mark.
TEST(DataTextRules, CodeTextsUseFullWidthMarks) {
    namespace fs = std::filesystem;
    size_t chinese = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CHALKDUST_SOURCE_DIR) / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& literal : Split(testsupport::StringLiterals(content), "\n")) {
            const std::u32string prose = Prose(literal);
            chinese += HanCount(prose) > 0;
            EXPECT_FALSE(HalfWidthBesideHan(prose)) << entry.path().filename().string() << ": " << literal;
            EXPECT_FALSE(HasSpaceAfterFullWidthMark(literal)) << entry.path().filename().string() << ": " << literal;
        }
    }
    EXPECT_GT(chinese, 1000u);
}

TEST(NamePoolCheck, SizesBeginningsAndShapes) {
    struct Pool {
        const char* text;
        size_t size;
        const char* beginning;
    };
    const Pool pools[] = {{kGirlNamePool, 300, "郑媛；余亿；李湾；郭佳；钟珴；郭芯；孟红；陆宁"},
                          {kBoyNamePool, 298, "蔡致；毛弘；毛振；高盈；毛利；张庭；高海；程滕"}};
    for (const Pool& p : pools) {
        std::string text = p.text;
        EXPECT_EQ(text.rfind(p.beginning, 0), 0u);
        auto names = Split(text, "；");
        EXPECT_EQ(names.size(), p.size);
        size_t three = 0;
        std::map<std::string, int> count;
        for (const auto& n : names) {
            EXPECT_TRUE(AllHan(n)) << n;
            EXPECT_TRUE(Chars(n) == 2 || Chars(n) == 3) << n;
            three += Chars(n) == 3;
            count[n] += 1;
        }
        EXPECT_EQ(three, 200u);
        for (auto& [n, c] : count) {
            if (n != "段侃") {
                EXPECT_EQ(c, 1) << n;
            }
        }
        EXPECT_EQ(count["段侃"], p.size == 298 ? 2 : 0);
    }
}

// Each lesson category has its own class events: no description and no button label of one is
// found in another category, so a question, a quick answer or an exercise reads as its own subject.
TEST(DataTextRules, LessonCategoriesShareNoEventTextOrButton) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::string(CHALKDUST_SOURCE_DIR) + "/assets/XmlSetting/ClassContentSetting.xml").c_str()));
    std::map<std::string, std::string> owner;  // text → category
    int lessonEvents = 0, studentEvents = 0;
    for (auto category : doc.child("ClassContentSetting").children("Catogery")) {
        const std::string name = category.attribute("Type").value();
        for (auto e : category.children("ClassEvent")) {
            const std::string type = e.attribute("EventType").value();
            const std::string random = e.attribute("RandomType").value();
            if (type == "随机事件" && random.rfind("学生", 0) == 0) ++studentEvents;
            if (type != "课堂内容" && type != "课堂介绍") continue;
            ++lessonEvents;
            std::vector<std::string> texts = {e.child_value("ClassDestcript")};
            for (auto o : e.children("Option")) texts.push_back(o.attribute("OptionName").value());
            for (const auto& t : texts) {
                auto [at, fresh] = owner.emplace(t, name);
                EXPECT_TRUE(fresh || at->second == name) << "in " << at->second << " and " << name << ": " << t;
            }
        }
    }
    EXPECT_GT(lessonEvents, 90);
    EXPECT_GE(studentEvents, 15);
}
