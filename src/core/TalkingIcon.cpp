#include "core/TalkingIcon.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace game {

void TalkingIcon::Update() {
    eng::Vec2 p = node()->anchoredPosition();
    p.y += isUP ? floattingSpeed : -floattingSpeed;
    node()->SetAnchoredPosition(p);
    time += eng::Time::deltaTime();
    if (time >= floattingPeriod) {
        time = 0;
        isUP = !isUP;
    }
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
