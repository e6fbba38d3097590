#pragma once
// The pixel arithmetic of our own drawing into the frame buffer: rows of ARGB pixels blended,
// filled and scaled exactly as SDL's software renderer does it, and the checks, run against SDL
// itself, that say whether ours gives its pixels on this machine.
#include <cstdint>

namespace eng::pixels {

// A row of pixels with their own alpha blended over a row of the frame (SDL's per-pixel-alpha blit).
void BlendRow(uint32_t* d, const uint32_t* s, int n);
// A row of the frame set to one pixel value (an opaque fill), sixteen bytes a store.
void FillRow(uint32_t* d, int n, uint32_t v);
// A colour with alpha blended over a row of the frame (SDL's blended fill).
void FillBlendRow(uint32_t* d, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a);

// SDL's scaled copy with blending (nearest pixel), tint multiplied first: its generic blitter.
struct ScaleJob {
    const uint8_t* src;
    int srcPitch, srcW, srcH;  // the source rect, its pixels at `src`
    uint32_t* dst;
    int dstPitch, dstW, dstH;  // the whole destination rect
    int x0, y0, x1, y1;        // the part of it to write
    uint32_t mr, mg, mb, ma;   // tint
};
// The part of a scaled copy that lies inside its target.
void ScaleBlendRows(const ScaleJob& j);
// The part of a scaled copy that reaches past its target's edge, as SDL draws it there.
void CutScaledRows(const ScaleJob& j);

// Whether each of the above gives SDL's own pixels here.
bool BlendMatchesSdl();
bool FillBlendMatchesSdl();
bool ScaledMatchesSdl();
bool CutScaledMatchesSdl();

}  // namespace eng::pixels
