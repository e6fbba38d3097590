// The autoplay player's rows for the rest of the lesson's screens: the review day's arrangement
// panel (an exercise review, or a small exam when a paper is in stock), and the screens the day
// never opens by itself (the instant review, the class arrangement), which the player leaves the
// way a curious teacher would. They come after every row of the main table.
#include "app/AutoPlayer.h"
#include "core/Player.h"
#include "engine/Node.h"
#include "goods/InventoryManager.h"
#include "goods/SelectOneTypeGoodPanel.h"
#include "lessons/ArrangeReviewPanel.h"
#include "lessons/ClassArrangment.h"
#include "lessons/NewSelectCoursePanel.h"

namespace game {

namespace {

bool PapersInStock() {
    InventoryManager* inv = InventoryManager::Instance.get();
    if (!inv) return false;
    for (const auto& p : inv->GetOneTypeInventory(ConsumableType::试卷))
        if (p && p->Amout > 0) return true;
    return false;
}

}  // namespace

std::vector<AutoPlayer::Entry> AutoPlayer::LessonEntries() {
    using V = std::vector<std::string>;
    return {
        // The review day: with a paper in stock (and the points for it) a small exam of as many
        // papers as the seed says and the stock allows, otherwise (and every third day) the
        // exercise review.
        {"ArrangeReviewPanel",
         [](Context& c) {
             auto* panel = c.screen->GetComponent<ArrangeReviewPanel>();
             if (!panel) return V{};
             ArrangmentBox& box = panel->arrangmentBox;
             const bool slotEmpty = !panel->examArrangement || !panel->examArrangement->showGood ||
                                    panel->examArrangement->showGood->isEmpty;
             Player* p = Player::Instance.get();
             // The letters keep the stock of papers up, so a teacher with papers to spare still
             // gives an exercise review every third day.
             const bool exam = p && p->ActionPoint >= 37 && c.day % 3 != 2;
             if (!panel->box || !panel->box->activeSelf()) {
                 if (slotEmpty && PapersInStock() && exam && c.FirstToday("ChoosePaperBtn")) return V{"ChoosePaperBtn", "XitijiangjieBtn"};
                 if (!slotEmpty && exam && c.FirstToday("XiaoceyanBtn")) return V{"XiaoceyanBtn", "XitijiangjieBtn"};
                 return V{"XitijiangjieBtn"};
             }
             if (box.CurrentSelectCouseType == SelectCourseType::小测验 && box.picked < 0) {
                 if (!c.FirstToday("ReviewOption")) return V{"XitijiangjieBtn"};
                 V out;
                 for (int k = 2; k >= 0; --k)
                     if (box.options[static_cast<size_t>(k)].enoughPapers && c.rng.Range(0, 2) == 0)
                         out.push_back("ReviewOption" + std::to_string(k + 1));
                 out.push_back("ReviewOption1");
                 return out;
             }
             // A start refused for want of points falls back on the exercise review.
             if (!c.FirstToday("BegginBtn")) return V{"XitijiangjieBtn", "BegginBtn"};
             return V{"BegginBtn"};
         }},
        // The instant review: an entry or two, now and then an explanation at once, then away.
        {"NewSelectCoursePanel",
         [](Context& c) {
             if (c.FirstToday("NewSelectCoursePanel-add"))
                 return V{"语文课/AddBtn", "CourseArrangement/AddBtn", "CloseBtn"};
             if (c.FirstToday("NewSelectCoursePanel-run") && c.rng.Range(0, 2) == 0) return V{"DoArrangeBtn", "CloseBtn"};
             return V{"CloseBtn"};
         }},
        // The class arrangement: the first course, then its lesson.
        {"ClassArrangment",
         [](Context& c) {
             auto* screen = c.screen->GetComponent<ClassArrangment>();
             if (!screen) return V{};
             if (!screen->CurrentSelectBtn) return V{"语文课"};
             return c.FirstToday("ClassArrangment-begin") ? V{"BegginBtn", "CloseBtn"} : V{"CloseBtn"};
         }},
    };
}

}  // namespace game
