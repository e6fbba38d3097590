#include "lessons/LessonScene.h"

#include "engine/Button.h"
#include "engine/CanvasLayers.h"
#include "engine/Node.h"
#include "lessons/CardLessonScreen.h"
#include "lessons/ArrangeReviewPanel.h"
#include "lessons/CardSystem.h"
#include "lessons/ClassAtmosphere.h"
#include "lessons/ClassEventDisplayBoard.h"
#include "core/ClassEventManager.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/NewBeforeClass.h"
#include "core/UIPanelManager.h"
#include "core/UITemplates.h"

namespace game {

namespace {

ClassEvent* BuildNoticeBox(eng::Node* layer) {
    using namespace ui::palette;
    eng::Node* box = layer->AddChild("ClassEventPanel");
    box->Place({0.5f, 0.5f}, {0, 60}, {1100, 440});
    auto* img = box->AddComponent<eng::Image>("ArtsResources/UI/EventBox", eng::Color::White());
    if (!img->sprite()) img->SetColor(Paper);
    img->SetBorderScale(1.25f);
    ui::TapBlocker(box);
    auto* e = box->AddComponent<ClassEvent>();
    e->ClassEventText = ui::Label(box, "ClassEventText", "", 42, Ink, eng::TextAnchor::UpperLeft);
    e->ClassEventText->node()->Stretch(80, 150, 80, 60);
    e->ClassEventText->SetLineSpacing(1.4f);
    eng::Node* btn = box->AddChild("EventBtn");
    btn->Place({0.5f, 0}, {0, 40}, {320, 100}, {0.5f, 0});
    auto* bimg = btn->AddComponent<eng::Image>("ArtsResources/UI/ContinueButton", eng::Color::White());
    if (!bimg->sprite()) bimg->SetColor(Brick);
    btn->AddComponent<eng::Button>();
    e->EventBtn = btn;
    e->EventBtnText = ui::Label(btn, "Text", "", 40, Ink);
    box->SetActive(false);
    return e;
}

// The before-class buttons hand over here: a lesson of the current stage, or a review, is drawn
// and played on the lesson board; the term exam keeps its own screen.
void BeginLesson(DayEntryKind kind) {
    ClassEventManager* events = ClassEventManager::Instance.get();
    if (events && kind == DayEntryKind::上课 && events->DoArrangeTodayClass()) return;
    // A review day: the teacher arranges an exercise review or a small exam first.
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (events && kind == DayEntryKind::复习 && ui && ui->UIRoot) {
        if (eng::Node* panel = ArrangeReviewPanelTemplate(ui->UIRoot))
            if (auto* p = panel->GetComponent<ArrangeReviewPanel>()) p->ShowArrangeReviewPanel();
        return;
    }
    BeginLessonStandIn(kind);
}

}  // namespace

void UseLessonScreens(UIPanelManager& panels) {
    panels.ClassPanelPrefabs = &InClassPanelTemplate;
    panels.ClassOverPanelPrefabs = &ReviewOverPanelTemplate;
    panels.TestClassOverPanel = &TestClassOverPanelTemplate;
}

void AddLessonPieces(eng::Node* managers, UIPanelManager* panels) {
    eng::Node* cards = managers->AddChild("CardSystem");
    auto* system = cards->AddComponent<CardSystem>();
    system->classAtmosphere = cards->AddChild("ClassAtmosphere")->AddComponent<ClassAtmosphere>();
    if (eng::Node* layer = eng::CanvasLayers::Get(eng::CanvasLayer::AbovePanels)) {
        ClassEvent* notices = BuildNoticeBox(layer);
        system->ClassEventPanel = notices;
        system->classAtmosphere->Notices = notices;
    }
    // The card lesson's classroom sits over the main screen's bar, hidden until a card lesson.
    if (eng::Node* hud = eng::CanvasLayers::Get(eng::CanvasLayer::Hud)) BuildCardClassroom(hud, *system);
    if (panels) panels->NewBeforeClassPrefabs = &NewBeforeClassTemplate;
    NewBeforeClass::BeginLessonScreen = &BeginLesson;
}

}  // namespace game
