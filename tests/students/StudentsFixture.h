#pragma once
// The students' screens in a headless scene: the toolkit (with the students' templates), a quiet
// game controller with a class of six, the class-event manager, and helpers to make students and
// morning events.
#include <memory>
#include <string>
#include <vector>

#include "app/GameFlow.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "core/StudentMorningEvent.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/TextEffects.h"
#include "ui/ToolkitFixture.h"

namespace testsupport {

class QuietController : public game::GameFlow {
public:
    void Start() override {}
};

class StudentsTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        BuildManagers();
    }
    void BuildManagers() {
        eng::Node* n = eng::SceneManager::Active().Root()->AddChild("GameManagers");
        events = n->AddComponent<game::ClassEventManager>();
        gm = n->AddComponent<QuietController>();
        gm->Timer.Year = 1;
        gm->Timer.Day = 3;
        gm->Timer.AbsoluteDay = 3;  // an ordinary school day
        for (int i = 0; i < 6; ++i) gm->StudentList.push_back(Student(kNames[i], i % 2 ? game::Sex::女 : game::Sex::男, i + 1));
        app->Step(1);
    }
    // A student whose mood changes by exactly what it is given (no quality adds a point).
    static std::shared_ptr<game::StudentInfo> Student(const std::string& name, game::Sex sex, int portrait) {
        auto good = std::make_shared<game::StudentQuality>();
        good->QualityName = "守时";
        good->Level = 1;
        good->QualityDescript = "从不迟到。";
        auto bad = std::make_shared<game::StudentQuality>();
        bad->QualityName = "贪玩";
        bad->Level = -1;
        bad->QualityDescript = "一玩起来就忘了时间。";
        auto s = std::make_shared<game::StudentInfo>(game::StudentRank::B, portrait, name, sex,
                                                     std::vector<std::shared_ptr<game::StudentQuality>>{good, bad});
        s->studentValue.学习能力 = 1;
        s->studentValue.心情 = 70;
        s->studentValue.DetermineHappinessStat();
        return s;
    }
    static std::shared_ptr<game::StudentMorningEvent> Event(const std::string& group, game::EventType type, const std::string& line) {
        auto e = std::make_shared<game::StudentMorningEvent>();
        e->EventType = group;
        e->EventName = line;
        e->GoodTypeOrBadType = type;
        e->Contents = {line};
        return e;
    }
    // Student i's morning: late or on time, homework of that line (a bad one carries its fault word).
    void Morning(size_t i, bool late, const std::string& homework) {
        using game::EventType;
        bool badHomework = homework.find("；") != std::string::npos;
        events->StudentEventAndStudentList.emplace_back(
            Event("是否迟到", late ? EventType::坏 : EventType::好, late ? "[同学]迟到了。" : "[同学]准时到了。"),
            Event("家庭作业", badHomework ? EventType::坏 : EventType::好, homework), gm->StudentList[i], EventType::一般);
    }
    // Every student had a good morning except student `wrong`.
    void OneWentWrong(size_t wrong, bool late, const std::string& homework) {
        events->StudentEventAndStudentList.clear();
        for (size_t i = 0; i < 6; ++i) {
            if (i == wrong) Morning(i, late, homework);
            else Morning(i, false, "[同学]的作业写得很认真。");
        }
    }
    void GoodMornings() {
        for (size_t i = 0; i < 6; ++i) Morning(i, false, "[同学]的作业写得很认真。");
    }
    eng::Node* Find(const std::string& path) { return eng::SceneManager::Active().Canvas()->Find(path); }
    std::string TextOf(const std::string& path) {
        eng::Node* n = Find(path);
        eng::Text* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Active(const std::string& path) {
        eng::Node* n = Find(path);
        return n && n->activeInHierarchy();
    }
    // The line of the dialogue box once it is typed ("" when none comes).
    std::string DialogueLine(int frames = 600) {
        auto* box = tk.dialogue->dialougeBox;
        if (!app->StepUntil([&] { return box->ClickerContinueIsReady; }, frames)) return "";
        return box->textManager->Content->text();
    }
    // Taps through every page of the dialogue on screen.
    void DismissDialogue() {
        for (int guard = 0; guard < 20 && tk.dialogue->isWorking; ++guard) {
            if (DialogueLine().empty()) break;
            Tap();
            app->Step(2);
        }
        app->Step(30);
    }

    static constexpr const char* kNames[6] = {"王小明", "李小红", "张大山", "赵春花", "刘铁柱", "陈秀英"};
    game::ClassEventManager* events = nullptr;
    game::GameManager* gm = nullptr;
};

}  // namespace testsupport
