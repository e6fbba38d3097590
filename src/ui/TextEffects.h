#pragma once
// Text effects: the typewriter of story text, the list of rising labels, the waiting dots, the
// rising global message, the one-character-per-line letter text and the vertical text element.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

namespace game {

// `text` (with the typewriter's "$" marks or the label's colour tags) as `label` lays it out, with a
// line break put before each of `words` (a name, a good, a term) and each signed figure with the
// two characters before its sign ("心情+3") that a line would otherwise start inside (the
// stretches of eng::WholeSpans). The one place that keeps words whole on a line: a label that
// shows such words sets its text through it.
std::string KeepWordsWhole(eng::Text* label, const std::string& text, const std::vector<std::string>& words);

// The typewriter of a text label: one character per interval, "$" switches red on and off, and a
// tick sound every few characters.
class TextManager : public eng::Behaviour {
public:
    eng::Text* Content = nullptr;
    float SoundInterval = 4;

    void Awake() override;

    eng::Routine DoText(std::string str, float TapInterval);
    // The plain form: every character as it is, with no red markup.
    eng::Routine DoPlainText(std::string str, float TapInterval);
    // Types `before`, then shows `tag` whole at once, then types `after`; with no `after`, the
    // tag is left out.
    eng::Routine DoTextAroundTag(std::string before, std::string after, float TapInterval, std::string tag);
    void ClearAllText();

    // Ticks played so far by this typewriter (the counter that decides the next tick is separate).
    int ticksPlayed() const { return ticksPlayed_; }

private:
    eng::Text* Label();
    void CountTick(int& counter);
    // Rasterises the page's glyphs up front, so typing draws from the atlas only.
    void WarmGlyphs(const std::string& text);
    int ticksPlayed_ = 0;
};

// Shows texts as rising labels one after another.
class TextShower : public eng::Behaviour {
public:
    // Builds one rising label (a text label with a UIAnimation) under the given parent.
    using LabelTemplate = eng::Node* (*)(eng::Node* parent);
    LabelTemplate TextShowerSingleTextPrefabs = nullptr;

    void ShowTexts(std::vector<std::string> texts);
    eng::Routine DoShowTexts(std::vector<std::string> texts);
};

// Waiting dots: the label cycles through its text with none to three "。".
class TextAnimation : public eng::Behaviour {
public:
    eng::Text* Content = nullptr;
    std::string OriginContent;
    float Interval = 0.3f;
    float time = 0;
    float count = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetOriginContent(const std::string& str);
};

// The floating global message: rises 0.01 units a frame and goes after its lifetime.
class ShowMessageText : public eng::Behaviour {
public:
    float timer = 1.5f;
    float time = 0;
    void Update() override;
};

// The vertical text of a letter, one character per line, with the writing dots.
class LetterTextVertical : public eng::Behaviour {
public:
    eng::Text* LineText = nullptr;
    eng::Node* WritingIcon = nullptr;
    bool IsTextAnimateBeggin = false;
    float timeInteral = 0.2f;
    float time = 0;
    float maxLength = 12;

    void Update() override;
    void SetText(const std::string& Content);
    void BegginTextAnimate();
    void CancelTextAnimate();
    void ClearText();
    void ActiveWrittingIcon();
    void CancelWrittingIcon();
};

// A text element that lays its glyphs out in columns from right to left.
class VerticalText : public eng::Text {
public:
    using eng::Text::Text;
    bool IsVirtical = true;
    float lineSpace = 1;
    float textSpace = 1;
    float xOffset = 0;
    float yOffset = 0;

protected:
    void ModifyMesh(eng::TextMesh& mesh) override;
};

// Splits a text at every "；"; empty pages stay.
std::vector<std::string> SplitPages(const std::string& text);

}  // namespace game
