/*
 * Opens files through SDL and turns away oversized ones before any content is read; the whole-file
 * reader goes through the opener, so both apply the same size check and word their errors alike.
 */
#include "engine/Package.h"

#include <SDL.h>

namespace eng {

SDL_RWops* OpenPackageFile(const std::string& file, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) -> SDL_RWops* {
        if (error) *error = file + ": " + why;
        return nullptr;
    };
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return fail(SDL_GetError());
    const Sint64 size = SDL_RWsize(rw);
    // Tested before the unsigned cast below, which would turn -1 into a huge number and report the
    // wrong reason.
    if (size < 0) {
        SDL_RWclose(rw);
        return fail("not a file of known size");
    }
    if (static_cast<unsigned long long>(size) > maxBytes) {
        SDL_RWclose(rw);
        return fail("the file is larger than " + std::to_string(maxBytes) + " bytes; it was not read");
    }
    return rw;
}

std::optional<std::string> ReadPackageFile(const std::string& file, std::string* error, size_t maxBytes) {
    SDL_RWops* rw = OpenPackageFile(file, error, maxBytes);
    if (!rw) return std::nullopt;
    std::string out(static_cast<size_t>(SDL_RWsize(rw)), '\0');
    size_t got = 0;
    // A read may deliver less than asked, so each pass continues at `got`; an empty file skips the
    // loop and yields an empty string, not nullopt.
    while (got < out.size()) {
        const size_t n = SDL_RWread(rw, out.data() + got, 1, out.size() - got);
        if (n == 0) break;
        got += n;
    }
    SDL_RWclose(rw);
    if (got != out.size()) {
        if (error) *error = file + ": cannot read the whole file (" + std::to_string(got) + " of " + std::to_string(out.size()) + " bytes)";
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
