/*
 * Builds one fixed object graph and gives each class in it a Members template that hands its
 * fields, with their record names, to a visitor in a set order. Because the visitor is a template
 * parameter, the same list of fields serves for reading them and for filling them in. MakeSample
 * creates the students first and then lets the exam results point at those same objects, so a
 * student is reachable by two paths. MakeLetter nests letters through replies by recursion.
 * Nothing here depends on time or chance, so two calls give equal graphs made of separate objects.
 */
#pragma once
// Record shapes for the serializer's tests and benchmarks, mirroring what the game's save
// holds: a class list of shared students with qualities and dictionaries, exam results that
// point at the same students, letters nested through replies, nulls, Chinese names, enums,
// reals, string lists. tests/saves/interop/SaveInterop.cs declares the same classes and builds
// the same sample, so both sides can check each other.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/Bind.h"

namespace sample {

enum class SaverPoint : int32_t { Morning = 0, AfterClass = 1 };
CHALKDUST_NRBF_ENUM(SaverPoint, "SaverPoint");
enum class Sex : int32_t { 男 = 0, 女 = 1 };
CHALKDUST_NRBF_ENUM(Sex, "Sex");
enum class QualityType : int32_t { 性格 = 0, 品质 = 1, 天赋 = 2, 特殊 = 3 };
// The quoted name is not always the C++ one: QualityType goes with "StudentQualityType", ChatTopic
// with "ChattingEventType". Renaming the C++ enum therefore gives no reason to touch the string.
CHALKDUST_NRBF_ENUM(QualityType, "StudentQualityType");
enum class ChatTopic : int32_t { 谈论学习 = 0, 谈论同学关系 = 1, 谈论课外活动 = 2, 谈论家庭情况 = 3 };
CHALKDUST_NRBF_ENUM(ChatTopic, "ChattingEventType");
// Numbering starts at 1, so a zeroed value would match no enumerator; HomeVisit gives its field an
// explicit starting value for that reason.
enum class Distance : int32_t { 路途遥远 = 1, 山路坎坷 = 2, 就在附近 = 3 };
CHALKDUST_NRBF_ENUM(Distance, "HomeDistance");

struct Quality {
    static constexpr const char* kRecordName = "StudentQuality";
    std::string QualityName;
    QualityType qualityType = QualityType::性格;
    float 知识获得量增加 = 0, Level = 0, 心情锚值 = 0;
    std::string QualityDescript;
    // Passes each field itself, not a copy, beside its name, so a visitor taking references can
    // write as well as read. A field added to the struct but not to this list stays unseen by
    // visitors, and the order of the calls is the order in which they meet the fields.
    template <class V> void Members(V& v) {
        v("QualityName", QualityName); v("qualityType", qualityType); v("知识获得量增加", 知识获得量增加);
        v("Level", Level); v("心情锚值", 心情锚值); v("QualityDescript", QualityDescript);
    }
};

struct StudentValue {
    static constexpr const char* kRecordName = "StudentValue";
    float 知识 = 0, 学习能力 = 0;
    int32_t 心态 = 0;
    float 心情 = 0;
    template <class V> void Members(V& v) { v("知识", 知识); v("学习能力", 学习能力); v("心态", 心态); v("心情", 心情); }
};

struct HomeVisit {
    static constexpr const char* kRecordName = "StudentHomeVisitSetting";
    Distance homeDistance = Distance::路途遥远;
    bool HadVisitThis = false;
    std::vector<std::string> ContainStr;
    template <class V> void Members(V& v) { v("homeDistance", homeDistance); v("HadVisitThis", HadVisitThis); v("ContainStr", ContainStr); }
};

struct Student {
    static constexpr const char* kRecordName = "StudentInfo";
    std::string StudentName;
    Sex sex = Sex::男;
    int32_t PortraitNo = 0;
    std::vector<std::shared_ptr<Quality>> studentQualitise;
    std::shared_ptr<StudentValue> studentValue;
    std::shared_ptr<HomeVisit> visitSetting;
    // A std::map iterates by key, here the enum's number, so topics come out from 0 to 3 whatever
    // order they were put in. Counters in Save keeps its filling order instead.
    std::map<ChatTopic, bool> EffectiveChattingTopicTypeList;
    std::map<ChatTopic, int32_t> ChattingTopicCount;
    template <class V> void Members(V& v) {
        v("StudentName", StudentName); v("sex", sex); v("PortraitNo", PortraitNo); v("studentQualitise", studentQualitise);
        v("studentValue", studentValue); v("visitSetting", visitSetting);
        v("EffectiveChattingTopicTypeList", EffectiveChattingTopicTypeList); v("ChattingTopicCount", ChattingTopicCount);
    }
};

struct ExamResult {
    static constexpr const char* kRecordName = "ExamResult";
    // Shares the student held by the class list; a change made through one pointer shows through
    // the other.
    std::shared_ptr<Student> student;
    int32_t Reward = 0;
    template <class V> void Members(V& v) { v("student", student); v("Reward", Reward); }
};

// The types form a ring: Letter points to Reply, Reply to ReplyOption, and that back to Letter. A
// shared_ptr member may name an incomplete type, so this declaration is enough, as Members is only
// instantiated once a visitor uses it.
struct Reply;
struct Letter {
    static constexpr const char* kRecordName = "Letter";
    std::string Writer;
    std::shared_ptr<Reply> reply;
    std::string Content;
    // MakeLetter assigns this at even depths only. The std::string members around it can be empty
    // but have no separate null state.
    eng::nrbf::NullableString Reward;
    bool IsReply = false;
    template <class V> void Members(V& v) { v("Writer", Writer); v("reply", reply); v("Content", Content); v("Reward", Reward); v("IsReply", IsReply); }
};
struct ReplyOption {
    static constexpr const char* kRecordName = "ReplyOption";
    std::string OptionName;
    std::shared_ptr<Letter> letter;
    template <class V> void Members(V& v) { v("OptionName", OptionName); v("letter", letter); }
};
struct Reply {
    static constexpr const char* kRecordName = "Reply";
    std::string ContentAhead;
    std::vector<std::shared_ptr<ReplyOption>> ReplyOptions;
    template <class V> void Members(V& v) { v("ContentAhead", ContentAhead); v("ReplyOptions", ReplyOptions); }
};

struct Inventory {
    static constexpr const char* kRecordName = "Inventory";
    std::string GoodName;
    int32_t Amout = 0;
    template <class V> void Members(V& v) { v("GoodName", GoodName); v("Amout", Amout); }
};

struct Villager {
    static constexpr const char* kRecordName = "CharacterSaver";
    std::string CharacterName;
    int32_t Relationship = 0, FetterLevel = 0;
    template <class V> void Members(V& v) { v("CharacterName", CharacterName); v("Relationship", Relationship); v("FetterLevel", FetterLevel); }
};

struct Graduate {
    static constexpr const char* kRecordName = "StudentMiddleExamResult";
    std::string studentName;
    float Knowlege = 0;
    int32_t Grade = 0;
    template <class V> void Members(V& v) { v("studentName", studentName); v("Knowlege", Knowlege); v("Grade", Grade); }
};

struct Save {
    static constexpr const char* kRecordName = "SampleSaver";
    SaverPoint saverPoint = SaverPoint::Morning;
    std::vector<std::shared_ptr<Student>> CurrentTeachingStudentList;
    std::vector<std::shared_ptr<ExamResult>> examResults;
    eng::nrbf::OrderedDict<std::string, int32_t> Counters;  // kept in the order it was filled
    std::map<std::string, std::vector<std::shared_ptr<Inventory>>> Groups;
    std::vector<std::string> RandomLetterThatHadSend;
    std::vector<std::shared_ptr<Inventory>> MyINventoryList;
    std::vector<std::shared_ptr<Villager>> characterSaverList;
    std::vector<std::shared_ptr<Letter>> TodayLetterList;
    std::shared_ptr<Letter> OutsideLetter;
    std::vector<std::shared_ptr<Graduate>> studentMiddleExamList;
    std::vector<std::shared_ptr<Inventory>> EmptyList;
    int32_t Money = 0;
    double Ratio = 0;
    int64_t Ticks = 0;
    std::string PlayerName;
    int32_t 知识Buff = 0;
    template <class V> void Members(V& v) {
        v("saverPoint", saverPoint); v("CurrentTeachingStudentList", CurrentTeachingStudentList); v("examResults", examResults);
        v("Counters", Counters); v("Groups", Groups); v("RandomLetterThatHadSend", RandomLetterThatHadSend);
        v("MyINventoryList", MyINventoryList); v("characterSaverList", characterSaverList); v("TodayLetterList", TodayLetterList);
        v("OutsideLetter", OutsideLetter); v("studentMiddleExamList", studentMiddleExamList); v("EmptyList", EmptyList);
        v("Money", Money); v("Ratio", Ratio); v("Ticks", Ticks); v("PlayerName", PlayerName); v("知识Buff", 知识Buff);
    }
};

// The realistic sample: 6 students, 40 stock entries, 20 villagers, letters, 60 graduates.
// SaveInterop.cs Sample.Make builds exactly the same graph.
inline std::shared_ptr<Letter> MakeLetter(const std::string& writer, int depth) {
    // Each level builds one letter and recurses with depth - 1 until 0. Starting at 3 gives
    // letters 3, 2, 1 and 0: letters 3 and 1 are marked as replies, letters 2 and 0 carry a
    // reward.
    auto l = std::make_shared<Letter>();
    l->Writer = writer;
    l->Content = "亲爱的老师，" + writer + "的第" + std::to_string(depth) + "封信";
    l->IsReply = depth % 2 == 1;
    if (depth % 2 == 0) l->Reward = "作业本" + std::to_string(depth);
    if (depth > 0) {
        l->reply = std::make_shared<Reply>();
        l->reply->ContentAhead = "回信" + std::to_string(depth);
        for (int i = 0; i < 2; ++i) {
            auto o = std::make_shared<ReplyOption>();
            o->OptionName = "选项" + std::to_string(i);
            // Only the first option leads on to another letter; the second keeps a null pointer.
            // The graph is thus a chain and does not double at each level: depth 3 makes 4
            // letters, 3 replies and 6 options.
            if (i == 0) o->letter = MakeLetter(writer, depth - 1);
            l->reply->ReplyOptions.push_back(o);
        }
    }
    return l;
}

// Copying the returned Save copies its shared pointers, not the students, letters and goods behind
// them, so a changed copy can alter the first one too.
inline Save MakeSample() {
    Save s;
    s.saverPoint = SaverPoint::AfterClass;
    for (int i = 0; i < 6; ++i) {
        auto st = std::make_shared<Student>();
        st->StudentName = "学生" + std::to_string(i);
        st->sex = i % 2 ? Sex::女 : Sex::男;
        st->PortraitNo = 100 + i;
        for (int q = 0; q < 3; ++q) {
            auto qu = std::make_shared<Quality>();
            qu->QualityName = "品质" + std::to_string(i) + "-" + std::to_string(q);
            // q stops at 2, so 性格, 品质 and 天赋 occur in the sample and 特殊 does not.
            qu->qualityType = static_cast<QualityType>(q);
            // Multiples of 0.1 have no exact binary form, unlike 12.75 * i below, so the sample
            // holds both rounded and exact floats.
            qu->知识获得量增加 = 0.1f * static_cast<float>(q + 1);
            qu->Level = static_cast<float>(q);
            qu->心情锚值 = -2.5f;
            qu->QualityDescript = "描述" + std::to_string(q);
            st->studentQualitise.push_back(qu);
        }
        st->studentValue = std::make_shared<StudentValue>();
        st->studentValue->知识 = 12.75f * static_cast<float>(i);
        st->studentValue->学习能力 = 1.5f;
        st->studentValue->心态 = 60 + i;
        st->studentValue->心情 = 70.25f;
        if (i % 3 == 0) {  // the others never had a home visit: null
            st->visitSetting = std::make_shared<HomeVisit>();
            st->visitSetting->homeDistance = Distance::山路坎坷;
            // Of the two students with a visit record, 0 and 3, only student 0 has the flag set.
            st->visitSetting->HadVisitThis = i == 0;
            st->visitSetting->ContainStr = {"家访" + std::to_string(i), "山路" + std::to_string(i)};
        }
        for (int t = 0; t < 4; ++t) {
            // The flags alternate by topic and start the other way for each next student: student
            // 0 has topics 0 and 2 true, student 1 has 1 and 3. The counts are t * i, so student 5
            // gets 0, 5, 10 and 15.
            st->EffectiveChattingTopicTypeList[static_cast<ChatTopic>(t)] = (t + i) % 2 == 0;
            st->ChattingTopicCount[static_cast<ChatTopic>(t)] = t * i;
        }
        s.CurrentTeachingStudentList.push_back(st);
    }
    for (int i = 0; i < 6; ++i) {
        auto r = std::make_shared<ExamResult>();
        // Results run against the class order: result 0 points at student 5 with reward 0, result
        // 5 at student 0 with reward 50. The 5 is tied to the class size of 6 and must change with
        // it.
        r->student = s.CurrentTeachingStudentList[static_cast<size_t>(5 - i)];
        r->Reward = 10 * i;
        s.examResults.push_back(r);
    }
    // Goes in as k4 = 28 down to k0 = 0, the reverse of sorted order, so a container that sorted
    // its keys would give a different sequence.
    for (int i = 4; i >= 0; --i) s.Counters.emplace_back("k" + std::to_string(i), i * 7);
    for (int g = 0; g < 2; ++g) {
        // Indexing creates the empty list on first use. group0 then gets one entry, 鱼00, and
        // group1 gets two, 鱼10 and 鱼11, with amounts 1 and 2.
        auto& list = s.Groups["group" + std::to_string(g)];
        for (int i = 0; i <= g; ++i) {
            auto inv = std::make_shared<Inventory>();
            inv->GoodName = "鱼" + std::to_string(g) + std::to_string(i);
            inv->Amout = i + 1;
            list.push_back(inv);
        }
    }
    for (int i = 0; i < 5; ++i) s.RandomLetterThatHadSend.push_back("随机信" + std::to_string(i));
    for (int i = 0; i < 40; ++i) {
        auto inv = std::make_shared<Inventory>();
        inv->GoodName = "物品" + std::to_string(i);
        inv->Amout = i * 3;
        s.MyINventoryList.push_back(inv);
    }
    for (int i = 0; i < 20; ++i) {
        auto v = std::make_shared<Villager>();
        v->CharacterName = "村民" + std::to_string(i);
        // Villagers 0, 4, 8, 12 and 16 get 30, 34, 38, 42 and 46; the other fifteen stay at zero
        // in both numbers.
        v->Relationship = i % 4 == 0 ? 30 + i : 0;
        v->FetterLevel = i % 4 == 0 ? 2 : 0;
        s.characterSaverList.push_back(v);
    }
    s.TodayLetterList.push_back(MakeLetter("王奶奶", 3));
    s.TodayLetterList.push_back(MakeLetter("李叔", 1));
    for (int i = 0; i < 60; ++i) {
        auto g = std::make_shared<Graduate>();
        g->studentName = "毕业生" + std::to_string(i);
        g->Knowlege = 300.5f + static_cast<float>(i);
        g->Grade = 400 + i;
        s.studentMiddleExamList.push_back(g);
    }
    // OutsideLetter and EmptyList are not assigned anywhere above or below, which gives the sample
    // a null object and an empty list at the top level.
    s.Money = 1234;
    s.Ratio = 0.1;
    // Too large for 32 bits, so a value cut to an int32 on the way would not come back equal.
    s.Ticks = 1234567890123LL;
    s.PlayerName = "张老师";
    s.知识Buff = -3;
    return s;
}

}  // namespace sample
