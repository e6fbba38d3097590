#pragma once
// What the build leaves beside a test or benchmark program: the game program and its tools, and the
// generated art (build/generated-assets) that the screens draw.
#include <filesystem>
#include <string>

#include "engine/Resources.h"

namespace testsupport {

// The folder the running program lies in: the build folder.
inline std::filesystem::path ProgramDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Reads the game's files as a build of the game finds them: the checkout's data, then the generated
// art beside the program. Whoever calls it puts the roots back (SetPackageRoots({})) when done.
inline void UseGeneratedArt() {
    eng::Resources::SetPackageRoots({std::string(CHALKDUST_SOURCE_DIR) + "/assets", (ProgramDir() / "generated-assets").string()});
}

}  // namespace testsupport
