#pragma once
// The shown texts below some roots whose laid-out size exceeds their box (for screenshot tests).
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Text.h"

namespace testsupport {

inline std::vector<std::string> OverflowingTexts(std::initializer_list<eng::Node*> roots) {
    std::vector<std::string> out;
    for (eng::Node* root : roots)
        for (eng::Text* t : root->GetComponentsInChildren<eng::Text>()) {
            if (t->text().empty()) continue;
            eng::Vec2 size = t->node()->RectSize();
            if (t->preferredHeight() > size.y + 0.5f || (!t->wrap() && t->preferredWidth() > size.x + 0.5f))
                out.push_back(t->node()->Path() + " \"" + t->text() + "\"");
        }
    return out;
}

}  // namespace testsupport
