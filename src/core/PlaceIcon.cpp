/*
 * Shows or hides the map icon's two marker nodes through weak handles, so a marker that no longer
 * exists is passed over; ResetThis hides both.
 */
#include "core/PlaceIcon.h"

#include "engine/Node.h"

namespace game {

namespace {
void Show(const eng::Weak<eng::Node>& n, bool on) {
    if (eng::Node* p = n.get()) p->SetActive(on);
}
}  // namespace

void PlaceIcon::SelectThis() { Show(SelectIcon, true); }
void PlaceIcon::CancelThis() { Show(SelectIcon, false); }
void PlaceIcon::ResetThis() {
    Show(SelectIcon, false);
    Show(CharacterIcon, false);
}
void PlaceIcon::PlayerIsHere() { Show(CharacterIcon, true); }

}  // namespace game
