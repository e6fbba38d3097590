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
#include "support/SamplePanel.h"

using namespace eng;

namespace {
class UiScreenshot : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        StartApp(1280, 720, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    }
};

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
    testsupport::SamplePanel(Canvas());
    app->Step(2);
    std::string shot = (std::filesystem::path(dataDir) / "panel.png").string();
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot(shot, &error)) << error;
    // The frame drawn is kept for a person to look at only when it is not the stored one (a
    // failure's message alone calls this).
    auto keep = [&] {
        std::string kept = (std::filesystem::temp_directory_path() / "chalkdust-panel-actual.png").string();
        std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
        return kept;
    };

    SDL_Surface* got = IMG_Load(shot.c_str());
    SDL_Surface* want = IMG_Load(CHALKDUST_FIXTURES "/ui-panel.png");
    ASSERT_TRUE(got);
    ASSERT_TRUE(want) << "no stored picture; this run drew " << keep();
    // Font rasterisers differ a little between versions: allow small local differences.
    EXPECT_LT(Difference(got, want, 40), 0.01) << "the frame differs from the stored picture; see " << keep();
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
}
