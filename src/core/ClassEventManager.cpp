/*
 * Fills the lesson tables from XML, answers lookups and random draws on them, and moves the three
 * subjects through their stages. The stages are shared objects: CourseList, the three subject
 * pointers and CurrentCourse can all refer to the same one, so progress made through one is seen
 * through the others. A stage is chosen with SetCurrenCourse and closed by CourseUpgrade, which
 * leaves surplus progress in RestProcess for the next choice. The loaders must run before anything
 * that searches their tables.
 */
#include "core/ClassEventManager.h"

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

// The name "无" asks for a random student of the class. Without a game manager, or with an empty
// class, the name stays "无".
SingleProcess::SingleProcess(std::shared_ptr<const SingleClassEvent> event, std::string studentName)
    : Event(std::move(event)), StudentName(std::move(studentName)) {
    if (StudentName != "无") return;
    GameManager* gm = GameManager::Instance.get();
    if (gm && !gm->StudentList.empty())
        StudentName = gm->StudentList[eng::Random::Global().Index(gm->StudentList.size())]->StudentName;
}

void ClassEventManager::Awake() { eng::RegisterInstance(Instance, this); }
void ClassEventManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

// Meant to run once: the lesson loaders append to their lists without clearing them, so a second
// run would enter every record twice.
void ClassEventManager::InitClassManager() {
    auto hosted = [this](HostedTable t) {
        // Calling an empty std::function throws, so a table whose loader was not set is passed
        // over here.
        if (const auto& load = HostedLoaders[static_cast<int>(t)]) load(*this);
    };
    LoadPoems();
    LoadClassContent();
    LoadCourse();
    LoadClassTarget();
    LoadStudentMorningEvent();
    hosted(HostedTable::OutsideActivity);
    LoadChattingEvent();
    hosted(HostedTable::WorldActivities);
    hosted(HostedTable::WaitingEvent);
    hosted(HostedTable::VisitEvent);
    // The object the world options run on comes with the world activities.
    FirstTimeCompleteCourse = false;
    FirstTimeToMiddleExam = false;
    // These searches need CourseList filled, so LoadCourse has to come first. A subject without a
    // level 1 stage logs an error and stays null.
    CurrentYuwenCourse = GetCourse(1, CourseType::语文课);
    CurrentShuxueCourse = GetCourse(1, CourseType::数学课);
    CurrentYinyuCourse = GetCourse(1, CourseType::英语课);
    yuwenCourseFinish = shuxueCourseFinish = yinyuCourseFinish = false;
    CurrentCourse = nullptr;
}

void ClassEventManager::NewGameYearBeggin() {
    FirstTimeCompleteCourse = false;
    FirstTimeToMiddleExam = false;
    // The stage records are the same for every class: a new class finds them all untaught.
    for (const auto& stage : CourseList)
        if (stage) stage->TeachProcess = 0;
    CurrentYuwenCourse = GetCourse(1, CourseType::语文课);
    CurrentShuxueCourse = GetCourse(1, CourseType::数学课);
    CurrentYinyuCourse = GetCourse(1, CourseType::英语课);
    yuwenCourseFinish = shuxueCourseFinish = yinyuCourseFinish = false;
    知识Buff = 0;
    CurrentCourse = nullptr;
    ClassProgressAdd = 0;
}

// Returns the member list itself, not a copy, because LoadClassContent adds to it through this
// reference. 布置作业 leaves the switch for the last return, so every path gives a valid list.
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
    // The list may already hold poems, so only the growth since this point counts as read from the
    // file.
    const size_t before = PoemsList.size();
    for (const pugi::xml_node& node : SelectDescendants(*doc, "Poem")) {
        XmlRecord r(kFile, "Poem", node);
        AncientPoems poem;
        poem.PoemsName = r.Name("Name");
        poem.Writer = r.Text("Writer");
        poem.问题 = r.Text("问题");
        poem.WrongAnscer = r.Text("WrongAnscer");
        poem.TrueAnscer = r.Text("TrueAnscer");
        // All fields are read before the one Report call decides whether the record is kept; a
        // rejected poem does not stop the ones after it.
        if (r.Report()) PoemsList.push_back(std::move(poem));
    }
    WarnIfNoRecords(kFile, PoemsList.size() - before);
}

// Works on three levels: a category, its events, and their options. A bad category drops
// everything beneath it, while a bad event or option drops just that event.
void ClassEventManager::LoadClassContent() {
    static const char* kFile = "ClassContentSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    // The events are spread over several lists, so they are counted here instead of by the growth
    // of one list.
    size_t kept = 0;
    for (const pugi::xml_node& catNode : SelectDescendants(*doc, "Catogery")) {
        XmlRecord cat(kFile, "Catogery", catNode);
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
            // The options are still read when the event itself is bad, so their faults are
            // reported in the same run.
            bool ok = r.Report();
            for (const pugi::xml_node& optionNode : SelectDescendants(eventNode, "Option")) {
                XmlRecord o(kFile, "Option of event \"" + event->EventName + "\"", optionNode);
                std::string name = o.Name("OptionName");
                std::string descript = o.Text("OptionDescript");
                int cost = o.Int("OptionCost", 0, XmlRecord::kDataNumberLimit);
                std::string effect = o.Text("OptionEffect");
                std::string result = o.Text("OptionResult");
                // An event missing one of its options would offer a broken choice: it goes whole.
                if (!o.Report()) ok = false;
                event->OptionsList.emplace_back(name, descript, effect, cost, result);
            }
            if (!ok) continue;
            // The list is chosen before the argument is evaluated, as C++17 orders it, so the
            // event still holds its record when its kind is read.
            EventListOf(event->ClassEventType).push_back(std::move(event));
            ++kept;
        }
    }
    WarnIfNoRecords(kFile, kept);
}

void ClassEventManager::LoadCourse() {
    static const char* kFile = "CourseSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    const size_t before = CourseList.size();
    for (const pugi::xml_node& node : SelectDescendants(*doc, "Course")) {
        XmlRecord r(kFile, "Course", node);
        std::string name = r.Name("Name");
        CourseType type = r.Enum<CourseType>("Coursetype");
        int level = r.Int("CourseLevel", 1, kSavedCourseLevel.hi);  // as a save holds it
        std::string single = r.Text("CourseSingleReward");
        std::string finish = r.Text("CourseFinishReward");
        if (r.Report()) CourseList.push_back(std::make_shared<Course>(type, level, name, single, finish));
    }
    WarnIfNoRecords(kFile, CourseList.size() - before);
}

// Follows the pattern of LoadClassContent: a bad group is skipped whole, and a target is kept only
// if its own fields and all its questions are good.
void ClassEventManager::LoadClassTarget() {
    static const char* kFile = "ClassTargetSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    const size_t before = AllClassTargetList.size();
    for (const pugi::xml_node& targetNode : SelectDescendants(*doc, "Target")) {
        XmlRecord group(kFile, "Target", targetNode);
        ClassCatogery catogery = group.AttrEnum<ClassCatogery>("ClassCatogery");
        if (!group.Report()) continue;
        for (const pugi::xml_node& node : SelectDescendants(targetNode, "ClassTarget")) {
            XmlRecord r(kFile, "ClassTarget", node);
            std::string name = r.Name("Name");
            std::string writer = r.Text("Writer");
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
    WarnIfNoRecords(kFile, AllClassTargetList.size() - before);
}

std::shared_ptr<Course> ClassEventManager::GetCourse(int level, CourseType courseType) const {
    for (const auto& c : CourseList)
        if (c->CourseLevel == level && c->courseType == courseType) return c;
    eng::Log::Error("找不到相应课程！");
    return nullptr;
}

// Ignores the subject, so when several subjects have this level the first in file order is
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

// The result shares the events with the original list and keeps their order. It is empty, with no
// log line, when nothing matches.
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

// The first event of that name wins. Callers must be ready for null when there is none.
std::shared_ptr<const SingleClassEvent> ClassEventManager::GetClassEvent(const std::string& EventName,
                                                                          const ClassEventList& list) {
    for (const auto& e : list)
        if (e->EventName == EventName) return e;
    eng::Log::Error("找不到对象！");
    return nullptr;
}

std::shared_ptr<const ClassTarget> ClassEventManager::selectClassTarget(ClassCatogery catogery) const {
    eng::Log::Info(EnumString(catogery));
    std::vector<std::shared_ptr<const ClassTarget>> found;
    for (const auto& t : AllClassTargetList)
        if (t->targetType == catogery) found.push_back(t);
    if (found.empty()) {
        eng::Log::Error("no class target of category " + EnumString(catogery));
        return nullptr;
    }
    // Each match is equally likely. The empty case has to return earlier, since there would be no
    // index to draw.
    return found[eng::Random::Global().Index(found.size())];
}

const AncientPoems* ClassEventManager::RandomSelectPoems() const {
    if (PoemsList.empty()) return nullptr;
    // Points into PoemsList, so the pointer holds only until that list grows or is replaced.
    return &PoemsList[eng::Random::Global().Index(PoemsList.size())];
}

std::shared_ptr<const SingleClassEvent> ClassEventManager::GetStudentRandomEvent(int DetemineStudentEventValue) const {
    ClassEventList found;
    // Compares the kind by number: 1 selects 学生坏事件, and a number outside 0 to 3 matches nothing
    // and gives null.
    for (const auto& e : 随机事件List)
        if (static_cast<int>(e->RandomEventType) == DetemineStudentEventValue) found.push_back(e);
    if (found.empty()) return nullptr;
    return found[eng::Random::Global().Index(found.size())];
}

int ClassEventManager::Get单次进度获取() const {
    float teacher = 0;
    if (Player* p = Player::Instance.get()) teacher = p->buffValue.教学进度获取;
    // The teacher's bonus loses its fraction before it is added: with ClassProgressAdd at 3 and a
    // bonus of 2.9, a step gives 3 + 2 + 6 = 11. Without a player the bonus counts as 0.
    return ClassProgressAdd + static_cast<int>(teacher) + 6;
}

void ClassEventManager::SetCurrenCourse(std::shared_ptr<Course> course) {
    CurrentCourse = std::move(course);
    // Choosing no course leaves the remainder waiting for a later choice. The lower bound also
    // keeps a zero or negative remainder from being applied.
    if (RestProcess >= 1 && CurrentCourse) {
        // Whole-number division rounds down: a remainder of 7 gives 3, and a remainder of 1 gives
        // nothing but is still used up.
        CurrentCourse->GainTeachProcess(RestProcess / 2);
        RestProcess = 0;
    }
}

std::shared_ptr<Course> ClassEventManager::GetTheNextLevelCourse(const Course& BeforeCourse) const {
    // Looks for exactly one level higher, so a gap ends the subject: with levels 1, 2 and 4,
    // nothing follows level 2.
    for (const auto& c : CourseList)
        if (c->courseType == BeforeCourse.courseType && c->CourseLevel == BeforeCourse.CourseLevel + 1) return c;
    return nullptr;
}

void ClassEventManager::CourseUpgrade() {
    if (!CurrentCourse) {
        eng::Log::Warning("a course level-up without a current stage");
        return;
    }
    // Keeps the finished stage alive and reachable while the subject pointer moves on and
    // CurrentCourse is cleared; the reward and the remainder below still need it.
    std::shared_ptr<Course> finished = CurrentCourse;
    if (std::shared_ptr<Course> next = GetTheNextLevelCourse(*finished)) {
        // Only the pointer of the same subject moves on. A subject whose pointer is null stays
        // null, as there is no type to compare.
        for (auto* current : {&CurrentYuwenCourse, &CurrentShuxueCourse, &CurrentYinyuCourse})
            if (*current && (*current)->courseType == next->courseType) *current = next;
    } else {
        switch (finished->courseType) {
            case CourseType::语文课: yuwenCourseFinish = true; break;
            case CourseType::数学课: shuxueCourseFinish = true; break;
            case CourseType::英语课: yinyuCourseFinish = true; break;
            // Review and small exam courses have no finished flag, so nothing is marked for them.
            default: break;
        }
    }
    finished->DoCourseEffect();
    // With progress 112 against a limit of 100 this keeps 12, of which SetCurrenCourse later
    // passes on 6. Any remainder not yet used is overwritten.
    RestProcess = finished->TeachProcess - finished->GetThisCourseProcessLimit();
    CurrentCourse = nullptr;
}

bool ClassEventManager::IsCourseFinished(CourseType type) const {
    switch (type) {
        case CourseType::语文课: return yuwenCourseFinish;
        case CourseType::数学课: return shuxueCourseFinish;
        case CourseType::英语课: return yinyuCourseFinish;
        // Review and small exam courses count as unfinished, matching CourseUpgrade, which sets no
        // flag for them.
        default: return false;
    }
}

int ClassEventManager::Get单次知识获取() const {
    float teacher = 0;
    if (Player* p = Player::Instance.get()) teacher = p->buffValue.教学知识获取;
    // Three separate bonuses and the teacher's own, cut to a whole number, are added to a base of
    // 6: bonuses of 2, 1 and 0 with a teacher's 1.5 give 2 + 1 + 0 + 1 + 6 = 10.
    return 知识Buff + 知识临时Buff + 知识吃饭Buff + static_cast<int>(teacher) + 6;
}

}  // namespace game
