/*
 * Builds plain card screens whose one button moves the school day on. Screen returns a template
 * that holds its texts and a step function; when the template runs, it asks that function for the
 * button's caption and action and stores the action in a PassOnPanel. A tap goes through PassOn,
 * which lets it through once, to a method of the panel manager.
 */
#include "app/SchoolDayPanels.h"

#include "core/DayPanels.h"
#include "core/GameManager.h"
#include "core/ScreenKit.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "ui/UIAnimation.h"
#include "core/UITemplates.h"

using namespace eng;

namespace game {

void PassOnPanel::PassOn() {
    if (passed_) return;
    // Set before next runs, so a second tap during the hand-over is already turned away.
    passed_ = true;
    if (next) next();
}

namespace ui {
namespace {
UIPanelManager* Panels() { return UIPanelManager::Instantce.get(); }

// The caption of the hand-over button and what it does, decided when the screen is made.
struct Step {
    std::string caption;
    std::function<void()> next;
};

PanelTemplate Screen(const std::string& name, const std::string& title, const std::string& text, std::function<Step()> step,
                     bool withReminder = false) {
    // Captures by copy, because the template is kept in the panel manager and runs after these
    // arguments are gone.
    return [=](eng::Node* parent) -> eng::Node* {
        eng::Node* n = parent->AddChild(name);
        n->Stretch();
        n->AddComponent<Image>(Color{0.08f, 0.1f, 0.09f, 0.92f});
        eng::Node* card = kit::Card(n, "Card", title, {1100, 600});
        kit::Animated(n);
        Text* body = Label(card, "Content", text, 40, palette::Ink);
        body->node()->Stretch(80, 180, 80, 150);
        Step s = step();
        auto* panel = n->AddComponent<PassOnPanel>();
        panel->next = s.next;
        // The button keeps a weak handle, so a tap that arrives after the panel is destroyed does
        // nothing.
        Weak<PassOnPanel> w(panel);
        Button* b = kit::MakeButton(card, "NextBtn", s.caption, {340, 110}, [w] {
            if (w) w->PassOn();
        }, "ArtsResources/UI/OptionButton", 44);
        b->node()->Place({0.5f, 0}, {0, 50}, {340, 110}, {0.5f, 0});
        if (withReminder) {
            card->SetAnchoredPosition({0, -170});
            Reminder* r = Reminder::Build(n);
            r->node()->Place({0.5f, 1}, {0, -30}, {760, 330}, {0.5f, 1});
            r->SetReminder();
        }
        return n;
    };
}

}  // namespace

void UseLeastSchoolDayScreens(UIPanelManager& m) {
    // The before-class screen is the lessons' own (AddLessonPieces).
    m.ClassPanelPrefabs = Screen("InClassPanel", "课堂", "同学们认真地上完了今天的课。", [] {
        // The manager is looked up at the tap, not when the template is installed, so the template
        // holds no pointer that could go stale.
        return Step{"下课", [] {
                        if (UIPanelManager* u = Panels()) u->CLassOver();
                    }};
    });
    // After class is the students' own screen (InstallAfterClassTemplates).
    m.ExamPanelPrefabs = Screen("ExamPanel", "考试", "同学们埋头答卷，教室里静悄悄的。", [] {
        return Step{"考试结束", [] {
                        if (UIPanelManager* u = Panels()) u->ExamOver();
                    }};
    });
    m.GoForExamPrefas = Screen("GoForExam", "中考", "同学们背上书包，出发去参加中考了。", [] {
        return Step{"送别同学", [] {
                        if (UIPanelManager* u = Panels()) u->FinalExamSendStudentEnd();
                    }};
    });
    m.graduatePanelPrefabs = Screen("GraduatePanel", "毕业", "同学们毕业了，各自奔向新的学校。", [] {
        return Step{"新的学年", [] {
                        if (UIPanelManager* u = Panels()) u->NewYear();
                    }};
    });
    // The review result hands over to the same CLassOver as the lesson screen above.
    m.ClassOverPanelPrefabs = Screen("ClassOverPanel", "复习结果", "复习结束了。", [] {
        return Step{"继续", [] {
                        if (UIPanelManager* u = Panels()) u->CLassOver();
                    }};
    });
}

}  // namespace ui
}  // namespace game
