#include "engine/Renderer.h"

#include <SDL.h>

#include <cmath>

namespace eng {

Renderer::Renderer(SDL_Renderer* r) : r_(r) { SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND); }
namespace {
std::vector<void (*)()>& ShutdownHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void Renderer::AddShutdownHook(void (*hook)()) {
    for (auto* h : ShutdownHooks())
        if (h == hook) return;
    ShutdownHooks().push_back(hook);
}

Renderer::~Renderer() {
    for (auto* h : ShutdownHooks()) h();
    if (current_ == this) current_ = nullptr;
}

void Renderer::Clear(Color c) {
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(r_);
}

namespace {
bool IsAxisAligned(const Vec2 c[4]) {
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}
SDL_FRect Bounds(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// Whole-pixel edges: rects that share an edge (nine-slice parts, tiles) meet without a seam.
SDL_FRect PixelBounds(const Vec2 c[4]) {
    SDL_FRect r = Bounds(c);
    float x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
SDL_Vertex ToSdl(const Vertex& v) {
    return {{v.position.x, v.position.y}, {v.color.R8(), v.color.G8(), v.color.B8(), v.color.A8()}, {v.uv.x, v.uv.y}};
}
}  // namespace

void Renderer::FillQuad(const Vec2 c[4], Color col) {
    if (col.a <= 0 || ClipIsEmpty()) return;
    ++stats_.quads;
    ++stats_.drawCalls;
    if (IsAxisAligned(c)) {
        SDL_FRect r = PixelBounds(c);
        SDL_SetRenderDrawColor(r_, col.R8(), col.G8(), col.B8(), col.A8());
        SDL_RenderFillRectF(r_, &r);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = ToSdl({c[i], col, {0, 0}});
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void Renderer::FillRect(const Rect& r, Color c) {
    Vec2 q[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    FillQuad(q, c);
}

void Renderer::DrawTexture(SDL_Texture* tex, const Rect& src, const Vec2 c[4], Color tint) {
    if (!tex || tint.a <= 0 || ClipIsEmpty()) return;
    ++stats_.quads;
    ++stats_.drawCalls;
    SDL_SetTextureColorMod(tex, tint.R8(), tint.G8(), tint.B8());
    SDL_SetTextureAlphaMod(tex, tint.A8());
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Axis-aligned and not mirrored: a plain copy is fastest on the software renderer.
    if (IsAxisAligned(c) && c[0].x <= c[1].x && c[0].y == c[1].y && c[0].y >= c[3].y) {
        SDL_FRect dst = PixelBounds(c);
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
        SDL_RenderCopyF(r_, tex, &s, &dst);
        return;
    }
    float u0 = src.x / tw, v0 = src.y / th, u1 = src.xMax() / tw, v1 = src.yMax() / th;
    // corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left (local y up)
    SDL_Vertex v[4] = {ToSdl({c[0], Color::White(), {u0, v1}}), ToSdl({c[1], Color::White(), {u1, v1}}),
                       ToSdl({c[2], Color::White(), {u1, v0}}), ToSdl({c[3], Color::White(), {u0, v0}})};
    for (auto& vx : v) vx.color = {255, 255, 255, 255};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

void Renderer::DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices) {
    if (verts.empty() || ClipIsEmpty()) return;
    ++stats_.drawCalls;
    stats_.quads += static_cast<int>(indices.size() / 6);
    std::vector<SDL_Vertex> v;
    v.reserve(verts.size());
    for (auto& x : verts) v.push_back(ToSdl(x));
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

Rect Renderer::CurrentClip() const { return clips_.empty() ? Rect{-1e9f, -1e9f, 2e9f, 2e9f} : clips_.back(); }

bool Renderer::ClipIsEmpty() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void Renderer::PushClip(const Rect& screen) {
    Rect r = clips_.empty() ? screen : Rect::Intersect(clips_.back(), screen);
    clips_.push_back(r);
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    int x1 = static_cast<int>(std::ceil(c.xMax())), y1 = static_cast<int>(std::ceil(c.yMax()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // SDL treats an empty rect as "no clip"
    SDL_RenderSetClipRect(r_, &r);
}

SDL_Texture* Renderer::CreateTextureFromSurface(SDL_Surface* s) { return SDL_CreateTextureFromSurface(r_, s); }

void Renderer::DestroyTexture(SDL_Texture* t) {
    if (t) SDL_DestroyTexture(t);
}

}  // namespace eng
