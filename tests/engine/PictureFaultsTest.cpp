// The layout check's judgement of what the pixels show: a text over a picture against the pixels
// under its glyphs, and the art seen through a see-through name plate. The frames are painted here,
// so each case says exactly what lies under the text or the plate.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "support/PanelLayout.h"

using namespace eng;

namespace {

constexpr uint32_t kNight = 0xFF2A2018;  // a dark backdrop
constexpr uint32_t kSand = 0xFFE8DCC0;   // a light one, near the cream of a caption
constexpr uint32_t kSky = 0xFFD8ECF8;  // pale, near the roofs
constexpr uint32_t kLantern = 0xFFE0382A;
constexpr uint32_t kCloud = 0xFFF8F8F8;

class PictureFaultsTest : public testsupport::HeadlessTest {
protected:
    // A picture (drawn art, not a plain fill) with a cream caption over its middle.
    Text* CaptionOverPicture() {
        Node* art = Canvas()->AddChild("Art");
        art->Place({0.5f, 0.5f}, {0, 0}, {1200, 600});
        auto sprite = std::make_shared<Sprite>();
        sprite->width = 1200, sprite->height = 600;
        art->AddComponent<Image>(Color::White())->SetSprite(sprite);
        Node* n = Canvas()->AddChild("Caption");
        n->Place({0.5f, 0.5f}, {0, 0}, {600, 80});
        return n->AddComponent<Text>("集市里人来人往", 48, Color{0.96f, 0.93f, 0.85f, 1}, TextAnchor::MiddleCenter);
    }
    // A see-through name plate holding a text, as a place shows its name.
    Node* NamePlate() {
        Node* p = Canvas()->AddChild("Plate");
        p->Place({0.5f, 0.5f}, {0, 0}, {320, 84});
        p->AddComponent<Image>(Color{0.16f, 0.11f, 0.08f, 0.72f});
        Node* t = p->AddChild("Text");
        t->Stretch();
        t->AddComponent<Text>("集市", 44, Color{0.985f, 0.955f, 0.88f, 1}, TextAnchor::MiddleCenter);
        return p;
    }
    // A frame of one colour with a band of another over the left `share` of a screen rect.
    static testsupport::Frame Painted(uint32_t ground, uint32_t band, const Rect& r, float share) {
        testsupport::Frame f;
        f.w = 1280, f.h = 720;
        f.argb.assign(static_cast<size_t>(f.w) * f.h, ground);
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w * share); ++x)
                if (x >= 0 && y >= 0 && x < f.w && y < f.h) f.argb[static_cast<size_t>(y) * f.w + x] = band;
        return f;
    }
    // A screen painted as each case says, under the node named: the bare frame (no texts) when
    // the node is a text, the frame without the plates when it is a plate.
    struct Case {
        const char* what;
        uint32_t ground, band;
        float share;  // of the node's width the band lies under
        bool fault;
    };
    static void Judge(const char* name, const std::vector<Case>& cases, bool plate) {
        auto drawn = testsupport::DrawnGraphics(nullptr);
        const testsupport::DrawnGraphic* under = nullptr;
        for (const auto& d : drawn)
            if (d.node->name() == name) under = &d;
        ASSERT_TRUE(under) << name;
        testsupport::Frame dark = Painted(kNight, kNight, under->rect, 0);  // what a plate's own text lies on
        for (const Case& c : cases) {
            testsupport::Frame painted = Painted(c.ground, c.band, under->rect, c.share);
            auto faults = testsupport::PictureFaults(drawn, plate ? dark : painted, painted);
            EXPECT_EQ(!faults.empty(), c.fault) << c.what << (faults.empty() ? "" : ": " + faults[0]);
            if (c.fault && !faults.empty()) {
                EXPECT_NE(faults[0].find(name), std::string::npos) << faults[0];
            }
        }
    }
};

TEST_F(PictureFaultsTest, ACaptionOverAPictureIsJudgedByThePixelsUnderItsGlyphs) {
    CaptionOverPicture();
    Judge("Caption",
          {
              {"cream on a dark picture", kNight, kNight, 0, false},
              {"cream on a light picture", kSand, kSand, 0, true},
              {"a light band under a third of it", kNight, kSand, 0.33f, true},
              {"a light line under a sliver of it", kNight, kSand, 0.04f, false},
              {"dark under a sliver, light elsewhere", kSand, kNight, 0.04f, true},
          },
          false);
}

TEST_F(PictureFaultsTest, ANamePlateMustLieOverCalmArt) {
    NamePlate();
    Judge("Plate",
          {
              {"plain sky", kSky, kSky, 0, false},
              {"sky and a cloud", kSky, kCloud, 0.4f, false},
              {"a lantern behind the name", kSky, kLantern, 0.2f, true},
              {"a dark roof line across it", kSky, kNight, 0.3f, true},
          },
          true);
}

}  // namespace
