#pragma once
// Small reusable pieces of the screens: scroll-content sizers for lists and grids, the value bar
// with its number, live labels of the teacher's action points and money, a cost badge, a bobbing
// selection marker, and two stateless tools.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Bob.h"
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "ui/RandomTool.h"

namespace eng {
class ScrollView;
}

namespace game {

// Keeps a scroll content exactly as long as the items put into it.
class VerticalLayoutDisplay : public eng::Behaviour {
public:
    std::vector<eng::Node*> items;
    eng::Node* contentRectTra = nullptr;
    eng::VerticalLayoutGroup* group = nullptr;

    void Awake() override;
    void AddItem(eng::Node* item);
    void RemoveItem(eng::Node* item);
    void ClearItem();
    void AjustHeight();
};

class HorizontalLayoutDisplay : public eng::Behaviour {
public:
    std::vector<eng::Node*> items;
    eng::Node* contentRectTra = nullptr;
    eng::HorizontalLayoutGroup* group = nullptr;

    void Awake() override;
    void AddItem(eng::Node* item);
    void RemoveItem(eng::Node* item);
    void ClearItem();
    void AjustWidth();
};

class GridLayoutDisplay : public eng::Behaviour {
public:
    std::vector<eng::Node*> items;
    eng::Node* contentRectTra = nullptr;
    eng::GridLayoutGroup* group = nullptr;

    void Awake() override;
    void AddItem(eng::Node* item);
    void RemoveItem(eng::Node* item);
    void ClearItem();
    void AjustHeight();
};

// The arrow of a list that scrolls: a ▼ under a list that runs on below what shows, a ▶ beside a
// row that runs on to the right. It shows only while there is more to scroll to, and takes no tap.
// The watch sits on the list's viewport, which stays active while the arrow comes and goes.
class MoreToScroll : public eng::Behaviour {
public:
    // The arrow (named "MoreBelow", or "MoreToTheRight" for a row) made in `parent` for `list`;
    // the caller places it, beside the list.
    static eng::Node* Build(eng::ScrollView* list, eng::Node* parent, eng::Color color);
    // Whether the list's content runs on past the viewport's bottom (a row's: its right edge).
    static bool More(eng::ScrollView* list);
    void Update() override;

private:
    eng::ScrollView* list_ = nullptr;
    eng::Weak<eng::Node> arrow_;
};

// A value bar with its number: the fill keeps its width and slides left by the unfilled share.
class DisplayBar : public eng::Behaviour {
public:
    eng::Node* BarRect = nullptr;
    float TotalWidth = 0;
    eng::Text* ValueText = nullptr;

    void Awake() override;
    void MoveBar(float Nowvalue, float MaxValue);
    void MoveBar(float Nowvalue, float MaxValue, const std::string& Str);
    void MoveBar(float Nowvalue, float MaxValue, float ValueChange);

private:
    void Slide(float fill);
};

// A value bar in its room: the track (frame, clip and fill) on the left and the value standing
// beside it on the right, `valueWidth` canvas units wide, so that nothing is drawn over the fill
// and a bar at 55 reads apart from one at 69. The bar slides its fill over the track's inside,
// `inset` units in from each side.
DisplayBar* BarWithValueBeside(eng::Node* room, eng::Node* track, eng::Node* fill, eng::Text* value, float valueWidth, float inset);

enum class DisplayType { ActionPoint = 0, Money = 1 };

// An action-point cost as every screen that asks one reads it: "体力-" and the amount.
std::string ActionCostText(int cost);

// Shows the teacher's action points or money, every frame, after its prefix.
class DisplayLabel : public eng::Behaviour {
public:
    // Where the numbers come from: set by the teacher when it wakes; none (or no number) leaves the
    // text as it is.
    static inline std::function<std::optional<int>(DisplayType)> Source;
    DisplayType displayType = DisplayType::ActionPoint;
    eng::Text* DisplayText = nullptr;
    std::string Prefix;
    void Update() override { Display(); }
    void Display();
    // The points the teacher has ("体力：60"), kept up to date, on a screen that asks for them while
    // the top bar stands aside: a text of `size` made in `parent`, for the caller to place.
    static eng::Text* ActionPointsLeft(eng::Node* parent, int size, eng::Color color);
};

// An action-point cost badge: its child label reads the cost as every screen that asks one does.
class ShowActionConsumDisplay : public eng::Behaviour {
public:
    void SetThis(int value);
};

// The bobbing selection marker of the map.
class SelectIcon : public eng::Behaviour {
public:
    float floattingSpeed = 0.004f;
    float floattingPeriod = 0.3f;
    float time = 0;
    bool isUP = true;
    void Update() override;

private:
    eng::WholePixelBob bob_;  // moves the marker by whole screen pixels only
};

// A ring of dots with a bright one going round: something is being waited for.
class WaitSpinner : public eng::Behaviour {
public:
    static constexpr int kDots = 8;
    static constexpr float kTurnSeconds = 0.8f;  // one round
    // A spinner of `diameter` canvas units, centred in `parent`.
    static WaitSpinner* Build(eng::Node* parent, const std::string& name, float diameter, eng::Color color);
    // The dot that leads now (0 to kDots - 1).
    int lead() const { return static_cast<int>(phase_ / kTurnSeconds * kDots) % kDots; }
    void Update() override;

private:
    void Paint();
    std::vector<eng::Image*> dots_;
    eng::Color color_;
    float phase_ = 0;
};

namespace MyTool {

struct RayCaster {
    // The world object under the pointer, or none.
    static eng::Node* CheckKickCollider();
    static std::vector<eng::Node*> CheckAllCollider();
};

}  // namespace MyTool

}  // namespace game
