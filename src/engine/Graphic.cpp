#include "engine/Graphic.h"

#include <algorithm>
#include <cmath>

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
    Node::MarkChanged(node());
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

bool Image::OpaqueArea(float alpha, Rect& out) const {
    Color tint = color_;
    tint.a *= alpha;
    if (!enabled() || tint.A8() != 255) return false;
    // A picture is not decoded to be asked. Until it is, its file's head tells: it covers where the
    // head promises opaque pixels and our own frame buffer will know them, as it knows a decoded
    // picture's pixels (a picture that turns out unreadable is drawn as an opaque fill).
    bool picture = false;
    if (sprite_ && !sprite_->Decoded()) {
        const Renderer* renderer = Renderer::Current();
        if (!sprite_->OpaqueByHead() || !renderer || !renderer->directDrawing()) return false;
        picture = true;
    } else if (SDL_Texture* texture = sprite_ ? sprite_->Texture() : nullptr) {
        if (!Renderer::TextureOpaque(texture)) return false;
        picture = true;
    }
    if (picture && sliced_ && sprite_->HasBorder()) return false;
    const Affine& m = node()->WorldMatrix();
    const Rect r = node()->LocalRect();
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.x, r.yMax()})};
    // drawn as an upright rectangle (a picture also unmirrored), as Renderer draws it
    if (!(c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x)) return false;
    if (picture && !(c[0].x <= c[1].x && c[0].y >= c[3].y)) return false;
    const float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = std::round(std::max(c[0].x, c[1].x));
    const float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = std::round(std::max(c[0].y, c[3].y));
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

void Image::Draw(DrawContext& ctx) {
    Color c = color_;
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    const Affine& m = ctx.node.WorldMatrix();
    Rect r = ctx.node.LocalRect();
    auto quad = [&](Rect lr, Vec2 out[4]) {
        out[0] = m.Apply({lr.x, lr.y});
        out[1] = m.Apply({lr.xMax(), lr.y});
        out[2] = m.Apply({lr.xMax(), lr.yMax()});
        out[3] = m.Apply({lr.x, lr.yMax()});
    };
    Vec2 q[4];
    SDL_Texture* texture = sprite_ ? sprite_->Texture() : nullptr;
    if (!texture) {
        quad(r, q);
        ctx.renderer.FillQuad(q, c);
        return;
    }
    const Sprite& s = *sprite_;
    if (!sliced_ || !s.HasBorder()) {
        quad(r, q);
        ctx.renderer.DrawTexture(texture, {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, q, c);
        return;
    }
    // Nine-slice: borders keep their size (scaled down when the rect is too small for them).
    float bl = s.borderLeft * borderScale_, br = s.borderRight * borderScale_;
    float bb = s.borderBottom * borderScale_, bt = s.borderTop * borderScale_;
    float fx = (bl + br) > r.w && (bl + br) > 0 ? r.w / (bl + br) : 1.0f;
    float fy = (bb + bt) > r.h && (bb + bt) > 0 ? r.h / (bb + bt) : 1.0f;
    bl *= fx;
    br *= fx;
    bb *= fy;
    bt *= fy;
    float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    float W = static_cast<float>(s.width), H = static_cast<float>(s.height);
    float us[4] = {0, s.borderLeft, W - s.borderRight, W};
    // texture rows go top-down: local bottom is texture row H
    float vs[4] = {H, H - s.borderBottom, s.borderTop, 0};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            Rect lr{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            if (lr.w <= 0 || lr.h <= 0) continue;
            Rect src{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            if (src.w <= 0 || src.h <= 0) continue;
            quad(lr, q);
            ctx.renderer.DrawTexture(texture, src, q, c);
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
