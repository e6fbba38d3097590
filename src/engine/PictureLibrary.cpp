/*
 * Loads pictures and saves PNGs through SDL_image, which is opened at run time on the first call
 * to either. Both functions first fetch one shared table of function pointers and give up with the
 * stored reason if it could not be filled.
 */
#include "engine/PictureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include "engine/LateLibrary.h"
#include "engine/Package.h"

namespace eng {
namespace {

#ifdef __ANDROID__
constexpr const char* kPictureLibrary = "libSDL2_image.so";
#else
constexpr const char* kPictureLibrary = "libSDL2_image-2.0.so.0";
#endif

// decltype only names the functions' types, so the signatures come from the header without a
// link-time need for the library.
struct PictureCalls {
    decltype(&::IMG_Init) init = nullptr;
    decltype(&::IMG_Load_RW) load = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
};

// The library's calls, or null with the reason in `why` (asked again, the same answer).
const PictureCalls* Library(std::string& why) {
    // Declared before `calls`, whose one-time initializer writes it; static, so later calls can
    // still report the reason.
    static std::string failure;
    static const PictureCalls* calls = []() -> const PictureCalls* {
        // The handle is not closed here, as the pointers kept in the table need the library
        // loaded.
        void* lib = OpenLateLibrary(kPictureLibrary, failure);
        if (!lib) return nullptr;
        static PictureCalls c;
        c.init = reinterpret_cast<decltype(c.init)>(dlsym(lib, "IMG_Init"));
        c.load = reinterpret_cast<decltype(c.load)>(dlsym(lib, "IMG_Load_RW"));
        c.savePng = reinterpret_cast<decltype(c.savePng)>(dlsym(lib, "IMG_SavePNG"));
        if (!c.init || !c.load || !c.savePng) {
            failure = std::string(kPictureLibrary) + " lacks a call the game makes";
            return nullptr;
        }
        c.init(IMG_INIT_PNG | IMG_INIT_JPG);
        return &c;
    }();
    if (!calls) why = failure;
    return calls;
}

}  // namespace

SDL_Surface* LoadPictureFile(const std::string& file, std::string& error) {
    const PictureCalls* lib = Library(error);
    if (!lib) return nullptr;
    SDL_RWops* rw = OpenPackageFile(file, &error);
    if (!rw) return nullptr;
    // The 1 makes SDL_image close `rw`, even when loading fails.
    SDL_Surface* s = lib->load(rw, 1);
    if (!s) error = SDL_GetError();
    return s;
}

bool SavePicturePng(SDL_Surface* surface, const std::string& file, std::string& error) {
    const PictureCalls* lib = Library(error);
    if (!lib) return false;
    if (lib->savePng(surface, file.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace eng
