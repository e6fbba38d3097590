#pragma once
// A sample panel for the drawing tests: a background fill, a nine-sliced panel picture ("Panel")
// with its title ("Title"), Chinese text with a red span ("Body"), a button picture with its label
// ("StartButton"), a bar sliding its fill inside its masked frame ("Bar") and a vertical column
// ("Column").
#include "engine/Button.h"
#include "engine/ColumnText.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace testsupport {

inline eng::Node* SamplePanel(eng::Node* canvas) {
    using namespace eng;

    Node* bg = canvas->AddChild("Background");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(214, 226, 210));

    Node* panel = canvas->AddChild("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {1400, 820});
    panel->AddComponent<Image>("ArtsResources/Common/Panel");

    Node* title = panel->AddChild("Title");
    title->Place({0.5f, 1}, {-120, -80}, {1000, 80});
    title->AddComponent<Text>("第一学年 · 九月", 56, Color::RGB8(60, 40, 30), TextAnchor::MiddleCenter);

    Node* body = panel->AddChild("Body");
    body->Place({0.5f, 1}, {-120, -300}, {1000, 300});
    auto* t = body->AddComponent<Text>(
        "今天的课上，<color=red>小明</color>回答对了三个问题，知识+5。放学后大家一起去河边钓鱼，"
        "老师说：“明天早上七点，准时到校！”",
        40, Color::RGB8(40, 40, 40));
    t->SetLineSpacing(1.1f);

    Node* button = panel->AddChild("StartButton");
    button->Place({0.5f, 0}, {-300, 130}, {360, 110});
    button->AddComponent<Image>("ArtsResources/Common/Button");
    button->AddComponent<Button>();
    Node* label = button->AddChild("Label");
    label->Stretch();
    label->AddComponent<Text>("开始上课", 44, Color::RGB8(70, 40, 20), TextAnchor::MiddleCenter);

    Node* frame = panel->AddChild("Bar");
    frame->Place({0.5f, 0}, {180, 130}, {420, 56});
    frame->AddComponent<Image>("ArtsResources/Common/BarFrame");
    frame->AddComponent<RectMask2D>();
    Node* fill = frame->AddChild("Fill");
    fill->Stretch();
    fill->SetAnchoredPosition({-0.4f * 420, 0});  // 60 % full: the fill slides left inside the frame
    fill->AddComponent<Image>("ArtsResources/Common/BarFill");

    Node* column = panel->AddChild("Column");
    column->Place({1, 0.5f}, {-140, 0}, {160, 640});
    auto* c = column->AddComponent<testsupport::ColumnText>("春眠不觉晓\n处处闻啼鸟", 56, Color::RGB8(30, 60, 120));
    c->SetLineSpacing(1.2f);
    c->SetWrap(false);  // columns end at their line breaks
    return panel;
}

}  // namespace testsupport
