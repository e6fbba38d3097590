#pragma once
// For the screenshot tests: every text that runs out of its box (too tall, or too wide where it
// does not wrap), as its node's path and its text; below one node, or in every root when none.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace testsupport {

inline std::vector<std::string> OverflowingTexts(eng::Node* under = nullptr) {
    std::vector<eng::Node*> roots;
    if (under) roots.push_back(under);
    else
        for (eng::Node* r : eng::World::Roots()) roots.push_back(r);
    std::vector<std::string> out;
    for (eng::Node* r : roots)
        for (eng::Text* t : r->GetComponentsInChildren<eng::Text>()) {
            if (t->text().empty() || !t->node()->activeInHierarchy()) continue;
            eng::Vec2 size = t->node()->RectSize();
            if (t->preferredHeight() > size.y + 0.5f || (!t->wrap() && t->preferredWidth() > size.x + 0.5f))
                out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
        }
    return out;
}

}  // namespace testsupport
