#pragma once
// Where the things of the places stand in their pictures: the picture painter draws them here
// (tools/art/Scenes.cpp), the places put their tags on them by it (app/PlaceTemplates.cpp), and the
// tests check the tags against it. Moving a thing here moves its drawing and its tag together.
//
// A place's picture is 1920 x 1080 pixels, y down, 100 pixels to a world unit, its centre at the
// place's origin.
#include "engine/Math.h"

namespace game::geometry {

inline constexpr float kPictureWidth = 1920, kPictureHeight = 1080, kPixelsPerUnit = 100;

// A rectangle of a place's picture, in its pixels.
struct PictureRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr float width() const { return right - left; }
    constexpr float height() const { return bottom - top; }
};

// A point of the picture in world units from the place's centre (y up).
constexpr eng::Vec2 WorldPoint(float x, float y) {
    return {(x - kPictureWidth / 2) / kPixelsPerUnit, (kPictureHeight / 2 - y) / kPixelsPerUnit};
}

// A thing drawn in a place that bears a tag: what is drawn, and where the tag's centre sits on it
// (pixels from the drawing's top-left corner).
struct TaggedThing {
    PictureRect drawn;
    float tagX = 0, tagY = 0;
    // The tag's centre in world units from the place's centre.
    constexpr eng::Vec2 Tag() const { return WorldPoint(drawn.left + tagX, drawn.top + tagY); }
};

// ---- the playground

// The school's vegetable plot by the basketball stand: a raised bed in a low bamboo fence.
inline constexpr TaggedThing kVegetableBed{{1166, 700, 1444, 800}, 199, 40};

// ---- the market

// A stall: its striped awning (the tag is written on it), and its seller standing behind the
// counter under it, if it has one.
struct Stall {
    TaggedThing awning;
    const char* seller = nullptr;  // the seller's figure
    float sellerAt = 0;            // where the seller stands, a share of the awning's width from its left
    // The seller's face as the figure draws it: pixels from where the seller stands (across) and
    // from the awning's top (down).
    float faceLeft = 0, faceTop = 0, faceRight = 0, faceBottom = 0;

    constexpr float SellerX() const { return awning.drawn.left + awning.drawn.width() * sellerAt; }
    constexpr PictureRect SellerFace() const {
        return {SellerX() + faceLeft, awning.drawn.top + faceTop, SellerX() + faceRight, awning.drawn.top + faceBottom};
    }
};

// The awning's stripes hang 94 pixels below its top.
inline constexpr float kAwningDepth = 94;

// The butcher's, the greengrocer's, the buyer's (no seller: its scale and crates wait for the
// teacher's goods) and the bicycle mender's, left to right. The wide gap before the green stall is
// the aisle a buyer stands in.
inline constexpr Stall kButcher{{{60, 560, 420, 560 + kAwningDepth}, 260, 40}, "young-man", 0.3f, -53, 30, 52, 140};
inline constexpr Stall kGreengrocer{{{500, 540, 860, 540 + kAwningDepth}, 260, 40}, "farmer-old", 0.3f, -53, 45, 57, 160};
inline constexpr Stall kBuyer{{{940, 560, 1240, 560 + kAwningDepth}, 150, 40}};
inline constexpr Stall kMender{{{1440, 560, 1800, 560 + kAwningDepth}, 100, 40}, "farmer", 0.7f, -52, 50, 53, 150};

// ---- the village gate

// The notice board on its two posts under the old tree: from its tiled cap to the board's foot.
inline constexpr TaggedThing kNoticeBoard{{234, 612, 546, 790}, 156, 103};
// The general store's board hung under the eaves over its door; its tag is written on it.
inline constexpr TaggedThing kStoreBoard{{1446, 494, 1636, 572}, 95, 39};

}  // namespace game::geometry
