#pragma once
// The general picture library (SDL_image): it reads what our own PNG reader does not take, and
// writes PNGs (screenshots). It is opened when first needed: the game's own pictures are read
// without it, so a run that needs neither never loads it, nor the codec libraries it brings.
#include <string>

struct SDL_Surface;

namespace eng {

// The file's pixels, or null with the reason in `error`.
SDL_Surface* LoadPictureFile(const std::string& file, std::string& error);
// Writes the surface to a PNG file; false with the reason in `error`.
bool SavePicturePng(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace eng
