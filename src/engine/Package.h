#pragma once
// The one reader of the game package's files (data, pictures, sounds: everything under a package
// folder). Every package file is opened here, through SDL_RWops (SDL_RWFromFile), which on a phone
// reads the files inside the app's own archive, where no path of the file system leads.
#include <cstddef>
#include <optional>
#include <string>

struct SDL_RWops;

namespace eng {

// No file of the package is larger: a file that is (a damaged or a planted one) is refused.
inline constexpr size_t kPackageFileCap = 64u << 20;

// Opens a package file (a path Resources::Resolve gave) for reading; null, with the reason in
// *error, when it cannot be opened, is larger than `maxBytes` or has no size.
SDL_RWops* OpenPackageFile(const std::string& file, std::string* error = nullptr, size_t maxBytes = kPackageFileCap);
// The whole of a package file of at most `maxBytes`; nullopt, with the reason, when it cannot be read.
std::optional<std::string> ReadPackageFile(const std::string& file, std::string* error = nullptr, size_t maxBytes = kPackageFileCap);

}  // namespace eng
