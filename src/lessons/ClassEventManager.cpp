/*
 * Loads the lesson, course, target, poem, morning and chat tables from XML into lists, and answers
 * lookups and random draws from them. InitClassManager runs the loaders and then picks the
 * starting courses, so the lookups depend on it having run. For the mornings,
 * ArrangeTodayStudentMorningEvent pairs each student with a lateness and a homework event, and
 * GetStudentMorningOneSentenceEventStr later walks those pairs, applies the gains and words them.
 * Records that fail their checks are left out at load, and lookups that find nothing return null,
 * so callers have to test the result.
 */
#include "lessons/ClassEventManager.h"

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

namespace {

const char* kMorningFile = "StudentMorningEvent";
const char* kChatFile = "NewChattingEventSetting";

// Returns a copy, since the strings of the initializer list die with the calling expression. The
// list must not be empty.
std::string Pick(std::initializer_list<std::string> items) {
    return *(items.begin() + eng::Random::Global().Index(items.size()));
}

}  // namespace

// The name "无" is replaced by a random student's name once, at construction, so copies of the step
// keep naming the same student. Without a manager or with an empty class it stays "无".
SingleProcess::SingleProcess(std::shared_ptr<const SingleClassEvent> event, std::string studentName)
    : Event(std::move(event)), StudentName(std::move(studentName)) {
    if (StudentName != "无") return;
    GameManager* gm = GameManager::Instance.get();
    if (gm && !gm->StudentList.empty())
        StudentName = gm->StudentList[eng::Random::Global().Index(gm->StudentList.size())]->StudentName;
}

void ClassEventManager::Awake() { eng::RegisterInstance(Instance, this); }
void ClassEventManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

// LoadCourse has to run before the GetCourse calls below, which search the list it fills. The
// loaders append without clearing, so a second run would enter the same records again. A level 1
// course that is not in the data leaves its pointer null after an error in the log.
void ClassEventManager::InitClassManager() {
    LoadPoems();
    LoadClassContent();
    LoadCourse();
    LoadClassTarget();
    LoadStudentMorningEvent();
    // The outdoor activities' loader joins here, before the chat topics.
    LoadChattingEvent();
    // The world activities' and the two home-visit tables' loaders join here, and with the world
    // activities the object their options run on.
    FirstTimeCompleteCourse = false;
    FirstTimeToMiddleExam = false;
    CurrentYuwenCourse = GetCourse(1, CourseType::语文课);
    CurrentShuxueCourse = GetCourse(1, CourseType::数学课);
    CurrentYinyuCourse = GetCourse(1, CourseType::英语课);
    yuwenCourseFinish = shuxueCourseFinish = yinyuCourseFinish = false;
    CurrentCourse = nullptr;
}

// Puts the year's progress back to the start without reloading the tables. Of the three knowledge
// buffs that Get单次知识获取 adds up, only 知识Buff is cleared here.
void ClassEventManager::NewGameYearBeggin() {
    FirstTimeCompleteCourse = false;
    FirstTimeToMiddleExam = false;
    CurrentYuwenCourse = GetCourse(1, CourseType::语文课);
    CurrentShuxueCourse = GetCourse(1, CourseType::数学课);
    CurrentYinyuCourse = GetCourse(1, CourseType::英语课);
    yuwenCourseFinish = shuxueCourseFinish = yinyuCourseFinish = false;
    知识Buff = 0;
    CurrentCourse = nullptr;
    ClassProgressAdd = 0;
}

// Returns the list itself and not a copy, because LoadClassContent appends through it. 布置作业 leaves
// the switch for the final return, which also catches a value outside the enum.
ClassEventList& ClassEventManager::EventListOf(ClassEventType type) {
    switch (type) {
        case ClassEventType::开始之前: return 开始之前List;
        case ClassEventType::课堂介绍: return 课堂介绍List;
        case ClassEventType::课堂内容: return 课堂内容List;
        case ClassEventType::随机事件: return 随机事件List;
        case ClassEventType::课堂结束: return 课堂结束List;
        case ClassEventType::布置作业: break;
    }
    return 布置作业List;
}

void ClassEventManager::LoadPoems() {
    static const char* kFile = "PoemsSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    for (const pugi::xml_node& node : SelectDescendants(*doc, "Poem")) {
        XmlRecord r(kFile, "Poem", node);
        AncientPoems poem;
        poem.PoemsName = r.Name("Name");
        poem.Writer = r.Text("Writer");
        poem.问题 = r.Text("问题");
        poem.WrongAnscer = r.Text("WrongAnscer");
        poem.TrueAnscer = r.Text("TrueAnscer");
        if (r.Report()) PoemsList.push_back(std::move(poem));
    }
}

void ClassEventManager::LoadClassContent() {
    static const char* kFile = "ClassContentSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    for (const pugi::xml_node& catNode : SelectDescendants(*doc, "Catogery")) {
        XmlRecord cat(kFile, "Catogery", catNode);
        // The category stands on the group and is copied into each event under it, which is what
        // GetEventListByClassCatogery later filters by.
        ClassCatogery catogery = cat.AttrEnum<ClassCatogery>("Type");
        if (!cat.Report()) continue;  // none of its events has a category
        for (const pugi::xml_node& eventNode : SelectDescendants(catNode, "ClassEvent")) {
            XmlRecord r(kFile, "ClassEvent", eventNode);
            auto event = std::make_shared<SingleClassEvent>();
            event->classCatogery = catogery;
            event->EventName = r.Name("EventName");
            event->ClassEventType = r.AttrEnum<ClassEventType>("EventType");
            event->RandomEventType = r.AttrEnum<RandomEventType>("RandomType");
            event->ClassDescript = r.Text("ClassDestcript");
            // A failed event still has its options read, so each option goes through its own
            // Report() as well; `ok` only decides at the end whether the event is stored.
            bool ok = r.Report();
            for (const pugi::xml_node& optionNode : SelectDescendants(eventNode, "Option")) {
                XmlRecord o(kFile, "Option of event \"" + event->EventName + "\"", optionNode);
                std::string name = o.Name("OptionName");
                std::string descript = o.Text("OptionDescript");
                int cost = o.Int("OptionCost");
                std::string effect = o.Text("OptionEffect");
                std::string result = o.Text("OptionResult");
                // An event missing one of its options would offer a broken choice: it goes whole.
                if (!o.Report()) ok = false;
                event->OptionsList.emplace_back(name, descript, effect, cost, result);
            }
            // The list is chosen from the event's type before the move empties the pointer: since
            // C++17 the object of a call is evaluated before its arguments.
            if (ok) EventListOf(event->ClassEventType).push_back(std::move(event));
        }
    }
}

void ClassEventManager::LoadCourse() {
    static const char* kFile = "CourseSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    for (const pugi::xml_node& node : SelectDescendants(*doc, "Course")) {
        XmlRecord r(kFile, "Course", node);
        std::string name = r.Name("Name");
        CourseType type = r.Enum<CourseType>("Coursetype");
        int level = r.Int("CourseLevel");
        std::string single = r.Text("CourseSingleReward");
        std::string finish = r.Text("CourseFinishReward");
        // The course is built only from a record that passed, so the GetCourse searches never meet
        // one with a failed field.
        if (r.Report()) CourseList.push_back(std::make_shared<Course>(type, level, name, single, finish));
    }
}

void ClassEventManager::LoadClassTarget() {
    static const char* kFile = "ClassTargetSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    for (const pugi::xml_node& targetNode : SelectDescendants(*doc, "Target")) {
        XmlRecord group(kFile, "Target", targetNode);
        ClassCatogery catogery = group.AttrEnum<ClassCatogery>("ClassCatogery");
        if (!group.Report()) continue;
        for (const pugi::xml_node& node : SelectDescendants(targetNode, "ClassTarget")) {
            XmlRecord r(kFile, "ClassTarget", node);
            std::string name = r.Name("Name");
            std::string writer = r.Text("Writer");
            // Starts from the target's own fields and is lowered by any bad question, which drops
            // the whole target. A target with no questions at all is still kept.
            bool ok = r.Report();
            std::vector<Question> questions;
            for (const pugi::xml_node& qNode : SelectDescendants(node, "问题")) {
                XmlRecord q(kFile, "问题 of target \"" + name + "\"", qNode);
                Question question;
                question.questionType = q.AttrEnum<QuestionType>("Type");
                question.Content = q.Text("Content");
                question.WrongAnscer = q.Text("WrongAnscer");
                question.TrueAnscer = q.Text("TrueAnscer");
                question.TrueResponse = q.Text("TrueResponse");
                question.WrongResponse = q.Text("WrongResponse");
                if (!q.Report()) ok = false;  // the question numbers of the texts would shift
                questions.push_back(std::move(question));
            }
            if (ok) AllClassTargetList.push_back(std::make_shared<ClassTarget>(name, catogery, std::move(questions), writer));
        }
    }
}

// Returns the list's own shared object, not a copy, so progress gained on it is seen by everyone
// who holds that course. The first match in load order wins.
std::shared_ptr<Course> ClassEventManager::GetCourse(int level, CourseType courseType) const {
    for (const auto& c : CourseList)
        if (c->CourseLevel == level && c->courseType == courseType) return c;
    eng::Log::Error("找不到相应课程！");
    return nullptr;
}

// Ignores the subject: when several subjects have a course of this level, the one loaded first is
// returned.
std::shared_ptr<Course> ClassEventManager::GetCourse(int level) const {
    for (const auto& c : CourseList)
        if (c->CourseLevel == level) return c;
    eng::Log::Error("找不到相应课程！");
    return nullptr;
}

std::shared_ptr<Course> ClassEventManager::GetCourse(const std::string& CourseName, CourseType courseType) const {
    for (const auto& c : CourseList)
        if (c->CourseName == CourseName && c->courseType == courseType) return c;
    eng::Log::Error("找不到相应课程！");
    return nullptr;
}

// Copies the pointers and not the events, in their original order. No match gives an empty list
// without a log entry, unlike GetClassEvent, which logs an error and returns null.
ClassEventList ClassEventManager::GetEventListByClassCatogery(const ClassEventList& OriginList, ClassCatogery catogery) {
    ClassEventList out;
    for (const auto& e : OriginList)
        if (e->classCatogery == catogery) out.push_back(e);
    return out;
}

ClassEventList ClassEventManager::GetEventListByEventName(const ClassEventList& OriginList, const std::string& EventName) {
    ClassEventList out;
    for (const auto& e : OriginList)
        if (e->EventName == EventName) out.push_back(e);
    return out;
}

std::shared_ptr<const SingleClassEvent> ClassEventManager::GetClassEvent(const std::string& EventName,
                                                                          const ClassEventList& list) {
    for (const auto& e : list)
        if (e->EventName == EventName) return e;
    eng::Log::Error("找不到对象！");
    return nullptr;
}

// Gathers the matches first and draws among them, so other categories cannot affect the draw. The
// empty case leaves before Index is asked to choose from zero entries.
std::shared_ptr<const ClassTarget> ClassEventManager::selectClassTarget(ClassCatogery catogery) const {
    eng::Log::Info(EnumString(catogery));
    std::vector<std::shared_ptr<const ClassTarget>> found;
    for (const auto& t : AllClassTargetList)
        if (t->targetType == catogery) found.push_back(t);
    if (found.empty()) {
        eng::Log::Error("no class target of category " + EnumString(catogery));
        return nullptr;
    }
    return found[eng::Random::Global().Index(found.size())];
}

// The pointer leads into PoemsList itself, so it must not be kept across anything that adds to or
// clears that list. Null means there are no poems.
const AncientPoems* ClassEventManager::RandomSelectPoems() const {
    if (PoemsList.empty()) return nullptr;
    return &PoemsList[eng::Random::Global().Index(PoemsList.size())];
}

// Compares the number with the enum's underlying value, so reordering RandomEventType would change
// which events a given number draws. A number without events gives null and logs nothing; callers
// must expect that.
std::shared_ptr<const SingleClassEvent> ClassEventManager::GetStudentRandomEvent(int DetemineStudentEventValue) const {
    ClassEventList found;
    for (const auto& e : 随机事件List)
        if (static_cast<int>(e->RandomEventType) == DetemineStudentEventValue) found.push_back(e);
    if (found.empty()) return nullptr;
    return found[eng::Random::Global().Index(found.size())];
}

void ClassEventManager::LoadStudentMorningEvent() {
    auto doc = GameManager::LoadXml(kMorningFile);
    if (!doc) return;
    for (const pugi::xml_node& group : SelectDescendants(*doc, "StudentMorningEvent")) {
        XmlRecord g(kMorningFile, "StudentMorningEvent", group);
        std::string groupName = g.Name("Name");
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
            // The lines are read after the record has passed, and an event without any is still
            // stored. CheckStudentMorningEvent reports that case for the events the morning draw
            // relies on.
            for (const pugi::xml_node& line : SelectDescendants(node, "Content")) ev->Contents.push_back(InnerText(line));
            StudentMorningEventList.push_back(std::move(ev));
        }
    }
    // The result is dropped on purpose of the flow: gaps are logged here and loading goes on, and
    // the affected students are left out when the day is arranged.
    CheckStudentMorningEvent();
}

// Looks for the nine events that ArrangeTodayStudentMorningEvent can ask for: 准时, three types in
// each of two groups, and 通用 in two more groups. It carries on after a failure, so one run logs
// every gap. A new group or name used in the arranging needs a line here too.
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
    // Stops at the first match because GetStudentMorningEvent returns that same one; a later event
    // of the same name that has lines would not help.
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
    // Three types times two groups make six of the demands, one for each result of the daily rolls
    // for lateness and homework.
    for (auto t : {game::EventType::好, game::EventType::坏, game::EventType::一般}) {
        byType("是否迟到", t);
        byType("家庭作业", t);
    }
    byName("第一堂课", "通用");
    byName("放假归来", "通用");
    return ok;
}

void ClassEventManager::LoadChattingEvent() {
    auto doc = GameManager::LoadXml(kChatFile);
    if (!doc) return;
    for (const pugi::xml_node& node : SelectDescendants(*doc, "ChattingEventType")) {
        XmlRecord rec(kChatFile, "ChattingEventType", node);
        rec.Identify("TypeName", rec.Attr("TypeName"));
        ChattingEvent topic;
        topic.chattingEventType = rec.AttrEnum<ChattingEventType>("TypeName");
        topic.ChattingEffectDescript = rec.Text("ChattingEffectDescript");
        // A bad entry is dropped alone and its topic stays, unlike a bad option in
        // LoadClassContent, which takes its whole event along. A topic can therefore end up with
        // an empty content list.
        for (const pugi::xml_node& c : SelectDescendants(node, "ChattingEvent")) {
            XmlRecord cr(kChatFile, "ChattingEvent", c);
            cr.Identify("EventType", cr.Attr("EventType"));
            ChattingEventContent content;
            content.eventType = cr.AttrEnum<game::EventType>("EventType");
            content.ChattingResult = cr.Text("ChattingResult");
            content.ChattingEffect = cr.Text("ChattingEffect");
            if (cr.Report()) topic.classEventContentList.push_back(std::move(content));
        }
        if (!rec.Report()) continue;
        bool duplicate = false;
        // The whole list is scanned before the topic is added, so the first entry of a type in the
        // file is the one that stays.
        for (const auto& t : ChattingEventList) duplicate = duplicate || t.chattingEventType == topic.chattingEventType;
        if (duplicate) {
            // Every student keys its topic records by type: a second entry of a type cannot be kept.
            eng::Log::Error(std::string("data file XmlSetting/") + kChatFile + ": topic " +
                            EnumString(topic.chattingEventType) + " appears twice; the second one is skipped");
            continue;
        }
        ChattingEventList.push_back(std::move(topic));
    }
}

std::shared_ptr<StudentMorningEvent> ClassEventManager::GetStudentMorningEvent(const std::string& group,
                                                                               const std::string& name) const {
    for (const auto& e : StudentMorningEventList)
        if (e->EventType == group && e->EventName == name) return e;
    eng::Log::Error("SomethingWrong: no morning event \"" + name + "\" in group \"" + group + "\"");
    return nullptr;
}

// Takes the first event of that type in the group and does not draw among several, so students
// with the same roll share one event object.
std::shared_ptr<StudentMorningEvent> ClassEventManager::GetStudentMorningEvent(const std::string& group,
                                                                               game::EventType type) const {
    for (const auto& e : StudentMorningEventList)
        if (e->EventType == group && e->GoodTypeOrBadType == type) return e;
    eng::Log::Error("SomethingWrong: no morning event of type " + EnumString(type) + " in group \"" + group + "\"");
    return nullptr;
}

void ClassEventManager::ArrangeTodayStudentMorningEvent() {
    // Cleared before the manager is checked, so yesterday's pairs never survive into a day that
    // cannot be arranged.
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
    // On these first days nobody is rolled for: everyone gets 准时 and the shared 通用 event of the
    // chosen group, marked 好. The return keeps the daily rolls below from adding a second entry
    // per student.
    if (p == TimeProcess::第一年第一天 || p == TimeProcess::新游戏第一天 || p == TimeProcess::新学年第一天) {
        const char* homeworkGroup = p == TimeProcess::新学年第一天 ? "放假归来" : "第一堂课";
        for (const auto& s : gm->StudentList)
            add(s, GetStudentMorningEvent("是否迟到", "准时"), GetStudentMorningEvent(homeworkGroup, "通用"),
                game::EventType::好);
        return;
    }
    bool holiday = p == TimeProcess::假期第一天 || p == TimeProcess::假期最后一天;
    for (const auto& s : gm->StudentList) {
        // Two separate calls, so lateness and homework can turn out differently: a student may be
        // 好 for one and 坏 for the other.
        game::EventType late = s->Get单独事件();
        game::EventType homework = s->Get单独事件();
        // On the two holiday days the pairs are still made, but a bad roll adds no topic to the
        // home visit.
        if (!holiday) {
            if (late == game::EventType::坏) s->GetVisitSetting().AddContent("问是否迟到过");
            if (homework == game::EventType::坏) s->GetVisitSetting().AddContent("问作业偷懒情况");
        }
        add(s, GetStudentMorningEvent("是否迟到", late), GetStudentMorningEvent("家庭作业", homework), game::EventType::一般);
    }
}

// Despite its name this changes the students: knowledge, mood and homework effects are applied
// while the lines are built, so a second call on the same day would apply them again. It gives one
// line per arranged pair, and none if nothing was arranged. 第一年第一天 and 新游戏第一天 have no branch of
// their own and take the last one, as does a call without a GameManager.
std::vector<OneSentenceEventStr> ClassEventManager::GetStudentMorningOneSentenceEventStr() {
    std::vector<OneSentenceEventStr> lines;
    GameManager* gm = GameManager::Instance.get();
    TimeProcess p = gm ? gm->Timer.GetCurrentDayTimeProcess() : TimeProcess::普通;
    auto& rng = eng::Random::Global();
    for (auto& entry : StudentEventAndStudentList) {
        StudentInfo& s = *entry.Student;
        const std::string& name = s.StudentName;
        if (p == TimeProcess::假期第一天 || p == TimeProcess::假期最后一天) {
            // The line quotes the amount the call returned and not the number rolled, so the text
            // follows the change reported for this student.
            int d = s.GainHappinessAndNoDisplay(rng.Range(3, 5));
            std::string line = Pick({"今天是假期，", "今天放假，"}) + name + "同学" +
                               Pick({"去湖边玩得很开心。", "帮家里人干了好多农活，被大家表扬了。", "去山上挖到了好多竹笋。",
                                     "在水渠里发现了好多只泥鳅。", "在田野里捉了几只美丽的蝴蝶。", "饱饱的在家里睡了一大觉。"}) +
                               "心情+" + std::to_string(d) + "。自学知识+" + std::to_string(s.GetSelfStudy());
            lines.emplace_back(line, game::EventType::好);
        } else if (p == TimeProcess::新学年第一天) {
            // Rolled once into a variable, so the gain that is passed on and the number in the
            // text come from the same roll.
            int f = rng.Range(20, 30);
            s.GainKownlege(static_cast<float>(f));
            std::string line = Pick({"开学了，", "假期的最后一天，"}) + name + "同学" +
                               Pick({"赶紧把剩下的假期作业做完。", "磨磨蹭蹭终于写完了假期作业。", "早早地把暑假作业写完了。"}) +
                               "知识+" + std::to_string(f);
            lines.emplace_back(line, game::EventType::好);
        } else if (p == TimeProcess::中考日) {
            int h = rng.Range(40, 50);
            s.GainKownlege(static_cast<float>(h));
            std::string line = "中考前一晚，" + name + "同学" +
                               Pick({"复习到好晚，对明天开始的考试感到紧张。", "拼命看书，似乎对平时的懒惰感到后悔。",
                                     "强迫自己刷了好多题，不知道这会不会对中考有帮助。"}) +
                               "知识+" + std::to_string(h);
            lines.emplace_back(line, game::EventType::好);
        } else {
            entry.DoHomwWorkEffect();
            int m = s.Get每日心情提高();
            std::string line = Pick({"今晚，", "一天过去，", "今天，"}) + entry.GetHomwWorkStr() + "知识+" +
                               entry.GetHomwWorkEffectStr();
            // A negative number brings its own minus sign, so only gains need a "+": 3 adds
            // "，心情+3", -2 adds "，心情-2", and 0 adds nothing.
            if (m >= 1)
                line += "，心情+" + std::to_string(m);
            else if (m < 0)
                line += "，心情" + std::to_string(m);
            line += "，自学获得知识+" + std::to_string(s.GetSelfStudy());
            // The line takes its good or bad colouring type from the homework event alone;
            // lateness plays no part, and without a homework event it counts as 一般.
            lines.emplace_back(line, entry.HomeWorkEvent ? entry.HomeWorkEvent->GoodTypeOrBadType : game::EventType::一般);
        }
    }
    return lines;
}

// Adds the three buffs and the teacher's share to a base of 6. The share is cut to a whole number
// before the sum: with buffs 1, 0 and 2 and a share of 2.9 the result is 1 + 0 + 2 + 2 + 6 = 11.
// SeatSequence multiplies this by the option's value, so a value of 2 then gives 22. Without a
// Player the share is 0.
int ClassEventManager::Get单次知识获取() const {
    float teacher = 0;
    if (Player* p = Player::Instance.get()) teacher = p->buffValue.教学知识获取;
    return 知识Buff + 知识临时Buff + 知识吃饭Buff + static_cast<int>(teacher) + 6;
}

}  // namespace game
