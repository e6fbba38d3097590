/*
 * Animates text on labels: typewriters, rising messages, trailing dots and vertical writing. A
 * text is cut into pages by SplitPages, and a TextManager routine then types a page one character
 * at a time, warming its glyphs and telling the label the finished text first. These routines hold
 * a weak reference to their component and check it after each wait, since the box may be gone by
 * then. The other classes work from their own Update, except TextShower, which starts labels from
 * a routine, and VerticalText, which moves the finished glyph quads.
 */
#include "ui/TextEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Font.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "ui/SoundManager.h"
#include "ui/UIAnimation.h"

using namespace eng;

namespace game {

std::vector<std::string> SplitPages(const std::string& text) { return utf8::Split(text, "；"); }

// Puts a line break before a word that the label's wrap would cut in two. Each pass mends the
// first cut found and measures again, because a new break shifts the lines after it; eight passes
// at most. A label that does not wrap gets its text back unchanged.
std::string KeepWordsWhole(Text* label, const std::string& text, const std::vector<std::string>& words) {
    if (!label || !label->node() || !label->wrap()) return text;
    std::string out = text;
    for (int tries = 0; tries < 8; ++tries) {
        // The text as the label shows it: the typewriter's "$" marks out, and where each byte
        // stands in the text with its marks ("$" is never part of a longer character).
        std::string shown;
        std::vector<size_t> at;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] != '$') {
                shown.push_back(out[i]);
                at.push_back(i);
            }
        const std::vector<RichChar> chars = ParseRichText(shown, label->color(), label->richText());
        std::vector<char32_t> cps;
        for (const RichChar& c : chars) cps.push_back(c.cp);
        const std::vector<int> starts = label->LineStartsOf(shown);
        // A stretch that already starts its line and is still cut is longer than a line: a break
        // before it would only leave an empty line, so the label's wrap has it.
        std::vector<std::pair<int, int>> spans;
        for (auto span : WholeSpans(cps, words))
            if (std::find(starts.begin(), starts.end(), span.first) == starts.end()) spans.push_back(span);
        const int from = SpanCut(starts, spans).first;
        // Zero or less ends the passes, so a break never goes in before the first character.
        if (from <= 0) break;
        // Two steps lead back to a byte of `out`: character to byte of `shown`, then through `at`.
        // In "a$b$" the b is byte 1 of "ab" and byte 2 of `out`, so the break lands after the "$".
        out.insert(at[chars[static_cast<size_t>(from)].at], "\n");
    }
    return out;
}

// ---------------------------------------------------------------- TextManager

void TextManager::Awake() { Label(); }

Text* TextManager::Label() {
    if (!Content) Content = node()->GetComponent<Text>();
    return Content;
}

// The counter belongs to the running routine, so each text starts its own count. With
// SoundInterval 3 the tap sounds on characters 3, 6 and 9.
void TextManager::CountTick(int& counter) {
    counter += 1;
    if (static_cast<float>(counter) >= SoundInterval) {
        if (SoundManager* s = SoundManager::Instance()) s->PlayTapSound();
        ticksPlayed_ += 1;
        counter = 0;
    }
}

void TextManager::WarmGlyphs(const std::string& text) {
    App* app = App::Instance();
    Text* label = Label();
    if (!app || !app->renderer() || !label || !label->node()) return;
    // The pixel size the label will draw at: the canvas scale and the scales above the label (its
    // transform may not be laid out yet when the box has just been shown).
    float scale = Canvas::Scale();
    // The label's own scale counts too: font size 30, canvas scale 1.5 and one node at 2 give 90
    // pixels.
    for (Node* n = label->node(); n; n = n->parent()) scale *= n->localScale().y;
    int px = static_cast<int>(std::lround(label->fontSize() * scale));
    // A node scaled to 0 gives no usable size, so nothing is warmed.
    if (px < 1) return;
    std::vector<char32_t> cps;
    for (char32_t cp : utf8::Decode(text))
        if (cp != U'$' && cp != U'\n' && cp != U' ') cps.push_back(cp);
    GlyphAtlas::Warm(*app->renderer(), px, cps);
}

// Types `str` with "$" switching red on and off: "a$b$c" shows a red b between two plain letters.
// The marks are neither shown nor waited for, and one left unclosed keeps the rest red.
Routine TextManager::DoText(std::string str, float TapInterval) {
    Weak<TextManager> self(this);
    Text* label = Label();
    if (!label) co_return;
    label->SetText("");
    WarmGlyphs(str);
    {
        std::string whole = label->text();
        bool inRed = false;
        for (char32_t cp : utf8::Decode(str)) {
            // The same tags as in the typing loop below, so the text announced here matches what
            // is typed.
            if (cp == U'$') inRed = !inRed;
            else whole += inRed ? "<color=red>" + utf8::Encode(cp) + "</color>" : utf8::Encode(cp);
        }
        label->BeginTyping(whole);
    }
    bool red = false;
    int counter = 0;
    for (char32_t cp : utf8::Decode(str)) {
        if (cp == U'$') {
            red = !red;
            continue;
        }
        // Appended to what the label holds now, so a second typewriter on the same label adds to
        // it rather than wiping out what the first has typed.
        std::string ch = utf8::Encode(cp);
        // Each red character carries its own pair of tags, so the markup is complete after every
        // step.
        label->SetText(label->text() + (red ? "<color=red>" + ch + "</color>" : ch));
        co_await WaitSeconds(TapInterval);
        if (!self) co_return;
        CountTick(counter);
    }
}

// Shows ever longer prefixes of `text`, replacing what the label held. "$" has no meaning here and
// is typed as it stands.
Routine TextManager::DoPlainText(std::string text, float TapInterval) {
    Weak<TextManager> self(this);
    Text* label = Label();
    if (!label) co_return;
    WarmGlyphs(text);
    label->BeginTyping(text);
    size_t n = utf8::Length(text);
    int counter = 0;
    for (size_t k = 1; k <= n; ++k) {
        label->SetText(utf8::Prefix(text, k));
        co_await WaitSeconds(TapInterval);
        if (!self) co_return;
        CountTick(counter);
    }
}

// Types `before`, puts `tag` in whole so that no half-written markup shows, then types `after`.
// With "ab", "cd" and 0.1 seconds a character it takes 0.2 + 0.1 + 0.2 + 0.2 = 0.7 seconds.
Routine TextManager::DoTextAroundTag(std::string before, std::string after, float TapInterval, std::string tag) {
    Weak<TextManager> self(this);
    Text* label = Label();
    if (!label) co_return;
    WarmGlyphs(before + after + tag);
    label->BeginTyping(before + tag + after);
    int counter = 0;
    size_t nBefore = utf8::Length(before);
    for (size_t k = 1; k <= nBefore; ++k) {
        label->SetText(utf8::Prefix(before, k));
        co_await WaitSeconds(TapInterval);
        if (!self) co_return;
        CountTick(counter);
    }
    co_await WaitSeconds(TapInterval);
    // With nothing to follow, the tag is not put in.
    if (!self || after.empty()) co_return;
    label->SetText(label->text() + tag);
    std::string kept = label->text();
    co_await WaitSeconds(2 * TapInterval);
    if (!self) co_return;
    size_t nAfter = utf8::Length(after);
    for (size_t k = 1; k <= nAfter; ++k) {
        label->SetText(kept + utf8::Prefix(after, k));
        co_await WaitSeconds(TapInterval);
        if (!self) co_return;
        CountTick(counter);
    }
}

void TextManager::ClearAllText() {
    if (Text* label = Label()) label->SetText("");
}

// ---------------------------------------------------------------- TextShower

void TextShower::ShowTexts(std::vector<std::string> texts) { StartRoutine(DoShowTexts(std::move(texts))); }

Routine TextShower::DoShowTexts(std::vector<std::string> texts) {
    for (const std::string& s : texts) {
        if (TextShowerSingleTextPrefabs) {
            Node* label = TextShowerSingleTextPrefabs(node());
            // The animation runs on the label itself and is not awaited, so three texts start at
            // 0, 0.5 and 1 second and may overlap.
            if (auto* anim = label ? label->GetComponent<UIAnimation>() : nullptr)
                anim->StartRoutine(anim->TextShowAni2(s, 0, 2.0f, 0.5f));
        }
        co_await WaitSeconds(0.5f);
    }
}

// ---------------------------------------------------------------- TextAnimation

namespace {
std::string WithoutDots(const std::string& s) { return utf8::ReplaceAll(s, "。", ""); }
}  // namespace

void TextAnimation::Awake() {
    if (!Content) Content = node()->GetComponent<Text>();
}

void TextAnimation::OnEnable() {
    if (!Content) Content = node()->GetComponent<Text>();
    time = 0;
    count = 0;
    // Dots already in the text are taken out, so they do not become part of the base text.
    if (Content) OriginContent = WithoutDots(Content->text());
}

void TextAnimation::OnDisable() {
    if (Content) Content->SetMovingText(OriginContent);
}

void TextAnimation::Update() {
    if (!Content) return;
    time += Time::deltaTime();
    if (time >= Interval) {
        // The cycle has four steps: with Interval 0.5, one, two and three dots appear at 0.5, 1
        // and 1.5 seconds, and the bare text returns at 2.
        if (count >= 3) {
            Content->SetMovingText(OriginContent);
            count = 0;
        } else {
            Content->SetMovingText(Content->text() + "。");
            count += 1;
        }
        time = 0;
    }
}

void TextAnimation::SetOriginContent(const std::string& str) {
    OriginContent = str;
    if (Content) Content->SetText(str);
}

// ---------------------------------------------------------------- ShowMessageText

void ShowMessageText::Update() {
    // Rises by 0.01 each frame while `time` adds up seconds; past `timer` the whole node goes.
    Vec2 p = node()->anchoredPosition();
    node()->SetAnchoredPosition({p.x, p.y + 0.01f});
    time += Time::deltaTime();
    if (time > timer) Node::Destroy(node());
}

// ---------------------------------------------------------------- LetterTextVertical

void LetterTextVertical::SetText(const std::string& Content) {
    if (!LineText) LineText = node()->GetComponent<Text>();
    if (!LineText) return;
    auto cps = utf8::Decode(Content);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        out += utf8::Encode(cps[i]);
        // One character a line, with no break after the last: "abc" becomes "a\nb\nc".
        if (i + 1 < cps.size()) out += "\n";
    }
    LineText->SetText(out);
}

void LetterTextVertical::BegginTextAnimate() {
    IsTextAnimateBeggin = true;
    // This also looks up the label, without which Update does nothing.
    SetText(" ");
}

void LetterTextVertical::CancelTextAnimate() { IsTextAnimateBeggin = false; }

// The animation flag stays as it is; CancelTextAnimate is what stops the dots.
void LetterTextVertical::ClearText() {
    if (LineText) LineText->SetText("");
    CancelWrittingIcon();
}

void LetterTextVertical::ActiveWrittingIcon() {
    if (WritingIcon) WritingIcon->SetActive(true);
}
void LetterTextVertical::CancelWrittingIcon() {
    if (WritingIcon) WritingIcon->SetActive(false);
}

void LetterTextVertical::Update() {
    if (!IsTextAnimateBeggin || !LineText) return;
    time += Time::deltaTime();
    if (time > timeInteral) {
        // The breaks come out first because SetText puts them in again.
        SetText(utf8::ReplaceAll(LineText->text(), "\n", "") + "·");
        time = 0;
        // The breaks count towards the length: the opening space and k dots make 2k + 1, so with
        // maxLength 8 the fourth dot gives 9 and starts over.
        size_t len = utf8::Length(LineText->text());
        if (static_cast<float>(len) > maxLength) {
            Log::Info(std::to_string(len));
            SetText(" ");
        }
    }
}

// ---------------------------------------------------------------- VerticalText

void VerticalText::ModifyMesh(TextMesh& mesh) {
    if (!IsVirtical || !node() || !node()->activeInHierarchy()) return;
    const int fs = mesh.fontSize;
    lineSpace = mesh.lineSpacing * static_cast<float>(fs);
    textSpace = lineSpace;
    Vec2 size = node()->sizeDelta();
    // Centre of the first glyph, half a glyph in from the top right corner. A 200 by 400 box with
    // font size 40 gives (80, 180); at line spacing 1 the next row is at (80, 140) and the next
    // column at (40, 180).
    xOffset = size.x / 2 - static_cast<float>(fs / 2);
    yOffset = size.y / 2 - static_cast<float>(fs / 2);
    const int total = static_cast<int>(mesh.quads.size());
    // A negative visibleCharacters sets no limit.
    const int lastVisible = visibleCharacters() >= 0 ? std::min(total, visibleCharacters()) - 1 : total - 1;
    auto place = [&](int i, int column, int row) {
        if (i < 0 || i >= total) return;
        GlyphQuad& q = mesh.quads[i];
        Vec2 centre = (q.v[0] + q.v[2]) * 0.5f;
        Vec2 target{xOffset - lineSpace * static_cast<float>(column), yOffset - textSpace * static_cast<float>(row)};
        // All corners shift by the same amount, so the glyph keeps its size and shape.
        for (Vec2& p : q.v) p = p - centre + target;
    };
    const auto& starts = mesh.lineStarts;
    for (size_t L = 0; L < starts.size(); ++L) {
        int c = starts[L];
        // The quad before the next line's start is taken as the line break and left out: starts 0
        // and 4 put quads 0 to 2 in the first column.
        int end = (L + 1 < starts.size()) ? starts[L + 1] - 2 : lastVisible;
        for (int i = c, r = 0; i <= end; ++i, ++r) place(i, static_cast<int>(L), r);
    }
}

}  // namespace game
