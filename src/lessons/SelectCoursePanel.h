#pragma once
// The course choice: one card per subject with its current stage; the teacher picks one and
// confirms it, and that stage is taught until it is finished.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "core/Course.h"

namespace game {

class NewBeforeClass;

class SingleSelectCourseDisplay : public eng::Behaviour {
public:
    eng::Image* CourseIcon = nullptr;
    std::vector<eng::Graphic*> Stars;
    eng::Color DarkStar{0.55f, 0.5f, 0.42f, 1}, LightStar{0.95f, 0.7f, 0.2f, 1};
    eng::Text* StatText = nullptr;
    eng::Text* KnowlegeGain = nullptr;
    eng::Text* CourseReward = nullptr;
    eng::Text* CurrentTeachProecess = nullptr;
    eng::Node* Circle = nullptr;
    std::function<void()> action;
    std::shared_ptr<Course> ThisCourse;
    eng::Node* TeachFinish = nullptr;

    void SetCourse(std::shared_ptr<Course> course, std::function<void()> onPick);
    void ActiveThis();
    void CancelThis();
    // A tap on the card: picks it, unless its subject is finished.
    void Tap();
};

class SelectCoursePanel : public eng::Behaviour {
public:
    std::vector<SingleSelectCourseDisplay*> singleSelectCourseDisplays;  // Chinese, maths, English
    SingleSelectCourseDisplay* CurrentSelectCourse = nullptr;
    eng::Node* Tips = nullptr;
    eng::Text* Text = nullptr;
    eng::Weak<NewBeforeClass> beforeClass;

    void SetSelectCoursePanel();
    void SelectCourseDisplay(SingleSelectCourseDisplay* display);
    // The confirm button; a choice is confirmed once.
    void Comfirm();
    bool Confirmed() const { return confirmed_; }

private:
    bool confirmed_ = false;
};

}  // namespace game
