// The game controller's part in the card lesson: its full start, the seat cards and the end of
// the class.
#include "app/GameFlow.h"
#include "engine/Resources.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"
#include "core/ClassEventManager.h"
#include "lessons/ClassOverPanel.h"
#include "lessons/ClassPieces.h"
#include "lessons/StatCard.h"
#include "students/StudentSit.h"
#include "core/BlackCover.h"
#include "ui/UIAnimation.h"
#include "core/UIPanelManager.h"

using namespace eng;

namespace game {

namespace {
// The pictures of the lesson's first frames: the class's faces and signs on their seats, a card's own
// pictures and the art of the opening hand, decoded while the classroom comes in.
void DecodeOpeningAhead(const CardSystem& cards, const std::vector<std::shared_ptr<StudentInfo>>& students) {
    std::vector<std::string> paths;
    for (const auto& s : students)
        if (s) paths.push_back(GameManager::StudentPortraitPath(*s));
    for (const char* p : {"ArtsResources/UI/BoyIcon", "ArtsResources/UI/GirlIcon", "ArtsResources/Cards/CardShadow", "ArtsResources/Cards/Glow",
                          "ArtsResources/Cards/Outline", "ArtsResources/Cards/CardFrame"})
        paths.emplace_back(p);
    if (const CardDest* pile = cards.cardDest.get())
        for (size_t k = 0; k < pile->CardDestCards.size() && k < 3; ++k)
            if (pile->CardDestCards[k]) paths.push_back("ArtsResources/Cards/" + pile->CardDestCards[k]->CardName);
    Resources::DecodeAhead(paths);
}
}  // namespace

Routine GameFlow::DoCardGameBeggin() {
    CardSystem* cards = CardSystem::Instantce.get();
    if (!cards) co_return;
    // The classroom takes the whole screen: the panels go and the main screen's bar hides.
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) {
        ui->DestroyAllPanel();
        if (ui->NormalUI) ui->NormalUI->SetActive(false);
        if (ui->BottemLeft) ui->BottemLeft->SetActive(false);
    }
    cards->ClearSitStudent();
    cards->SitStudentImmidiatly();
    ArrangeStudentSit();
    cards->ReSetClassInfo();
    DecodeOpeningAhead(*cards, StudentList);
    ClassItemAnimator* entrance = classItemAnimator.get();
    Node* room = InClassItem.get();
    if (room) room->SetAsLastSibling();
    if (room && !room->activeSelf()) {
        room->SetActive(true);  // the entrance plays as the classroom comes in
    } else if (entrance) {
        entrance->ShowStudentSit();
    }
    if ((entrance = classItemAnimator.get())) {
        RoutineHandle running = entrance->Entrance();
        co_await running;
    }
    ShowStudentStat();
    if ((cards = CardSystem::Instantce.get())) co_await cards->StartRoutine(cards->DrawCard(3));
    if ((cards = CardSystem::Instantce.get())) co_await cards->StartRoutine(cards->ShowYourTurnLabel());
}

void GameFlow::ArrangeStudentSit() {
    CardSystem* cards = CardSystem::Instantce.get();
    for (size_t k = 0; k < studentSitList.size(); ++k) {
        StudentDisplay* d = studentSitList[k].get();
        if (!d) continue;
        // The entrance shows the seats as they slide in; a seat without a student stays away.
        if (k >= StudentList.size()) {
            d->node()->SetActive(false);
            continue;
        }
        if (cards && k < cards->SitList.size()) d->seat = cards->SitList[k];
        d->SitStudent(StudentList[k]);
    }
}

void GameFlow::ShowStudentStat() {
    for (const auto& w : studentSitList)
        if (StudentDisplay* d = w.get(); d && d->studentInfo) d->StartRoutine(d->ShowStat());
}

void GameFlow::ChangeStat() {
    for (const auto& w : studentSitList)
        if (StudentDisplay* d = w.get(); d && d->studentInfo) d->StartRoutine(d->ChangeCardStat());
}

void GameFlow::ClassOver() { StartRoutine(DoClassOver()); }

Routine GameFlow::DoClassOver() {
    game::BlackCover* cover = BlackCover.get();
    if (cover) co_await cover->StartRoutine(cover->ShowNomalBlackCover(0.3f));
    if (Node* room = InClassItem.get()) room->SetActive(false);
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    ClassOverPanel* panel = ui && ui->UIRoot ? ClassOverPanelTemplate(ui->UIRoot) : nullptr;
    // The class-over rows list the card lesson's seats.
    if (ClassEventManager* events = ClassEventManager::Instance.get())
        if (CardSystem* cards = CardSystem::Instantce.get()) events->NoEmptySit = CardSystem::Live(cards->NoEmptySitList);
    if (panel) {
        panel->node()->SetActive(true);
        panel->SetClassOverPanel();
    }
    cover = BlackCover.get();
    if (cover && cover->uIAnimation) co_await cover->uIAnimation->StartRoutine(cover->uIAnimation->FadeOut(0.3f));
}

}  // namespace game
