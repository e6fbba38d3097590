// The lesson board's glyph warm-up: every glyph a text of the lesson may draw is put in the atlas
// before the text shows, so that typing and the floating gains draw from the atlas only.
#include "lessons/ClassEventDisplayBoard.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Utf8.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/CourseActionConsumText.h"
#include "lessons/InClassPanel.h"
#include "students/StudentSit.h"
#include "ui/Widgets.h"

using namespace eng;

namespace game {

void WarmLessonGlyphs(const Node* under, int fontSize, const std::string& text) {
    App* app = App::Instance();
    if (!app || !app->renderer()) return;
    float scale = Canvas::Scale();
    for (const Node* n = under; n; n = n->parent()) scale *= n->localScale().y;
    const int px = static_cast<int>(std::lround(fontSize * scale));
    if (px < 1) return;
    std::vector<char32_t> cps;
    for (char32_t cp : utf8::Decode(text))
        if (cp != U'\n' && cp != U' ') cps.push_back(cp);
    GlyphAtlas::Warm(*app->renderer(), px, cps);
}

void ClassEventDisplayBoard::WarmGlyphs(const Text* label, const std::string& text) {
    if (label) WarmLessonGlyphs(label->node(), static_cast<int>(label->fontSize()), text);
}

// The texts that float up or count on while a text is typed: each seat's gains, knowledge and mood,
// the progress gain and the prompt, all warmed with the text's first frame.
void ClassEventDisplayBoard::WarmClassroom() {
    static const std::string kGains = "知识心情好感度+-0123456789.";
    for (StudentSit* s : NoEmptySit) {
        if (!s) continue;
        WarmGlyphs(s->StudentKnowlege, "0123456789.");
        if (s->HappinessBar) WarmGlyphs(s->HappinessBar->ValueText, "心情：0123456789");
        // A mood that crosses a stage renames it and its effect.
        WarmGlyphs(s->HappinessStatName, "痛苦悲伤难过压抑平静开心快乐");
        WarmGlyphs(s->HappinessDescript, "学习能力+-0123456789%无影响");
        WarmTemplate(s->ShowStudentGainPrefabs, s->node(), kGains);
    }
    if (processDisplay) {
        WarmTemplate(processDisplay->ShowGainText, processDisplay->Pos1, "+0123456789");
        if (processDisplay->displayBar) WarmGlyphs(processDisplay->displayBar->ValueText, "教学进度：0123456789");
    }
    if (Text* prompt = ClickContinue ? ClickContinue->GetComponent<Text>() : nullptr) {
        WarmGlyphs(prompt, "点击继续");
        WarmLessonGlyphs(prompt->node(), static_cast<int>(prompt->fontSize()), "点击继续");
    }
    // The end-of-class window.
    if (classWindow)
        for (Text* t : classWindow->GetComponentsInChildren<Text>(true)) WarmGlyphs(t, t->text());
}

void ClassEventDisplayBoard::WarmTemplate(const PanelTemplate& make, Node* parent, const std::string& text) {
    if (!make || !parent) return;
    // One throwaway copy tells the sizes and colours its texts draw with (a floating text starts white).
    Node* probe = make(parent);
    if (!probe) return;
    for (Text* t : probe->GetComponentsInChildren<Text>(true)) {
        WarmGlyphs(t, text);
        WarmLessonGlyphs(t->node(), static_cast<int>(t->fontSize()), text);
    }
    Node::Destroy(probe);
}

void ClassEventDisplayBoard::WarmGroup(Node* group) {
    if (!group) return;
    for (Text* t : group->GetComponentsInChildren<Text>(true)) {
        // A price is set again as its button shows, from the teacher's current discount.
        auto* price = t->node()->GetComponent<CourseActionConsumText>();
        WarmGlyphs(t, price ? CourseActionConsumText::PriceText(price->courseNum) : t->text());
    }
}

}  // namespace game
