// The system's app events as the loop takes them: in the background nothing is drawn, and the
// frame after coming back is drawn whole; the low-memory event lets go of the decoded pictures and
// glyph pages that are not on the screen, and what is on the screen comes back when it is drawn,
// pixel for pixel the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/Renderer.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

void Push(uint32_t type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class AppEventsTest : public testsupport::HeadlessTest {
protected:
    void TearDown() override {
        testsupport::HeadlessTest::TearDown();
        Resources::SetPackageRoots({});
    }
};

TEST_F(AppEventsTest, LowMemoryDropsWhatIsNotOnTheScreenAndDrawsTheScreenAgainAsItWas) {
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    StartApp(640, 360, true);
    Node* shown = Canvas()->AddChild("Shown");
    shown->Place({0.5f, 0.5f}, {-150, 0}, {260, 200});
    Image* shownPicture = shown->AddComponent<Image>("ArtsResources/Common/Panel");
    shown->AddChild("Label")->AddComponent<Text>("上课了", 36, Color::RGB8(40, 40, 40));
    Node* hidden = Canvas()->AddChild("Hidden");
    hidden->Place({0.5f, 0.5f}, {150, 0}, {230, 90});
    Image* hiddenPicture = hidden->AddComponent<Image>("ArtsResources/Common/Button");
    hidden->AddChild("Label")->AddComponent<Text>("放学回家喂鸡", 36, Color::RGB8(70, 40, 20));
    app->Step(2);  // both drawn once
    hidden->SetActive(false);
    app->Step(2);
    ASSERT_TRUE(shownPicture->sprite() && hiddenPicture->sprite());
    ASSERT_TRUE(shownPicture->sprite()->Decoded() && hiddenPicture->sprite()->Decoded());
    std::vector<uint32_t> before, after;
    int w = 0, h = 0;
    ASSERT_TRUE(app->ReadFrame(before, w, h));
    const size_t glyphs = GlyphAtlas::GlyphCount();

    Push(SDL_APP_LOWMEMORY);
    app->Step(1);
    EXPECT_FALSE(hiddenPicture->sprite()->Decoded()) << "a picture off the screen kept its pixels";
    EXPECT_TRUE(shownPicture->sprite()->Decoded());
    EXPECT_LT(GlyphAtlas::GlyphCount(), glyphs) << "the glyphs of text off the screen were kept";
    EXPECT_GT(GlyphAtlas::GlyphCount(), 0u);
    ASSERT_TRUE(app->ReadFrame(after, w, h));
    EXPECT_TRUE(after == before) << "the screen drawn again is not the screen it was";

    hidden->SetActive(true);  // shown again: decoded again
    app->Step(1);
    EXPECT_TRUE(hiddenPicture->sprite()->Decoded());
}

// A change made while away is not drawn until the app is back, and then the frame is the screen
// drawn whole.
TEST_F(AppEventsTest, NothingIsDrawnInTheBackgroundAndTheScreenIsDrawnWholeOnComingBack) {
    StartApp(320, 180, true);
    Node* box = Canvas()->AddChild("Box");
    box->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    Image* fill = box->AddComponent<Image>(Color::RGB8(200, 40, 40));
    app->Step(2);
    std::vector<uint32_t> shown, away, back, whole;
    int w = 0, h = 0;
    ASSERT_TRUE(app->ReadFrame(shown, w, h));
    Push(SDL_APP_WILLENTERBACKGROUND);
    app->Step(1);
    ASSERT_TRUE(app->inBackground());
    fill->SetColor(Color::RGB8(40, 40, 200));
    app->Step(30);
    ASSERT_TRUE(app->ReadFrame(away, w, h));
    EXPECT_TRUE(away == shown) << "drawn in the background";
    // A pixel far from the box spoiled while away (a surface the system let go of): only a whole
    // redraw brings it back, a redraw of what changed leaves it.
    SDL_Renderer* sdl = app->renderer()->sdl();
    SDL_Rect clip{};
    SDL_RenderGetClipRect(sdl, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(sdl);
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 255, 0, 255);
    SDL_RenderDrawPoint(sdl, 3, 3);
    SDL_RenderFlush(sdl);
    SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
    std::vector<uint32_t> spoiled;
    ASSERT_TRUE(app->ReadFrame(spoiled, w, h));
    ASSERT_NE(spoiled[3 * w + 3], shown[3 * w + 3]) << "the pixel was not spoiled";
    Push(SDL_APP_DIDENTERFOREGROUND);
    app->Step(1);
    EXPECT_FALSE(app->inBackground());
    ASSERT_TRUE(app->ReadFrame(back, w, h));
    EXPECT_FALSE(back == shown) << "not drawn on coming back";
    EXPECT_EQ(back[3 * w + 3], shown[3 * w + 3]) << "the spoiled pixel outside the change stayed: not drawn whole";
    World::Render(*app->renderer(), true);
    ASSERT_TRUE(app->ReadFrame(whole, w, h));
    EXPECT_TRUE(back == whole) << "the frame on coming back is not the screen drawn whole";
}

// A held key repeats its key-down: a press is the one that went down, but for a text field's
// editing keys each repeat is a press again (a held Backspace deletes on).
TEST_F(AppEventsTest, AHeldKeyIsOnePressButAHeldEditingKeyRepeats) {
    StartApp(320, 180, false);
    struct Case {
        SDL_Keycode sym;
        Key key;
        int presses;  // of four key-downs, the last three repeats
    };
    const Case cases[] = {{SDLK_AC_BACK, Key::Back, 1}, {SDLK_ESCAPE, Key::Escape, 1}, {SDLK_RETURN, Key::Return, 1},
                          {SDLK_BACKSPACE, Key::Backspace, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        int presses = 0;
        for (int i = 0; i < 4; ++i) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.repeat = i > 0;
            e.key.keysym.sym = c.sym;
            SDL_PushEvent(&e);
            app->Step(1);
            presses += Input::KeyPressed(c.key) ? 1 : 0;
        }
        EXPECT_EQ(presses, c.presses);
    }
}

}  // namespace
