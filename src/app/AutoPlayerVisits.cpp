// The autoplay player's rows for the home visit and the outdoor games: the planning table picks
// up to three homes it can pay for and departs; the doorstep takes an option by the seed and
// starts the talk; the talk answers by the seed and goes on when it waits; the outdoor chooser
// takes a game it can pay for, or closes.
#include "app/AutoPlayer.h"
#include "core/GameManager.h"
#include "core/GameSceanManager.h"
#include "app/MainHud.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "core/ClassEventManager.h"
#include "core/StudentInfo.h"
#include "students/StudentPanels.h"
#include "village/OutsideActivityPanel.h"
#include "village/VisitHomePanel.h"

namespace game {

std::vector<std::string> AutoPlayer::HomeVisitTaps(Context& c) {
    // On a holiday morning in the office the teacher plans the day's home visits first.
    GameManager* gm = GameManager::Instance.get();
    Player* p = Player::Instance.get();
    GameSceanManager* places = GameSceanManager::Instance.get();
    GameScean* here = places ? places->CurrentGameScean.get() : nullptr;
    if (!c.FirstToday("家访安排")) return {};  // once a day, paid or not
    if (!gm || !p || !here || p->Fame <= 200 || !gm->CheckGlobalTime(GlobalString::家访过了, 1)) return {};
    if (MainHud::CurrentState() != MainHud::State::Holiday) return {};
    if (!here->node()->FindInDescendants("家访安排", true)) return {};
    return {"@家访安排"};
}

std::vector<AutoPlayer::Entry> AutoPlayer::VisitsEntries() {
    using V = std::vector<std::string>;
    return {
        {"VisitHomeTablePanel",
         [](Context& c) {
             auto* table = c.screen->GetComponent<VisitHomeTablePanel>();
             Player* p = Player::Instance.get();
             if (!table || !p) return V{"CancleThis"};
             if (table->CurrentSelect.size() < 3) {
                 V open;
                 for (SingleStudentSeleteDisplay* e : table->singleStudentSeleteDisplays) {
                     if (!e || !e->thisStudent || !e->node()->activeInHierarchy()) continue;
                     bool chosen = e->SelectCicle && e->SelectCicle->activeSelf();
                     bool visited = e->HadVisit && e->HadVisit->activeSelf();
                     if (!chosen && !visited && table->Consum + SingleStudentSeleteDisplay::VisitCost(*e->thisStudent) <= p->ActionPoint)
                         open.push_back(e->node()->name());
                 }
                 if (!open.empty()) return V{open[static_cast<size_t>(c.rng.Index(open.size()))]};
             }
             return table->CurrentSelect.empty() ? V{"CancleThis"} : V{"GoToVisit", "CancleThis"};
         }},
        {"WaitingBox",
         [](Context& c) {
             auto* box = c.screen->GetComponent<WaitingBox>();
             if (!box || !box->WaitingForChoice()) return V{};
             V out = c.rng.Range(0, 2) == 0 ? V{"LeftOption", "RightOption"} : V{"RightOption", "LeftOption"};
             out.push_back("CenterOption");
             return out;
         }},
        {"VisitBox",
         [](Context& c) {
             auto* box = c.screen->GetComponent<VisitBox>();
             if (!box) return V{};
             if (box->IsReadyToClick) return V{"*"};
             V ready;
             for (VisitBoxOption* o : box->visitBoxOptionList)
                 if (o && o->Ready && o->node()->activeInHierarchy()) ready.push_back(o->node()->name());
             if (ready.empty()) return V{};
             return V{ready[static_cast<size_t>(c.rng.Index(ready.size()))]};
         }},
        {"OutsideActivityPanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<OutsideActivityPanel>();
             ClassEventManager* m = ClassEventManager::Instance.get();
             if (!panel || !m) return V{"Cancle"};
             if (panel->CurrentSelect) {
                 const OutsideActivity* a = m->GetOutsideActivity(EnumString(panel->CurrentSelect->activityType));
                 std::string why;
                 return a && CanAffordOutsideActivity(*a, why) ? V{"Comfirm"} : V{"Cancle"};
             }
             V open;
             for (SingelOutsideActivityDisplay* d : panel->singelOutsideActivityDisplays)
                 if (const OutsideActivity* a = d ? m->GetOutsideActivity(EnumString(d->activityType)) : nullptr) {
                     std::string why;
                     if (CanAffordOutsideActivity(*a, why)) open.push_back(d->node()->name());
                 }
             if (open.empty()) return V{"Cancle"};
             return V{open[static_cast<size_t>(c.rng.Index(open.size()))]};
         }},
    };
}

}  // namespace game
