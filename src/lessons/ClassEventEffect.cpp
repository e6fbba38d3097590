// The effects of a chosen class-event option on the seated students, the course, the class
// atmosphere and tonight's homework; the seat-by-seat sequences that hand out the gains.
#include <set>

#include "core/LoadXml.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentSit.h"
#include "ui/SoundManager.h"

namespace game {

namespace {

// Gives a reference to one static empty string for a null or unoccupied seat, so callers can
// compare names without testing the seat first.
const std::string& NameOf(const StudentSit* seat) {
    static const std::string none;
    return seat && seat->studentInfo ? seat->studentInfo->StudentName : none;
}

}  // namespace

// Splits the effect text into items at "，" and each item into key and value at "：". For example
// "知识：2，心情：-3" starts 获得知识(2) and 获得心情(-3); each starts its own routine, so the second does not
// wait for the first to finish.
void ClassEventManager::DoEffect(const Options& options, const SingleProcess& process) {
    for (const std::string& item : eng::utf8::Split(options.OptionEffect, "，")) {
        auto kv = eng::utf8::Split(item, "：");
        const std::string& key = kv[0];
        if (key == "无" || key == "知识每天" || key == "同学状态转变") continue;
        // The two homework keys carry no value, so they must be handled before the check below
        // that demands a whole number.
        if (key == "布置少作业") { currentDayHomeWork = CurrentDayHomeWork::一般多作业; continue; }
        if (key == "布置多作业") { currentDayHomeWork = CurrentDayHomeWork::很多作业; continue; }
        // Separates an unknown key from a known key with a bad value, so each gets its own
        // warning. A new valued effect needs an entry here and a branch in the chain below.
        static const std::set<std::string> valued = {"知识", "心情", "好感度", "同学心情", "其余同学心情",
                                                     "同学好感度", "同学幸福感", "教学进度", "氛围"};
        if (!valued.count(key)) {
            eng::Log::Warning("unknown class-event effect: " + item);
            continue;
        }
        std::optional<int> v;
        if (kv.size() == 2 && key == "知识" && kv[1] == "小测验") {
            v = PaperKnowledge();
        } else if (kv.size() == 2) {
            if (key == "知识") eng::Log::Debug("SingleEffect[1]" + kv[1]);
            v = ParseXmlInt(kv[1]);
        }
        if (!v) {  // a broken item is skipped; the others still apply
            eng::Log::Warning("a class-event effect without a whole number: " + item);
            continue;
        }
        if (key == "知识") 获得知识(*v);
        else if (key == "心情") 获得心情(*v);
        else if (key == "好感度") 获得好感度(*v);
        else if (key == "同学心情") 同学获得心情(*v, process.StudentName);
        else if (key == "其余同学心情") 其余同学获得心情(*v, process.StudentName);
        else if (key == "同学好感度") {
            for (StudentSit* seat : NoEmptySit)
                if (NameOf(seat) == process.StudentName) {
                    seat->GainRelationship(static_cast<float>(*v));
                    break;
                }
        } else if (key == "同学幸福感") {
            // Changes every seat in the same frame, whereas 心情 makes the same call seat by seat
            // with pauses.
            for (StudentSit* seat : NoEmptySit) seat->HappinessGain(*v);
        } else if (key == "教学进度") {
            if (CurrentCourse) CurrentCourse->GainTeachProcess(*v * Get单次进度获取());
        } else if (key == "氛围") {
            ChangeClassAtmosphere(*v);
        }
    }
}

void ClassEventManager::获得知识(int value) { StartRoutine(SeatSequence(SeatGain::Knowledge, value, {}, {})); }
void ClassEventManager::获得好感度(int value) { StartRoutine(SeatSequence(SeatGain::Favour, value, {}, {})); }
void ClassEventManager::获得心情(int value) { StartRoutine(SeatSequence(SeatGain::Mood, value, {}, {})); }
void ClassEventManager::同学获得心情(int value, const std::string& StudentName) {
    // SeatSequence reads an empty `only` as no filter, so without this return the whole class
    // would gain.
    if (StudentName.empty()) return;  // nobody named: nobody gains
    StartRoutine(SeatSequence(SeatGain::Mood, value, StudentName, {}));
}
void ClassEventManager::其余同学获得心情(int value, const std::string& StudentName) {
    StartRoutine(SeatSequence(SeatGain::Mood, value, {}, StudentName));
}

// The names are taken by value because the coroutine goes on after its caller has returned, when a
// reference could dangle.
eng::Routine ClassEventManager::SeatSequence(SeatGain gain, int value, std::string only, std::string except) {
    // By index, read afresh each step: a seat destroyed meanwhile has left the list.
    for (size_t i = 0; i < NoEmptySit.size(); ++i) {
        StudentSit* seat = NoEmptySit[i];
        const std::string& name = NameOf(seat);
        // Skipped seats never reach the wait below, so a gain for one named student comes without
        // delay wherever that student sits.
        if ((!only.empty() && name != only) || (!except.empty() && name == except)) continue;
        switch (gain) {
            case SeatGain::Knowledge: {
                // The multiplier is read again for each seat, so a buff that changes during the
                // sequence counts from the next seat on. With a multiplier of 6, an option value
                // of 2 gives 12.
                float k = static_cast<float>(Get单次知识获取() * value);
                eng::Log::Debug(name + " gains knowledge " + std::to_string(k));
                seat->GainKownlege(k);
                break;
            }
            case SeatGain::Favour: seat->GainRelationship(static_cast<float>(value)); break;
            case SeatGain::Mood: seat->HappinessGain(value); break;
        }
        // Spaces the gains 0.2 seconds apart, so five seats take about one second; the knowledge
        // sound follows the pause, not the gain itself.
        co_await eng::WaitSeconds(0.2f);
        if (gain == SeatGain::Knowledge)
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound("同学收获知识", 0.2f);
    }
}

}  // namespace game
