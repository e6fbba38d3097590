#pragma once
// What a player sees of a thing on screen: a picture, not a stand-in. A stand-in is a missing
// picture (the node draws its fallback colour or nothing) or a picture of one flat colour over its
// whole area.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "support/ProgramFolder.h"

namespace testsupport {

using FramePixels = std::shared_ptr<SDL_Surface>;

// The frame as it is drawn now (the app must render), also written beside the test program as
// "art-<name>.png" for a person to look at.
inline FramePixels TakeFrame(eng::App& app, const std::string& name) {
    std::string file = (ProgramDir() / ("art-" + name + ".png")).string(), error;
    if (!app.SaveScreenshot(file, &error)) return nullptr;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return FramePixels(rgba, SDL_FreeSurface);
}

// Empty when `n` shows its picture and the frame holds more than one colour where it lies;
// otherwise what is wrong with it.
inline std::string NotDrawn(eng::Node* n, const FramePixels& frame) {
    if (!n) return "no such node";
    if (!n->activeInHierarchy()) return n->Path() + ": hidden";
    auto* img = n->GetComponent<eng::Image>();
    if (!img || !img->sprite()) return n->Path() + ": no picture";
    if (!frame) return "no frame";
    eng::Rect r = eng::Rect::Intersect(n->ScreenRect(), {0, 0, static_cast<float>(frame->w), static_cast<float>(frame->h)});
    if (r.w < 4 || r.h < 4) return n->Path() + ": off the screen";
    auto at = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    };
    uint32_t first = at(static_cast<int>(r.x), static_cast<int>(r.y));
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 3)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 3)
            if (at(x, y) != first) return "";
    return n->Path() + ": one flat colour";
}

}  // namespace testsupport
