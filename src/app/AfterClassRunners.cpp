// The runners of the after-class choices: the talk with one student, the extra lessons and free
// time. Each closes every panel under a cover and leads on to free time in the village (the talk
// through the chat panel, which ends it itself).
#include <algorithm>
#include <memory>

#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "students/AfterClass.h"
#include "students/ChattingWithStudentPanel.h"
#include "core/StudentInfo.h"
#include "core/DialogeManeger.h"
#include "app/GamePanels.h"
#include "core/StudentHomeVisitSetting.h"

using namespace eng;

namespace game {

bool GamePanels::ChatWithStudent(std::shared_ptr<StudentInfo> student) {
    Player* p = Player::Instance.get();
    if (!student || !p || !p->TryConsumAction(afterclass::kTalkCost)) return false;
    Weak<UIPanelManager> self(this);
    StartRoutine(VeryDoLongTimeActivity(nullptr, [self, student] {
        if (!self) return;
        student->GetVisitSetting().AddContent("问有没有交谈过");
        if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MovePlaceImmidiatly("办公室对话");
        self->DestroyAllPanel();
        Node* n = self->Create(self->ChattingWithStudentPanelPrefabs, self->Root(), "ChattingWithStudentPanel");
        auto* chat = n ? n->GetComponent<ChattingWithStudentPanel>() : nullptr;
        if (chat) {
            // The panel owns its sequences, so none outlives it.
            chat->StartRoutine(chat->ChattingStart(student));
        } else {
            // No chat can be shown: the day goes on to free time rather than stopping here.
            Log::Warning("no chat panel; the talk goes straight on to free time");
            self->ShowTheRestNormalUI();
        }
    }, nullptr));
    return true;
}

bool GamePanels::GiveStudentLesson(const std::vector<std::shared_ptr<StudentInfo>>& students) {
    int n = static_cast<int>(students.size());
    Player* p = Player::Instance.get();
    InventoryManager* inv = InventoryManager::Instance.get();
    if (n == 0 || !p || !inv) return false;
    // Both costs are tested first and then both are taken, so a refusal costs nothing.
    if (p->ActionPoint < afterclass::kLessonCostEach * n) {
        ShowGlobalMessage(Player::ShortOfActionPoints(afterclass::kLessonCostEach * n));
        return false;
    }
    if (!inv->ContainGood(afterclass::kLessonGood, n)) {
        ShowGlobalMessage("所需物品不足！");
        return false;
    }
    if (!inv->LoseGood(afterclass::kLessonGood, n) || !p->TryConsumAction(afterclass::kLessonCostEach * n)) return false;
    ClassEventManager* cem = ClassEventManager::Instance.get();
    int k = cem ? cem->Get单次知识获取() : 6;
    std::vector<OneSentenceEventStr> lines = GiveStudentsLesson(students, k);
    Weak<UIPanelManager> self(this);
    StartRoutine(DoLongTimeActivityAndShowCondition(
        nullptr, [self] {
            if (self) self->DestroyAllPanel();
            // The day goes on in the classroom of the afternoon, as after free time.
            if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MovePlaceImmidiatly("教室");
        },
        [self] {
            DialogeManeger* d = DialogeManeger::Instance.get();
            if (!d) {
                if (self) self->ShowTheRestNormalUI();
                return;
            }
            d->ShowDialogue(WordType::Myword, "补课结束啦，今天真的讲得口都干了。；下班啦，去好好休息休息吧。", "我", [self] {
                if (self) self->ShowTheRestNormalUI();
            });
        },
        std::move(lines), BlackCoverType::课外运动));
    return true;
}

void GamePanels::FreeActivity() {
    Weak<UIPanelManager> self(this);
    StartRoutine(DoLongTimeActivity(nullptr, [self] {
        if (self) self->DestroyAllPanel();
        if (GameSceanManager* g = GameSceanManager::Instance.get()) g->MovePlaceImmidiatly("教室");
    }, [self] {
        if (!self) return;
        GameManager* gm = GameManager::Instance.get();
        bool before = gm && std::find(gm->HasTalkList.begin(), gm->HasTalkList.end(), afterclass::kFreeTimeKey) != gm->HasTalkList.end();
        DialogeManeger* d = DialogeManeger::Instance.get();
        if (before || !gm || !d) {
            self->ShowTheRestNormalUI();
            return;
        }
        d->ShowDialogue(WordType::Myword, "好啦，同学们都去自由活动了，我也可以去干些自己的事情了。", "我", [self] {
            if (self) self->ShowTheRestNormalUI();
            if (GameManager* g = GameManager::Instance.get())
                if (std::find(g->HasTalkList.begin(), g->HasTalkList.end(), afterclass::kFreeTimeKey) == g->HasTalkList.end())
                    g->HasTalkList.push_back(afterclass::kFreeTimeKey);
        });
    }));
}

}  // namespace game
