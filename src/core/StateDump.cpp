/*
 * Writes the running game's state as indented JSON text, for reading outside the game. ToJson
 * walks the game, class event, inventory and player managers in a fixed order and feeds a small
 * streaming writer, which places the commas and line breaks itself. A manager that does not exist
 * leaves its keys out, while a missing event or course inside a manager is written as null. The
 * state is only read here, and WriteFile hands the finished text to the atomic file writer.
 */
#include "core/StateDump.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Files.h"
#include "engine/Format.h"
#include "goods/InventoryManager.h"
#include "lessons/ClassEventManager.h"

namespace game {

namespace {
// Makes a JSON string literal with its quotes. Bytes from 0x20 up, other than the quote and the
// backslash, pass through unchanged, so UTF-8 text stays readable.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    // The bytes are taken as unsigned because a signed char would make the bytes of Chinese text
    // negative, and they would then pass the control character test below.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}
std::string Num(float v) { return eng::FormatGeneral(v); }

// A tiny writer of objects and arrays with two-space indentation.
class Json {
public:
    // The separator comes before the push, since the bracket is itself an element of the enclosing
    // level; the new level then starts with nothing written.
    void Open(char bracket) {
        Sep();
        out_ += bracket;
        first_.push_back(true);
    }
    // Each Close must match an earlier Open, as the last flag is read without a check. The level
    // is popped before the line break so that the bracket lines up with its parent, and an empty
    // level closes on the same line, as in [].
    void Close(char bracket) {
        bool empty = first_.back();
        first_.pop_back();
        if (!empty) Newline();
        out_ += bracket;
    }
    // Exactly one value, through Raw, Str or Open, must follow a key; the flag makes that value
    // stay on the key's line.
    void Key(const std::string& k) {
        Sep();
        out_ += Quote(k) + ": ";
        afterKey_ = true;
    }
    // The text goes out unquoted and unchecked, so it must already be valid JSON, such as a
    // number, true or null.
    void Raw(const std::string& v) {
        Sep();
        out_ += v;
    }
    void Str(const std::string& v) { Raw(Quote(v)); }
    std::string Take() { return out_ + "\n"; }

private:
    // Runs before every key, value and opening bracket. A value after a key needs nothing, the
    // outermost value has no level to separate in, and any other element gets a line break, with a
    // comma first unless it opens its level. Two numbers in an array thus give a break, the first,
    // a comma, a break and the second.
    void Sep() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ",";
        first_.back() = false;
        Newline();
    }
    // The indent follows the number of open levels: with two open, a line starts with four spaces.
    void Newline() { out_ += "\n" + std::string(first_.size() * 2, ' '); }
    std::string out_;
    // One flag for each open bracket, innermost last; true while that level has no element yet.
    std::vector<bool> first_;
    bool afterKey_ = false;
};

// The key is written even when there is no event, so that a reader finds the same keys in each
// morning entry.
void Event(Json& j, const char* key, const std::shared_ptr<StudentMorningEvent>& e) {
    j.Key(key);
    if (!e) {
        j.Raw("null");
        return;
    }
    j.Open('{');
    j.Key("group");
    j.Str(e->EventType);
    j.Key("name");
    j.Str(e->EventName);
    j.Key("type");
    j.Str(EnumString(e->GoodTypeOrBadType));
    j.Close('}');
}
// Works as Event does: a course that is not set still has its key, with null as the value.
void CourseStage(Json& j, const char* key, const std::shared_ptr<Course>& c) {
    j.Key(key);
    if (!c) {
        j.Raw("null");
        return;
    }
    j.Open('{');
    j.Key("CourseName");
    j.Str(c->CourseName);
    j.Key("courseType");
    j.Str(EnumString(c->courseType));
    j.Key("CourseLevel");
    j.Raw(std::to_string(c->CourseLevel));
    j.Key("TeachProcess");
    j.Raw(std::to_string(c->TeachProcess));
    j.Close('}');
}
}  // namespace

// With no manager present the result is an empty object and a line break.
std::string StateDump::ToJson() {
    Json j;
    j.Open('{');
    if (GameManager* gm = GameManager::Instance.get()) {
        j.Key("startUpDone");
        j.Raw(gm->IsStartUpDone() ? "true" : "false");
        const TimeSystem& t = gm->Timer;
        j.Key("calendar");
        j.Open('{');
        j.Key("AbsuluteYear");
        j.Raw(std::to_string(t.AbsuluteYear));
        j.Key("Year");
        j.Raw(std::to_string(t.Year));
        j.Key("Day");
        j.Raw(std::to_string(t.Day));
        j.Key("AbsoluteDay");
        j.Raw(std::to_string(t.AbsoluteDay));
        j.Key("TodayFestival");
        j.Str(EnumString(t.TodayFestival));
        j.Key("phase");
        j.Str(EnumString(t.GetCurrentDayTimeProcess()));
        j.Key("display");
        j.Str(t.GetDisplayDayStr());
        j.Close('}');

        j.Key("students");
        j.Open('[');
        for (const auto& s : gm->StudentList) {
            j.Open('{');
            j.Key("name");
            j.Str(s->StudentName);
            j.Key("sex");
            j.Str(EnumString(s->sex));
            j.Key("portrait");
            j.Raw(std::to_string(s->PortraitNo));
            j.Key("rank");
            j.Str(EnumString(s->studentRank));
            j.Key("qualities");
            j.Open('[');
            for (const auto& q : s->studentQualitise) {
                j.Open('{');
                j.Key("name");
                j.Str(q->QualityName);
                j.Key("type");
                j.Str(EnumString(q->qualityType));
                j.Key("level");
                j.Raw(Num(q->Level));
                j.Close('}');
            }
            j.Close(']');
            const StudentValue& v = s->studentValue;
            j.Key("values");
            j.Open('{');
            j.Key("知识");
            j.Raw(Num(v.知识));
            j.Key("学习能力");
            j.Raw(Num(v.学习能力));
            j.Key("自学能力");
            j.Raw(Num(v.自学能力));
            j.Key("心态");
            j.Raw(std::to_string(v.心态));
            j.Key("好感度");
            j.Raw(std::to_string(v.好感度));
            j.Key("心情");
            j.Raw(Num(v.心情));
            j.Key("心情阶段");
            j.Str(EnumString(v.HappinessStat));
            j.Close('}');
            j.Key("workingTopics");
            j.Open('[');
            // Every topic that works on the student is listed, whether or not it has been found
            // yet; the found flag is not written.
            for (const auto& [topic, found] : s->EffectiveChattingTopicTypeList) j.Str(EnumString(topic));
            j.Close(']');
            j.Key("homeDistance");
            // A student without a visit record gets an empty string. GetVisitSetting would create
            // the record and use up a random draw, so the pointer is read directly.
            j.Str(s->visitSetting ? EnumString(s->visitSetting->homeDistance) : "");
            j.Close('}');
        }
        j.Close(']');
    }
    if (ClassEventManager* cem = ClassEventManager::Instance.get()) {
        j.Key("morningEvents");
        j.Open('[');
        for (const auto& e : cem->StudentEventAndStudentList) {
            j.Open('{');
            j.Key("student");
            // An entry with no student keeps its place in the array, under an empty name.
            j.Str(e.Student ? e.Student->StudentName : "");
            Event(j, "late", e.LateEvent);
            Event(j, "homework", e.HomeWorkEvent);
            j.Key("eventType");
            j.Str(EnumString(e.eventType));
            j.Close('}');
        }
        j.Close(']');
        j.Key("currentDayHomeWork");
        j.Str(EnumString(cem->currentDayHomeWork));
        j.Key("courses");
        j.Open('{');
        CourseStage(j, "CurrentYuwenCourse", cem->CurrentYuwenCourse);
        CourseStage(j, "CurrentShuxueCourse", cem->CurrentShuxueCourse);
        CourseStage(j, "CurrentYinyuCourse", cem->CurrentYinyuCourse);
        CourseStage(j, "CurrentCourse", cem->CurrentCourse);
        j.Close('}');
    }
    if (InventoryManager* inv = InventoryManager::Instance.get()) {
        j.Key("catalogueSize");
        // Only the number of catalogue goods is written; the stock below is listed item by item.
        j.Raw(std::to_string(inv->GoodList.size()));
        j.Key("stock");
        j.Open('[');
        for (const auto& e : inv->MyInventoryList) {
            j.Open('{');
            j.Key("GoodName");
            j.Str(e->GoodName);
            j.Key("Amout");
            j.Raw(std::to_string(e->Amout));
            j.Close('}');
        }
        j.Close(']');
    }
    if (Player* p = Player::Instance.get()) {
        j.Key("teacher");
        j.Open('{');
        j.Key("PlayerName");
        j.Str(p->PlayerName);
        j.Key("ActionPoint");
        j.Raw(std::to_string(p->ActionPoint));
        j.Key("MaxActionPoint");
        j.Raw(std::to_string(p->MaxActionPoint()));
        j.Key("Money");
        j.Raw(std::to_string(p->Money));
        j.Key("Fame");
        j.Raw(std::to_string(p->Fame));
        j.Key("skills");
        j.Open('[');
        for (const auto& s : p->playerProperties) {
            j.Open('{');
            j.Key("type");
            j.Str(EnumString(s.propertyType));
            j.Key("level");
            j.Raw(std::to_string(s.CurrentLevel));
            j.Key("experience");
            j.Raw(std::to_string(s.CurrentExperience));
            j.Key("levels");
            // This is the length of the skill's level table, not the level reached, which is
            // written above.
            j.Raw(std::to_string(s.playerPropertyLevelInfoList.size()));
            j.Close('}');
        }
        j.Close(']');
        j.Key("features");
        j.Open('[');
        for (const auto& f : p->buffValue.开启功能记录) j.Str(f);
        j.Close(']');
        j.Close('}');
    }
    j.Close('}');
    return j.Take();
}

// The text is complete before the file is touched; the writer's result is returned and its message
// goes to error.
bool StateDump::WriteFile(const std::string& path, std::string* error) {
    return eng::AtomicWriteFile(path, ToJson(), error);
}

}  // namespace game
