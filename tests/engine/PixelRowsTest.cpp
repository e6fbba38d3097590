// Our own row arithmetic must give SDL's software renderer's pixels: where a check fails, the
// renderer quietly falls back to SDL's slower drawing, so a fault here shows as lost speed only.
#include <gtest/gtest.h>

#include <utility>

#include "engine/PixelRows.h"

namespace {

using Check = bool (*)();
const std::pair<const char*, Check> kChecks[] = {
    {"a row of pictures with their own alpha", eng::pixels::BlendMatchesSdl},
    {"a blended fill", eng::pixels::FillBlendMatchesSdl},
    {"a scaled, tinted copy inside the frame", eng::pixels::ScaledMatchesSdl},
    {"a scaled copy past the frame's edge", eng::pixels::CutScaledMatchesSdl},
};

TEST(PixelRows, EachDrawingGivesSdlsOwnPixels) {
    for (const auto& [what, matches] : kChecks) EXPECT_TRUE(matches()) << what;
}

}  // namespace
