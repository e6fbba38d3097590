#include "core/TalkingIcon.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "ui/TapReach.h"

namespace game {

void TalkingIcon::Update() {
    // A tag under a panel (the map's dim, a box, a guide) takes no tap: it rests at its place until
    // what covers it goes, so that a place at rest under a panel is not drawn again for bobs nobody
    // can tap: a tag is tappable when nothing of the UI lies over its middle.
    if (TapCovered(node())) {
        bob_.Rest(node());
        return;
    }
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
