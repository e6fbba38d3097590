// The bobbing widgets keep their bob's height and period but move by whole screen pixels only, so
// that an idle screen with them is drawn again only when a pixel changes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/TalkingIcon.h"
#include "engine/Bob.h"
#include "engine/Node.h"
#include "services/AdManager.h"
#include "support/EngineFixture.h"
#include "support/WholePixelBob.h"
#include "ui/UIAnimation.h"
#include "ui/Widgets.h"
#include "village/RandomEventBtn.h"

using namespace eng;
using namespace game;

namespace {

// A widget on `holder`; returns the node that bobs, its step a frame (units) and its period.
struct Bobbing {
    Node* moving = nullptr;
    float speed = 0;
    float period = 0;
};

struct WidgetCase {
    const char* name;
    std::function<Bobbing(Node*)> make;
};

template <typename T>
Bobbing Plain(Node* holder) {
    auto* w = holder->AddComponent<T>();
    return {holder, w->floattingSpeed, w->floattingPeriod};
}

const WidgetCase kWidgets[] = {
    {"SelectIcon", &Plain<SelectIcon>},
    {"TalkingIcon", &Plain<TalkingIcon>},
    {"UIAnimation", [](Node* holder) {
         auto* a = holder->AddComponent<UIAnimation>();
         a->animationType = UpdateAnimationType::上下浮动;
         return Bobbing{holder, a->floattingSpeed, a->floattingPeriod};
     }},
    {"AdsButton", [](Node* holder) {
         auto* b = holder->AddComponent<AdsButton>();
         b->isAutoMoving = true;
         return Bobbing{holder, b->floattingSpeed, b->floattingPeriod};
     }},
    {"RandomEventBtn", [](Node* holder) {
         auto* spot = holder->AddComponent<RandomEventBtn>();
         spot->Face = holder->AddChild("Face");
         spot->Face->Place({0.5f, 0.5f}, {0.25f, 0.5f}, {1, 1});
         return Bobbing{spot->Face, spot->floattingSpeed, spot->floattingPeriod};
     }},
};

class BobTest : public testsupport::HeadlessTest {
protected:
    // A holder under a parent scaled so that a step of the bob is a fraction of a screen pixel.
    Node* Holder(float scale) {
        Node* parent = Canvas()->AddChild("Scaled");
        parent->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
        parent->SetLocalScale({scale, scale});
        Node* holder = parent->AddChild("Holder");
        holder->Place({0.5f, 0.5f}, {0.3f, 0.7f}, {2, 2});
        return holder;
    }
};

TEST_F(BobTest, EveryBobbingWidgetMovesByWholeScreenPixelsOnly) {
    for (const WidgetCase& c : kWidgets) {
        SCOPED_TRACE(c.name);
        Node* holder = Holder(60);
        Bobbing b = c.make(holder);
        testsupport::ExpectWholePixelBob(*app, b.moving, b.speed, b.period);
        Node::Destroy(holder->parent());
        app->Step(1);
    }
}

// On a graphics card every frame drawn shows the whole kept frame again: all the bobs of a screen
// move on the same frames, at most ten a second, and still by whole pixels and up and down.
TEST_F(BobTest, OnAGraphicsCardBobsMoveTogetherAtABoundedRate) {
    renderer = RendererKind::Gles2;
    StartApp(1280, 720);
    ASSERT_TRUE(app->drawsWithGles2());
    std::vector<Node*> moving;
    for (const WidgetCase& c : kWidgets) {
        moving.push_back(c.make(Holder(60)).moving);
        app->Step(7);  // each out of step with the others
    }
    std::vector<float> last, low, high;
    for (Node* n : moving) last.push_back(n->anchoredPosition().y);
    low = high = last;
    const int seconds = 3;
    int framesWithMoves = 0;
    for (int f = 0; f < 60 * seconds; ++f) {
        app->Step(1);
        bool moved = false;
        for (size_t i = 0; i < moving.size(); ++i) {
            const float y = moving[i]->anchoredPosition().y;
            moved |= y != last[i];
            last[i] = y;
            low[i] = std::min(low[i], y);
            high[i] = std::max(high[i], y);
        }
        framesWithMoves += moved;
    }
    EXPECT_LE(framesWithMoves, WholePixelBob::kCardStepsPerSecond * seconds + 1);
    for (size_t i = 0; i < moving.size(); ++i)
        EXPECT_GE((high[i] - low[i]) * moving[i]->parent()->WorldMatrix().ScaleY(), 2.0f) << kWidgets[i].name << " stopped bobbing";
}

}  // namespace
