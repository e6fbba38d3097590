#pragma once
// The class arrangement screen: three course buttons with their stages and stars, a board of the
// class's averages, and the begin button that builds today's lesson for the course selected.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/Course.h"

namespace game {

class CourseUpgrade;
class UIAnimation;

enum class 语文课阶段 : int { 古诗词 = 1, 课文赏析 = 2, 字词成语 = 3, 文言文 = 4 };
enum class 数学课阶段 : int { 数学课未解锁 = 0, 加减法 = 1, 四则运算 = 2, 应用题 = 3, 方程式 = 4 };
enum class 英语课阶段 : int { 英语课未解锁 = 0, 英语音标 = 1, 英语语法 = 2, 完形填空 = 3, 阅读理解 = 4 };
enum class 综合课阶段 : int { 未解锁 = 0, 古代史 = 1, 世界地理 = 2, 生物学 = 3, 化学 = 4 };

// The courses the screen shows, kept from its first use.
class ClassProgress {
public:
    std::vector<std::shared_ptr<Course>> OldCourseList, CouseList;
    语文课阶段 Current语文课阶段 = 语文课阶段::古诗词;
    数学课阶段 Current数学课阶段 = 数学课阶段::数学课未解锁;
    英语课阶段 Current英语课阶段 = 英语课阶段::英语课未解锁;
    综合课阶段 Current综合课阶段 = 综合课阶段::未解锁;
    bool IsUpgrade = false;

    void ChangeProgress();
    void OldChangeProgress();
    static std::string GetNextStatStr(语文课阶段 s);
    static std::string GetNextStatStr(数学课阶段 s);
    static std::string GetNextStatStr(英语课阶段 s);
    static std::string GetNextStatStr(综合课阶段 s);
};

// The class's averages.
class StudentInfoBorad : public eng::Behaviour {
public:
    eng::Text* 理解力Text = nullptr;
    eng::Text* 运算力Text = nullptr;
    eng::Text* 记忆力Text = nullptr;
    void SetStudentInfoBorad();
};

// One course button: stage, next requirement, stars, the locked mark and the selection mark.
class ClassBtn : public eng::Behaviour {
public:
    eng::Text* ClassStatText = nullptr;
    eng::Text* ClassStatDescriptText = nullptr;
    CourseType ThisClassType = CourseType::语文课;
    std::vector<eng::Text*> StarList;
    eng::Color ActiveStar{0.96f, 0.68f, 0.16f, 1}, NagtiveStar{0.62f, 0.56f, 0.47f, 1};
    eng::Node* LockedImg = nullptr;
    eng::Node* SelectCircle = nullptr;
    std::shared_ptr<Course> ThisCourse;

    void SetClassBtn(std::shared_ptr<Course> course, std::function<void()> action);
    void ShowStars(int count);
    void SelectThis();
    void CancelThis();
};

class ClassArrangment : public eng::Behaviour {
public:
    ClassBtn* CurrentSelectBtn = nullptr;
    std::vector<ClassBtn*> ClassBtnlist;
    std::shared_ptr<ClassProgress> classProgress;
    StudentInfoBorad* studentInfoBorad = nullptr;
    CourseUpgrade* CourseUpgradePanel = nullptr;
    UIAnimation* TopItem = nullptr;
    UIAnimation* BottomItem = nullptr;
    UIAnimation* RightIte = nullptr;
    UIAnimation* LeftItem = nullptr;

    eng::Routine ShowSelectClassAni();
    void SetClassArrangment();
    void SelectThisClass(ClassBtn* btn);
    // Builds today's lesson for the selected course; false (with a message) when none can be built.
    bool BegginClass();
    void CheckAndShowCourseUpgrade();
    void CloseThis();

private:
    bool begun_ = false;
};

// The screen under the given parent; it opens itself.
eng::Node* ClassArrangmentTemplate(eng::Node* parent);

}  // namespace game
