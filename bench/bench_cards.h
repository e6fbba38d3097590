#pragma once
// The card lesson for the benches that draw it: its draw pile shuffles by a source of its own,
// unseeded, so it is dealt again from one order, and every run draws the same hand.
#include <algorithm>
#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "lessons/CardHand.h"

namespace benchcards {

inline void DealTheDrawPileInOneOrder() {
    for (eng::Node* r : eng::World::Roots())
        for (game::CardDest* d : r->GetComponentsInChildren<game::CardDest>(true)) {
            std::vector<game::CardRef> deck = d->CardDestCards;
            std::stable_sort(deck.begin(), deck.end(),
                             [](const game::CardRef& a, const game::CardRef& b) { return a->CardName < b->CardName; });
            d->rng.Seed(1);
            d->ArrangerCardDest(deck);
        }
}

}  // namespace benchcards
