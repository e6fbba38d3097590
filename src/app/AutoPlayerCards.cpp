// The autoplay player's rows for the card lesson: the bell's notice and the level-step notices,
// and the classroom, where the seed chooses which affordable card to play, when to think of one
// more (搜肠刮肚) and when to end the turn; with the minutes used up, any card ends the class.
#include <string>

#include "app/AutoPlayer.h"
#include "lessons/CardHand.h"
#include "lessons/CardSystem.h"

namespace game {

std::vector<AutoPlayer::Entry> AutoPlayer::CardEntries() {
    using V = std::vector<std::string>;
    return {
        // The card lesson's notice box: "明白了" after a level step, "下课" at the bell.
        {"ClassEvent", [](Context&) { return V{"EventBtn"}; }},
        {"CardActivity",
         [](Context& c) {
             CardSystem* cards = CardSystem::Instantce.get();
             MyCard* hand = cards ? cards->myCard.get() : nullptr;
             if (!hand || cards->IsClassOver() || !cards->IsPlayerTurn || !cards->IsCardSelectable() || cards->IsTurnEnding())
                 return V{};
             auto slot = [](CarDisplay* d) { return "CardPos" + std::to_string(d->SlotNum()); };
             // The card chosen a moment ago is played.
             if (CarDisplay* chosen = hand->CurrentSelect.get(); chosen && chosen->SelectStat) return V{slot(chosen)};
             if (hand->CurrentSelect) return V{};
             V playable;
             for (CarDisplay* d : hand->Hand())
                 if (d->ThisCard && (hand->ActionPoint <= 0 || d->ThisCard->Cost <= hand->ActionPoint)) playable.push_back(slot(d));
             if (hand->ActionPoint > 2 && hand->Hand().size() < 2 && c.rng.Range(0, 3) == 0) return V{"搜肠刮肚Btn"};
             if (playable.empty()) return V{"EndTurnBtn"};
             // Now and then the turn ends with cards still in hand.
             if (hand->ActionPoint > 3 && c.rng.Range(0, 8) == 0) return V{"EndTurnBtn"};
             return V{playable[static_cast<size_t>(c.rng.Index(playable.size()))]};
         }},
    };
}

}  // namespace game
