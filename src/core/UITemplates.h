#pragma once
// The game scene's fixed objects and templates, built from code on the toolkit: the layers of the
// canvas, the managers, the fixed boxes of the dialogue service, the transition cover, the guide
// panel, the floating message, and the least panel that stands in for panels whose screens are not
// built yet. (BuildToolkit, which also installs every subsystem's templates, is defined at the top
// of the order, in src/app/Toolkit.cpp.)
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "core/UIPanelManager.h"

namespace game {

class DialogeManeger;
class UIAnimation;
class SoundManager;

// A panel that only opens and closes: a card with the panel's title and a close button. Closing all
// panels with their own animation leaves it open, as it does the real panels it stands for.
class LeastPanel : public eng::Behaviour {
public:
    void Start() override;
    // The close button: fades out, then goes.
    void Close();
};

// The same for a panel that closes itself when all panels are asked to close (the map, the kitchen).
class SelfClosingLeastPanel : public LeastPanel, public IUIPanelOperater {
public:
    void CloseAndDestroy() override { Close(); }
};

// The day banner until its own screen is built: the line fades in and out, then the action runs.
// The morning's day banner: the rooster, the date (with the day's tag), then the teacher says
// the day's first line; the action runs when that dialogue ends.
class LeastDayBanner : public eng::Behaviour {
public:
    eng::Text* Line = nullptr;
    // The two displays: the date alone, and the date with the day's tag (exam, graduation, holiday).
    UIAnimation* ShortDisplay = nullptr;
    UIAnimation* LongDisplay = nullptr;
    bool done = false;
    void ShowDayInform(const std::string& line, StepAction action);
    // The form without a line: the date only, no dialogue.
    void ShowDayInform();
    // The banner's text for today: the date, and a tag on exam, graduation and holiday days.
    static std::string DateText();

private:
    eng::Routine DoShowDayInform(bool speak, std::string line, StepAction action);
};

namespace ui {

// The toolkit's palette.
namespace palette {
constexpr eng::Color Ink{0.16f, 0.11f, 0.08f, 1};
constexpr eng::Color Paper{0.985f, 0.955f, 0.88f, 1};
constexpr eng::Color Wood{0.42f, 0.27f, 0.16f, 1};
constexpr eng::Color Board{0.13f, 0.17f, 0.15f, 0.95f};
constexpr eng::Color Cream{0.96f, 0.93f, 0.85f, 1};
constexpr eng::Color Brass{0.93f, 0.76f, 0.38f, 1};
constexpr eng::Color Brick{0.66f, 0.28f, 0.16f, 1};  // 4.5 : 1 and more against Paper and Cream, either way round
constexpr eng::Color Leaf{0.33f, 0.6f, 0.36f, 1};
constexpr eng::Color LeafInk{0.2f, 0.42f, 0.22f, 1};  // green for words on paper, 4.5 : 1 and more
constexpr eng::Color Dim{0, 0, 0, 0.45f};
}  // namespace palette

// Small builders.
eng::Node* Box(eng::Node* parent, const std::string& name, eng::Color color);
eng::Text* Label(eng::Node* parent, const std::string& name, const std::string& text, int size, eng::Color color,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
// A clear full-screen node that swallows taps (first child of `parent`, oversized so slides keep it over the screen).
eng::Node* TapBlocker(eng::Node* parent, eng::Color color = eng::Color::Clear());
// Whether the tap blocker of `box` swallows taps. A box of choices holds the screen while its
// choice is open, and lets it go once the choice is taken, as it fades out: the HUD comes back
// meanwhile, and its buttons still catch a second tap on them.
void HoldTheScreen(eng::Node* box, bool hold);

// Templates of the panel manager.
eng::Node* MessageTextTemplate(eng::Node* parent);
eng::Node* InductionPanelTemplate(eng::Node* parent);
// The guide's own pictures: a guide may come up over any screen, the first on the first morning.
std::vector<std::string> InductionPanelPictures();
eng::Node* TextShowerTemplate(eng::Node* parent);
eng::Node* RisingLabelTemplate(eng::Node* parent);
eng::Node* DayBannerTemplate(eng::Node* parent);
PanelTemplate LeastPanelTemplate(const std::string& name, const std::string& title, bool closesItself = false);

// Everything the toolkit puts in a scene, made in the active scene.
struct Toolkit {
    UIPanelManager* panels = nullptr;
    SoundManager* sound = nullptr;
    DialogeManeger* dialogue = nullptr;
    BlackCover* cover = nullptr;
};
Toolkit BuildToolkit();
// The pictures of what may come up over any screen the moment it opens (the guide, the dialogue
// box and the centre options), decoded from the start.
std::vector<std::string> PopUpPictures();

}  // namespace ui
}  // namespace game
