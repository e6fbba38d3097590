/*
 * Picks one of an event's texts with a single random draw, which is skipped when there are no
 * texts.
 */
#include "core/StudentMorningEvent.h"

#include "core/ShownLines.h"
#include "engine/Random.h"

namespace game {

std::string StudentMorningEvent::GetContent(ShownLines* shown) const {
    if (Contents.empty()) return {};
    const size_t drawn = static_cast<size_t>(eng::Random::Global().Index(Contents.size()));
    return shown ? shown->Take(Contents, drawn) : Contents[drawn];
}

}  // namespace game
