#pragma once
// The texts on screen that run out of their boxes (too tall, or too wide without wrapping).
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace testsupport {

inline std::vector<std::string> OverflowingTexts() {
    std::vector<std::string> out;
    for (eng::Node* r : eng::World::Roots())
        for (eng::Text* t : r->GetComponentsInChildren<eng::Text>()) {
            if (t->text().empty() || !t->node()->activeInHierarchy()) continue;
            eng::Vec2 size = t->node()->RectSize();
            bool tooTall = t->preferredHeight() > size.y + 0.5f;
            bool tooWide = !t->wrap() && t->preferredWidth() > size.x + 0.5f;
            if (tooTall || tooWide) out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
        }
    return out;
}

}  // namespace testsupport
