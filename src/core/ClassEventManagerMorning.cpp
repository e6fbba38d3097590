// The class's mornings and chats: the morning events and the chatting topics read from the data,
// the draw of the day's morning events and the one-line news of the students.
#include "core/ClassEventManager.h"
#include "core/ChattingEventContent.h"

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/ShownLines.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

namespace {

// Serves both as the name handed to LoadXml and as the file name in the error texts, which put
// "XmlSetting/" in front of it.
const char* kMorningFile = "StudentMorningEvent";
const char* kChatFile = "NewChattingEventSetting";

}  // namespace

// A line is joined as opening, student name, "同学", doing, so each opening ends in a comma and each
// doing is a clause without a subject that closes with a full stop. Text added here must keep that
// shape.
const std::vector<std::string> ClassEventManager::kHolidayOpenings{"今天是假期，", "今天放假，"};
const std::vector<std::string> ClassEventManager::kHolidayDoings{
    "去湖边玩得很开心。",         "帮家里人干了好多农活，被大家表扬了。", "去山上挖到了好多竹笋。",
    "在水渠里摸到了好多泥鳅。",   "在田野里捉了几只美丽的蝴蝶。",         "在家里美美地睡了一大觉。"};
const std::vector<std::string> ClassEventManager::kNewYearOpenings{"开学了，", "假期的最后一天，"};
const std::vector<std::string> ClassEventManager::kNewYearDoings{
    "赶紧把剩下的假期作业做完。", "磨磨蹭蹭终于写完了假期作业。", "早早地就把假期作业写完了。",
    "把假期作业从头到尾又检查了一遍。", "熬夜补完了落下的假期作业。", "一边收拾书包，一边赶着写假期作业。"};
// Has no list of openings beside it: the exam branch always starts with the fixed "中考前一晚，".
const std::vector<std::string> ClassEventManager::kExamEveDoings{
    "复习到好晚，对明天开始的考试感到紧张。", "拼命看书，似乎对平时的懒惰感到后悔。",
    "强迫自己刷了好多题，不知道这会不会对中考有帮助。", "把课本从头到尾翻了一遍，心里踏实了不少。",
    "拉着同桌互相出题，考了大半个晚上。", "翻来覆去睡不着，干脆爬起来又背了几页书。"};
// Goes in front of the homework event's own line, not in front of one of the doings above.
const std::vector<std::string> ClassEventManager::kNightOpenings{"昨晚，", "昨天晚上，", "昨天夜里，"};

// Appends to StudentMorningEventList in file order without clearing it. That order matters, since
// both lookups return the first match.
void ClassEventManager::LoadStudentMorningEvent() {
    auto doc = GameManager::LoadXml(kMorningFile);
    if (!doc) return;
    const size_t before = StudentMorningEventList.size();
    for (const pugi::xml_node& group : SelectDescendants(*doc, "StudentMorningEvent")) {
        XmlRecord g(kMorningFile, "StudentMorningEvent", group);
        std::string groupName = g.Name("Name");
        // A group that is refused takes its events with it; the loop goes on with the next group.
        if (!g.Report()) continue;  // the draw finds its events by group
        for (const pugi::xml_node& node : SelectDescendants(group, "Event")) {
            XmlRecord rec(kMorningFile, "Event", node);
            rec.Identify("group", groupName);
            auto ev = std::make_shared<StudentMorningEvent>();
            ev->EventType = groupName;
            ev->EventName = rec.Name("Name");
            ev->EventEffect = rec.Attr("Effect");
            ev->GoodTypeOrBadType = rec.AttrEnum<game::EventType>("Type");
            if (!rec.Report()) continue;
            // Content lines are read only for an accepted event. An event without any is still
            // kept, with an empty Contents, and CheckStudentMorningEvent reports it if it is one
            // the draw depends on.
            for (const pugi::xml_node& line : SelectDescendants(node, "Content")) ev->Contents.push_back(InnerText(line));
            StudentMorningEventList.push_back(std::move(ev));
        }
    }
    // Subtracting the size from before the load counts only the records this call added.
    WarnIfNoRecords(kMorningFile, StudentMorningEventList.size() - before);
    // Runs last because it searches the filled list. Its result is not used here: gaps are logged
    // and loading still counts as done.
    CheckStudentMorningEvent();
}

// Makes nine checks, matching the groups, names and types that ArrangeTodayStudentMorningEvent
// asks for, so a change to the draw needs the same change here. It logs every gap instead of
// stopping at the first, and returns false if there was one.
bool ClassEventManager::CheckStudentMorningEvent() const {
    bool ok = true;
    auto need = [&](const std::string& group, const std::string& what, bool found, bool hasLines) {
        if (!found) {
            eng::Log::Error(std::string("data file XmlSetting/") + kMorningFile + ": the morning draw needs " + what +
                            " in group \"" + group + "\" and there is none");
            ok = false;
        } else if (!hasLines) {
            eng::Log::Error(std::string("data file XmlSetting/") + kMorningFile + ": " + what + " in group \"" + group +
                            "\" has no Content line");
            ok = false;
        }
    };
    // Stops at the first match, as the lookup does, so the Content test falls on the very event
    // the draw would get. If two events match and only the second has lines, that is still an
    // error.
    auto byName = [&](const std::string& group, const std::string& name) {
        for (const auto& e : StudentMorningEventList)
            if (e->EventType == group && e->EventName == name) {
                need(group, "the event \"" + name + "\"", true, !e->Contents.empty());
                return;
            }
        need(group, "the event \"" + name + "\"", false, false);
    };
    auto byType = [&](const std::string& group, game::EventType type) {
        for (const auto& e : StudentMorningEventList)
            if (e->EventType == group && e->GoodTypeOrBadType == type) {
                need(group, "an event of type " + EnumString(type), true, !e->Contents.empty());
                return;
            }
        need(group, "an event of type " + EnumString(type), false, false);
    };
    byName("是否迟到", "准时");
    for (auto t : {game::EventType::好, game::EventType::坏, game::EventType::一般}) {
        byType("是否迟到", t);
        byType("家庭作业", t);
    }
    byName("第一堂课", "通用");
    byName("放假归来", "通用");
    return ok;
}

// Reads each topic with its contents nested inside. A refused content is dropped alone and its
// topic stays, possibly with an empty list, while a refused topic is dropped whole.
void ClassEventManager::LoadChattingEvent() {
    auto doc = GameManager::LoadXml(kChatFile);
    if (!doc) return;
    const size_t before = ChattingEventList.size();
    for (const pugi::xml_node& node : SelectDescendants(*doc, "ChattingEventType")) {
        XmlRecord rec(kChatFile, "ChattingEventType", node);
        rec.Identify("TypeName", rec.Attr("TypeName"));
        ChattingEvent topic;
        topic.chattingEventType = rec.AttrEnum<ChattingEventType>("TypeName");
        topic.ChattingEffectDescript = rec.Text("ChattingEffectDescript");
        for (const pugi::xml_node& c : SelectDescendants(node, "ChattingEvent")) {
            XmlRecord cr(kChatFile, "ChattingEvent", c);
            cr.Identify("EventType", cr.Attr("EventType"));
            ChattingEventContent content;
            content.eventType = cr.AttrEnum<game::EventType>("EventType");
            content.ChattingResult = cr.Text("ChattingResult");
            content.ChattingEffect = cr.Text("ChattingEffect");
            std::string why;
            // A trial parse: the result is thrown away and only success counts, so an unreadable
            // effect is refused at load. The Ok test comes first so that a record already refused
            // is not parsed as well.
            if (cr.Ok() && !ReadChattingEffect(content.ChattingEffect, &why)) cr.Refuse("element ChattingEffect", content.ChattingEffect, why);
            if (cr.Report()) topic.classEventContentList.push_back(std::move(content));
        }
        // Comes after the inner loop, so the contents of a topic that is itself refused have still
        // been checked and reported.
        if (!rec.Report()) continue;
        bool duplicate = false;
        // Compares with the whole list, so topics from an earlier load count as duplicates too.
        // The first entry of a type wins.
        for (const auto& t : ChattingEventList) duplicate = duplicate || t.chattingEventType == topic.chattingEventType;
        if (duplicate) {
            // Every student keys its topic records by type: a second entry of a type cannot be kept.
            eng::Log::Error(std::string("data file XmlSetting/") + kChatFile + ": topic " +
                            EnumString(topic.chattingEventType) + " appears twice; the second one is skipped");
            continue;
        }
        ChattingEventList.push_back(std::move(topic));
    }
    WarnIfNoRecords(kChatFile, ChattingEventList.size() - before);
}

// Returns the shared event, not a copy, so many students can point to the same one. A miss is
// logged and gives null, which the caller has to test.
std::shared_ptr<StudentMorningEvent> ClassEventManager::GetStudentMorningEvent(const std::string& group,
                                                                               const std::string& name) const {
    for (const auto& e : StudentMorningEventList)
        if (e->EventType == group && e->EventName == name) return e;
    eng::Log::Error("SomethingWrong: no morning event \"" + name + "\" in group \"" + group + "\"");
    return nullptr;
}

// Takes the first event of the type in list order; nothing is drawn here. The chance lies in the
// type the caller passes in.
std::shared_ptr<StudentMorningEvent> ClassEventManager::GetStudentMorningEvent(const std::string& group,
                                                                               game::EventType type) const {
    for (const auto& e : StudentMorningEventList)
        if (e->EventType == group && e->GoodTypeOrBadType == type) return e;
    eng::Log::Error("SomethingWrong: no morning event of type " + EnumString(type) + " in group \"" + group + "\"");
    return nullptr;
}

// Rebuilds the day's list, which GetStudentMorningOneSentenceEventStr then walks, so it has to run
// first. The old entries go before the manager is looked up: without a manager the list is left
// empty rather than holding yesterday's entries.
void ClassEventManager::ArrangeTodayStudentMorningEvent() {
    StudentEventAndStudentList.clear();
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    TimeProcess p = gm->Timer.GetCurrentDayTimeProcess();
    auto add = [&](const std::shared_ptr<StudentInfo>& student, std::shared_ptr<StudentMorningEvent> late,
                   std::shared_ptr<StudentMorningEvent> homework, game::EventType type) {
        // An entry without both events could neither be shown nor scored: that student has no
        // morning event today (the data check at load has already named what is missing).
        if (!late || !homework) {
            eng::Log::Error("SomethingWrong: no morning event for " + student->StudentName + " today");
            return;
        }
        StudentEventAndStudentList.emplace_back(std::move(late), std::move(homework), student, type);
    };
    // On these first days nothing is drawn: each student is on time and gets the "通用" event, and
    // the entry is marked 好.
    if (p == TimeProcess::第一年第一天 || p == TimeProcess::新游戏第一天 || p == TimeProcess::新学年第一天) {
        const char* homeworkGroup = p == TimeProcess::新学年第一天 ? "放假归来" : "第一堂课";
        for (const auto& s : gm->StudentList)
            add(s, GetStudentMorningEvent("是否迟到", "准时"), GetStudentMorningEvent(homeworkGroup, "通用"),
                game::EventType::好);
        return;
    }
    bool holiday = p == TimeProcess::假期第一天 || p == TimeProcess::假期最后一天;
    for (const auto& s : gm->StudentList) {
        // Two separate draws, so lateness and homework need not agree: 坏 for lateness and 好 for
        // homework adds only "问是否迟到过" to the visit topics.
        game::EventType late = s->Get单独事件();
        game::EventType homework = s->Get单独事件();
        // Holidays still get their draws and entries, because the news needs an entry for each
        // student it mentions; only the visit topics are left out.
        if (!holiday) {
            if (late == game::EventType::坏) s->GetVisitSetting().AddContent("问是否迟到过");
            if (homework == game::EventType::坏) s->GetVisitSetting().AddContent("问作业偷懒情况");
        }
        add(s, GetStudentMorningEvent("是否迟到", late), GetStudentMorningEvent("家庭作业", homework), game::EventType::一般);
    }
}

// Not a plain getter: it applies the morning's gains to the students while writing their lines, so
// a second call on the same day would grant them again. It gives one line per entry, in list
// order.
std::vector<OneSentenceEventStr> ClassEventManager::GetStudentMorningOneSentenceEventStr() {
    std::vector<OneSentenceEventStr> lines;
    GameManager* gm = GameManager::Instance.get();
    TimeProcess p = gm ? gm->Timer.GetCurrentDayTimeProcess() : TimeProcess::普通;
    auto& rng = eng::Random::Global();
    // Shared by all students of this call, and by the homework lines further down, so that repeats
    // are avoided across the whole morning. The next call starts afresh.
    ShownLines shown;
    // One draw a part, mapped onto a part this morning has not shown yet.
    auto pick = [&](const std::vector<std::string>& parts) -> const std::string& {
        const int drawn = rng.Index(parts.size());
        return shown.Take(parts, static_cast<size_t>(drawn));
    };
    for (auto& entry : StudentEventAndStudentList) {
        StudentInfo& s = *entry.Student;
        const std::string& name = s.StudentName;
        if (p == TimeProcess::假期第一天 || p == TimeProcess::假期最后一天) {
            // The line prints the value the call returns, not the number drawn for it.
            int d = s.GainHappinessAndNoDisplay(rng.Range(3, 5));
            // The lines draw one part at a time, the doing before the opening, so that every
            // processor makes the same line of the same draws.
            const std::string doing = pick(kHolidayDoings);
            const std::string opening = pick(kHolidayOpenings);
            std::string line = opening + name + "同学" + doing + "心情+" + std::to_string(d) + "。自学获得知识+" + std::to_string(s.GetSelfStudy());
            lines.emplace_back(line, game::EventType::好);
        } else if (p == TimeProcess::新学年第一天) {
            // Here the drawn number itself is shown: a draw of 25 gives the student 25 and ends
            // the line with "知识+25".
            int f = rng.Range(20, 30);
            s.GainKownlege(static_cast<float>(f));
            const std::string doing = pick(kNewYearDoings);
            const std::string opening = pick(kNewYearOpenings);
            std::string line = opening + name + "同学" + doing + "知识+" + std::to_string(f);
            lines.emplace_back(line, game::EventType::好);
        } else if (p == TimeProcess::中考日) {
            int h = rng.Range(40, 50);
            s.GainKownlege(static_cast<float>(h));
            // Picking inside the expression is fine here, as it holds a single draw and the order
            // of evaluation cannot change the result.
            std::string line = "中考前一晚，" + name + "同学" + pick(kExamEveDoings) + "知识+" + std::to_string(h);
            lines.emplace_back(line, game::EventType::好);
        } else {
            // The effect is applied before GetHomwWorkEffectStr is asked for its text; keep that
            // order.
            entry.DoHomwWorkEffect();
            int m = s.Get每日心情提高();
            const std::string homework = entry.GetHomwWorkStr(&shown);  // draws its line
            const std::string opening = pick(kNightOpenings);
            std::string line = opening + homework + "知识+" + entry.GetHomwWorkEffectStr();
            // A mood change of 2 adds "，心情+2" and one of -1 adds "，心情-1", the minus coming from
            // the number itself. Zero adds nothing.
            if (m >= 1)
                line += "，心情+" + std::to_string(m);
            else if (m < 0)
                line += "，心情" + std::to_string(m);
            line += "，自学获得知识+" + std::to_string(s.GetSelfStudy());
            // The only branch whose line can be other than 好: it takes the type of the homework
            // event.
            lines.emplace_back(line, entry.HomeWorkEvent ? entry.HomeWorkEvent->GoodTypeOrBadType : game::EventType::一般);
        }
    }
    return lines;
}

}  // namespace game
