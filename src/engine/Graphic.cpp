#include "engine/Graphic.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"

namespace eng {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    Node::MarkChanged(node());
}

bool Graphic::HitLocal(Vec2 local) { return node() && node()->LocalRect().Contains(local); }

Image::Image(const std::string& spritePath, Color tint) {
    color_ = tint;
    SetSprite(spritePath);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    if (node() && node()->activeInHierarchy()) Resources::Prefetch(sprite_);  // decoded by the pool while the screen is built
    Node::MarkChanged(node());
}

void Image::OnAttach() {
    if (node()->activeInHierarchy()) Resources::Prefetch(sprite_);
}
void Image::OnActivated() { Resources::Prefetch(sprite_); }

void PicturesAhead::OnAttach() {
    if (node()->activeInHierarchy()) Ask();
}
void PicturesAhead::OnActivated() { Ask(); }
void PicturesAhead::Ask() {
    if (!Resources::Prefetching() || !held_.empty()) return;
    Resources::DecodeAhead(paths_);
    for (const std::string& path : paths_)
        if (auto s = Resources::LoadSprite(path)) held_.push_back(std::move(s));
}

void Image::SetSprite(const std::string& path) { SetSprite(path.empty() ? nullptr : Resources::LoadSprite(path)); }

void Image::SetSliced(bool on) {
    sliced_ = on;
    Node::MarkChanged(node());
}

void Image::SetBorderScale(float s) {
    borderScale_ = s;
    Node::MarkChanged(node());
}

namespace {
// One part of a picture as it is drawn: its rect in the node and the rect of the sprite it shows.
struct PicturePart {
    Rect local, src;
};

// The parts a picture is drawn in: the whole sprite over the whole rect or, sliced with borders,
// the nine slices (borders keep their size, scaled down when the rect is too small for them), the
// empty ones left out. Returns how many.
int PictureParts(const Sprite& s, const Rect& r, bool sliced, float borderScale, PicturePart out[9]) {
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    if (!sliced || !s.HasBorder()) {
        out[0] = {r, {0, 0, W, H}};
        return 1;
    }
    float bl = s.borderLeft * borderScale, br = s.borderRight * borderScale;
    float bb = s.borderBottom * borderScale, bt = s.borderTop * borderScale;
    float fx = (bl + br) > r.w && (bl + br) > 0 ? r.w / (bl + br) : 1.0f;
    float fy = (bb + bt) > r.h && (bb + bt) > 0 ? r.h / (bb + bt) : 1.0f;
    bl *= fx;
    br *= fx;
    bb *= fy;
    bt *= fy;
    float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    float us[4] = {0, s.borderLeft, W - s.borderRight, W};
    // texture rows go top-down: local bottom is texture row H
    float vs[4] = {H, H - s.borderBottom, s.borderTop, 0};
    int n = 0;
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect lr{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (lr.w <= 0 || lr.h <= 0) continue;
            Rect src{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            if (src.w <= 0 || src.h <= 0) continue;
            out[n++] = {lr, src};
        }
    return n;
}

void Corners(const Affine& m, const Rect& lr, Vec2 out[4]) {
    out[0] = m.Apply({lr.x, lr.y});
    out[1] = m.Apply({lr.xMax(), lr.y});
    out[2] = m.Apply({lr.xMax(), lr.yMax()});
    out[3] = m.Apply({lr.x, lr.yMax()});
}

// The screen pixels of a quad drawn as an upright rectangle (a picture also unmirrored), as
// Renderer draws it; false when it is drawn otherwise.
bool UprightPixels(const Vec2 c[4], bool picture, Rect& out) {
    if (!(c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x)) return false;
    if (picture && !(c[0].x <= c[1].x && c[0].y >= c[3].y)) return false;
    const float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = std::round(std::max(c[0].x, c[1].x));
    const float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = std::round(std::max(c[0].y, c[3].y));
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}
}  // namespace

int Image::OpaqueAreas(float alpha, const Rect& within, Rect out[9]) const {
    Color tint = color_;
    tint.a *= alpha;
    if (!enabled() || tint.A8() != 255) return 0;
    const Affine& m = node()->WorldMatrix();
    Vec2 c[4];
    PicturePart parts[9];
    // A picture is not decoded to be asked. Until it is, its file's head tells: every part of it
    // covers where the head promises opaque pixels and our own frame buffer will know them, as it
    // knows a decoded picture's pixels (a picture that turns out unreadable is drawn as an opaque
    // fill); any other picture not yet decoded covers nothing.
    if (sprite_ && !sprite_->Decoded()) {
        const Renderer* renderer = Renderer::Current();
        if (!sprite_->OpaqueByHead() || !renderer || !renderer->directDrawing()) return 0;
        const int count = PictureParts(*sprite_, node()->LocalRect(), sliced_, borderScale_, parts);
        int n = 0;
        for (int i = 0; i < count; ++i) {
            Corners(m, parts[i].local, c);
            if (UprightPixels(c, true, out[n])) ++n;
        }
        return n;
    }
    SDL_Texture* texture = sprite_ ? sprite_->Texture() : nullptr;
    if (!texture) {
        Corners(m, node()->LocalRect(), c);
        return UprightPixels(c, false, out[0]) ? 1 : 0;
    }
    // A graphics card's textures keep no pixels of ours to look at; a picture whose head promises
    // opaque pixels is made a texture without alpha there, drawn without blending.
    const Renderer* renderer = Renderer::Current();
    const bool opaqueOnCard = sprite_->OpaqueByHead() && renderer && renderer->accelerated();
    const int count = PictureParts(*sprite_, node()->LocalRect(), sliced_, borderScale_, parts);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // the part of the texture as Renderer takes it
        const Rect& s = parts[i].src;
        const SDL_Rect from{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.w), static_cast<int>(s.h)};
        Corners(m, parts[i].local, c);
        Rect& r = out[n];
        if (!UprightPixels(c, true, r)) continue;
        if (opaqueOnCard || Renderer::TextureOpaque(texture, from)) {
            ++n;
            continue;
        }
        // A part with an opaque middle: which pixels come from it depends on how the copy is
        // scaled, known only when it is drawn whole (a copy cut by a clip is scaled otherwise).
        const bool whole = r.x >= within.x && r.y >= within.y && r.xMax() <= within.xMax() && r.yMax() <= within.yMax();
        const SDL_Rect to{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
        SDL_Rect opaque;
        if (whole && Renderer::OpaqueWhenScaled(texture, from, to, opaque)) {
            r = {static_cast<float>(opaque.x), static_cast<float>(opaque.y), static_cast<float>(opaque.w), static_cast<float>(opaque.h)};
            ++n;
        }
    }
    return n;
}

void Image::Draw(DrawContext& ctx) {
    Color c = color_;
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    const Affine& m = ctx.node.WorldMatrix();
    Vec2 q[4];
    SDL_Texture* texture = sprite_ ? sprite_->Texture() : nullptr;
    if (!texture) {
        Corners(m, ctx.node.LocalRect(), q);
        ctx.renderer.FillQuad(q, c);
        return;
    }
    PicturePart parts[9];
    const int count = PictureParts(*sprite_, ctx.node.LocalRect(), sliced_, borderScale_, parts);
    for (int i = 0; i < count; ++i) {
        Corners(m, parts[i].local, q);
        ctx.renderer.DrawTexture(texture, parts[i].src, q, c);
    }
}

void CanvasGroup::SetAlpha(float a) {
    if (a == alpha_) return;
    alpha_ = a;
    Node::MarkChanged(node());
}

float CanvasGroup::EffectiveAlpha(Node* n) {
    float a = 1;
    for (Node* p = n; p; p = p->parent()) {
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->enabled()) {
            a *= g->alpha_;
            if (g->ignoreParentGroups_) break;
        }
    }
    return a;
}

bool CanvasGroup::Interactable(Node* n) {
    for (Node* p = n; p; p = p->parent()) {
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) break;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycasts(Node* n) {
    for (Node* p = n; p; p = p->parent()) {
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts_) return false;
            if (g->ignoreParentGroups_) break;
        }
    }
    return true;
}

void RectMask2D::OnAttach() {
    if (node()) node()->SetClipsChildren(enabled());
}
void RectMask2D::OnEnabledChanged() {
    if (node()) node()->SetClipsChildren(enabled());
}

}  // namespace eng
