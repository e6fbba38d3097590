#pragma once
// The card lesson for the benches that draw it: its draw pile is dealt again from one order and
// one seed of the game's source, so every run draws the same hand.
#include <algorithm>
#include <vector>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "lessons/CardHand.h"

namespace benchcards {

inline void DealTheDrawPileInOneOrder() {
    for (eng::Node* r : eng::World::Roots())
        for (game::CardDest* d : r->GetComponentsInChildren<game::CardDest>(true)) {
            std::vector<game::CardRef> deck = d->CardDestCards;
            std::stable_sort(deck.begin(), deck.end(),
                             [](const game::CardRef& a, const game::CardRef& b) { return a->CardName < b->CardName; });
            eng::Random::Global().Seed(1);
            d->ArrangerCardDest(deck);
        }
}

}  // namespace benchcards
