/*
 * Plays the opening in order: the cover is shown with its alpha reset, the text fades in and out,
 * then the cover fades.
 */
#include "core/DemoBeggin.h"

#include "engine/Node.h"
#include "ui/UIAnimation.h"

namespace game {

eng::Routine DemoBeggin::GameBegginAni() {
    eng::Weak<DemoBeggin> self(this);
    node()->SetActive(true);
    if (BlackCover) {
        BlackCover->node()->SetActive(true);
        BlackCover->ResetAlpha();
    }
    if (TextAni) co_await TextAni->FadeInAndOut(1.0f, 1.0f);
    // The object may have gone during the text.
    if (!self) co_return;
    if (BlackCover) co_await BlackCover->FadeOut(1.0f);
}

}  // namespace game
