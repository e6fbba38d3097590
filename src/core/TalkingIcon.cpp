#include "core/TalkingIcon.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Node.h"

namespace game {

void TalkingIcon::Update() {
    // Moved by whole screen pixels only: an idle place is drawn again only when its pixels change.
    bob_.Step(node(), floattingSpeed, floattingPeriod, time, isUP);
}

std::string TalkingIcon::GetCurrentStatActivityName() const {
    if (IsThisActivityHasOneDayTimeLimit) {
        GameManager* gm = GameManager::Instance.get();
        if (gm && !gm->CheckGlobalTime(globalString, LimitTime)) return OutOfLimitActivity;
        return ActivityName;
    }
    if (talkingIconType == TalkingIconType::EventTrigger)
        if (Player* p = Player::Instance.get()) {
            const auto& unlocked = p->buffValue.开启功能记录;
            if (std::find(unlocked.begin(), unlocked.end(), EventTriggetName) != unlocked.end())
                return OutOfEventTriggetActivity;
        }
    return ActivityName;
}

}  // namespace game
