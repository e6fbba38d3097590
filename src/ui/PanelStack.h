#pragma once
// The stack of panels on a scene's UI root: panels are created there from their templates and
// destroyed when closed; the floating global message above them; the two ways of closing all
// panels; the click flags of the continue prompt; the blocker that keeps taps from what lies below
// while a change of screen runs; and the HUD stepping aside while anything covers it. It names no
// screen of its own: the game's panel manager builds on it.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"

namespace game {

// A panel that closes itself with its own animation when all panels are asked to close.
class IUIPanelOperater {
public:
    virtual ~IUIPanelOperater() = default;
    virtual void CloseAndDestroy() = 0;
};

// Builds one panel (or element) under a parent and returns its node.
using PanelTemplate = std::function<eng::Node*(eng::Node* parent)>;
using StepAction = std::function<void()>;

class PanelStack : public eng::Behaviour {
public:
    // The floating message's template (a text on its ground).
    PanelTemplate MessageTextPrefabs;

    // ---- UI objects of the scene (all outside the UI root) ----
    eng::Node* UIRoot = nullptr;
    eng::Node* NormalUI = nullptr;
    eng::Node* AbovePanel = nullptr;
    eng::Node* AboveCover = nullptr;
    eng::Node* BottemLeft = nullptr;
    bool ClickerContinueIsReady = false;
    bool waitForClick = false;
    // A clear full-screen node above the panels that swallows taps while a screen change runs.
    eng::Node* ScreenChangeBlocker = nullptr;
    bool ScreenChangeRunning() const { return changesRunning_ > 0; }
    // From now on no tap reaches the screens, until the scene goes (a start that cannot go on).
    void HoldTaps() { BeginChange(); }

    void Update() override;

    // The panel a template makes under `parent` (the UI root when none); none, with a warning
    // naming `what`, when there is no template or no parent.
    eng::Node* Create(const PanelTemplate& t, eng::Node* parent, const char* what);
    eng::Node* Root();
    void ConfirmSound();

    // The floating message above the panels (also written to the log, which the scripted play reads).
    void ShowGlobalMessage(const std::string& message);

    // ---- closing ----
    void DestroyAllPanel();
    void ClosetAndDestroyAllPanel();

protected:
    void BeginChange();
    void EndChange();

private:
    int changesRunning_ = 0;
};

}  // namespace game
