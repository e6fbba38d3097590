#pragma once
// The game's art for the benches that draw frames: they are started without a command line of their
// own for the game, so they give the engine their program's path as the game gives it its argv[0],
// and the package is found beside the program as the game finds it (build/generated-assets).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Resources.h"

namespace benchart {

inline std::string ProgramPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// A picture every screen draws; without it the frames are the flat fallback colours, not the art.
inline constexpr const char* kProbePicture = "ArtsResources/Common/Panel";

// True when the art is found; otherwise the benchmark is told to skip with the reason (a figure
// drawn without the art says nothing about the game's frames).
inline bool ArtFoundOrSkip(benchmark::State& state) {
    if (eng::Resources::Resolve(kProbePicture, {".png"})) return true;
    std::string roots;
    for (const auto& r : eng::Resources::PackageRoots()) roots += (roots.empty() ? "" : ", ") + r;
    const std::string why = std::string("the game's art is missing (no ") + kProbePicture + ".png in " +
                            (roots.empty() ? "no package folder" : roots) +
                            "): build the generated art or set CHALKDUST_ASSETS";
    state.SkipWithError(why.c_str());
    return false;
}

}  // namespace benchart
