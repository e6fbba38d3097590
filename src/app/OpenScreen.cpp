/*
 * Brings a new game straight to one of four named screens. OpenScreenAfterStartUp requests the
 * picture decoding first, steps the app until start-up is done, and only then passes the name to
 * OpenScreen, which matches it against literals and calls the manager or template behind it.
 * Managers are looked up afresh on each call, so no pointer is kept between calls.
 */
#include "app/OpenScreen.h"

#include <algorithm>

#include "app/GameEntry.h"
#include "core/GameManager.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "lessons/CardLessonScreen.h"
#include "lessons/ClassArrangment.h"
#include "core/ClassEventManager.h"
#include "lessons/NewSelectCoursePanel.h"
#include "core/UIPanelManager.h"

namespace game {

const std::vector<std::string>& OpenableScreens() {
    // Each name needs its own branch in OpenScreen; without one it passes IsOpenableScreen yet
    // falls through to the last return false.
    static const std::vector<std::string> names{"CardSystem", "TestClassProcess", "NewSelectCoursePanel", "ClassArrangment"};
    return names;
}

bool IsOpenableScreen(const std::string& name) {
    const auto& all = OpenableScreens();
    return std::find(all.begin(), all.end(), name) != all.end();
}

bool OpenScreen(const std::string& name) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    ClassEventManager* events = ClassEventManager::Instance.get();
    if (name == "CardSystem") {
        GameManager* gm = GameManager::Instance.get();
        // True means the routine was started, not that the card game has finished opening.
        if (gm) gm->StartRoutine(gm->DoCardGameBeggin());
        return gm != nullptr;
    }
    if (name == "TestClassProcess") {
        if (!events) return false;
        // The current stage, or the first stage of Chinese before any stage is chosen.
        std::shared_ptr<Course> course = events->CurrentCourse ? events->CurrentCourse : events->GetCourse(1, CourseType::语文课);
        events->TestClassProcess(course);
        return true;
    }
    // Tested only here, since the two branches above work without a UI root.
    if (!ui || !ui->UIRoot) return false;
    if (name == "NewSelectCoursePanel") return NewSelectCoursePanelTemplate(ui->UIRoot) != nullptr;
    if (name == "ClassArrangment") return ClassArrangmentTemplate(ui->UIRoot) != nullptr;
    return false;
}

void DecodeScreenAhead(const std::string& name) {
    if (name == "CardSystem") eng::Resources::DecodeAhead(CardClassroomPictures());
}

bool OpenScreenAfterStartUp(eng::App& app, const std::string& name) {
    // 3600 frames, one minute at 60 a second, so a stalled start-up ends in an error.
    const int64_t kMostFrames = 60 * 60;
    DecodeScreenAhead(name);
    if (!StepUntilStartedUp(app, kMostFrames)) {
        eng::Log::Error("--open: the new game had not started up after " + std::to_string(kMostFrames) + " frames");
        return false;
    }
    if (!OpenScreen(name)) {
        eng::Log::Error("--open: " + name + " could not be opened");
        return false;
    }
    return true;
}

}  // namespace game
