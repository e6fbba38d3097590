/*
 * Builds the labels, framed sprites and captioned buttons of the lesson screens, with WoodButton
 * laying its button over a Framed node.
 */
#include "lessons/LessonWidgets.h"

#include "engine/Graphic.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game::lessonui {

// The anchor is also the box's own pivot, so pos is the offset between matching corners or edges.
// Labels ignore raycasts, leaving taps to what lies beneath.
Text* Line(Node* parent, const std::string& name, const std::string& text, int size, Color color, Vec2 anchor, Vec2 pos,
           Vec2 box, TextAnchor align) {
    Text* t = ui::Label(parent, name, text, size, color, align);
    t->node()->Place(anchor, pos, box, anchor);
    t->SetRaycastTarget(false);
    return t;
}

Node* Framed(Node* parent, const std::string& name, const std::string& sprite, Color fallback) {
    Node* n = parent->AddChild(name);
    auto* img = n->AddComponent<Image>(sprite, Color::White());
    // White leaves a loaded sprite's own colours alone; the fallback tints the plain rectangle
    // left when there is none.
    if (!img->sprite()) img->SetColor(fallback);
    img->SetBorderScale(1.25f);
    return n;
}

Button* WoodButton(Node* parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size,
                   std::function<void()> tap, int textSize) {
    Node* b = Framed(parent, name, "ArtsResources/Common/Button", ui::palette::Brass);
    b->Place(anchor, pos, size, anchor);
    // The caption must not catch raycasts, or it would cover the middle of the button.
    ui::Label(b, "Text", caption, textSize, ui::palette::Ink)->SetRaycastTarget(false);
    auto* button = b->AddComponent<Button>();
    button->onClick.Add(std::move(tap));
    return button;
}

}  // namespace game::lessonui
