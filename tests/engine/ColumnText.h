#pragma once
// A text laid out in columns from right to left through the glyph hook: every laid-out line
// becomes a column, its characters one below the other, and a line's closing break stays where
// it was laid out. Tests use it to prove the hook is enough for vertical text.
#include "engine/Node.h"
#include "engine/Text.h"

namespace testsupport {

class ColumnText : public eng::Text {
public:
    using eng::Text::Text;

protected:
    void ModifyMesh(eng::TextMesh& mesh) override {
        float space = mesh.lineSpacing * mesh.fontSize;
        eng::Vec2 size = node()->sizeDelta();
        float xOffset = size.x / 2 - mesh.fontSize / 2, yOffset = size.y / 2 - mesh.fontSize / 2;
        const int lines = static_cast<int>(mesh.lineStarts.size());
        const int count = static_cast<int>(mesh.quads.size());
        for (int L = 0; L < lines; ++L) {
            int c = mesh.lineStarts[L];
            int end = L + 1 < lines ? mesh.lineStarts[L + 1] - 2 : count - 1;
            for (int i = c, row = 0; i <= end; ++i, ++row) {
                eng::GlyphQuad& q = mesh.quads[i];
                eng::Vec2 centre = (q.v[0] + q.v[2]) * 0.5f;
                eng::Vec2 target{xOffset - space * L, yOffset - space * row};
                for (auto& v : q.v) v = v - centre + target;
            }
        }
    }
};

}  // namespace testsupport
