#pragma once
// The common look of the goods screens (shop counter, market, kitchen, popcorn pot, repairs, the
// teacher's goods): the teacher's dialogue box's warm wood and paper, its ink and brick.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace game::goodslook {

constexpr eng::Color Shade{0.1f, 0.07f, 0.05f, 0.55f};     // behind a goods screen
constexpr eng::Color RowPaper{0.99f, 0.97f, 0.91f, 1};      // a row or a cell
constexpr eng::Color RowLine{0.78f, 0.66f, 0.5f, 1};        // a row's edge
constexpr eng::Color Chosen{0.93f, 0.76f, 0.38f, 1};        // the chosen row's edge (brass)
constexpr eng::Color Header{0.42f, 0.27f, 0.16f, 1};        // wooden header
constexpr eng::Color HeaderText{0.98f, 0.94f, 0.84f, 1};

// A framed card in the dialogue box's wood and paper.
eng::Node* Card(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
// The wooden sign at a card's top with its title; returns the title text.
eng::Text* Signboard(eng::Node* card, const std::string& text, float width = 460);
// A button with its caption; `main` buttons are warm, the others wooden.
eng::Node* Button(eng::Node* parent, const std::string& name, const std::string& caption, bool main, eng::Vec2 anchor,
                  eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick);
// A text box that does not take taps.
eng::Text* Text(eng::Node* parent, const std::string& name, const std::string& text, int size, eng::Color color,
                eng::TextAnchor align, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 sizeBox, eng::Vec2 pivot = {0.5f, 0.5f});
// A good's picture: its tile, or a paper square while the tile is missing.
eng::Node* Picture(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, float side);
void ShowGoodPicture(eng::Node* picture, const std::string& goodName);
// A frame of four thin bars around a rect (a selection mark).
eng::Node* Outline(eng::Node* parent, const std::string& name, eng::Color color, float thickness);
// A goods cell's frame: picture, name and amount over a paper square, a hidden selection mark,
// and a press that runs `onPress` (looked up each press, so it may be set later).
struct CellParts {
    eng::Node* node;
    eng::Node* picture;
    eng::Text* name;
    eng::Text* amount;
    eng::Node* mark;
};
CellParts Cell(eng::Node* parent, const std::string& name, eng::Vec2 size, const char* markName,
               std::function<void()> onPress);

// A vertical or horizontal scroll list inside `parent`'s rect; returns its content node.
// Without `withGroup` the content gets no layout group (the caller adds its own). Its arrow
// (MoreToScroll) stands in `parent`'s margin, below a list or right of a row.
eng::Node* ScrollList(eng::Node* parent, const std::string& name, bool vertical, float spacing, bool withGroup = true);

}  // namespace game::goodslook
