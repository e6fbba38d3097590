// A panel of pictures (plain, nine-sliced, masked, translucent) and texts (in colour, with a
// coloured span, in a vertical column) drawn by the software renderer and by OpenGL ES 2 (SDL's
// offscreen driver over EGL): the two frames agree. Each fault the comparison is there to catch,
// made on the OpenGL side only, makes them disagree.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "support/RendererCompare.h"

using namespace eng;

namespace {

struct Scene {
    Image* panel = nullptr;
    Image* button = nullptr;
    Node* title = nullptr;
    Text* titleText = nullptr;
};

Scene Build(Node* canvas) {
    Scene s;
    Node* bg = canvas->AddChild("Background");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(40, 60, 52));
    Node* panel = canvas->AddChild("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {1400, 820});
    s.panel = panel->AddComponent<Image>("ArtsResources/Common/Panel");
    s.title = panel->AddChild("Title");
    s.title->Place({0.5f, 1}, {-120, -80}, {1000, 80});
    s.titleText = s.title->AddComponent<Text>("第一学年 · 九月", 56, Color::RGB8(150, 40, 30), TextAnchor::MiddleCenter);
    Node* body = panel->AddChild("Body");
    body->Place({0.5f, 1}, {-120, -300}, {1000, 300});
    body->AddComponent<Text>("今天的课上，<color=red>小明</color>回答对了三个问题，知识+5。老师说：“明天早上七点，准时到校！”", 40,
                             Color::RGB8(40, 40, 40));
    Node* button = panel->AddChild("StartButton");
    button->Place({0.5f, 0}, {-300, 130}, {360, 110});
    s.button = button->AddComponent<Image>("ArtsResources/Common/Button");
    Node* label = button->AddChild("Label");
    label->Stretch();
    label->AddComponent<Text>("开始上课", 44, Color::RGB8(70, 40, 20), TextAnchor::MiddleCenter);
    Node* frame = panel->AddChild("Bar");
    frame->Place({0.5f, 0}, {180, 130}, {420, 56});
    frame->AddComponent<Image>("ArtsResources/Common/BarFrame");
    frame->AddComponent<RectMask2D>();
    Node* fill = frame->AddChild("Fill");
    fill->Stretch();
    fill->SetAnchoredPosition({-0.4f * 420, 0});
    fill->AddComponent<Image>("ArtsResources/Common/BarFill");
    Node* shade = canvas->AddChild("Shade");
    shade->Place({0, 0}, {200, 100}, {500, 200});
    shade->AddComponent<Image>(Color{0.1f, 0.1f, 0.3f, 0.5f});
    return s;
}

class TwoRenderers : public testsupport::HeadlessTest {
protected:
    void SetUp() override {}
    // The panel drawn on one renderer, with a fault made in it first.
    testsupport::RendererFrame Draw(RendererKind kind, const std::function<void(Scene&)>& fault = nullptr) {
        renderer = kind;
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
        Scene s = Build(Canvas());
        app->Step(2);
        if (fault) fault(s);
        app->Step(1);
        World::Render(*app->renderer(), true);
        testsupport::RendererFrame f;
        EXPECT_TRUE(app->ReadFrame(f.argb, f.w, f.h));
        return f;
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Resources::SetPackageRoots({});
    }
};

TEST_F(TwoRenderers, DrawTheSamePanelAndTellEachFault) {
    const testsupport::RendererFrame software = Draw(RendererKind::Software);
    ASSERT_FALSE(software.argb.empty());
    const testsupport::RendererFrame gles2 = Draw(RendererKind::Gles2);
    ASSERT_TRUE(app->drawsWithGles2());
    EXPECT_EQ(testsupport::RenderersDiffer(software, gles2), "") << "the renderers disagree on the panel";

    struct Fault {
        const char* what;
        std::function<void(Scene&)> make;
    };
    const Fault faults[] = {
        {"a picture missing", [](Scene& s) { s.panel->SetSprite(std::shared_ptr<Sprite>()); }},
        {"a picture drawn without its alpha", [](Scene& s) { SDL_SetTextureBlendMode(s.button->sprite()->Texture(), SDL_BLENDMODE_NONE); }},
        {"a text in the wrong colour", [](Scene& s) { s.titleText->SetColor(Color::White()); }},
        {"a text six pixels out of place", [](Scene& s) { s.title->SetAnchoredPosition(s.title->anchoredPosition() + Vec2{6, 6}); }},
    };
    for (const Fault& f : faults) {
        const testsupport::RendererFrame wrong = Draw(RendererKind::Gles2, f.make);
        EXPECT_NE(testsupport::RenderersDiffer(software, wrong), "") << "not told: " << f.what;
    }
}

}  // namespace
