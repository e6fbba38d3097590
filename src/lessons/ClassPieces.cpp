/*
 * Moves the classroom's pieces in, shows the teacher's speech bubbles and swaps the classroom
 * picture. Enabling ClassItemAnimator starts the entrance coroutine; disabling it stops that and
 * hides the pieces, so the next showing can slide them in anew.
 */
#include "lessons/ClassPieces.h"

#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

// ---------------------------------------------------------------- entrance

void ClassItemAnimator::OnEnable() { ShowStudentSit(); }

// The entrance is stopped first; otherwise it would go on activating seats after they were hidden.
void ClassItemAnimator::OnDisable() {
    StopRoutine(entrance_);
    if (UIAnimation* t = TeacherSit.get()) t->node()->SetActive(false);
    for (const auto& w : StudentSitList)
        if (UIAnimation* a = w.get()) a->node()->SetActive(false);
}

void ClassItemAnimator::ShowStudentSit() {
    StopRoutine(entrance_);
    entrance_ = StartRoutine(DoShowStudentSit());
}

// The desk starts at 0.2 seconds, the first seat at 0.4 and each later one 0.15 after the one
// before. A seat already destroyed is skipped without a pause.
Routine ClassItemAnimator::DoShowStudentSit() {
    co_await WaitSeconds(0.2f);
    if (UIAnimation* t = TeacherSit.get()) {
        t->node()->SetActive(true);
        t->StartRoutine(t->MoveInFixDistance(MoveInDerection::从下, 0.3f, 300));
    }
    co_await WaitSeconds(0.2f);
    for (size_t i = 0; i < StudentSitList.size(); ++i) {
        UIAnimation* a = StudentSitList[i].get();
        if (!a) continue;
        a->node()->SetActive(true);
        a->StartRoutine(a->MoveInFixDistance(MoveInDerection::从上, 0.3f, 650));
        co_await WaitSeconds(0.15f);
    }
}

// ---------------------------------------------------------------- the teacher's words

Routine ClassWordSystem::DoSentence(std::string sentence) {
    if (ClassWordPrefabs)
        if (Node* bubble = ClassWordPrefabs(node())) {
            if (Text* t = bubble->GetComponentInChildren<Text>(true)) t->SetText(sentence);
            if (auto* anim = bubble->GetComponent<UIAnimation>()) anim->StartRoutine(anim->HeightUpAndDestroy(0.3f, 1.25f, 0.3f));
        }
    // The pause runs even when no bubble was made, so callers can rely on its length.
    co_await WaitSeconds(1);
}

// ---------------------------------------------------------------- the classroom picture

void ClassEnviroment::BecomeHazyScean() {
    if (picture) picture->SetSprite(HazyClassSprite);
}

void ClassEnviroment::BecomeNormalScean() {
    if (picture) picture->SetSprite(NormalClassSprite);
}

}  // namespace game
