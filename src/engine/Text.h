#pragma once
// A text label on the canvas: our own glyph layout (TextLayout.h) over the game's font, drawn from
// the glyph atlas (Font.h) in one batch per atlas page. A steady frame rasterises no glyph.
//
// Colour markup, alignment, line spacing, wrapping by our own line breaker, a visible-character
// count for typewriter text (in code points of the shown text, tags excluded) and a mesh hook:
// a subclass overrides ModifyMesh to move the glyph quads after layout (vertical columns).
// Glyphs are drawn at their own pixel size, centred where their quads' centres are.
#include <memory>
#include <ostream>
#include <string>

#include "engine/Graphic.h"
#include "engine/TextLayout.h"
#include "engine/World.h"

namespace eng {

class Text : public Graphic, public ITextContent {
public:
    Text() { color_ = Color::Black(); }
    explicit Text(std::string text, int fontSize = 30, Color color = Color::Black(), TextAnchor align = TextAnchor::UpperLeft);

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    // A typewriter is about to type `whole` onto this label letter by letter: the text log takes
    // it once now, and none of its parts as they are typed on or wiped off.
    void BeginTyping(const std::string& whole);
    // A step of a text that moves by itself (waiting dots after a word): set without a line in
    // the text log, which has the word as it was first set.
    void SetMovingText(std::string t);

    // The text log: every text set on a label, one a line, as it reads on the screen (markup
    // taken out, line breaks as spaces). Off (nullptr) unless a stream is given.
    static void SetTextLog(std::shared_ptr<std::ostream> out);
    static void LogShownText(const std::string& text);
    int fontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float s);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a);
    // Wrap at the rect's width (true) or let lines run on (false).
    bool wrap() const { return settings_.wrap; }
    void SetWrap(bool on);
    bool richText() const { return settings_.richText; }
    void SetRichText(bool on);
    // Characters drawn from the start of the shown text; -1 draws all.
    int visibleCharacters() const { return visible_; }
    void SetVisibleCharacters(int n);
    // Code points of the shown text (tags removed).
    int characterCount();
    // The shown text (tags removed) as UTF-8.
    std::string shownText();

    // The laid-out quads (after ModifyMesh), in local units.
    const TextMesh& Mesh();
    // Where the lines of `text` would start (in shown characters) were it set on this label now.
    std::vector<int> LineStartsOf(const std::string& text);
    // Width of the longest line unwrapped, and the height of the text at the rect's width.
    float preferredWidth();
    float preferredHeight();

    void Draw(DrawContext& ctx) override;
    std::string DumpText() const override;
    void OnAttach() override;
    void OnActivated() override;

protected:
    // Called after every layout; may rewrite the quads' vertices.
    virtual void ModifyMesh(TextMesh& mesh) {}
    void SetMeshDirty() { dirty_ = true; Node::MarkChanged(node()); }

private:
    void Rebuild(const Rect& rect);
    // Asks for the glyphs of the shown text at the size it will draw at (rasterised ahead on a
    // graphics card: GlyphAtlas::RasteriseAhead), when it is on an active node.
    void RasteriseAhead();

    std::string text_;
    std::string typing_;  // what a typewriter typed, until the label shows another text
    TextSettings settings_;
    int visible_ = -1;
    bool dirty_ = true;
    Rect builtRect_{};
    Color builtColor_{};
    TextMesh mesh_;
    std::vector<RichChar> chars_;
};

}  // namespace eng
