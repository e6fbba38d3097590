#pragma once
// The coverage of a glyph atlas page as its texture holds it, read back through a render target
// (a page on a graphics card's renderer keeps its coverage nowhere else).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Font.h"

namespace testsupport {

// The alpha of every texel of the page's texture, kPageSize rows of kPageSize; empty when it cannot
// be read. Call it between frames: it draws into a target of its own and puts the renderer's back.
inline std::vector<uint8_t> PageAlpha(SDL_Renderer* r, int page) {
    const int P = eng::GlyphAtlas::kPageSize;
    std::vector<uint8_t> alpha;
    SDL_Texture* tex = eng::GlyphAtlas::Page(page);
    if (!tex) return alpha;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, P, P);
    if (!target) return alpha;
    SDL_Texture* was = SDL_GetRenderTarget(r);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_GetTextureColorMod(tex, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(tex, &ca);
    SDL_SetRenderTarget(r, target);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    std::vector<uint32_t> argb(static_cast<size_t>(P) * P);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), P * 4) == 0) {
        alpha.resize(argb.size());
        for (size_t i = 0; i < argb.size(); ++i) alpha[i] = static_cast<uint8_t>(argb[i] >> 24);
    }
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, cr, cg, cb);
    SDL_SetTextureAlphaMod(tex, ca);
    SDL_SetRenderTarget(r, was);
    SDL_DestroyTexture(target);
    return alpha;
}

// The w x h coverage bytes of a glyph: from its page's coverage where the page keeps one, else read
// back from the page's texture (`pages` caches the pages read so far).
inline std::vector<uint8_t> GlyphCoverage(SDL_Renderer* r, const eng::AtlasGlyph& g, std::vector<std::vector<uint8_t>>& pages) {
    const int P = eng::GlyphAtlas::kPageSize;
    std::vector<uint8_t> rows;
    const uint8_t* c = eng::GlyphAtlas::Coverage(g);
    if (!c && g.page >= 0) {
        if (pages.size() <= static_cast<size_t>(g.page)) pages.resize(g.page + 1);
        if (pages[g.page].empty()) pages[g.page] = PageAlpha(r, g.page);
        if (pages[g.page].empty()) return rows;
        c = pages[g.page].data() + static_cast<size_t>(g.src.y) * P + static_cast<size_t>(g.src.x);
    }
    if (!c) return rows;
    for (int y = 0; y < g.h; ++y) rows.insert(rows.end(), c + static_cast<size_t>(y) * P, c + static_cast<size_t>(y) * P + g.w);
    return rows;
}

}  // namespace testsupport
