// A panel drawn headless and compared with a stored picture: Chinese text with a red span, a
// button, a bar sliding its fill inside its frame and a vertical column.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/Button.h"
#include "engine/ColumnText.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
class UiScreenshot : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    }
};

Node* Panel(Node* canvas) {
    Node* bg = canvas->AddChild("Background");
    bg->Stretch();
    bg->AddComponent<Image>(Color::RGB8(214, 226, 210));

    Node* panel = canvas->AddChild("Panel");
    panel->Place({0.5f, 0.5f}, {0, 0}, {1400, 820});
    panel->AddComponent<Image>("ArtsResources/Common/Panel");

    Node* title = panel->AddChild("Title");
    title->Place({0.5f, 1}, {-120, -80}, {1000, 80});
    title->AddComponent<Text>("第一学年 · 九月", 56, Color::RGB8(60, 40, 30), TextAnchor::MiddleCenter);

    Node* body = panel->AddChild("Body");
    body->Place({0.5f, 1}, {-120, -300}, {1000, 300});
    auto* t = body->AddComponent<Text>(
        "今天的课上，<color=red>小明</color>回答对了三个问题，知识+5。放学后大家一起去河边钓鱼，"
        "老师说：“明天早上七点，准时到校！”",
        40, Color::RGB8(40, 40, 40));
    t->SetLineSpacing(1.1f);

    Node* button = panel->AddChild("StartButton");
    button->Place({0.5f, 0}, {-300, 130}, {360, 110});
    button->AddComponent<Image>("ArtsResources/Common/Button");
    button->AddComponent<Button>();
    Node* label = button->AddChild("Label");
    label->Stretch();
    label->AddComponent<Text>("开始上课", 44, Color::RGB8(70, 40, 20), TextAnchor::MiddleCenter);

    Node* frame = panel->AddChild("Bar");
    frame->Place({0.5f, 0}, {180, 130}, {420, 56});
    frame->AddComponent<Image>("ArtsResources/Common/BarFrame");
    frame->AddComponent<RectMask2D>();
    Node* fill = frame->AddChild("Fill");
    fill->Stretch();
    fill->SetAnchoredPosition({-0.4f * 420, 0});  // 60 % full: the fill slides left inside the frame
    fill->AddComponent<Image>("ArtsResources/Common/BarFill");

    Node* column = panel->AddChild("Column");
    column->Place({1, 0.5f}, {-140, 0}, {160, 640});
    auto* c = column->AddComponent<testsupport::ColumnText>("春眠不觉晓\n处处闻啼鸟", 56, Color::RGB8(30, 60, 120));
    c->SetLineSpacing(1.2f);
    c->SetWrap(false);  // columns end at their line breaks
    return panel;
}

// Share of pixels whose colour differs by more than `tolerance` in some channel.
double Difference(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    if (a->w != b->w || a->h != b->h) return 1;
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ABGR8888, 0);
    long bad = 0;
    for (int y = 0; y < ca->h; ++y)
        for (int x = 0; x < ca->w; ++x) {
            auto* pa = static_cast<uint8_t*>(ca->pixels) + y * ca->pitch + x * 4;
            auto* pb = static_cast<uint8_t*>(cb->pixels) + y * cb->pitch + x * 4;
            for (int k = 0; k < 3; ++k)
                if (std::abs(pa[k] - pb[k]) > tolerance) {
                    ++bad;
                    break;
                }
        }
    double share = static_cast<double>(bad) / (static_cast<double>(ca->w) * ca->h);
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return share;
}
}  // namespace

TEST_F(UiScreenshot, PanelMatchesTheStoredPicture) {
    Panel(Canvas());
    app->Step(2);
    std::string shot = (std::filesystem::path(dataDir) / "panel.png").string();
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot(shot, &error)) << error;
    std::string keep = (std::filesystem::temp_directory_path() / "chalkdust-panel-actual.png").string();
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* got = IMG_Load(shot.c_str());
    SDL_Surface* want = IMG_Load(CHALKDUST_FIXTURES "/ui-panel.png");
    ASSERT_TRUE(got);
    ASSERT_TRUE(want) << "no stored picture; this run drew " << keep;
    // Font rasterisers differ a little between versions: allow small local differences.
    EXPECT_LT(Difference(got, want, 40), 0.01) << "the frame differs from the stored picture; see " << keep;
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}
