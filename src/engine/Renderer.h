#pragma once
// A thin drawing layer over SDL_Renderer (the software renderer in headless mode). Coordinates are
// screen pixels, y down.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    ~Renderer();
    static Renderer* Current() { return current_; }
    static void SetCurrent(Renderer* r) { current_ = r; }
    // Caches of textures made on a renderer register here; they are called as it goes away, before
    // its SDL renderer is destroyed, so they can drop their textures.
    static void AddShutdownHook(void (*hook)());

    SDL_Renderer* sdl() const { return r_; }
    void Clear(Color c);
    // A solid quad given by its four corners (in order around the quad).
    void FillQuad(const Vec2 corners[4], Color c);
    void FillRect(const Rect& r, Color c);
    // A textured quad: src in texture pixels, corners on screen, tint multiplies the texture.
    void DrawTexture(SDL_Texture* tex, const Rect& src, const Vec2 corners[4], Color tint);
    // Triangles; uv in 0..1 of the texture (tex may be null for plain colour).
    void DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices);
    // Clipping: the pushed rect is intersected with the current one.
    void PushClip(const Rect& screen);
    void PopClip();
    bool ClipIsEmpty() const;
    Rect CurrentClip() const;

    // Counters for the frame (benchmarks and tests read them).
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
    };
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

    // Texture helpers.
    SDL_Texture* CreateTextureFromSurface(SDL_Surface* s);
    static void DestroyTexture(SDL_Texture* t);

private:
    void ApplyClip();
    SDL_Renderer* r_;
    std::vector<Rect> clips_;
    Stats stats_;
    std::vector<Vertex> scratch_;
    static inline Renderer* current_ = nullptr;
};

}  // namespace eng
