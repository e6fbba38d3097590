#pragma once
// The resource store: loads the game's assets by their package paths.
//   text   "XmlSetting/<name>"     -> <package>/XmlSetting/<name>.xml (also .txt, .json)
//   sprite "ArtsResources/<path>"  -> <package>/ArtsResources/<path>.png
//   audio  "Sounds/<name>"         -> <package>/Sounds/<name>.ogg or .wav
// A path is resolved only inside a package folder: "..", absolute paths, back-slashes, NUL bytes or
// links that lead out are refused. A missing asset yields nothing and is logged once.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Texture;

namespace eng {

class Renderer;
class DecodeJob;

// A picture's size is read from its file when it is loaded; its pixels are decoded when it is first
// drawn (a run that draws nothing never decodes a picture).
struct Sprite {
    int width = 0, height = 0;
    // Nine-slice borders in pixels: left, bottom, right, top (0 = plain stretch).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string path;
    ~Sprite();
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    // The picture's texture, decoded on the first call; null when the file cannot be decoded (told
    // once) or no renderer exists yet.
    SDL_Texture* Texture();
    bool Decoded() const { return texture_ != nullptr; }
    // Whether the file's head promises alpha 255 throughout (so the picture, once decoded, covers
    // whatever it is drawn over), known without decoding it.
    bool OpaqueByHead() const { return opaqueByHead_; }
    // Whether the picture's pixels are being decoded ahead of its first drawing (or wait, decoded,
    // for it).
    bool Prefetched() const { return job_ != nullptr; }

private:
    friend class Resources;
    SDL_Texture* texture_ = nullptr;
    std::shared_ptr<DecodeJob> job_;  // its decode ahead of need, until it is drawn
    std::string file_;  // the file the pixels come from
    bool unreadable_ = false;
    bool opaqueByHead_ = false;
};

class Resources {
public:
    // Package folders, searched in order (real assets first, generated placeholders after).
    static void SetPackageRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& PackageRoots();
    // The default roots: $CHALKDUST_ASSETS, ./assets beside the executable's folder, the source tree.
    static void UseDefaultRoots(const std::string& executablePath);

    // The listing a package folder may hold (written at build time): where there is one, a file of
    // the folder is found by it rather than by asking the file system (which cannot see inside a
    // phone's app).
    static constexpr const char* kListingName = "package-manifest.txt";
    // Resolves a package path (without extension) to a file, trying the given extensions.
    static std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& extensions);
    // True if the package path is acceptable at all (no escape from the package).
    static bool IsSafePath(const std::string& path);

    static std::optional<std::string> LoadText(const std::string& path);
    // Cached per path; null when missing, not a picture, or when no renderer exists yet. A picture
    // stays loaded while anything holds it; of those no one holds, the most recently used stay
    // loaded up to a budget of pixel bytes, and while all the pictures decoded (held or not) fit a
    // whole budget; the rest are loaded again when asked for. Only pixels decoded count.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    static constexpr size_t kDefaultUnheldPictureBudget = 40u << 20;  // five full-screen pictures
    static void SetUnheldPictureBudget(size_t bytes);
    static size_t UnheldPictureBudget();
    static constexpr size_t kDefaultPictureBudget = 56u << 20;  // seven full-screen pictures
    // On a graphics card's renderer a picture let go comes back cheaply (decoded ahead of need by
    // the decode pool, its texture taken over from another picture let go), and a software driver
    // keeps every texture in the program's own memory: fewer are kept.
    static constexpr size_t kCardUnheldPictureBudget = 16u << 20;  // two full-screen pictures
    static constexpr size_t kCardPictureBudget = 40u << 20;
    // The budgets for the renderer the app draws with.
    static void UseBudgetsFor(const Renderer& r);
    static void SetPictureBudget(size_t bytes);
    static size_t PictureBudget();
    // Pixel bytes of the pictures the store keeps decoded (held or not); a picture not yet drawn
    // holds no pixels.
    static size_t RetainedPictureBytes();
    // How many picture decodes the store has made so far (a picture decoded again counts again).
    static size_t DecodedPictureCount();
    // Decoding ahead of need: while on, a picture given to a shown image (or whose image comes to
    // be shown) is decoded by the decode pool straight away, so that its first drawing only sends its pixels to a texture. What is drawn
    // is the same either way; a drawing that comes before the decode has finished decodes the
    // picture itself (or waits for it). Off by default: a run that draws nothing decodes nothing.
    static void SetPrefetching(bool on);
    static bool Prefetching();
    // Starts the picture's decode ahead of need (when prefetching, and it is neither decoded nor
    // being decoded); `ahead`: for a screen still to come, begun after the others.
    static void Prefetch(const std::shared_ptr<Sprite>& s, bool ahead = false);
    // Lets the picture's decode ahead of need go (it is decoded when drawn).
    static void CancelPrefetch(Sprite& s);
    // Decoding ahead of a screen: the pictures a screen about to open will show, asked for when
    // its opening is decided (before it is built: while the screen before it is still shown), so
    // that the pool has decoded them by its first frame. Each is held, decoded, until it is first
    // drawn, or until newer decodes ahead push it past the budget (it is then decoded when drawn).
    // Nothing when not prefetching.
    static void DecodeAhead(const std::vector<std::string>& paths);
    // The screen those pictures were for will not open after all (the way to it was turned down):
    // their decodes ahead, not yet drawn, are let go with their pixels. A picture decoded when
    // drawn all the same.
    static void LetGoAhead(const std::vector<std::string>& paths);
    // At most this many bytes of pixels wait, decoded ahead, for a first drawing; past it the
    // oldest are let go (and decoded again when drawn). Those decoded ahead of their screens count
    // in the whole picture budget as well.
    // four full-screen pictures: the screen shown and those asked for ahead of their screens
    static constexpr size_t kDefaultPrefetchBudget = 33u << 20;
    static void SetPrefetchBudget(size_t bytes);
    // Pictures decoded ahead of need so far, and of their first drawings those that found the
    // decode not finished (and decoded the picture or waited for it).
    static size_t PrefetchedPictureCount();
    static size_t PrefetchMisses();
    static std::optional<std::string> ResolveAudio(const std::string& path);
    // Nine-slice borders for a sprite path, from "<file>.png.border" (four numbers: l b r t).
    static void ClearCache();
    // Lets go of every decoded picture's pixels (the system is short of memory) and of the pictures
    // no one holds; a picture still held is decoded again when it is next drawn.
    static void DropDecodedPictures();

private:
    friend struct Sprite;
    static void ReportMissing(const std::string& path, const std::string& why);
    static void Decode(Sprite& s);
    static bool TakePrefetched(Renderer& r, Sprite& s);
    static SDL_Texture* TextureToReuse(Renderer& r, int w, int h, bool alpha);
    static bool DecodeQuickly(Renderer& r, Sprite& s);
};

}  // namespace eng
