#pragma once
// What the title's service panels share: a dark overlay that takes the taps meant for the screen
// below, a button placed from the bottom of its card, the fade that hides a panel, and two string
// helpers for the service replies.
#include <functional>
#include <string>
#include <vector>

#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIAnimation.h"

namespace game::servicekit {

using eng::Button;
using eng::Color;
using eng::Image;
using eng::Node;
using eng::Routine;
using eng::Vec2;
using eng::Weak;

inline std::string Without(std::string s, const std::string& chars) {
    std::string out;
    for (char c : s)
        if (chars.find(c) == std::string::npos) out += c;
    return out;
}

inline std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// A fade of a panel's body, then the panel goes.
inline Routine FadeOutAndHide(UIAnimation* animator, Weak<Node> panel, float seconds) {
    if (animator) co_await animator->FadeOut(seconds);
    if (panel) panel->SetActive(false);
}

inline eng::Node* Overlay(eng::Node* parent, const std::string& name) {
    eng::Node* n = parent->AddChild(name);
    n->Stretch();
    n->AddComponent<Image>(Color{0, 0, 0, 0.55f});  // takes the taps meant for the screen below
    return n;
}

inline Button* PlacedButton(eng::Node* parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
                            std::function<void()> onClick) {
    Button* b = kit::MakeButton(parent, name, caption, size, std::move(onClick));
    b->node()->Place({0.5f, 0}, pos, size, {0.5f, 0});
    return b;
}

}  // namespace game::servicekit
