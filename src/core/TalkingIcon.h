#pragma once
// A tappable icon on a place: a door or path, the plot, the lake, the letter box, the notice
// board, the repair sign, the graduate record, the home-visit table, or a villager or thing that
// offers activities. It bobs gently and answers which activity it offers right now.
#include <cmath>
#include <string>

#include "core/EnumTable.h"
#include "core/GlobalString.h"
#include "engine/Bob.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

enum class TalkingIconType : int {
    GoPlace = 0,
    GoToFarm = 1,
    Item = 2,
    Character = 3,
    Event = 4,
    OpenLetterPanel = 5,
    OpenStudentInfoPanel = 6,
    Fishing = 7,
    Npc = 8,
    OpenNotePanel = 9,
    EventTrigger = 10,
    Repair = 11,
    OpenGraduateStudentPanel = 12,
    ArrangeHomeVisit = 13,
};

template <>
struct EnumTable<TalkingIconType> {
    static constexpr EnumEntry<TalkingIconType> entries[] = {
        {"GoPlace", TalkingIconType::GoPlace},
        {"GoToFarm", TalkingIconType::GoToFarm},
        {"Item", TalkingIconType::Item},
        {"Character", TalkingIconType::Character},
        {"Event", TalkingIconType::Event},
        {"OpenLetterPanel", TalkingIconType::OpenLetterPanel},
        {"OpenStudentInfoPanel", TalkingIconType::OpenStudentInfoPanel},
        {"Fishing", TalkingIconType::Fishing},
        {"Npc", TalkingIconType::Npc},
        {"OpenNotePanel", TalkingIconType::OpenNotePanel},
        {"EventTrigger", TalkingIconType::EventTrigger},
        {"Repair", TalkingIconType::Repair},
        {"OpenGraduateStudentPanel", TalkingIconType::OpenGraduateStudentPanel},
        {"ArrangeHomeVisit", TalkingIconType::ArrangeHomeVisit},
    };
};

class TalkingIcon : public eng::Behaviour {
public:
    // The bobbing motion: a fixed step per frame along the icon's own vertical axis.
    float floattingSpeed = 0.003f;
    float floattingPeriod = 0.3f;
    float time = 0;
    bool isUP = true;

    TalkingIconType talkingIconType = TalkingIconType::Event;
    std::string TargetPlaceName;  // where a GoPlace icon leads
    std::string Name;             // the villager or thing; also the speaker's name
    std::string ActivityName;     // the activity it normally offers
    bool IsThisActivityHasOneDayTimeLimit = false;
    GlobalString globalString = GlobalString::做过饭了;
    int LimitTime = 1;
    std::string OutOfLimitActivity;
    std::string EventTriggetName;
    std::string OutOfEventTriggetActivity;

    void Update() override;
    // The activity the icon offers now: the alternative once today's limit is used up, or once the
    // teacher has unlocked the icon's trigger.
    std::string GetCurrentStatActivityName() const;

private:
    eng::WholePixelBob bob_;
};

}  // namespace game
