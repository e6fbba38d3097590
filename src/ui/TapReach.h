#pragma once
// Whether a tap can reach a thing on the screen: the one answer the back key, the HUD stepping
// aside, the tags of a place resting under a panel, the boxes with choices and the seeded player
// all go by. A tap lands where the node's middle is; the UI is hit first, and where no UI lies the
// tap goes on to the world's things.
#include "engine/Node.h"

namespace game {

// Whether something of the UI outside `scope` takes a tap at the middle of `n`: a panel, a box or a
// screen change lying over it. `scope` is what counts as the thing's own (null: `n` itself); a
// thing of the world is covered by any UI over it.
bool TapCovered(eng::Node* n, eng::Node* scope = nullptr);

// Whether a tap at the middle of `n` reaches it now: it is active, seen, its groups and its
// button take taps, and what the tap lands on there (of the UI, or of the world where no UI lies)
// is `n` or one of its children.
bool TapReaches(eng::Node* n);

// Whether anything of the node would take a tap: a panel, a box or a question does; a toast or
// rising words drawn over a panel do not.
bool TakesTaps(eng::Node* n);

}  // namespace game
