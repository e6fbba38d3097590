#pragma once
// Libraries the game opens only when first needed (the sound mixer, the general picture library):
// a run that needs one never pays for loading it, nor the libraries it brings.
#include <string>

namespace eng {

// The library by its file name, or null with the reason in `why`. Never closed: it stays loaded for
// the process.
void* OpenLateLibrary(const char* name, std::string& why);

}  // namespace eng
