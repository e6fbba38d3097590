#pragma once
// Drawable components of the canvas and the components that shape how a subtree draws and takes
// input: Graphic (base), Image, CanvasGroup and RectMask2D.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Node;
class Renderer;
struct Sprite;

struct DrawContext {
    Renderer& renderer;
    Node& node;
    float alpha;  // product of the canvas groups above
};

class Graphic : public Component {
public:
    Graphic() { isGraphic_ = true; }
    Color color() const { return color_; }
    void SetColor(Color c);
    void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }
    // Whether taps hit this graphic (and so the node it sits on).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    virtual void Draw(DrawContext& ctx) = 0;
    // Local point inside the node's rect (override for shaped hits).
    virtual bool HitLocal(Vec2 local);

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

// A sprite or, without one, its tint colour as a plain rectangle.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Color c) { color_ = c; }
    explicit Image(const std::string& spritePath, Color tint = Color::White());
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    void SetSprite(const std::string& path);
    // Nine-slice drawing when the sprite has borders.
    bool sliced() const { return sliced_; }
    void SetSliced(bool on);
    // Scale of the nine-slice borders in canvas units per sprite pixel.
    void SetBorderScale(float s);
    float borderScale() const { return borderScale_; }
    void Draw(DrawContext& ctx) override;
    // The screen pixels that drawing this image at `alpha` makes wholly opaque (a plain colour, or
    // the parts of a picture drawn from opaque pixels, upright and unmirrored), as up to nine
    // rects (a sliced picture's slices); returns how many. `within` is the screen area drawing may
    // touch (whole pixels): a part only partly opaque counts only where it is drawn wholly within.
    int OpaqueAreas(float alpha, const Rect& within, Rect out[9]) const;

protected:
    // A picture shown (given, attached or made active) is decoded ahead of its first frame.
    void OnAttach() override;
    void OnActivated() override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool sliced_ = true;
    float borderScale_ = 1;
};

// The pictures of a screen its node leads to (the button that opens it, say): decoded ahead, by
// the decode pool, once the node is shown, so that the screen's first frame finds them ready; they
// stay loaded while it lives, so the screen opened again finds them as it left them. Draws nothing.
class PicturesAhead : public Component {
public:
    explicit PicturesAhead(std::vector<std::string> paths) : paths_(std::move(paths)) {}

protected:
    void OnAttach() override;
    void OnActivated() override;

private:
    void Ask();
    std::vector<std::string> paths_;
    std::vector<std::shared_ptr<Sprite>> held_;
};

// Alpha multiplied down the subtree, interactability of the controls below, and whether the
// subtree takes taps at all. Blocking does not depend on alpha: a group at alpha 0 that blocks
// still swallows taps.
class CanvasGroup : public Component {
public:
    CanvasGroup() { isCanvasGroup_ = true; }
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Helpers over a node's ancestors.
    static float EffectiveAlpha(Node* n);
    static bool Interactable(Node* n);
    static bool BlocksRaycasts(Node* n);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the node's children to its rect when drawing and hit testing.
class RectMask2D : public Component {
public:
    RectMask2D() = default;

protected:
    void OnAttach() override;
    void OnEnabledChanged() override;
};

}  // namespace eng
