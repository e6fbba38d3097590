#pragma once
// A bob up and down: a fixed step a frame (on a real clock, that step for each 1/60 s passed),
// turning about after a period. The bob's exact offset
// steps every frame, but its node moves only when the offset comes to a whole screen pixel from
// where the node stands, so that an idle screen is drawn again only when its pixels change. The
// bob keeps its height and period. Moved by anything else, the node bobs about its new place.
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace eng {

class Node;

class WholePixelBob {
public:
    // On a graphics card, where each frame drawn also shows the whole kept frame again, bobs move
    // only on the first frame of each of these slots of a second, all on the same frames: at most
    // this many frames a second are drawn for them. The software renderer shows only what changed,
    // so its bobs move as soon as they come to a new pixel.
    static constexpr int kCardStepsPerSecond = 10;

    // One frame of the bob of `n` (its anchored position, in its parent's units): `speed` units
    // up while `up`, down otherwise; `time` counts the seconds since the last turn, and `up`
    // turns when it reaches `period`.
    void Step(Node* n, float speed, float period, float& time, bool& up);
    // Instead of a step: the node stands at its place without the bob, and the bob waits where it
    // is (it asks for no frame). Its next step goes on from there, on every renderer alike.
    void Rest(Node* n);

    // The microseconds of the clock from now until a bob that stepped on the last frame may next
    // move its node (0: on the next frame), or a negative number when none stepped.
    static int64_t NextMoveMicros();
    // How many of the nodes' change marks (Node::changeMarks) the bobs' moves have made so far: a
    // frame whose every change was a bob's step brings no motion the next frame goes on with.
    static uint64_t ChangeMarks();

private:
    float bob_ = 0;              // the exact offset from the node's place
    float shown_ = 0;            // the offset the node stands at: whole screen pixels
    Vec2 base_{0, 0};            // the node's place without the bob
    Vec2 placed_{NAN, NAN};      // where the bob last put it (never equal at first)
};

}  // namespace eng
