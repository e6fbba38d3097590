#pragma once
// The action-point cost of one lesson length, shown on its option when the option is shown: the
// same cost the lesson board charges for that length.
#include <string>

#include "core/EnumTable.h"
#include "engine/Component.h"

namespace eng {
class Text;
}

namespace game {

enum class CourseNum : int { 四节课, 六节课, 八节课 };

template <>
struct EnumTable<CourseNum> {
    using C = CourseNum;
    static constexpr EnumEntry<C> entries[] = {{"四节课", C::四节课}, {"六节课", C::六节课}, {"八节课", C::八节课}};
};

class CourseActionConsumText : public eng::Behaviour {
public:
    CourseNum courseNum = CourseNum::四节课;

    void OnEnable() override;
    // The lesson's cost: base + truncate(base × the teacher's lesson-cost bonus), the part the
    // bonus makes held within its saved range (kSavedLessonCostCut).
    static int LessonCost(CourseNum num);
    static int BaseCost(CourseNum num);
    // The price on the length's button ("体力-45").
    static std::string PriceText(CourseNum num);
};

}  // namespace game
