#pragma once
// The check every bobbing widget shares: over two whole bobs, the node moves only by whole screen
// pixels, as high as the exact bob would take it and only once a pixel; and moved by someone else
// meanwhile, it bobs about where it was put.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Node.h"

namespace testsupport {

// `speed` in canvas units a frame, `period` in seconds each way.
inline void ExpectWholePixelBob(eng::App& app, eng::Node* n, float speed, float period) {
    const float perUnit = n->parent()->WorldMatrix().ScaleY();
    const float step = speed * perUnit;  // screen pixels a frame
    ASSERT_GT(step, 0.05f);
    ASSERT_LT(step, 0.5f);
    const float start = n->anchoredPosition().y, x = n->anchoredPosition().x;
    const int frames = static_cast<int>(std::ceil(period * 60));  // frames up, then as many down
    float last = start, top = 0, bottom = 0;
    int moves = 0;
    for (int f = 0; f < 4 * frames; ++f) {
        app.Step(1);
        const float y = n->anchoredPosition().y;
        const float pixels = (y - start) * perUnit;
        ASSERT_NEAR(pixels, std::round(pixels), 1e-3f) << "frame " << f;
        ASSERT_EQ(n->anchoredPosition().x, x);
        moves += y != last;
        last = y;
        top = std::max(top, pixels);
        bottom = std::min(bottom, pixels);
    }
    EXPECT_NEAR(top, step * frames, 1.0f);  // as high as the exact bob, to the pixel
    EXPECT_NEAR(bottom, 0.0f, 0.5f);
    EXPECT_GE(moves, 4);
    EXPECT_LE(moves, static_cast<int>(4 * frames * step) + 4);  // once a pixel, not every frame

    n->SetAnchoredPosition({x + 1, start + 2});
    for (int f = 0; f < 2 * frames; ++f) {
        app.Step(1);
        ASSERT_EQ(n->anchoredPosition().x, x + 1);
        ASSERT_NEAR((n->anchoredPosition().y - start - 2) * perUnit, step * frames / 2, step * frames / 2 + 0.5f);
    }
}

}  // namespace testsupport
