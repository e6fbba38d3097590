// Pictures decoded ahead of need by the decode pool draw exactly as pictures decoded when first
// drawn, on either renderer: when the pool has finished them, when the drawing has to take their
// decodes over (no threads: every job is decoded by the drawing itself), when decodes waiting past
// their budget are let go and the drawing decodes those pictures afresh, and when the screen was
// built hidden and is shown later (its pictures are decoded ahead as it is shown). A picture asked
// for ahead of its screen outlasts the shown pictures' decodes past the budget.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/DecodePool.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/EngineFixture.h"
#include "support/SamplePanel.h"

using namespace eng;

namespace {

// The pictures of the sample panel.
constexpr size_t kPictures = 4;

class DecodeAhead : public testsupport::HeadlessTest {
protected:
    void SetUp() override {}
    void TearDown() override {
        HeadlessTest::TearDown();
        DecodePool::SetThreads(DecodePool::DefaultThreads());
        Resources::SetPrefetchBudget(Resources::kDefaultPrefetchBudget);
        Resources::SetPackageRoots({});
    }
    struct Drawn {
        std::vector<uint32_t> argb;
        size_t prefetched = 0, late = 0;
        bool allDecoded = true;
    };
    // The sample panel's first frame on one renderer; `before` runs after the panel is built and
    // before its first frame. `builtHidden`: the panel is built under an inactive node, made active
    // after `before`.
    Drawn Draw(RendererKind kind, bool ahead, const std::function<void()>& before = nullptr, bool builtHidden = false) {
        renderer = kind;
        StartApp(640, 360, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
        Resources::SetPrefetching(ahead);
        Node* holder = Canvas()->AddChild("Holder");
        holder->Stretch();
        holder->SetActive(!builtHidden);
        const size_t prefetched = Resources::PrefetchedPictureCount(), late = Resources::PrefetchMisses();
        Node* panel = testsupport::SamplePanel(holder);
        if (before) before();
        holder->SetActive(true);
        app->Step(1);
        Drawn d;
        int w = 0, h = 0;
        EXPECT_TRUE(app->ReadFrame(d.argb, w, h));
        d.prefetched = Resources::PrefetchedPictureCount() - prefetched;
        d.late = Resources::PrefetchMisses() - late;
        for (Image* i : panel->GetComponentsInChildren<Image>(true))
            if (i->sprite()) d.allDecoded = d.allDecoded && i->sprite()->Decoded() && !i->sprite()->Prefetched();
        return d;
    }
};

TEST_F(DecodeAhead, DrawsTheSamePixelsAsADecodeOnFirstDrawing) {
    struct Case {
        const char* what;
        int threads;
        std::function<void()> before;
        size_t prefetched, late;  // of the panel's pictures
        bool builtHidden = false;
        size_t budget = Resources::kDefaultPrefetchBudget;
    };
    const Case cases[] = {
        {"the pool has finished", 2, [] { DecodePool::Drain(); }, kPictures, 0},
        {"the drawing takes every decode over", 0, nullptr, kPictures, kPictures},
        // Each picture's decode lets the one before it go: only the last waits for the drawing.
        {"decodes past their budget are let go", 0, [] {}, kPictures, 1, false, 1},
        {"a screen built hidden and shown", 0, nullptr, kPictures, kPictures, true},
    };
    for (RendererKind kind : {RendererKind::Software, RendererKind::Gles2}) {
        const char* name = kind == RendererKind::Software ? "software" : "gles2";
        const Drawn plain = Draw(kind, false);
        ASSERT_FALSE(plain.argb.empty()) << name;
        EXPECT_EQ(plain.prefetched, 0u) << name;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            DecodePool::SetThreads(c.threads);
            Resources::SetPrefetchBudget(c.budget);
            const Drawn d = Draw(kind, true, c.before, c.builtHidden);
            EXPECT_EQ(d.prefetched, c.prefetched);
            EXPECT_EQ(d.late, c.late);
            EXPECT_TRUE(d.allDecoded);
            EXPECT_TRUE(d.argb == plain.argb) << "the frame differs from the one decoded on first drawing";
        }
    }
}

// A picture let go while its decode waits, or whose decode is taken twice, gives nothing the
// second time; a job no one takes leaves nothing behind when its picture goes.
TEST_F(DecodeAhead, AJobIsTakenOnceAndAPictureGoneLeavesItsJob) {
    StartApp(64, 64, true);
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    auto file = Resources::Resolve("ArtsResources/Common/Button", {".png"});
    ASSERT_TRUE(file);
    for (int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        DecodePool::SetThreads(threads);
        auto job = DecodePool::Submit(*file, png::Order::BGRA);
        bool late = false;
        DecodeJob::Result first = DecodePool::Take(*job, &late);
        ASSERT_TRUE(first.ok);
        EXPECT_GT(first.info.width, 0);
        EXPECT_FALSE(DecodePool::Take(*job).ok);
        auto unread = DecodePool::Submit(*file + ".none", png::Order::BGRA);
        EXPECT_FALSE(DecodePool::Take(*unread).ok);
        auto cancelled = DecodePool::Submit(*file, png::Order::BGRA);
        DecodePool::Cancel(*cancelled);
        DecodePool::Drain();
        EXPECT_FALSE(DecodePool::Take(*cancelled).ok);
    }
    // A sprite dropped while its picture is being decoded ahead.
    DecodePool::SetThreads(2);
    Resources::SetPrefetching(true);
    for (int i = 0; i < 3; ++i) {
        Node* n = Canvas()->AddChild("Shown");
        auto* image = n->AddComponent<Image>("ArtsResources/Common/Panel");
        ASSERT_TRUE(image->sprite());
        EXPECT_TRUE(image->sprite()->Prefetched() || image->sprite()->Decoded());
        Resources::ClearCache();
        Node::Destroy(n);
        World::FlushDestroyed();
    }
    DecodePool::Drain();
}

// A picture asked for ahead of its screen stays decoded ahead while decodes of shown pictures that
// pass the budget are let go, the oldest first; drawn at last, it is the store's no longer.
TEST_F(DecodeAhead, PicturesAskedForAheadOutlastTheOthersPastTheBudget) {
    renderer = RendererKind::Gles2;
    StartApp(640, 360, true);
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Resources::SetPrefetching(true);
    DecodePool::SetThreads(0);  // no decode finishes by itself: what waits stays waiting
    const char* kAhead = "ArtsResources/Common/Panel";
    const char* kShown[] = {"ArtsResources/Common/Button", "ArtsResources/Common/Box", "ArtsResources/Common/BarFrame"};
    auto bytes = [](const char* path) {
        auto s = Resources::LoadSprite(path);
        return s ? static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4 : 0;
    };
    ASSERT_GT(bytes(kAhead), 0u);
    // Room for the picture asked for ahead and the two shown last, not for the first shown.
    Resources::SetPrefetchBudget(bytes(kAhead) + bytes(kShown[1]) + bytes(kShown[2]));
    Resources::DecodeAhead({kAhead});
    std::weak_ptr<Sprite> ahead = Resources::LoadSprite(kAhead);
    ASSERT_TRUE(ahead.lock() && ahead.lock()->Prefetched());
    std::vector<Image*> shown;
    for (const char* path : kShown) shown.push_back(Canvas()->AddChild("Shown")->AddComponent<Image>(path));
    EXPECT_FALSE(shown[0]->sprite()->Prefetched()) << "the oldest shown picture's decode should have been let go";
    EXPECT_TRUE(shown[1]->sprite()->Prefetched() && shown[2]->sprite()->Prefetched());
    ASSERT_FALSE(ahead.expired()) << "the store should hold the picture asked for ahead";
    EXPECT_TRUE(ahead.lock()->Prefetched()) << "the picture asked for ahead should be decoded ahead still";

    Node* n = Canvas()->AddChild("Ahead");
    n->Stretch();
    n->AddComponent<Image>(kAhead);
    app->Step(1);
    EXPECT_TRUE(ahead.lock()->Decoded());
    Node::Destroy(n);
    World::FlushDestroyed();
    Resources::SetPictureBudget(0);  // nothing no one holds is kept
    EXPECT_TRUE(ahead.expired()) << "the picture drawn should no longer be held by the store";
    Resources::SetPictureBudget(Resources::kDefaultPictureBudget);
}

// The pixels decoded ahead of a screen still to come are memory all the same: they count in the
// whole picture budget, so a picture drawn before and shown no more is let go for them; and a
// screen turned down lets its pictures' decodes go, pixels and all.
TEST_F(DecodeAhead, PicturesWaitingForTheirScreenCountInTheBudgetAndGoWhenTurnedDown) {
    renderer = RendererKind::Gles2;
    StartApp(640, 360, true);
    Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    Resources::SetPrefetching(true);
    DecodePool::SetThreads(0);  // what waits stays waiting
    const char* kDrawn = "ArtsResources/Scean/操场";
    const char* kAhead = "ArtsResources/Scean/教室";
    Node* n = Canvas()->AddChild("Drawn");
    n->Stretch();
    n->AddComponent<Image>(kDrawn);
    app->Step(1);
    const size_t drawnBytes = Resources::RetainedPictureBytes();
    ASSERT_GT(drawnBytes, 0u);
    Node::Destroy(n);
    World::FlushDestroyed();
    Resources::SetUnheldPictureBudget(drawnBytes);  // room for the picture drawn, shown no more
    Resources::SetPictureBudget(drawnBytes + drawnBytes / 2);  // not for it and another as large
    EXPECT_EQ(Resources::RetainedPictureBytes(), drawnBytes);

    Resources::DecodeAhead({kAhead});
    std::weak_ptr<Sprite> ahead = Resources::LoadSprite(kAhead);
    ASSERT_TRUE(ahead.lock() && ahead.lock()->Prefetched());
    Resources::SetPictureBudget(drawnBytes + drawnBytes / 2);
    EXPECT_EQ(Resources::RetainedPictureBytes(), 0u) << "the picture shown no more should have made room for the one decoded ahead";

    Resources::LetGoAhead({kAhead});
    const auto turnedDown = ahead.lock();
    EXPECT_FALSE(turnedDown && turnedDown->Prefetched()) << "the picture of a screen turned down should no longer wait decoded";
    Resources::SetUnheldPictureBudget(Resources::kDefaultUnheldPictureBudget);
    Resources::SetPictureBudget(Resources::kDefaultPictureBudget);
}

}  // namespace

namespace {

class TakenOverTextures : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        renderer = RendererKind::Gles2;
        StartApp(640, 360, true);
        Resources::SetPackageRoots({CHALKDUST_GENERATED_ASSETS});
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        Resources::SetPackageRoots({});
    }
    std::vector<uint32_t> Frame() {
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        EXPECT_TRUE(app->ReadFrame(argb, w, h));
        return argb;
    }
};

// On a card's renderer a large picture takes over the texture of one of its size that no image
// shows any more: it draws its own pixels all the same, the picture let go draws its own again
// when it is next shown, and no texture memory is added for either.
TEST_F(TakenOverTextures, APictureDrawnInAnotherPicturesTextureShowsItsOwnPixels) {
    ASSERT_TRUE(app->drawsWithGles2());
    const char* kFirst = "ArtsResources/Scean/操场";
    const char* kSecond = "ArtsResources/Scean/教室";
    Node* n = Canvas()->AddChild("Picture");
    n->Stretch();
    auto* image = n->AddComponent<Image>(kSecond);
    app->Step(1);
    const std::vector<uint32_t> second = Frame();
    image->SetSprite(std::shared_ptr<Sprite>());
    Resources::ClearCache();  // the second picture goes: what follows starts with no texture to take over
    image->SetSprite(kFirst);
    app->Step(1);
    const std::vector<uint32_t> first = Frame();
    ASSERT_NE(first, second);
    const size_t textureBytes = Renderer::Current()->textureBytes();
    std::weak_ptr<Sprite> firstSprite = image->sprite();
    SDL_Texture* firstTexture = image->sprite()->Texture();

    image->SetSprite(kSecond);
    app->Step(1);
    EXPECT_TRUE(firstSprite.expired()) << "the picture let go should have given its texture up";
    EXPECT_EQ(image->sprite()->Texture(), firstTexture);
    EXPECT_EQ(Renderer::Current()->textureBytes(), textureBytes);
    EXPECT_TRUE(Frame() == second) << "the picture drawn in a texture taken over differs from its own";

    image->SetSprite(kFirst);
    app->Step(1);
    EXPECT_EQ(Renderer::Current()->textureBytes(), textureBytes);
    EXPECT_TRUE(Frame() == first) << "the picture let go differs when shown again";
}

}  // namespace
