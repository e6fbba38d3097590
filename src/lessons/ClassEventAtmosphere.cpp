// The effect key that moves the class atmosphere: kept apart from the seats' effects because the
// card tables and the seats each declare the in-class student states.
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "core/ClassEventManager.h"

namespace game {

void ClassEventManager::ChangeClassAtmosphere(int v) {
    if (CardSystem* cards = CardSystem::Instantce.get())
        if (ClassAtmosphere* a = cards->classAtmosphere.get()) a->CLassAtmosphereChange(v);
}

}  // namespace game
