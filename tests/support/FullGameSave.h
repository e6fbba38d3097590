/*
 * Fills one GameSaver in memory from loop counters and literals alone, with no clock, random
 * source or file, so each call yields the same content in newly made objects. Make works from top
 * to bottom and later parts take pointers or names from earlier ones: students come before exam
 * results and morning events, the course slots before the current course, and the letters before
 * the letter state. Sharing is done by copying a shared_ptr, so building a second equal object in
 * such a place would change the graph though every value still matched. MakeLetter supplies the
 * nested letters by calling itself.
 */
#pragma once
// A realistic full game save for tests and benchmarks: a class of six shared students with
// qualities, values and chat dictionaries (two of them with a home-visit record, the others with
// none), the three courses with the current one shared, exam results that hold the class's own
// students, morning events that share their templates, the teacher's skills and bonuses, 40 stock
// entries, letters nested through replies (Letter -> Reply -> ReplyOption -> Letter) with today's
// letter shared by the letter state, 20 villagers, 60 graduates, Chinese strings throughout.
// tests/saves/interop/GameSaveInterop.cs builds exactly the same graph.
#include <memory>
#include <string>

#include "core/GameSaver.h"

namespace fullsave {

using namespace game;

inline std::string S(const std::string& a, int n) { return a + std::to_string(n); }

// Calls itself with depth - 1 and stops at depth 0, which gets no reply, so a call makes depth + 1
// letters. Depth 3 gives letters 3, 2, 1 and 0: the odd ones are marked as replies, the even ones
// carry a reward, "作业本：3" at depth 2 and "作业本：1" at depth 0.
inline std::shared_ptr<Letter> MakeLetter(const std::string& writer, int depth) {
    auto l = std::make_shared<Letter>();
    l->Writer = writer;
    l->Call = "亲爱的老师：";
    l->Content = "老师，" + writer + "的第" + std::to_string(depth) + "封信";
    l->IsReply = depth % 2 == 1;
    if (depth % 2 == 0) l->Reward = S("作业本：", depth + 1);
    if (depth > 0) {
        l->reply = std::make_shared<Reply>();
        l->reply->ContentAhead = S("回信开头", depth);
        l->reply->ContentBehind = S("回信结尾", depth);
        for (int i = 0; i < 2; ++i) {
            auto o = std::make_shared<ReplyOption>();
            o->OptionName = S("选项", i);
            o->Content = S("回答", i);
            // Only the first option leads on to a letter and the second one's stays unset, so both
            // cases occur at each level and the nesting is a chain, not a tree that doubles with
            // depth.
            if (i == 0) o->letter = MakeLetter(writer, depth - 1);
            l->reply->ReplyOptions.push_back(o);
        }
    }
    return l;
}

inline GameSaver Make() {
    GameSaver s;
    s.saverPoint = SaverPoint::AfterClass;
    for (int i = 0; i < 6; ++i) {
        auto st = std::make_shared<StudentInfo>();
        st->StudentName = S("学生", i);
        st->sex = i % 2 ? Sex::女 : Sex::男;
        st->PortraitNo = 10 + i;
        st->studentRank = static_cast<StudentRank>(1 + i);
        for (int q = 0; q < 3; ++q) {
            auto qu = std::make_shared<StudentQuality>();
            qu->QualityName = "品质" + std::to_string(i) + "-" + std::to_string(q);
            qu->qualityType = static_cast<StudentQualityType>(q);
            qu->知识获得量增加 = 0.5f * static_cast<float>(q);
            qu->坦诚概率 = 0.25f;
            // Runs -1, 0, 1 over the three qualities, so a negative, a zero and a positive level
            // all occur. The fractions given to the fields around it, such as 0.125 and 0.375, are
            // exact in binary floating point.
            qu->Level = static_cast<float>(q - 1);
            qu->心情锚值 = -2.5f;
            qu->心情增幅 = 0.125f;
            qu->心情降幅 = 0.375f;
            qu->自学能力 = 1.5f;
            qu->心态 = static_cast<float>(q * 2);
            qu->事件影响率 = -0.75f;
            qu->QualityDescript = S("描述", q);
            st->studentQualitise.push_back(qu);
        }
        st->Patiant = 0;  // nothing in play sets it
        st->studentValue.知识 = 12.75f * static_cast<float>(i);
        st->studentValue.学习能力 = 1.5f;
        st->studentValue.自学能力 = 5.25f;
        st->studentValue.心态 = 60 + i;
        st->studentValue.好感度 = 0;
        st->studentValue.心情 = 70.5f;
        st->studentValue.HappinessStat = 心情阶段::平静;
        // Holds for students 0 and 3; of these two only student 0 has HadVisitThis true.
        if (i % 3 == 0) {  // the others never had a home visit: null
            st->visitSetting = std::make_shared<StudentHomeVisitSetting>(HomeDistance::山路坎坷);
            st->visitSetting->HadVisitThis = i == 0;
            st->visitSetting->ContainStr = {S("家访", i), S("山路", i)};
        }
        st->批评影响日期剩余Prite = i % 2;
        st->侥幸心理日期剩余Prite = 0;
        // Keys go in as 6, 4, 2, 0. The flag is true for two of the four keys of an even student
        // (4 and 0 for student 0, 6 and 2 for student 2) and for none of an odd one, as t + i is
        // then odd. The counts are all 0 for student 0 and 30, 20, 10, 0 for student 5.
        for (int t = 6; t >= 0; t -= 2) {  // not in key order: the file keeps the order filled
            st->EffectiveChattingTopicTypeList.Add(static_cast<ChattingEventType>(t), (t + i) % 4 == 0);
            st->ChattingTopicCount.Add(static_cast<ChattingEventType>(t), t * i);
        }
        s.CurrentTeachingStudentList.push_back(st);
    }
    s.timeSystem.AbsuluteYear = 2;
    s.timeSystem.Year = 2;
    s.timeSystem.Day = 4;
    s.timeSystem.AbsoluteDay = 13;
    s.timeSystem.TodayFestival = Festival::教师节;
    s.timeSystem.SemesterDay = 4;
    s.timeSystem.SemesterYear = 2;
    s.repairInfoList = {{RepairType::教室, 2, 3}, {RepairType::操场, 1, 3}, {RepairType::菜地, 3, 3}};
    s.IsFirstTimeToCanteen = true;
    s.IsFirstTimeToFarm = false;
    // Takes the same save point as s.saverPoint above; change the two together.
    s.GameSettings = GameSaver::MakeSettings(SaverPoint::AfterClass, true, false, true);
    const char* names[] = {"古诗词", "四则运算", "英语单词"};
    // Addresses of the saver's own members, so the loop fills them in place. The order must match
    // names and the CourseType values 0, 1, 2, since one index serves all three.
    std::shared_ptr<Course>* slots[] = {&s.CurrentYuwenCourse, &s.CurrentShuxueCourse, &s.CurrentYinyuCourse};
    for (int c = 0; c < 3; ++c) {
        *slots[c] = std::make_shared<Course>(static_cast<CourseType>(c), 2 + c, names[c], "知识：1.5", "名声：20");
        (*slots[c])->TeachProcess = 40 * c;
    }
    // Must follow the loop: before it the slot holds no course yet, and the copy would not pick up
    // the later one. This is the course with TeachProcess 40.
    s.CurrentCourse = s.CurrentShuxueCourse;
    for (int i = 0; i < 6; ++i) {
        ExamResult r;
        // Results run against the class order: result 0 holds student 5 and result 5 holds student
        // 0, so matching them by position pairs the wrong ones. The rank goes 1 to 5 and wraps to
        // 1 for the last.
        r.student = s.CurrentTeachingStudentList[static_cast<size_t>(5 - i)];
        r.examRank = static_cast<ExamRank>(1 + i % 5);
        r.Reward = 10 * i;
        r.FameReward = i;
        s.examResults.push_back(r);
    }
    for (int i = 0; i < 60; ++i) {
        StudentMiddleExamResult g;
        g.studentName = S("毕业生", i);
        // Portrait numbers are kept as text and repeat after 30, so graduates 0 and 30 both have
        // "0". The school wraps after 13 values: 16 for graduate 12, 4 again for graduate 13.
        g.StudentPortraitNo = std::to_string(i % 30);
        g.Knowlege = 300.5f + static_cast<float>(i);
        g.Grade = 400 + i;
        g.school = static_cast<School>(4 + i % 13);
        s.studentMiddleExamList.push_back(g);
    }
    auto late = std::make_shared<StudentMorningEvent>();
    late->EventType = "是否迟到";
    late->EventName = "准时到校";
    late->EventEffect = "";
    late->GoodTypeOrBadType = EventType::好;
    late->Contents = {"[同学]早早到了教室。", "[同学]踩着铃声进了门。"};
    auto homework = std::make_shared<StudentMorningEvent>();
    homework->EventType = "家庭作业";
    homework->EventName = "没写作业";
    homework->EventEffect = "心情：-5";
    homework->GoodTypeOrBadType = EventType::坏;
    homework->Contents = {"[同学]说作业被狗吃了。"};
    for (int i = 0; i < 6; ++i) {
        StudentMorningEventAndStudentSaver m;
        m.LateEvent = late;  // the same template for every student
        m.HomeWorkEvent = homework;
        // Ties the record to its student by a copy of the name, not by pointer as the exam results
        // do, so the names must stay distinct.
        m.StudentName = s.CurrentTeachingStudentList[static_cast<size_t>(i)]->StudentName;
        m.eventType = static_cast<EventType>(i % 3);
        s.studentMorningEventAndStudentSaverList.push_back(m);
    }
    s.IsYuwenCourseFinish = true;
    s.RestProces = 17;
    s.FirstTimeCompleteCourse = true;
    s.知识Buff = -3;
    s.ClassProgressAdd = 5;
    s.PlayerName = "张老师";
    s.ActionPoint = 42;
    s.Money = 1234;
    s.Fame = 88;
    s.buffValue.上课体力消耗减少 = 0.25f;
    s.buffValue.开启功能记录 = {"钓鱼", "种地", "钓鱼"};
    s.buffValue.教学进度获取 = 1.5f;
    s.buffValue.最大体力 = 20;
    s.buffValue.钓到稀有鱼概率 = 0.125f;
    s.buffValue.同学每日心情增加 = 2;
    s.buffValue.钓鱼值 = 3.75f;
    // Levels run 1 to 4 and experience 0, 7, 14, 21; the last property alone has a maximum of 5.
    // Each gets its own three level entries, ending in 100, 200 and 300.
    for (int p = 0; p < 4; ++p) {
        PlayerProperty prop;
        prop.propertyType = static_cast<PlayerPropertyType>(p);
        prop.CurrentLevel = 1 + p;
        prop.MaxLevel = p == 3 ? 5 : 6;
        prop.CurrentExperience = 7 * p;
        for (int l = 1; l <= 3; ++l)
            prop.playerPropertyLevelInfoList.push_back({l, S("等级效果", l), "最大体力：" + std::to_string(l), 100 * l});
        s.playerPropertyList.push_back(prop);
    }
    // Entries 7, 15, 23, 31 and 39 are fish, with texts from "鲫鱼：1.7" to "鲫鱼：1.39"; the other 35
    // are plain items numbered i * 3, which is 0 for the first.
    for (int i = 0; i < 40; ++i)
        s.MyINventoryList.push_back(i % 8 == 7 ? Inventory(InventoryType::鱼, "鲫鱼：1." + std::to_string(i), 1)
                                                : Inventory(S("物品", i), i * 3));
    s.TodayLetterList.push_back(MakeLetter("王奶奶", 3));
    s.TodayLetterList.push_back(MakeLetter("李叔", 1));
    {  // a letter of the writers' data, kept as its own class in a list of letters
        // The list holds pointers, so the fields set here beyond a plain letter's survive; stored
        // by value they would be sliced off.
        auto m = std::make_shared<MainLetter>();
        m->Writer = "小芳";
        m->Call = "玩家";
        m->Content = "老师好；我在镇上读书了";
        m->Reward = "资金：50；名气：2";
        m->letterType = LetterType::随机;
        m->letterName = "镇上来信";
        m->Condition = "日期：3";
        s.TodayLetterList.push_back(m);
    }
    s.letterCommander.HasLetterOuside = false;
    s.letterCommander.OutsideLetter = nullptr;
    // Needs the list filled first, and relies on the letter of depth 3 being its first entry.
    s.letterCommander.TodayLetter = s.TodayLetterList[0];  // one letter, reached twice
    s.letterCommander.letterProcessRecordList = {{"王奶奶", 3}, {"李叔", 1}};
    for (int i = 0; i < 5; ++i) s.letterCommander.RandomLetterThatHadSend.push_back(S("随机信", i));
    s.TodayNoteList = {{"村长", "明天赶闹子。"}, {"小卖部", "新到一批作业本。"}};
    // Only the middle entry has the flag true; the stages run 1 to 3 and the last numbers are 0,
    // 2, 4.
    for (int p = 0; p < 3; ++p)
        s.farmVegetableSaverList.push_back({p + 1, "白菜", "白菜种子", 10 * p, p, p == 1, static_cast<GrowStat>(1 + p), p * 2});
    s.TodayDelegateList = {{"王奶奶", "送鸡蛋", "鸡蛋", "需要：鸡蛋×2"}};
    for (int i = 0; i < 20; ++i) {
        // A new object for each villager, so none of these is shared, unlike the morning event
        // templates. The flag passed below is true for villagers 0, 4, 8, 12 and 16, and the
        // number after it runs from 30 to 49.
        auto stat = std::make_shared<CharacterStat>();
        stat->StatName = S("状态", i);
        stat->PlaceName = i % 2 ? "村口" : "田间";
        stat->statMode = "闲逛";
        s.characterSaverList.push_back(CharacterSaver::Of(S("村民", i), i % 4 == 0, 30 + i, 2, stat));
    }
    s.AchivementRecordList = {{"初为人师", 1, true}, {"桃李满天下", 60, false}};
    return s;
}

}  // namespace fullsave
