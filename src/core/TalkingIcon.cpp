#include "core/TalkingIcon.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace game {

void TalkingIcon::Update() {
    // The bob's exact offset steps every frame; the icon itself moves only when the offset comes to
    // a whole screen pixel from where it stands, so an idle place is drawn again only when its
    // pixels would change. Moved by anything else, the icon bobs about its new place.
    eng::Vec2 p = node()->anchoredPosition();
    if (p != placed_) base_ = {p.x, p.y - shown_};
    bob_ += isUP ? floattingSpeed : -floattingSpeed;
    eng::Node* parent = node()->parent();
    const float pixelsPerUnit = parent ? parent->WorldMatrix().ScaleY() : 1.0f;
    const float whole = pixelsPerUnit > 0 ? std::round(bob_ * pixelsPerUnit) / pixelsPerUnit : bob_;
    if (whole != shown_ || p != placed_) {
        shown_ = whole;
        placed_ = {base_.x, base_.y + shown_};
        node()->SetAnchoredPosition(placed_);
    }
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
