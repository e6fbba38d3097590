#include "lessons/CourseActionConsumText.h"

#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/Widgets.h"

namespace game {

int CourseActionConsumText::BaseCost(CourseNum num) {
    switch (num) {
        case CourseNum::四节课: return 45;
        case CourseNum::六节课: return 55;
        case CourseNum::八节课: return 75;
    }
    return 45;
}

int CourseActionConsumText::LessonCost(CourseNum num) {
    int base = BaseCost(num);
    float bonus = 0;
    if (Player* p = Player::Instance.get()) bonus = p->buffValue.上课体力消耗减少;
    // What the bonus takes off or adds stays within what its saved range can, whatever the bonus:
    // a cost from nothing to twice the base.
    return HeldInt(bonus * static_cast<float>(base), kSavedLessonCostCut.lo * base, kSavedLessonCostCut.hi * base) + base;
}

std::string CourseActionConsumText::PriceText(CourseNum num) { return ActionCostText(LessonCost(num)); }

void CourseActionConsumText::OnEnable() {
    if (auto* t = node()->GetComponent<eng::Text>()) t->SetText(PriceText(courseNum));
}

}  // namespace game
