#pragma once
// How the student cards fill their parts from a student, each part left alone where the card has
// none: a text, the portrait, the mood bar, and the one action of a button.
#include <functional>
#include <string>

#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "core/StudentInfo.h"
#include "ui/Widgets.h"

namespace game::studentcard {

using eng::Button;
using eng::Image;
using eng::Text;

inline void SetText(Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
inline void SetPortrait(Image* img, const StudentInfo& s) {
    if (img) img->SetSprite(GameManager::GetStudentPortrait(s));
}
inline void MoodBar(DisplayBar* bar, const StudentInfo& s) {
    if (bar) bar->MoveBar(s.studentValue.心情, 100, "心情");
}
inline void OnlyAction(Button* b, std::function<void()> action) {
    if (b) b->onClick.Set(std::move(action));
}
}  // namespace game::studentcard
