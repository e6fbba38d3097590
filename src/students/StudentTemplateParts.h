#pragma once
// What the student templates share (and the exam screens, for the framed portrait): the sprites
// and colours of their cards, and builders for a sprite box, a text line, a button, a mood bar, a
// framed portrait and the selection ring.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"
#include "ui/Widgets.h"

namespace game::studentui::parts {

using namespace eng;
using namespace ui::palette;
using ui::Box;
using ui::Label;

inline constexpr const char* kCardSprite = "ArtsResources/UI/DialogBoxMy";
inline constexpr const char* kPanelSprite = "ArtsResources/Common/Panel";
inline constexpr const char* kButtonSprite = "ArtsResources/UI/OptionButton";
inline constexpr const char* kBoyIcon = "ArtsResources/UI/BoyIcon";
inline constexpr const char* kGirlIcon = "ArtsResources/UI/GirlIcon";
inline constexpr Color kGood{0.36f, 0.62f, 0.38f, 1};
inline constexpr Color kBad{0.72f, 0.32f, 0.2f, 1};
inline constexpr Color kRing{0.98f, 0.8f, 0.3f, 1};

inline Node* Sprite(Node* parent, const std::string& name, const std::string& sprite, Color fallback, Color tint = Color::White()) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, tint);
    if (!img->sprite()) img->SetColor(fallback);
    else img->SetBorderScale(1.25f);
    return n;
}

inline UIAnimation* Animated(Node* n) {
    n->AddComponent<CanvasGroup>();
    return n->AddComponent<UIAnimation>();
}

// The card frame of the dialogue box.
inline Node* Card(Node* parent, const std::string& name) { return Sprite(parent, name, kCardSprite, Paper); }

inline Text* At(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos, Vec2 sz,
         TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = Label(parent, name, text, size, color, align);
    // Tall enough for one line of the font, whatever the row's spacing; the centre stays put.
    sz.y = std::max(sz.y, std::ceil(static_cast<float>(size) * 1.5f));
    t->node()->Place(anchor, pos, sz);
    return t;
}

inline Button* Btn(Node* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size, Text** captionOut = nullptr) {
    Node* n = Sprite(parent, name, kButtonSprite, Brick);
    n->Place(anchor, pos, size);
    Text* t = Label(n, "Text", caption, 38, Ink);
    if (captionOut) *captionOut = t;
    return n->AddComponent<Button>();
}

// A mood bar in its room: a clipped frame with its fill, and the value beside it ("心情：100" at
// the text's size).
inline DisplayBar* Bar(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, int textSize = 26) {
    Node* room = parent->AddChild(name);
    room->Place(anchor, pos, size);
    Node* frame = Sprite(room, "Frame", "ArtsResources/Common/BarFrame", Color{0.3f, 0.22f, 0.16f, 1});
    Node* clip = frame->AddChild("Clip");
    clip->Stretch(4, 4, 4, 4);
    clip->SetClipsChildren(true);
    Node* fill = Sprite(clip, "Fill", "ArtsResources/Common/BarFill", Color{0.9f, 0.48f, 0.4f, 1}, Color{1, 0.62f, 0.55f, 1});
    fill->Stretch();
    Text* value = Label(room, "Value", "", textSize, Ink);
    return BarWithValueBeside(room, frame, fill, value, std::ceil(static_cast<float>(textSize) * 4.8f), 4);
}

// A portrait in a wooden frame.
inline Image* PortraitFrame(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, float side) {
    Node* frame = Box(parent, name + "Frame", Wood);
    frame->Place(anchor, pos, {side, side});
    Node* pic = frame->AddChild(name);
    pic->Stretch(6, 6, 6, 6);
    auto* img = pic->AddComponent<Image>(Color::White());
    img->SetRaycastTarget(false);
    return img;
}

// The selection ring: a bright frame just outside the card.
inline Node* Ring(Node* parent, const std::string& name) {
    Node* ring = parent->AddChild(name);
    ring->Stretch(-12, -12, -12, -12);
    struct Edge {
        Vec2 min, max, size;
    };
    const Edge edges[] = {{{0, 1}, {1, 1}, {0, 10}}, {{0, 0}, {1, 0}, {0, 10}}, {{0, 0}, {0, 1}, {10, 0}}, {{1, 0}, {1, 1}, {10, 0}}};
    for (const Edge& e : edges) {
        Node* bar = Box(ring, "Edge", kRing);
        bar->SetAnchors(e.min, e.max);
        bar->SetPivot({(e.min.x + e.max.x) / 2, (e.min.y + e.max.y) / 2});
        bar->SetSizeDelta(e.size);
        bar->SetAnchoredPosition({0, 0});
        bar->GetComponent<Image>()->SetRaycastTarget(false);
    }
    ring->SetActive(false);
    return ring;
}

}  // namespace game::studentui::parts
