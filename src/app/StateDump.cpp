/*
 * Takes a snapshot of the live game and turns it into JSON text, either returned or written to
 * disk. Document reads four manager singletons in turn, and each one that exists adds its own
 * top-level keys, so a dump taken before they are all up has fewer keys. The small helpers above
 * it settle how a float, a morning event and a course look, with null for an absent event or
 * course. ToJson turns the tree into text and WriteFile saves that same text; nothing is kept
 * between calls.
 */
#include "app/StateDump.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Files.h"
#include "engine/Format.h"
#include "engine/JsonText.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"

namespace game {

namespace {
// Reals as the game shows them: "%.7g", with the exponent forms written out.
eng::Json Num(float v) {
    // JSON has no number form for NaN or the infinities, so these go out as strings; a reader of
    // such a value has to accept both kinds.
    if (!std::isfinite(v)) return eng::FormatGeneral(v);  // "NaN", "Infinity", "-Infinity"
    // Seven significant digits hide float noise: 0.1f widened to double would print as
    // 0.10000000149011612, while here it stays 0.1.
    return eng::JsonNumberText(eng::FormatGeneral(v));
}

eng::Json Event(const std::shared_ptr<StudentMorningEvent>& e) {
    if (!e) return nullptr;
    // The keys cross over the member names: EventType goes out as "group", and "type" carries the
    // good-or-bad kind.
    return {{"group", e->EventType}, {"name", e->EventName}, {"type", EnumString(e->GoodTypeOrBadType)}};
}
eng::Json CourseStage(const std::shared_ptr<Course>& c) {
    if (!c) return nullptr;
    return {{"CourseName", c->CourseName},
            {"courseType", EnumString(c->courseType)},
            {"CourseLevel", c->CourseLevel},
            {"TeachProcess", c->TeachProcess}};
}

eng::Json Document() {
    // With no manager at all the result is still an object, just an empty one.
    eng::Json j = eng::Json::object();
    if (GameManager* gm = GameManager::Instance.get()) {
        j["startUpDone"] = gm->IsStartUpDone();
        const TimeSystem& t = gm->Timer;
        // "phase" and "display" are asked of TimeSystem at the moment of the dump. The other
        // entries keep the members' own spelling, which a reader must match exactly.
        j["calendar"] = {{"AbsuluteYear", t.AbsuluteYear},
                         {"Year", t.Year},
                         {"Day", t.Day},
                         {"AbsoluteDay", t.AbsoluteDay},
                         {"TodayFestival", EnumString(t.TodayFestival)},
                         {"phase", EnumString(t.GetCurrentDayTimeProcess())},
                         {"display", t.GetDisplayDayStr()}};

        // The reference points into j, so the loop fills the document in place. It is finished
        // with before the next key goes into j; keep that order, as growing the object may move
        // its values.
        eng::Json& students = j["students"] = eng::Json::array();
        for (const auto& s : gm->StudentList) {
            eng::Json qualities = eng::Json::array();
            for (const auto& q : s->studentQualitise)
                qualities.push_back({{"name", q->QualityName}, {"type", EnumString(q->qualityType)}, {"level", Num(q->Level)}});
            const StudentValue& v = s->studentValue;
            eng::Json topics = eng::Json::array();
            for (const auto& [topic, found] : s->EffectiveChattingTopicTypeList) topics.push_back(EnumString(topic));
            // qualities and topics are rebuilt for each student, so they can be moved out here. A
            // student without a visitSetting gets an empty homeDistance, which keeps the key
            // present in every entry.
            students.push_back({{"name", s->StudentName},
                                {"sex", EnumString(s->sex)},
                                {"portrait", s->PortraitNo},
                                {"rank", EnumString(s->studentRank)},
                                {"qualities", std::move(qualities)},
                                {"values",
                                 {{"知识", Num(v.知识)},
                                  {"学习能力", Num(v.学习能力)},
                                  {"自学能力", Num(v.自学能力)},
                                  {"心态", v.心态},
                                  {"好感度", v.好感度},
                                  {"心情", Num(v.心情)},
                                  {"心情阶段", EnumString(v.HappinessStat)}}},
                                {"workingTopics", std::move(topics)},
                                {"homeDistance", s->visitSetting ? EnumString(s->visitSetting->homeDistance) : ""}});
        }
    }
    if (ClassEventManager* cem = ClassEventManager::Instance.get()) {
        eng::Json& events = j["morningEvents"] = eng::Json::array();
        // An entry without a student still gives a row, with an empty name, so the rows match the
        // list one for one and in order.
        for (const auto& e : cem->StudentEventAndStudentList)
            events.push_back({{"student", e.Student ? e.Student->StudentName : ""},
                              {"late", Event(e.LateEvent)},
                              {"homework", Event(e.HomeWorkEvent)},
                              {"eventType", EnumString(e.eventType)}});
        j["currentDayHomeWork"] = EnumString(cem->currentDayHomeWork);
        j["courses"] = {{"CurrentYuwenCourse", CourseStage(cem->CurrentYuwenCourse)},
                        {"CurrentShuxueCourse", CourseStage(cem->CurrentShuxueCourse)},
                        {"CurrentYinyuCourse", CourseStage(cem->CurrentYinyuCourse)},
                        {"CurrentCourse", CourseStage(cem->CurrentCourse)}};
    }
    if (InventoryManager* inv = InventoryManager::Instance.get()) {
        // Only the size of GoodList goes out, whereas MyInventoryList is written item by item.
        j["catalogueSize"] = inv->GoodList.size();
        eng::Json& stock = j["stock"] = eng::Json::array();
        for (const auto& e : inv->MyInventoryList) stock.push_back({{"GoodName", e->GoodName}, {"Amout", e->Amout}});
    }
    if (Player* p = Player::Instance.get()) {
        eng::Json skills = eng::Json::array();
        // "level" is where the skill stands now; "levels" is how many entries its level table
        // holds.
        for (const auto& s : p->playerProperties)
            skills.push_back({{"type", EnumString(s.propertyType)},
                              {"level", s.CurrentLevel},
                              {"experience", s.CurrentExperience},
                              {"levels", s.playerPropertyLevelInfoList.size()}});
        eng::Json features = eng::Json::array();
        // AchivementManager::ApplyReward appends to this list without looking for repeats, so a
        // feature can appear twice.
        for (const auto& f : p->buffValue.开启功能记录) features.push_back(f);
        j["teacher"] = {{"PlayerName", p->PlayerName},
                        {"ActionPoint", p->ActionPoint},
                        {"MaxActionPoint", p->MaxActionPoint()},
                        {"Money", p->Money},
                        {"Fame", p->Fame},
                        {"skills", std::move(skills)},
                        {"features", std::move(features)}};
    }
    return j;
}
}  // namespace

// A readable picture: a byte that is not UTF-8 shows as U+FFFD rather than failing the dump.
std::string StateDump::ToJson() { return eng::JsonText(Document(), true); }

// The whole text is built in memory before the writer is called. Its result is returned as it is,
// and error may be left null, as the header's default does.
bool StateDump::WriteFile(const std::string& path, std::string* error) {
    return eng::AtomicWriteFile(path, ToJson(), error);
}

}  // namespace game
