#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "StderrCapture.h"
#include "engine/Files.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Utf8.h"
#include "support/EngineFixture.h"
#include "support/FolderNames.h"

using namespace eng;

TEST(FormatTest, NumberFormats) {
    // upTo: one decimal, a whole figure without it (percentages: "-5%", "7.5%")
    struct Case { float v; const char* one; const char* general; const char* two; const char* upTo; };
    const Case cases[] = {
        {12.25f, "12.3", "12.25", "12.25", "12.3"}, {12.0f, "12.0", "12", "12.00", "12"},   {12.5f, "12.5", "12.5", "12.50", "12.5"},
        {-0.05f, "-0.1", "-0.05", "-0.05", "-0.1"},  {0.0f, "0.0", "0", "0.00", "0"},      {99.95f, "100.0", "99.95", "99.95", "100"},
        {0.1f, "0.1", "0.1", "0.10", "0.1"},        {1.005f, "1.0", "1.005", "1.01", "1"}, {123456.7f, "123456.7", "123456.7", "123456.70", "123456.7"},
        // float noise is not a figure: 260 / 2500 * 100 and 333 * 0.0003 * 100
        {10.400001f, "10.4", "10.4", "10.40", "10.4"}, {9.990001f, "10.0", "9.99", "9.99", "10"}, {12.599999f, "12.6", "12.6", "12.60", "12.6"},
        {0.0001234f, "0.0", "0.0001234", "0.00", "0"}, {-3.5f, "-3.5", "-3.5", "-3.50", "-3.5"}, {-5.0f, "-5.0", "-5", "-5.00", "-5"},
        {30.000002f, "30.0", "30", "30.00", "30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOneDecimal(c.v), c.one) << c.v;
        EXPECT_EQ(FormatGeneral(c.v), c.general) << c.v;
        EXPECT_EQ(FormatTwoDecimals(c.v), c.two) << c.v;
        EXPECT_EQ(FormatUpToOneDecimal(c.v), c.upTo) << c.v;
    }
    EXPECT_EQ(FormatInt(-42), "-42");
}

TEST(RandomTest, RangeConventions) {
    Random r(7);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the upper bound is never drawn
        float f = r.Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range
    // Both ends of [0, 1] are reachable: the draw has 2^24 steps including both ends.
    for (int i = 0; i < 40000000 && !(sawMin && sawTop); ++i) {
        float f = r.Value();
        sawMin |= f == 0.0f;
        sawTop |= f == 1.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawTop);
    auto idx = r.DistinctIndices(4, 6);
    std::sort(idx.begin(), idx.end());
    EXPECT_EQ(std::unique(idx.begin(), idx.end()), idx.end());
    EXPECT_EQ(idx.size(), 4u);
    EXPECT_EQ(r.DistinctIndices(9, 3).size(), 3u);
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Utf8Test, CodePointsAndSplits) {
    EXPECT_EQ(utf8::Length("阿木仔+5"), 5u);
    EXPECT_EQ(utf8::Prefix("你好世界", 2), "你好");
    EXPECT_EQ(utf8::Split("知识：5；心情：-3", "；"), (std::vector<std::string>{"知识：5", "心情：-3"}));
    EXPECT_EQ(utf8::Split("a；；b", "；").size(), 3u);
    EXPECT_EQ(utf8::Length("\xff\xfe"), 2u);  // broken bytes count, never crash
}

class FilesTest : public testsupport::HeadlessTest {};

TEST_F(FilesTest, AtomicWriteLeavesTheOldFileOnFailure) {
    std::string path = DataFolder::File("/gamesave.save");
    ASSERT_TRUE(AtomicWriteFile(path, "good"));
    for (WriteFault fault : {WriteFault::OnWrite, WriteFault::BeforeRename}) {
        InjectWriteFaultForTest(fault);
        std::string error;
        EXPECT_FALSE(AtomicWriteFile(path, "half-written", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(*ReadWholeFile(path), "good");
    }
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(DataFolder::Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(AtomicWriteFile(dataDir + "/no/such/folder/x", "y"));
}

// With no names handed in, the engine keeps its data under its own name, whatever variable a
// game would read: nothing of the engine's finds a game's data folder.
TEST(DataFolderNames, TheEngineAloneFindsItsOwnFolderAndNoGamesVariable) {
    testsupport::ExpectFoldersFound(std::nullopt, "CHALKDUST_DATA_DIR",
                                    {
                                        {"a game's variable set", true, true, "xdg/eng-program"},
                                        {"XDG_DATA_HOME set", false, true, "xdg/eng-program"},
                                        {"neither", false, false, "home/.local/share/eng-program"},
                                    });
}

// The names a program hands in: its variable first, then its folder under $XDG_DATA_HOME, then
// under ~/.local/share.
TEST(DataFolderNames, AProgramsNamesFindItsFolderInTheirOrder) {
    testsupport::ExpectFoldersFound(DataFolderNames{"some-program", "SOME_PROGRAM_DATA"}, "SOME_PROGRAM_DATA",
                                    {
                                        {"the variable set", true, true, "own"},
                                        {"XDG_DATA_HOME set", false, true, "xdg/some-program"},
                                        {"neither", false, false, "home/.local/share/some-program"},
                                    });
}

TEST_F(FilesTest, PreferencesPersistAndADamagedFileReadsEmpty) {
    EXPECT_EQ(Prefs::GetInt("音效", 1), 1);
    EXPECT_FALSE(Prefs::HasKey("音效"));
    Prefs::SetInt("音效", 0);
    Prefs::SetInt("有存档1", 1);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("音效", 1), 0);
    EXPECT_TRUE(Prefs::HasKey("有存档1"));

    ASSERT_TRUE(AtomicWriteFile(Prefs::FilePath(), "garbage\x01\x02"));
    Prefs::Reload();
    LogCapture cap;
    EXPECT_EQ(Prefs::GetInt("有存档1", 7), 7);
    EXPECT_TRUE(cap.Contains("damaged"));
    Prefs::SetInt("音效", 1);  // writing again replaces the damaged file with a good one
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("音效", 0), 1);
}

TEST_F(FilesTest, ResourcePathsNeverLeaveThePackage) {
    namespace fs = std::filesystem;
    std::string pkg = dataDir + "/pkg";
    fs::create_directories(pkg + "/XmlSetting");
    fs::create_directories(pkg + "/ArtsResources");
    ASSERT_TRUE(AtomicWriteFile(pkg + "/XmlSetting/中文名.xml", "<a/>"));
    ASSERT_TRUE(AtomicWriteFile(dataDir + "/secret.xml", "secret"));
    fs::create_symlink(dataDir + "/secret.xml", pkg + "/XmlSetting/link.xml");
    Resources::SetPackageRoots({pkg});
    EXPECT_EQ(Resources::LoadText("XmlSetting/中文名").value_or(""), "<a/>");
    LogCapture cap;
    for (const char* bad : {"../secret", "XmlSetting/../../secret", "/etc/passwd", "XmlSetting\\..\\x", "XmlSetting/link",
                            "C:/x", ""}) {
        EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
    }
    EXPECT_FALSE(Resources::LoadText("XmlSetting/missing").has_value());
    EXPECT_FALSE(Resources::LoadText("XmlSetting/missing").has_value());
    int missing = 0;
    for (auto& l : cap.Lines()) missing += l.text.find("XmlSetting/missing") != std::string::npos;
    EXPECT_EQ(missing, 1);  // logged once
    Resources::UseDefaultRoots("");
}

namespace {
// A package of 64 x 64 pictures "ArtsResources/<name>" in the folder; true when all were written.
bool WritePictures(const std::string& pkg, std::initializer_list<const char*> names) {
    std::filesystem::create_directories(pkg + "/ArtsResources");
    for (const char* name : names) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return false;
        const bool saved = IMG_SavePNG(s, (pkg + "/ArtsResources/" + name + ".png").c_str()) == 0;
        SDL_FreeSurface(s);
        if (!saved) return false;
    }
    return true;
}
// A picture from the store, drawn (decoded) once.
std::shared_ptr<Sprite> Drawn(const std::string& path) {
    auto s = Resources::LoadSprite(path);
    if (s) s->Texture();
    return s;
}
}  // namespace

TEST_F(FilesTest, PicturesNoOneHoldsAreLetGoOldestFirstPastTheBudget) {
    std::string pkg = dataDir + "/pkg";
    ASSERT_TRUE(WritePictures(pkg, {"A", "B", "C"}));
    Resources::SetPackageRoots({pkg});
    struct BudgetBack {
        ~BudgetBack() { Resources::SetUnheldPictureBudget(Resources::kDefaultUnheldPictureBudget); }
    } budgetBack;
    const size_t one = 64 * 64 * 4;
    Resources::SetUnheldPictureBudget(one + one / 2);  // room for one picture no one holds

    auto a = Drawn("ArtsResources/A");  // held throughout
    std::weak_ptr<Sprite> b = Drawn("ArtsResources/B");
    std::weak_ptr<Sprite> c = Drawn("ArtsResources/C");
    EXPECT_TRUE(a);
    EXPECT_FALSE(b.expired());  // kept until the store is next asked
    auto again = Drawn("ArtsResources/C");
    EXPECT_EQ(again, c.lock());
    again.reset();
    EXPECT_TRUE(b.expired());  // the older of the two no one holds
    EXPECT_EQ(Resources::RetainedPictureBytes(), 2 * one);

    // A use makes a picture the most recent; the held one is never let go, however old.
    b = Drawn("ArtsResources/B");
    EXPECT_EQ(Drawn("ArtsResources/A"), a);
    EXPECT_TRUE(c.expired());
    EXPECT_FALSE(b.expired());

    // A picture dropped is let go at the store's next trim.
    Resources::SetUnheldPictureBudget(0);
    std::weak_ptr<Sprite> held = a;
    a.reset();
    EXPECT_FALSE(held.expired());  // still cached until the store trims
    Resources::SetUnheldPictureBudget(0);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(Resources::RetainedPictureBytes(), 0u);
    Resources::UseDefaultRoots("");
}

// The pictures held count against the whole budget: while screens hold many, fewer of those no one
// holds stay loaded, however much room their own budget leaves.
TEST_F(FilesTest, HeldPicturesLeaveLessRoomUnderTheWholeBudget) {
    std::string pkg = dataDir + "/pkg";
    ASSERT_TRUE(WritePictures(pkg, {"A", "B", "C", "D"}));
    Resources::SetPackageRoots({pkg});
    struct BudgetBack {
        ~BudgetBack() { Resources::SetPictureBudget(Resources::kDefaultPictureBudget); }
    } budgetBack;
    const size_t one = 64 * 64 * 4;
    Resources::SetPictureBudget(3 * one);  // the unheld budget (megabytes) leaves room for all
    auto a = Drawn("ArtsResources/A");
    std::weak_ptr<Sprite> b = Drawn("ArtsResources/B");
    std::weak_ptr<Sprite> c = Drawn("ArtsResources/C");
    Drawn("ArtsResources/C");
    EXPECT_FALSE(b.expired());  // three in all: A held, B and C no one holds
    auto d = Drawn("ArtsResources/D");  // a second held picture: B, the older, goes
    Drawn("ArtsResources/A");
    EXPECT_TRUE(b.expired());
    EXPECT_FALSE(c.expired());
    EXPECT_EQ(Resources::RetainedPictureBytes(), 3 * one);
    // Held pictures are never let go, even past the whole budget.
    Resources::SetPictureBudget(one);
    EXPECT_TRUE(c.expired());
    EXPECT_EQ(Resources::RetainedPictureBytes(), 2 * one);
    EXPECT_TRUE(a && d && a->Decoded() && d->Decoded());
    Resources::UseDefaultRoots("");
}

// A picture's size comes from the head of its file; its pixels are decoded when it is first drawn,
// whatever kind of picture the file holds.
TEST_F(FilesTest, PicturesAreDecodedWhenFirstDrawnOnly) {
    namespace fs = std::filesystem;
    const std::string pkg = dataDir + "/pkg";
    fs::create_directories(pkg + "/ArtsResources");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, 0xFF336699u);
    ASSERT_EQ(IMG_SavePNG(s, (pkg + "/ArtsResources/Png.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, (pkg + "/ArtsResources/Jpeg.jpg").c_str(), 90), 0);
    ASSERT_EQ(SDL_SaveBMP(s, (pkg + "/ArtsResources/Bitmap.png").c_str()), 0);  // a kind whose head we do not read
    SDL_FreeSurface(s);
    Resources::SetPackageRoots({pkg});
    struct BudgetBack {
        ~BudgetBack() { Resources::SetUnheldPictureBudget(Resources::kDefaultUnheldPictureBudget); }
    } budgetBack;
    struct Case {
        const char* path;
        bool decodedAtLoad;
    };
    for (const Case& c : {Case{"ArtsResources/Png", false}, Case{"ArtsResources/Jpeg", false}, Case{"ArtsResources/Bitmap", true}}) {
        SCOPED_TRACE(c.path);
        const size_t decodes = Resources::DecodedPictureCount();
        auto sprite = Resources::LoadSprite(c.path);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->width, 30);
        EXPECT_EQ(sprite->height, 20);
        EXPECT_EQ(sprite->Decoded(), c.decodedAtLoad);
        EXPECT_EQ(Resources::DecodedPictureCount(), decodes + (c.decodedAtLoad ? 1 : 0));
        EXPECT_EQ(Resources::RetainedPictureBytes(), c.decodedAtLoad ? 30u * 20 * 4 : 0u);
        ASSERT_TRUE(sprite->Texture());
        EXPECT_TRUE(sprite->Texture());  // decoded once
        EXPECT_EQ(Resources::DecodedPictureCount(), decodes + 1);
        EXPECT_EQ(Resources::RetainedPictureBytes(), 30u * 20 * 4);
        sprite.reset();
        Resources::SetUnheldPictureBudget(0);  // let it go before the next case
        EXPECT_EQ(Resources::RetainedPictureBytes(), 0u);
        Resources::SetUnheldPictureBudget(Resources::kDefaultUnheldPictureBudget);
    }
    Resources::UseDefaultRoots("");
}

// A picture whose head reads but whose pixels do not: it loads with its size, its decode fails once
// with a warning, and it draws as its plain colour.
TEST_F(FilesTest, APictureDamagedPastItsHeadDrawsAsItsColourAndIsToldOnce) {
    namespace fs = std::filesystem;
    StartApp(64, 64, true);
    const std::string pkg = dataDir + "/pkg";
    ASSERT_TRUE(WritePictures(pkg, {"Whole"}));
    std::string bytes = ReadWholeFile(pkg + "/ArtsResources/Whole.png").value_or("");
    ASSERT_GT(bytes.size(), 40u);
    ASSERT_TRUE(AtomicWriteFile(pkg + "/ArtsResources/Damaged.png", bytes.substr(0, 33) + std::string(64, '\x5A')));
    Resources::SetPackageRoots({pkg});
    LogCapture cap;
    Node* n = Canvas()->AddChild("Damaged");
    n->Stretch();
    Image* image = n->AddComponent<Image>("ArtsResources/Damaged", Color::RGB8(10, 200, 30));
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->width, 64);
    app->Step(3);
    EXPECT_FALSE(image->sprite()->Texture());
    int told = 0;
    for (auto& l : cap.Lines()) told += l.text.find("ArtsResources/Damaged") != std::string::npos;
    EXPECT_EQ(told, 1);
    Uint32 pixel = 0;
    SDL_Rect at{32, 32, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(app->renderer()->sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel)), 0);
    EXPECT_EQ(pixel & 0xFFFFFFu, 0x0AC81Eu);
    Resources::UseDefaultRoots("");
}

// Panels built in a run that draws nothing decode none of their pictures; the first frame drawn
// decodes those it shows, and only those.
TEST_F(FilesTest, ARunThatDrawsNothingDecodesNoPicture) {
    for (bool render : {false, true}) {
        SCOPED_TRACE(render ? "drawn" : "not drawn");
        StartApp(64, 64, render);
        const std::string pkg = dataDir + "/pkg";
        ASSERT_TRUE(WritePictures(pkg, {"Shown", "Hidden"}));
        Resources::SetPackageRoots({pkg});
        const size_t decodes = Resources::DecodedPictureCount();
        Node* shown = Canvas()->AddChild("Shown");
        shown->Stretch();
        Image* a = shown->AddComponent<Image>("ArtsResources/Shown");
        Node* hidden = Canvas()->AddChild("Hidden");
        hidden->Stretch();
        Image* b = hidden->AddComponent<Image>("ArtsResources/Hidden");
        hidden->SetActive(false);
        EXPECT_EQ(Resources::DecodedPictureCount(), decodes);
        app->Step(5);
        EXPECT_EQ(Resources::DecodedPictureCount(), decodes + (render ? 1 : 0));
        EXPECT_EQ(a->sprite()->Decoded(), render);
        EXPECT_FALSE(b->sprite()->Decoded());
        Resources::UseDefaultRoots("");
    }
}

// A picture drawn under an opaque cover of the whole frame is not decoded to find the cover: the
// cover is known from its file's head (a picture without alpha and without a transparent colour) or
// is a plain fill. A cover whose head does not promise opaque pixels is no cover until decoded, and
// what is under it is drawn. The frame shows what it shows either way.
TEST_F(FilesTest, APictureUnderAnOpaqueCoverIsNotDecodedToFindTheCover) {
    namespace fs = std::filesystem;
    constexpr Uint32 kUnder = 0x2040C0u, kCover = 0xD08010u;
    // A 64 x 64 PNG of one colour: RGB, RGBA, or RGB with that colour marked transparent.
    enum class Kind { Rgb, Rgba, RgbKeyed };
    auto write = [](const std::string& file, Uint32 rgb, Kind kind) {
        SDL_Surface* s = kind == Kind::Rgba ? SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)
                                            : SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24);
        if (!s) return false;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255));
        const bool saved = IMG_SavePNG(s, file.c_str()) == 0;
        SDL_FreeSurface(s);
        if (!saved || kind != Kind::RgbKeyed) return saved;
        std::string bytes = ReadWholeFile(file).value_or("");
        if (bytes.size() < 33) return false;
        // a tRNS chunk right after the header: the colour as three 16-bit samples
        std::string chunk = std::string("\0\0\0\6tRNS", 8);
        for (int shift : {16, 8, 0}) chunk += std::string{'\0', static_cast<char>((rgb >> shift) & 255)};
        const uint32_t crc = libdeflate_crc32(0, chunk.data() + 4, chunk.size() - 4);
        for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>((crc >> shift) & 255);
        return AtomicWriteFile(file, bytes.substr(0, 33) + chunk + bytes.substr(33));
    };
    struct Case {
        const char* name;
        std::optional<Kind> cover;  // none: a plain fill
        bool underDecoded;
        Uint32 seen;
    };
    const Case cases[] = {
        {"an opaque picture", Kind::Rgb, false, kCover},
        {"a plain fill", std::nullopt, false, kCover},
        {"a picture with alpha", Kind::Rgba, true, kCover},
        {"a picture with a transparent colour", Kind::RgbKeyed, true, kUnder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp(64, 64, true);
        const std::string pkg = dataDir + "/pkg";
        fs::create_directories(pkg + "/ArtsResources");
        ASSERT_TRUE(write(pkg + "/ArtsResources/Under.png", kUnder, Kind::Rgb));
        if (c.cover) {
            ASSERT_TRUE(write(pkg + "/ArtsResources/Cover.png", kCover, *c.cover));
        }
        Resources::SetPackageRoots({pkg});
        Node* under = Canvas()->AddChild("Under");
        under->Stretch();
        Image* u = under->AddComponent<Image>("ArtsResources/Under");
        Node* cover = Canvas()->AddChild("Cover");
        cover->Stretch();
        if (c.cover) cover->AddComponent<Image>("ArtsResources/Cover");
        else cover->AddComponent<Image>("", Color::RGB8((kCover >> 16) & 255, (kCover >> 8) & 255, kCover & 255));
        app->Step(2);
        EXPECT_EQ(u->sprite()->Decoded(), c.underDecoded);
        Uint32 pixel = 0;
        SDL_Rect at{32, 32, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(app->renderer()->sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel)), 0);
        EXPECT_EQ(pixel & 0xFFFFFFu, c.seen);
        Resources::UseDefaultRoots("");
    }
}

// A picture with alpha and one without come out of the store with their own colours, on our own
// frame buffer (which converts them straight into the texture) and on SDL's renderer alone.
TEST_F(FilesTest, PicturesKeepTheirColoursInTheirTextures) {
    namespace fs = std::filesystem;
    const Uint32 colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF102030u};  // ARGB, one per pixel
    for (bool ownFrameBuffer : {false, true}) {
        StartApp(64, 64, ownFrameBuffer);
        std::string pkg = dataDir + "/pkg";
        fs::create_directories(pkg + "/ArtsResources");
        for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB24}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + (ownFrameBuffer ? " on our frame buffer" : ""));
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, format);
            ASSERT_TRUE(s);
            for (int x = 0; x < 4; ++x) {
                const Uint32 c = colours[x];
                const Uint32 v = SDL_MapRGBA(s->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 0xFF);
                std::memcpy(static_cast<uint8_t*>(s->pixels) + x * s->format->BytesPerPixel, &v, s->format->BytesPerPixel);
            }
            const std::string name = std::string("ArtsResources/P") + std::to_string(format);
            ASSERT_EQ(IMG_SavePNG(s, (pkg + "/" + name + ".png").c_str()), 0);
            SDL_FreeSurface(s);
            Resources::SetPackageRoots({pkg});
            auto sprite = Resources::LoadSprite(name);
            ASSERT_TRUE(sprite && sprite->Texture());
            EXPECT_EQ(sprite->width, 4);
            EXPECT_EQ(sprite->height, 1);
            SDL_Renderer* r = app->renderer()->sdl();
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_Rect dst{0, 0, 4, 1};
            SDL_SetTextureBlendMode(sprite->Texture(), SDL_BLENDMODE_NONE);
            ASSERT_EQ(SDL_RenderCopy(r, sprite->Texture(), nullptr, &dst), 0);
            Uint32 got[4] = {};
            ASSERT_EQ(SDL_RenderReadPixels(r, &dst, SDL_PIXELFORMAT_ARGB8888, got, sizeof(got)), 0);
            for (int x = 0; x < 4; ++x) EXPECT_EQ(got[x] & 0xFFFFFF, colours[x] & 0xFFFFFF) << "pixel " << x;
        }
        Resources::UseDefaultRoots("");
    }
}

TEST_F(FilesTest, DeviceIdIsMadeOnceAndLinksAreChecked) {
    std::string id = Platform::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Platform::DeviceId(), id);
    Platform::ClearOpenedURLs();
    EXPECT_TRUE(Platform::OpenURL("https://example.org/game"));
    EXPECT_FALSE(Platform::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Platform::OpenURL("zelq://x"));
    EXPECT_EQ(Platform::OpenedURLs().size(), 1u);
}

TEST_F(FilesTest, OnlyWebAddressesAndTheNamedAppsOwnLinksOpen) {
    struct Case { const char* link; const char* scheme; bool opens; };  // scheme "": a web address
    const Case cases[] = {
        {"https://example.org/game?id=1&x=2", "", true},
        {"http://example.org/", "", true},
        {"zelq://openTopic?type=gamedetail&gameId=3021", "", false},  // not a web address
        {"zelq://openTopic?type=gamedetail&gameId=3021", "zelq", true},
        {"zelq://", "zelq", false},                                     // nothing to open
        {"other://openTopic", "zelq", false},                           // not the app's scheme
        {"zelq:openTopic", "zelq", false},
        {"zelq://a b", "zelq", false},
        {"zelq://a\"b", "zelq", false},
        {"zelq://a\\b", "zelq", false},
        {"zelq://a\nb", "zelq", false},
        {"https://example.org/a;b`c`", "", false},
        {"file:///etc/passwd", "file", false},                          // schemes of the files and the browser
        {"https://example.org/", "https", false},
        {"javascript://alert(1)", "javascript", false},
        {"Zelq://x", "Zelq", false},
    };
    for (const Case& c : cases) {
        Platform::ClearOpenedURLs();
        bool opened = *c.scheme ? Platform::OpenAppLink(c.link, c.scheme) : Platform::OpenURL(c.link);
        EXPECT_EQ(opened, c.opens) << c.link << " as " << c.scheme;
        EXPECT_EQ(Platform::OpenedURLs().size(), c.opens ? 1u : 0u) << c.link;
    }
}

TEST(LogTest, ANormalRunWritesWarningsAndErrorsOnly) {
    if (std::getenv("CHALKDUST_LOG")) GTEST_SKIP() << "CHALKDUST_LOG chooses another level";
    EXPECT_EQ(Log::StderrLevel(), LogLevel::Warning);
    std::string written;
    {
        testsupport::StderrCapture err;
        Log::Debug("trace");
        Log::Info("the game did something");
        Log::Warning("a fault the game goes on from");
        Log::Error("a fault");
        written = err.Text();
    }
    EXPECT_EQ(written, "[warning] a fault the game goes on from\n[error] a fault\n");
    LogCapture capture;  // a capture still sees every line
    Log::Debug("trace");
    EXPECT_EQ(capture.Count(LogLevel::Debug), 1);
}
