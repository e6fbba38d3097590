// The kit the scenes, the title and the map are drawn from: skies, hills, trees, houses, rooms.
#pragma once

#include "Svg.h"

namespace art {

// An id unique within this thread's documents (gradients and clips need names).
std::string NewId(const char* stem);

// The light of a time of day.
struct Sky {
    C top, mid, low;          // sky gradient
    C sun;                    // sun disc and glow
    float sunX, sunY, sunR;
    C cloud, cloudShade;
    C far, mid2, near;        // hill layers, far to near
    C grass, grassDark, earth, wallLight;
    bool dawn = false;
};
Sky DaySky();
Sky DawnSky();

struct V3 {
    float x, y, z;
};

// A pinhole camera: world X right, Y down (0 at the eye), Z away from the eye.
struct Cam {
    float cx = 960, cy = 540, f = 1000;
    P operator()(float x, float y, float z) const { return {cx + f * x / z, cy + f * y / z}; }
};

void DrawSky(std::string& o, const Sky& s, Rng& r, float horizon, int clouds, float w = 1920);
void Cloud(std::string& o, float x, float y, float w, const Sky& s, Rng& r);
// A hill range whose ridge wanders between base - amp and base; returns the ridge points.
std::vector<P> Hills(std::string& o, Rng& r, float base, float amp, int bumps, C top, C bottom, float treeDots, float w = 1920);
float RidgeY(const std::vector<P>& ridge, float x);

enum class TreeKind { Round, Poplar, Pine, Willow };
void Tree(std::string& o, float x, float yBase, float h, TreeKind kind, C leaf, Rng& r);
// Birds far off, each a small curved "v".
void Birds(std::string& o, Rng& r, int n, float x0, float x1, float y0, float y1, C c);
// Low mist lying over the land.
void Mist(std::string& o, Rng& r, float y0, float y1, int bands, float opacity);
void GrassTufts(std::string& o, Rng& r, float x0, float x1, float y0, float y1, int count, C c, float size);
void Flowers(std::string& o, Rng& r, float x0, float x1, float y0, float y1, int count, float size);

struct HouseLook {
    C wall, roof, trim;
    bool brick = false, sideOnRight = true;
    int windows = 2;
    bool redStrips = false;
};
// A house standing on yBase with its front wall from x to x + w.
void House(std::string& o, float x, float yBase, float w, float h, const HouseLook& look, Rng& r);
// The school: a long two-storey block with a flag before it; returns the flag pole's foot.
P School(std::string& o, float x, float yBase, float w, float h, const Sky& s, Rng& r);
void Flag(std::string& o, float x, float yBase, float h);
void Fence(std::string& o, float x0, float x1, float yBase, float h, C wood);
void Ground(std::string& o, float y0, float y1, C top, C bottom, float w = 1920);
// A patchwork of farmed plots on the ground plane, from depth zFar to zNear.
void Patchwork(std::string& o, const Cam& cam, float groundY, Rng& r, float zNear, float zFar, float xSpan, bool bright);
// A dirt path on the ground plane through (x, z) points; width in world units.
void GroundPath(std::string& o, const Cam& cam, float groundY, const std::vector<P>& xz, float width, C c);

// A landscape seen through an opening: drawn at 1920 x 1080 and scaled into (x, y, w, h), clipped to the polygon.
void Vista(std::string& o, const Sky& s, uint32_t seed, float x, float y, float w, float h, const std::vector<P>& clip);

// ---- rooms
struct Room {
    Cam cam;
    float hw = 4, floorY = 1.5f, ceilY = -1.7f, zBack = 6, zNear = 0.5f;
    C wall, wallLow, floor, ceiling;
    float wainscot = 1.0f;  // height of the lower band of the walls
    bool boards = true;     // a wooden floor, else tiles
};
void DrawRoom(std::string& o, const Room& room, Rng& r);
// An axis-aligned box; the faces the eye sees, lit from the top left.
void Box(std::string& o, const Cam& cam, float x0, float x1, float y0, float y1, float z0, float z1, C c);
// A window in the back wall (world X0..X1, Y0..Y1); returns its screen rectangle (x, y, w, h).
std::vector<float> BackWindow(std::string& o, const Room& room, float x0, float x1, float y0, float y1, const Sky& s, uint32_t seed, bool lattice);
// A window in the left or right wall between depths z0 and z1.
void SideWindow(std::string& o, const Room& room, bool left, float z0, float z1, float y0, float y1, const Sky& s, uint32_t seed);
// Morning sun through a window (its four corners in the world) onto the floor.
void SunBeam(std::string& o, const Room& room, const std::vector<V3>& window, V3 dir);
void Shelf(std::string& o, float x, float y, float w, float h, int rows, Rng& r, C wood, bool books);
void Desk(std::string& o, const Cam& cam, float x, float z, float w, float d, float floorY, float height, C wood);
void Chair(std::string& o, const Cam& cam, float x, float z, float floorY, C wood, bool facingAway);
void Bench(std::string& o, const Cam& cam, float x, float z, float w, float floorY, C wood);
void Lamp(std::string& o, float x, float y0, float y1, float size, C shade);
void Clock(std::string& o, float x, float y, float r);
void Plant(std::string& o, float x, float yBase, float size, Rng& r);
// A stack of books lying flat.
void Books(std::string& o, float x, float yBase, float w, int n, Rng& r);
void Cup(std::string& o, float x, float yBase, float size, C c);
void Steam(std::string& o, float x, float yBase, float h, Rng& r);
void HangingString(std::string& o, float x, float y, float len, C item, bool round, Rng& r);
void Overlay(std::string& o, C c, float opacity, float w = 1920, float h = 1080);
// A rug or mat lying on the floor, with a border and bands across it.
void Rug(std::string& o, const Cam& cam, float floorY, float x0, float x1, float z0, float z1, C c, C band);
// A round basket standing on the floor, heaped with produce.
void Basket(std::string& o, const Cam& cam, float floorY, float x, float z, float size, C produce, Rng& r);

// The village from above, for the travel map.
void PaintVillageMap(std::string& o, Rng& r);

}  // namespace art
