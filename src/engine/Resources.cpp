#include "engine/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <sstream>

#include "engine/DecodePool.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/EngineContext.h"
#include "engine/Package.h"
#include "engine/PictureLibrary.h"
#include "engine/PngFast.h"
#include "engine/Renderer.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
std::vector<std::string>& Roots() {
    static std::vector<std::string>& roots = *new std::vector<std::string>();  // never destroyed: outlives static apps
    return roots;
}
// Pictures stay loaded after use (the game asks for the same few hundred paths again and again),
// most recently used first. Those no one else holds any more are let go, least recently used
// first, once their pixels pass the budget: a full-screen place picture is 8 MB, and a course
// visits a few dozen places.
using Kept = std::list<std::shared_ptr<Sprite>>;
struct CacheEntry {
    std::weak_ptr<Sprite> sprite;
    Kept::iterator kept;  // valid while the picture is in Retained()
    bool isKept = false;
};
// Decoding ahead of need.
struct Prefetches {
    bool on = false;
    size_t submitted = 0, misses = 0;
    // The pictures whose decodes wait for a first drawing, oldest first, with their bytes.
    std::list<std::pair<std::weak_ptr<Sprite>, size_t>> waiting;
    size_t waitingBytes = 0;
    // The pictures asked for ahead of their screens, held until their decodes are taken or let go.
    std::vector<std::shared_ptr<Sprite>> held;
};
// A setting, set before an app as often as during one: the process's.
size_t& PrefetchBudget() {
    static size_t budget = Resources::kDefaultPrefetchBudget;
    return budget;
}
// The pictures of the running engine: those loaded, those kept, their budgets and their decodes.
// (The package roots, what was read of them and the missing pictures told of stay the process's:
// the roots are set before an app, and a missing picture is told of once.)
struct Pictures : EngineContext::Part {
    std::map<std::string, CacheEntry> cache;
    Kept kept;  // goes before the cache, whose entries point into it
    size_t budget = Resources::kDefaultUnheldPictureBudget;
    size_t totalBudget = Resources::kDefaultPictureBudget;
    size_t decodes = 0;
    Prefetches ahead;
};
Pictures& P() { return EngineContext::Current().Get<Pictures>(EngineContext::kPictures); }
Kept& Retained() { return P().kept; }
std::map<std::string, CacheEntry>& SpriteCache() { return P().cache; }
size_t& Budget() { return P().budget; }
size_t& TotalBudget() { return P().totalBudget; }
// Only decoded pixels count: a picture not yet drawn holds none.
size_t PixelBytes(const Sprite& s) {
    return s.Decoded() ? static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4 : 0;
}
bool HeldElsewhere(const std::shared_ptr<Sprite>& s) { return s.use_count() > 1; }

// Lets go of the least recently used pictures no one holds until the rest fit the budget, and all
// the pictures loaded fit the whole budget (screens that hold many pictures leave less room for
// the pictures no one holds).
size_t WaitingAheadBytes();

void TrimRetained() {
    Kept& kept = Retained();
    // The pixels decoded ahead of screens still to come are memory held as a texture's are: they
    // count in the whole budget, so that pictures no one holds make room for them.
    size_t unheld = 0, all = WaitingAheadBytes();
    for (const auto& s : kept) {
        all += PixelBytes(*s);
        if (HeldElsewhere(s)) continue;
        unheld += PixelBytes(*s);
        // No image shows it any more: its decode ahead of need, if any, is let go.
        if (s->Prefetched()) Resources::CancelPrefetch(*s);
    }
    for (auto it = kept.end(); (unheld > Budget() || all > TotalBudget()) && it != kept.begin();) {
        --it;
        if (HeldElsewhere(*it)) continue;
        unheld -= PixelBytes(**it);
        all -= PixelBytes(**it);
        if (auto c = SpriteCache().find((*it)->path); c != SpriteCache().end()) c->second.isKept = false;
        it = kept.erase(it);
    }
}
constexpr size_t kReusedTextureBytes = 1u << 20;  // pictures smaller are cheap to make

size_t& Decodes() { return P().decodes; }
Prefetches& Ahead() { return P().ahead; }
// Forgets the waiting decodes that were taken, or whose pictures went.
void ForgetTakenPrefetches() {
    Prefetches& p = Ahead();
    for (auto it = p.waiting.begin(); it != p.waiting.end();) {
        auto s = it->first.lock();
        if (s && s->Prefetched()) {
            ++it;
            continue;
        }
        p.waitingBytes -= it->second;
        it = p.waiting.erase(it);
    }
    std::erase_if(p.held, [](const std::shared_ptr<Sprite>& s) { return !s->Prefetched(); });
}
size_t WaitingAheadBytes() {
    size_t bytes = 0;
    for (const auto& s : Ahead().held)
        if (s->Prefetched()) bytes += static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4;
    return bytes;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
// A picture's size from the head of its file, without decoding it: PNG (the header chunk) and
// JPEG (the first frame header). False for anything else, or a head that does not read. `opaque`
// tells whether the head already promises alpha 255 throughout: a JPEG, or a PNG without an alpha
// channel and without a transparent colour (which must come before the pixel data).
// The head of a package file, read as a stream through the package's reader.
class Head {
public:
    explicit Head(const std::string& file) : rw_(OpenPackageFile(file)) {}
    ~Head() {
        if (rw_) SDL_RWclose(rw_);
    }
    Head(const Head&) = delete;
    Head& operator=(const Head&) = delete;
    bool Read(unsigned char* to, size_t n) { return rw_ && SDL_RWread(rw_, to, 1, n) == n; }
    int Get() {
        unsigned char c;
        return Read(&c, 1) ? c : EOF;
    }
    bool Seek(Sint64 offset, int whence) { return rw_ && SDL_RWseek(rw_, offset, whence) >= 0; }

private:
    SDL_RWops* rw_;
};

bool ReadPictureSize(const std::string& file, int& width, int& height, bool& opaque) {
    Head in(file);
    unsigned char head[26];
    opaque = false;
    if (!in.Read(head, 4)) return false;
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head, kPng, 4) == 0) {
        if (!in.Read(head + 4, 22) || std::memcmp(head, kPng, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
        const uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
        if (w == 0 || h == 0 || w > (1u << 15) || h > (1u << 15)) return false;
        width = static_cast<int>(w), height = static_cast<int>(h);
        const int colour = head[25];  // grey, RGB or a palette: no alpha channel
        if (colour != 0 && colour != 2 && colour != 3) return true;
        if (!in.Seek(8 + 8 + 13 + 4, RW_SEEK_SET)) return true;  // the chunks after the header, up to the first pixel data
        for (int chunks = 0; chunks < 64; ++chunks) {
            unsigned char chunk[8];
            if (!in.Read(chunk, 8) || std::memcmp(chunk + 4, "tRNS", 4) == 0) return true;
            if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
                opaque = true;
                return true;
            }
            if (!in.Seek(static_cast<Sint64>(BigEndian32(chunk)) + 4, RW_SEEK_CUR)) return true;
        }
        return true;
    }
    if (head[0] != 0xFF || head[1] != 0xD8) return false;
    // JPEG: segments from the third byte on, each a marker and (most) a length, up to a frame header.
    if (!in.Seek(2, RW_SEEK_SET)) return false;
    for (int segments = 0; segments < 4096; ++segments) {
        int c = in.Get();
        if (c != 0xFF) return false;
        while (c == 0xFF) c = in.Get();
        if (c == EOF) return false;
        const int marker = c;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        unsigned char len[2];
        if (!in.Read(len, 2)) return false;
        const int length = (len[0] << 8) | len[1];
        if (length < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            unsigned char f[5];
            if (!in.Read(f, 5)) return false;
            height = (f[1] << 8) | f[2];
            width = (f[3] << 8) | f[4];
            opaque = true;
            return width > 0 && height > 0;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the image's end or data before any frame
        if (!in.Seek(length - 2, RW_SEEK_CUR)) return false;
    }
    return false;
}
std::map<std::string, std::optional<std::set<std::string>>>& Listings() {
    static auto& listings = *new std::map<std::string, std::optional<std::set<std::string>>>();  // never destroyed: outlives static apps
    return listings;
}
std::set<std::string>& Reported() {
    static std::set<std::string>& s = *new std::set<std::string>();  // never destroyed: outlives static apps
    return s;
}
}  // namespace

Sprite::~Sprite() {
    if (job_) DecodePool::Cancel(*job_);
    Renderer::DestroyTexture(texture_);
}

SDL_Texture* Sprite::Texture() {
    if (!texture_ && !unreadable_) Resources::Decode(*this);
    return texture_;
}

void Resources::Decode(Sprite& s) {
    Renderer* r = Renderer::Current();
    if (!r) return;
    TrimRetained();  // what was dropped goes before anything new is decoded
    if (TakePrefetched(*r, s) || DecodeQuickly(*r, s)) return;
    std::string why;
    SDL_Surface* surf = LoadPictureFile(s.file_, why);
    if (!surf) {
        ReportMissing(s.path, "unreadable: " + why);
        s.unreadable_ = true;
        return;
    }
    ++Decodes();
    s.width = surf->w;  // the pixels decide, should the head have told otherwise
    s.height = surf->h;
    s.texture_ = r->TextureFromPicture(surf);
    if (s.texture_) SDL_SetTextureBlendMode(s.texture_, SDL_BLENDMODE_BLEND);
    else s.unreadable_ = true;
}

// Our own pictures (8-bit RGB and RGBA PNGs) are decoded straight into the texture's pixels;
// false for any other file, which the general loader decodes.
bool Resources::DecodeQuickly(Renderer& r, Sprite& s) {
    if (s.file_.size() < 4 || s.file_.compare(s.file_.size() - 4, 4, ".png") != 0) return false;
    auto bytes = ReadPackageFile(s.file_);
    png::Info info;
    if (!bytes || !png::Readable(*bytes, info)) return false;
    SDL_Texture* t = r.TextureFromPixelRows(
        info.width, info.height, info.alpha,
        [&](void* pixels, int pitch, bool blueFirst) {
            return png::Decode(*bytes, static_cast<uint8_t*>(pixels), pitch, blueFirst ? png::Order::BGRA : png::Order::RGBA);
        },
        TextureToReuse(r, info.width, info.height, info.alpha));
    if (!t) return false;
    ++Decodes();
    s.width = info.width;
    s.height = info.height;
    s.texture_ = t;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return true;
}

// A large picture's texture is costly to make on some drivers (a software one clears its memory
// page by page): a new picture takes over the texture of the least recently used picture of its
// size that no one holds, which then goes as the budget would let it go later. Null when there is
// none such, or the picture is small.
SDL_Texture* Resources::TextureToReuse(Renderer& r, int w, int h, bool alpha) {
    if (static_cast<size_t>(w) * static_cast<size_t>(h) * 4 < kReusedTextureBytes) return nullptr;
    Kept& kept = Retained();
    for (auto it = kept.end(); it != kept.begin();) {
        --it;
        Sprite& s = **it;
        if (HeldElsewhere(*it) || !r.MayReuse(s.texture_, w, h, alpha)) continue;
        SDL_Texture* t = s.texture_;
        s.texture_ = nullptr;
        if (auto c = SpriteCache().find(s.path); c != SpriteCache().end()) c->second.isKept = false;
        kept.erase(it);
        return t;
    }
    return nullptr;
}

// The picture's decode made ahead of need, taken (finished here if it was not yet), into its
// texture; false when there was none, or it gave no pixels the texture takes.
bool Resources::TakePrefetched(Renderer& r, Sprite& s) {
    if (!s.job_) return false;
    const std::shared_ptr<DecodeJob> job = std::move(s.job_);
    bool late = false;
    DecodeJob::Result got = DecodePool::Take(*job, &late);
    if (late) ++Ahead().misses;
    ForgetTakenPrefetches();
    if (!got.ok) return false;
    SDL_Texture* t = r.TextureFromDecodedRows(got.info.width, got.info.height, got.info.alpha, got.pixels.get(), got.pitch(),
                                              job->order() == png::Order::BGRA,
                                              TextureToReuse(r, got.info.width, got.info.height, got.info.alpha));
    if (!t) return false;
    ++Decodes();
    s.width = got.info.width;
    s.height = got.info.height;
    s.texture_ = t;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return true;
}

void Resources::CancelPrefetch(Sprite& s) {
    if (!s.job_) return;
    DecodePool::Cancel(*s.job_);
    s.job_.reset();
}

void Resources::SetPrefetching(bool on) {
    Ahead().on = on;
    if (!on) {  // decodes not yet begun are left undone
        for (auto& [sprite, bytes] : Ahead().waiting)
            if (auto s = sprite.lock()) CancelPrefetch(*s);
        ForgetTakenPrefetches();
    }
}
bool Resources::Prefetching() { return Ahead().on; }

void Resources::Prefetch(const std::shared_ptr<Sprite>& s, bool ahead) {
    Prefetches& p = Ahead();
    Renderer* r = Renderer::Current();
    if (s && s->job_ && !ahead) DecodePool::Hurry(*s->job_);  // asked for ahead, and now shown
    if (!p.on || !s || !r || s->texture_ || s->job_ || s->unreadable_) return;
    if (s->file_.size() < 4 || s->file_.compare(s->file_.size() - 4, 4, ".png") != 0) return;
    // The rows' order is fixed before the file is read: one order for pictures with alpha and
    // without, or the picture waits for its drawing.
    bool blueAlpha = false, blueOpaque = false;
    if (!r->PixelRowsOrder(true, blueAlpha) || !r->PixelRowsOrder(false, blueOpaque) || blueAlpha != blueOpaque) return;
    const size_t bytes = static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4;
    ForgetTakenPrefetches();
    // The oldest, never drawn, go; those asked for ahead of their screens only after all the others.
    for (const bool askedAhead : {false, true})
        for (auto it = p.waiting.begin(); it != p.waiting.end() && p.waitingBytes + bytes > PrefetchBudget();) {
            const auto old = it->first.lock();
            const bool asked = old && std::find(p.held.begin(), p.held.end(), old) != p.held.end();
            if (old && asked != askedAhead) {
                ++it;
                continue;
            }
            if (old) CancelPrefetch(*old);
            p.waitingBytes -= it->second;
            it = p.waiting.erase(it);
        }
    s->job_ = DecodePool::Submit(s->file_, blueAlpha ? png::Order::BGRA : png::Order::RGBA, ahead);
    p.waiting.emplace_back(s, bytes);
    p.waitingBytes += bytes;
    ++p.submitted;
}
void Resources::DecodeAhead(const std::vector<std::string>& paths) {
    if (!Ahead().on) return;
    for (const std::string& path : paths) {
        std::shared_ptr<Sprite> s = LoadSprite(path);
        if (!s) continue;
        Prefetch(s, true);
        std::vector<std::shared_ptr<Sprite>>& held = Ahead().held;
        if (s->Prefetched() && std::find(held.begin(), held.end(), s) == held.end()) held.push_back(std::move(s));
    }
}
void Resources::LetGoAhead(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<Sprite>>& held = Ahead().held;
    for (const std::string& path : paths) {
        const auto c = SpriteCache().find(path);
        const std::shared_ptr<Sprite> s = c == SpriteCache().end() ? nullptr : c->second.sprite.lock();
        if (!s || std::find(held.begin(), held.end(), s) == held.end()) continue;
        CancelPrefetch(*s);
    }
    ForgetTakenPrefetches();
}
void Resources::SetPrefetchBudget(size_t bytes) { PrefetchBudget() = bytes; }
size_t Resources::PrefetchedPictureCount() { return Ahead().submitted; }
size_t Resources::PrefetchMisses() { return Ahead().misses; }

size_t Resources::DecodedPictureCount() { return Decodes(); }

void Resources::SetPackageRoots(std::vector<std::string> roots) {
    Roots() = std::move(roots);
    Listings().clear();
    ClearCache();
}
const std::vector<std::string>& Resources::PackageRoots() { return Roots(); }

void Resources::UseDefaultRoots(const std::string& executablePath) {
    std::vector<std::string> roots;
    auto add = [&](const fs::path& p) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::string s = fs::weakly_canonical(p, ec).string();
            for (auto& r : roots)
                if (r == s) return;
            roots.push_back(s);
        }
    };
    if (const char* env = std::getenv("CHALKDUST_ASSETS"); env && *env) add(env);
    if (!executablePath.empty()) {
        fs::path exeDir = fs::path(executablePath).parent_path();
        add(exeDir / "assets");
        add(exeDir.parent_path() / "assets");
    }
#ifdef CHALKDUST_SOURCE_DIR
    add(fs::path(CHALKDUST_SOURCE_DIR) / "assets");
#endif
    // Generated placeholders last: real art dropped in at the same path wins.
    if (!executablePath.empty()) add(fs::path(executablePath).parent_path() / "generated-assets");
#ifdef CHALKDUST_GENERATED_ASSETS
    add(fs::path(CHALKDUST_GENERATED_ASSETS));  // the build's own, for programs run from elsewhere (tests)
#endif
    SetPackageRoots(std::move(roots));
}

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.size() > 1024) return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    if (path.front() == '/' || path.front() == '~') return false;
    if (path.find(':') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == ".") return false;
    return true;
}

namespace {
// A package folder's listing, written at build time ("package-manifest.txt", one relative path a
// line), read once per folder through the package's reader; null for a folder without one.
const std::set<std::string>* Listing(const std::string& root) {
    auto& listings = Listings();
    auto it = listings.find(root);
    if (it == listings.end()) {
        std::optional<std::set<std::string>> listed;
        const std::string file = root + "/" + Resources::kListingName;
        if (PathPresent(file) || !fs::is_directory(root)) {  // a folder the file system cannot see may still hold one
            if (auto text = ReadPackageFile(file)) {
                listed.emplace();
                std::istringstream in(*text);
                for (std::string line; std::getline(in, line);)
                    if (!line.empty()) listed->insert(line);
            }
        }
        it = listings.emplace(root, std::move(listed)).first;
    }
    return it->second ? &*it->second : nullptr;
}
}  // namespace

std::optional<std::string> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) {
        ReportMissing(path, "refused: the path leaves the package");
        return std::nullopt;
    }
    for (const auto& root : Roots()) {
        std::error_code ec;
        const std::set<std::string>* listed = Listing(root);
        fs::path base = fs::weakly_canonical(root, ec);
        for (const auto& ext : extensions) {
            fs::path candidate = fs::path(root) / fs::u8path(path + ext);
            if (listed) {
                // The listing decides; where the file system sees the file too, a link still must not lead out.
                if (!listed->count(path + ext)) continue;
                if (!fs::exists(candidate, ec)) return candidate.string();
            } else if (!fs::is_regular_file(candidate, ec)) {
                continue;
            }
            // A link inside the package must not lead out of it.
            fs::path real = fs::canonical(candidate, ec);
            if (ec) continue;
            auto rel = real.lexically_relative(base);
            if (rel.empty() || *rel.begin() == "..") {
                ReportMissing(path, "refused: the file lies outside the package");
                return std::nullopt;
            }
            return real.string();
        }
    }
    return std::nullopt;
}

void Resources::ReportMissing(const std::string& path, const std::string& why) {
    if (Reported().insert(path + "|" + why).second) Log::Warning("asset \"" + path + "\": " + why);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Resolve(path, {".xml", ".txt", ".json", ""});
    if (!file) {
        if (IsSafePath(path)) ReportMissing(path, "missing");
        return std::nullopt;
    }
    std::string error;
    auto text = ReadPackageFile(*file, &error);
    if (!text) ReportMissing(path, "unreadable: " + error);
    return text;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    TrimRetained();  // what was dropped since the last call goes before anything new is decoded
    auto& cache = SpriteCache();
    if (auto it = cache.find(path); it != cache.end()) {
        if (auto s = it->second.sprite.lock()) {
            CacheEntry& e = it->second;
            if (e.isKept) Retained().splice(Retained().begin(), Retained(), e.kept);
            else e.kept = Retained().insert(Retained().begin(), s), e.isKept = true;
            return s;
        }
    }
    Renderer* r = Renderer::Current();
    if (!r) return nullptr;
    auto file = Resolve(path, {".png", ".jpg"});
    if (!file) {
        if (IsSafePath(path)) ReportMissing(path, "missing");
        CacheEntry& e = cache[path];
        if (e.isKept) Retained().erase(e.kept);
        e = {};
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->file_ = *file;
    if (!ReadPictureSize(*file, s->width, s->height, s->opaqueByHead_)) {
        Decode(*s);  // not a kind whose size we read from its head: decoded now
        if (!s->texture_) return nullptr;
    }
    if (auto border = ReadPackageFile(*file + ".border")) {
        std::istringstream in(*border);
        in >> s->borderLeft >> s->borderBottom >> s->borderRight >> s->borderTop;
        if (!in) s->borderLeft = s->borderBottom = s->borderRight = s->borderTop = 0;
    }
    CacheEntry& e = cache[path];
    if (e.isKept) Retained().erase(e.kept);
    e.sprite = s;
    e.kept = Retained().insert(Retained().begin(), s);
    e.isKept = true;
    return s;
}

std::optional<std::string> Resources::ResolveAudio(const std::string& path) {
    auto file = Resolve(path, {".ogg", ".wav"});
    if (!file && IsSafePath(path)) ReportMissing(path, "missing");
    return file;
}

void Resources::SetUnheldPictureBudget(size_t bytes) {
    Budget() = bytes;
    TrimRetained();
}
size_t Resources::UnheldPictureBudget() { return Budget(); }
void Resources::SetPictureBudget(size_t bytes) {
    TotalBudget() = bytes;
    TrimRetained();
}
size_t Resources::PictureBudget() { return TotalBudget(); }
void Resources::UseBudgetsFor(const Renderer& r) {
    const bool card = r.accelerated();
    Budget() = card ? kCardUnheldPictureBudget : kDefaultUnheldPictureBudget;
    TotalBudget() = card ? kCardPictureBudget : kDefaultPictureBudget;
    TrimRetained();
}

size_t Resources::RetainedPictureBytes() {
    size_t bytes = 0;
    for (const auto& s : Retained()) bytes += PixelBytes(*s);
    return bytes;
}

void Resources::DropDecodedPictures() {
    for (auto it = Retained().begin(); it != Retained().end();) {
        if (HeldElsewhere(*it)) {
            ++it;
            continue;
        }
        if (auto c = SpriteCache().find((*it)->path); c != SpriteCache().end()) c->second.isKept = false;
        it = Retained().erase(it);
    }
    for (auto& [path, entry] : SpriteCache())
        if (auto s = entry.sprite.lock()) {
            CancelPrefetch(*s);
            Renderer::DestroyTexture(s->texture_);
            s->texture_ = nullptr;
        }
    ForgetTakenPrefetches();
}

void Resources::ClearCache() {
    for (const auto& s : Ahead().held) CancelPrefetch(*s);
    ForgetTakenPrefetches();
    SpriteCache().clear();
    Retained().clear();
    Reported().clear();
}

}  // namespace eng
