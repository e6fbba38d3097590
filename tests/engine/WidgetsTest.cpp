// Buttons, toggles, input fields, masks, scroll views, layout groups and sprite sequences,
// driven through the harness's taps and typing.
#include <SDL_image.h>

#include <filesystem>

#include "engine/Button.h"
#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/SpriteSequence.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
class WidgetsTest : public testsupport::HeadlessTest {
protected:
    // A node with a plain image at a canvas-centre position (y up) and size.
    Node* Box(Node* parent, const std::string& name, Vec2 pos, Vec2 size, Color c = Color::White()) {
        Node* n = parent->AddChild(name);
        n->Place({0.5f, 0.5f}, pos, size);
        n->AddComponent<Image>(c);
        return n;
    }
    // Canvas point (top-left origin, y down) of a centre-origin position.
    static Vec2 At(Vec2 centred) { return {960 + centred.x, 540 - centred.y}; }
};
}  // namespace

TEST_F(WidgetsTest, ButtonClicksAndWhatStopsThem) {
    Node* b = Box(Canvas(), "Button", {0, 0}, {200, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0, others = 0;
    button->onClick.Add([&] { ++clicks; });
    app->Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);

    // An overlay at alpha 0 that blocks swallows the tap; once it stops blocking, taps go through.
    Node* overlay = Box(Canvas(), "Overlay", {0, 0}, {1920, 1080}, Color::Black());
    auto* group = overlay->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    app->Tap(At({0, 0}));
    EXPECT_EQ(clicks, 1);
    group->SetBlocksRaycasts(false);
    app->Tap(At({0, 0}));
    EXPECT_EQ(clicks, 2);

    // A group above the button that is not interactable, or the button's own flag, stops clicks.
    auto* own = b->AddComponent<CanvasGroup>();
    own->SetInteractable(false);
    app->Tap(At({0, 0}));
    EXPECT_EQ(clicks, 2);
    own->SetInteractable(true);
    button->SetInteractable(false);
    app->Tap(At({0, 0}));
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);

    // Press on the button, release elsewhere: no click.
    app->QueueInput([] { Input::InjectPointerDown(Canvas::CanvasPointToScreen({960, 540})); });
    app->Step(1);
    app->QueueInput([] { Input::InjectPointerUp(Canvas::CanvasPointToScreen({100, 100})); });
    app->Step(1);
    EXPECT_EQ(clicks, 2);

    // Replace and remove-all.
    button->onClick.Set([&] { ++others; });
    app->Tap(At({0, 0}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(others, 1);
    button->onClick.RemoveAll();
    app->Tap(At({0, 0}));
    EXPECT_EQ(others, 1);

    // Any node can take clicks; the event bubbles up from the graphic that was hit.
    Node* card = Box(Canvas(), "Card", {500, 0}, {200, 200});
    Box(card, "Picture", {0, 0}, {100, 100}, Color::Red());
    int cardClicks = 0;
    card->AddComponent<ClickHandler>()->onClick.Add([&](const PointerEvent&) { ++cardClicks; });
    app->Tap(At({500, 0}));
    EXPECT_EQ(cardClicks, 1);
}

TEST_F(WidgetsTest, ToggleReportsItsValue) {
    Node* n = Box(Canvas(), "Toggle", {0, 0}, {100, 100});
    Node* mark = n->AddChild("Check");
    auto* toggle = n->AddComponent<Toggle>();
    toggle->SetCheckmark(mark);
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(mark->activeSelf());
    app->Tap(At({0, 0}));
    app->Tap(At({0, 0}));
    toggle->SetIsOn(true, false);  // silent
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark->activeSelf());
}

TEST_F(WidgetsTest, InputFieldTakesTextAsTyped) {
    Node* n = Box(Canvas(), "Name", {0, 0}, {400, 80});
    Node* label = n->AddChild("Text");
    label->Stretch();
    auto* text = label->AddComponent<Text>("", 32);
    auto* field = n->AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetCharacterLimit(6);
    std::string ended;
    field->onEndEdit.Add([&](const std::string& s) { ended = s; });

    app->Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    app->Tap(At({0, 0}));
    ASSERT_TRUE(field->focused());
    app->QueueInput([] { Input::InjectComposition("li"); });
    app->Step(1);
    EXPECT_EQ(text->text(), "li");  // the IME's composition shows, not yet committed
    app->Type(" 李");
    app->Type("小明 ");
    EXPECT_EQ(field->text(), " 李小明 ");  // spaces kept, no trimming
    app->Type("同学们");
    EXPECT_EQ(field->text(), " 李小明 同");  // capped at six code points
    app->QueueInput([] { Input::InjectKey(Key::Backspace); });
    app->Step(1);
    EXPECT_EQ(field->text(), " 李小明 ");
    // Paste: a line break in the clipboard is dropped, the cap still holds.
    ASSERT_EQ(SDL_SetClipboardText("王\n五六"), 0);
    app->QueueInput([] { Input::InjectKey(Key::Paste); });
    app->Step(1);
    EXPECT_EQ(field->text(), " 李小明 王");
    app->Tap({50, 50});  // elsewhere
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, " 李小明 王");
}

TEST_F(WidgetsTest, RectMaskClipsHits) {
    Node* back = Box(Canvas(), "Back", {0, 0}, {1920, 1080});
    Node* frame = Box(Canvas(), "Frame", {0, 0}, {200, 100});
    frame->AddComponent<RectMask2D>();
    Box(frame, "Fill", {150, 0}, {200, 100});  // half inside, half outside the frame
    World::Layout();
    auto hit = [&](Vec2 centred) {
        Node* h = World::HitTestUI(Canvas::CanvasPointToScreen(At(centred)));
        return h ? h->name() : std::string();
    };
    EXPECT_EQ(hit({80, 0}), "Fill");   // inside the mask
    EXPECT_EQ(hit({200, 0}), "Back");  // the part outside the mask takes no taps
    EXPECT_EQ(hit({-80, 0}), "Frame");
    (void)back;
}

TEST_F(WidgetsTest, ScrollViewDragsAndClipsItsContent) {
    StartApp(1280, 720, true);
    Box(Canvas(), "Back", {0, 0}, {1920, 1080}, Color::White());
    Node* view = Box(Canvas(), "View", {0, 0}, {400, 300}, Color::RGB8(0, 0, 255));
    auto* scroll = view->AddComponent<ScrollView>();
    Node* content = view->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 900});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->SetSpacing(0);
    for (int i = 0; i < 3; ++i) {
        Node* row = content->AddChild("Row" + std::to_string(i));
        row->SetSizeDelta({400, 300});
        row->AddComponent<Image>(i == 1 ? Color::Red() : Color::RGB8(0, 160, 0));
    }
    scroll->SetContent(content);
    auto pixel = [&](Vec2 centred) {
        std::string f = dataDir + "/scroll.png";
        EXPECT_TRUE(app->SaveScreenshot(f));
        SDL_Surface* s = IMG_Load(f.c_str());
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        Vec2 p = Canvas::CanvasPointToScreen(At(centred));
        auto* px = static_cast<uint8_t*>(c->pixels) + static_cast<int>(p.y) * c->pitch + static_cast<int>(p.x) * 4;
        Color col = Color::RGB8(px[0], px[1], px[2]);
        SDL_FreeSurface(c);
        SDL_FreeSurface(s);
        return col;
    };
    auto hit = [&](Vec2 centred) {
        World::Layout();
        Node* h = World::HitTestUI(Canvas::CanvasPointToScreen(At(centred)));
        return h ? h->name() : std::string();
    };
    EXPECT_EQ(hit({0, 0}), "Row0");
    EXPECT_EQ(hit({0, -250}), "Back");  // Row1 lies below the viewport: clipped
    EXPECT_EQ(pixel({0, -250}), Color::White());

    // Drag up by 300 units: Row1 fills the viewport.
    Vec2 from = Canvas::CanvasPointToScreen(At({0, 0}));
    Vec2 to = Canvas::CanvasPointToScreen(At({0, 300}));
    app->QueueInput([=] { Input::InjectPointerDown(from); });
    app->Step(1);
    for (int i = 1; i <= 10; ++i) {
        Vec2 p = from + (to - from) * (i / 10.0f);
        app->QueueInput([=] { Input::InjectPointerMove(p); });
        app->Step(1);
    }
    app->QueueInput([=] { Input::InjectPointerUp(to); });
    app->Step(1);
    EXPECT_EQ(hit({0, 0}), "Row1");
    EXPECT_EQ(pixel({0, 0}), Color::Red());
    EXPECT_EQ(pixel({0, 250}), Color::White());  // Row0 now above the viewport: clipped

    // The content stops at its bottom edge however far it is dragged.
    scroll->ScrollBy({0, 5000});
    EXPECT_EQ(hit({0, 0}), "Row2");
    EXPECT_FLOAT_EQ(scroll->verticalPosition(), 1);
    scroll->ScrollBy({0, -5000});
    EXPECT_EQ(hit({0, 0}), "Row0");

    // The mouse wheel, as SDL reports it: turned toward the user over the list it shows what lies
    // below, turned away it goes back up; turned beside the list it moves nothing.
    auto wheel = [&](Vec2 centred, int notches) {
        Vec2 at = Canvas::CanvasPointToScreen(At(centred));
        app->QueueInput([=] {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = notches;
            e.wheel.preciseY = static_cast<float>(notches);
            e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            e.wheel.mouseX = static_cast<int>(at.x);
            e.wheel.mouseY = static_cast<int>(at.y);
            Input::HandleSdlEvent(e);
        });
        app->Step(1);
    };
    wheel({0, 0}, -1);
    EXPECT_GT(scroll->verticalPosition(), 0);
    wheel({0, 0}, -10);
    EXPECT_EQ(hit({0, 0}), "Row2");
    wheel({500, 0}, 10);
    EXPECT_EQ(hit({0, 0}), "Row2");
    wheel({0, 0}, 10);
    EXPECT_EQ(hit({0, 0}), "Row0");
}

TEST_F(WidgetsTest, LayoutGroupsPlaceChildren) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        std::vector<Vec2> topLefts;  // each child's top-left corner, from the parent's top-left (y down)
        Vec2 preferred;
    };
    auto vertical = [](Node* n) {
        auto* g = n->AddComponent<VerticalLayoutGroup>();
        g->SetPadding({10, 0, 20, 5});
        g->SetSpacing(5);
    };
    auto centred = [](Node* n) {
        auto* g = n->AddComponent<VerticalLayoutGroup>();
        g->SetChildAlignment(TextAnchor::UpperCenter);
    };
    auto horizontal = [](Node* n) {
        auto* g = n->AddComponent<HorizontalLayoutGroup>();
        g->SetPadding({8, 0, 4, 0});
        g->SetSpacing(12);
    };
    auto grid = [](Node* n) {
        auto* g = n->AddComponent<GridLayoutGroup>();
        g->SetCellSize({100, 50});
        g->SetSpacing({10, 20});
        g->SetPadding({5, 0, 7, 0});
        g->SetColumns(2);
    };
    Case cases[] = {
        {"vertical", vertical, {{10, 20}, {10, 125}, {10, 160}}, {10 + 90, 20 + 100 + 5 + 30 + 5 + 40 + 5}},
        {"centred", centred, {{260, 0}, {260, 100}, {255, 130}}, {90, 170}},
        {"horizontal", horizontal, {{8, 4}, {100, 4}, {192, 4}}, {8 + 80 + 12 + 80 + 12 + 90, 104}},
        {"grid", grid, {{5, 7}, {115, 7}, {5, 77}}, {5 + 210, 7 + 120}},
    };
    const Vec2 sizes[] = {{80, 100}, {80, 30}, {90, 40}};
    for (const auto& c : cases) {
        Node* parent = Canvas()->AddChild(c.name);
        parent->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
        c.setup(parent);
        for (int i = 0; i < 3; ++i) {
            Node* child = parent->AddChild("Child" + std::to_string(i));
            child->SetSizeDelta(sizes[i]);
            child->SetPivot({i * 0.5f, 0.5f});  // the pivot must not matter
        }
        Node* hidden = parent->AddChild("Hidden");
        hidden->SetActive(false);  // inactive children take no place
        World::Layout();
        Rect pr = parent->ScreenRect();
        for (int i = 0; i < 3; ++i) {
            Rect r = parent->child(i)->ScreenRect();
            Vec2 topLeft = Canvas::ScreenToCanvasPoint({r.x - pr.x, r.y - pr.y});
            EXPECT_NEAR(topLeft.x, c.topLefts[i].x, 0.01f) << c.name << " child " << i;
            EXPECT_NEAR(topLeft.y, c.topLefts[i].y, 0.01f) << c.name << " child " << i;
        }
        Vec2 pref = parent->GetComponent<LayoutGroup>()->PreferredSize();
        EXPECT_NEAR(pref.x, c.preferred.x, 0.01f) << c.name;
        EXPECT_NEAR(pref.y, c.preferred.y, 0.01f) << c.name;
        Node::Destroy(parent);
    }
}

TEST_F(WidgetsTest, ContentSizeFitterFollowsItsGroup) {
    Node* content = Canvas()->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* g = content->AddComponent<VerticalLayoutGroup>();
    g->SetPadding({0, 0, 10, 0});
    g->SetSpacing(5);
    content->AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) content->AddChild("Item")->SetSizeDelta({100, 100});
    World::Layout();
    EXPECT_FLOAT_EQ(content->RectSize().y, 320);
    Node::Destroy(content->child(2));
    World::Layout();
    EXPECT_FLOAT_EQ(content->RectSize().y, 215);
}

// A picture of 1920 x 1080 covers parents of every shape, its own shape kept and no more of it
// cropped than the parent's shape needs, and follows its parent when the parent changes.
TEST_F(WidgetsTest, CoverFitterCoversItsParentWithTheArtsShape) {
    struct Case {
        const char* name;
        Vec2 parent;
        float scale;
    };
    const Case cases[] = {{"the art's own shape", {1920, 1080}, 1},
                          {"a wider parent", {2400, 1080}, 1.25f},
                          {"a squarer parent", {1920, 1440}, 4.0f / 3},
                          {"a smaller parent", {960, 300}, 0.5f},
                          {"an upright parent", {1000, 2160}, 2}};
    Node* parent = Canvas()->AddChild("Area");
    Node* art = parent->AddChild("Art");
    art->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    art->AddComponent<CoverFitter>(Vec2{1920, 1080});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent->Place({0.5f, 0.5f}, {0, 0}, c.parent);
        World::Layout();
        const Rect area = parent->ScreenRect(), drawn = art->ScreenRect();
        EXPECT_NEAR(drawn.w / drawn.h, 1920.0f / 1080, 0.001f);
        EXPECT_NEAR(drawn.w / area.w, 1920 * c.scale / c.parent.x, 0.001f);
        EXPECT_LE(drawn.x, area.x + 0.01f);
        EXPECT_LE(drawn.y, area.y + 0.01f);
        EXPECT_GE(drawn.xMax(), area.xMax() - 0.01f);
        EXPECT_GE(drawn.yMax(), area.yMax() - 0.01f);
        EXPECT_TRUE(std::abs(drawn.w - area.w) < 0.01f || std::abs(drawn.h - area.h) < 0.01f) << "cropped on both axes";
    }
    Node::Destroy(parent);
}

TEST_F(WidgetsTest, SpriteSequenceNamesItsFrameAndPlaysBothWays) {
    Node* n = Box(Canvas(), "Strength", {0, 0}, {100, 400});
    auto* seq = n->AddComponent<SpriteSequence>();
    std::vector<std::string> frames;
    for (int i = 0; i <= 3; ++i) frames.push_back("ArtsResources/Fishing/scrollbar" + std::to_string(i));
    seq->SetFrames(frames);
    seq->SetFrameSeconds(1.0f / 60);  // one frame per app frame
    seq->SetMode(SpriteSequence::Mode::PingPong);
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        app->Step(1);
        seen.push_back(seq->currentFrameName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"scrollbar1", "scrollbar2", "scrollbar3", "scrollbar2", "scrollbar1",
                                              "scrollbar0", "scrollbar1"}));
    seq->SetMode(SpriteSequence::Mode::Loop);
    seq->SetForward(false);
    seq->SetFrameIndex(0);
    app->Step(1);
    EXPECT_EQ(seq->currentFrameName(), "scrollbar3");  // backwards wraps to the last frame
    seq->Stop();
    app->Step(5);
    EXPECT_EQ(seq->currentFrameName(), "scrollbar3");
}

TEST_F(WidgetsTest, ContentSizeFitterFitsText) {
    Node* n = Canvas()->AddChild("Label");
    n->Place({0.5f, 0.5f}, {0, 0}, {200, 10});
    auto* t = n->AddComponent<Text>("一二三四五六七八九十", 40);
    auto* fit = n->AddComponent<ContentSizeFitter>();
    World::Layout();
    const float oneLine = Font::Ascent(40) + Font::Descent(40);
    const float width = n->RectSize().x;
    EXPECT_FLOAT_EQ(width, 200);  // horizontally unconstrained
    // Five characters to a 200-unit line: two lines.
    EXPECT_NEAR(n->RectSize().y, oneLine * 2, 0.01f);
    fit->SetFit(ContentSizeFitter::Fit::Preferred, ContentSizeFitter::Fit::Preferred);
    World::Layout();
    EXPECT_NEAR(n->RectSize().x, t->preferredWidth(), 0.01f);
    EXPECT_NEAR(n->RectSize().y, oneLine, 0.01f);  // one unwrapped line
}
