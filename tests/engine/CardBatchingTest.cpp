// On a graphics card, quads drawn one after another from one texture (a nine-sliced panel's
// slices, a row of the same sprite, a text's glyphs) are sent in one call: the frame has the same
// pixels as one drawn a call a quad, in fewer calls.
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"
#include "support/SamplePanel.h"

using namespace eng;

namespace {

class CardBatching : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        renderer = RendererKind::Gles2;
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Resources::SetPackageRoots({});
    }
    struct Drawn {
        std::vector<uint32_t> argb;
        int calls = 0;
    };
    // The whole frame, drawn with the quads batched or a call each.
    Drawn Draw(bool batching) {
        Renderer& r = *app->renderer();
        r.SetBatching(batching);
        World::Render(r, true);
        Drawn d;
        d.calls = r.stats().drawCalls;
        int w = 0, h = 0;
        EXPECT_TRUE(app->ReadFrame(d.argb, w, h));
        r.SetBatching(true);
        return d;
    }
};

// A nine-sliced panel alone: nine slices of one picture, one call.
TEST_F(CardBatching, ANineSlicedPanelIsOneCallWithTheSlicesPixels) {
    Node* panel = Canvas()->AddChild("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {900, 500});
    auto* image = panel->AddComponent<Image>("ArtsResources/Common/Panel");
    image->SetSliced(true);
    app->Step(2);
    ASSERT_TRUE(image->sprite() && image->sprite()->HasBorder());
    const Drawn apart = Draw(false), together = Draw(true);
    EXPECT_EQ(apart.calls, 9);
    EXPECT_EQ(together.calls, 1);
    EXPECT_TRUE(apart.argb == together.argb) << "the batched slices drew other pixels";
}

// Screens of many parts: the sample panel (slices, texts, a masked bar, a vertical column) and a
// row of one sprite over it in different tints and sizes.
TEST_F(CardBatching, RepeatedSpritesAndAPanelDrawTheSameInFewerCalls) {
    testsupport::SamplePanel(Canvas());
    for (int i = 0; i < 8; ++i) {
        Node* n = Canvas()->AddChild("Badge");
        n->Place({0, 1}, {40.0f + 150 * i, -40}, {90.0f + 7 * i, 60.0f + 5 * i}, {0, 1});
        n->AddComponent<Image>("ArtsResources/Common/Button", Color::RGB8(255, 255 - 20 * i, 200 + 5 * i, 255 - 10 * i));
    }
    app->Step(2);
    const Drawn apart = Draw(false), together = Draw(true);
    EXPECT_LT(together.calls, apart.calls);
    size_t differ = 0;
    for (size_t i = 0; i < apart.argb.size() && i < together.argb.size(); ++i) differ += apart.argb[i] != together.argb[i];
    EXPECT_EQ(apart.argb.size(), together.argb.size());
    EXPECT_EQ(differ, 0u) << "the batched frame drew other pixels";
}

}  // namespace
