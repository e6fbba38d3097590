// A panel of pictures (plain, nine-sliced, masked, translucent) and texts (in colour, with a
// coloured span, in a vertical column: support/SamplePanel.h) drawn by the software renderer and by OpenGL ES 2 (SDL's
// offscreen driver over EGL): the two frames agree. Each fault the comparison is there to catch,
// made on the OpenGL side only, makes them disagree.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "support/RendererCompare.h"
#include "support/SamplePanel.h"

using namespace eng;

namespace {

struct Scene {
    Image* panel = nullptr;
    Image* button = nullptr;
    Node* title = nullptr;
    Text* titleText = nullptr;
};

// The sample panel with a translucent shade over a corner of it.
Scene Build(Node* canvas) {
    Node* panel = testsupport::SamplePanel(canvas);
    Node* shade = canvas->AddChild("Shade");
    shade->Place({0, 0}, {200, 100}, {500, 200});
    shade->AddComponent<Image>(Color{0.1f, 0.1f, 0.3f, 0.5f});
    Scene s;
    s.panel = panel->GetComponent<Image>();
    s.button = panel->Find("StartButton")->GetComponent<Image>();
    s.title = panel->Find("Title");
    s.titleText = s.title->GetComponent<Text>();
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
