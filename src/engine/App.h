#pragma once
// The app: window (or headless surface), renderer and the frame loop, plus the test harness that
// drives it (step frames, tap, hold, type, screenshots, UI dumps, scripts).
//
// Frame order: clock, input, UI pointer events, per-object update in tree order, routines in start
// order, deferred destruction, scene loads, layout and render.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_semaphore;

namespace eng {

class EngineContext;
class Renderer;

// Which of SDL's renderers draws: the default (headless: software; a window: the graphics card's,
// else software), the software renderer, or OpenGL ES 2 (headless through SDL's offscreen video
// driver and EGL, no display needed).
enum class RendererKind { Default, Software, Gles2 };

struct AppOptions {
    bool headless = false;
    RendererKind renderer = RendererKind::Default;
    int width = 1280, height = 720;
    int64_t frames = -1;  // run this many frames, then exit (after the script, if any)
    std::string screenshot, script, dumpUi, dataDir, scene, assets, font;
    bool seeded = false;
    uint64_t seed = 0;
    bool render = true;  // draw frames (tests may switch it off; screenshots still draw)
    std::string title;  // the window's title: the program hands in its name
    std::string executablePath;
    std::map<std::string, std::string> extra;  // options the game declares (see ParseArgs)
};

// A further option the game declares: "--name VALUE", with its line of the usage text.
struct CommandOption {
    std::string name;   // "--dump-state"
    std::string value;  // what the value is, in the usage text: "FILE"
    std::string help;   // what the option does (wrapped to the usage text's width)
    // Where the value goes: into `extra` under the name, unless this takes it (false, with the
    // error, when the value will not do).
    std::function<bool(const std::string& value, AppOptions& out, std::string& error)> take = nullptr;
    size_t column = 0;  // where its help begins in the usage text, when not where the engine's begin
};

// What the usage text tells of the program: its name, and its data folder's names (the program
// hands the same to DataFolder::SetNames before it starts, so that the text tells where it keeps
// the player's data).
struct ProgramNames {
    std::string program;
    DataFolderNames dataFolder;
};

// Parses the command line. `gameOptions` lists further options that take a value.
bool ParseArgs(int argc, char** argv, AppOptions& out, std::string& error,
               const std::vector<CommandOption>& gameOptions = {});
std::string UsageText(const std::vector<CommandOption>& gameOptions = {}, const ProgramNames& names = {});

class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    static App* Instance() { return instance_; }

    // Starts SDL, the data folder, the resource roots and the renderer. False with an error text.
    bool Init(std::string& error);
    const AppOptions& options() const { return opts_; }
    bool headless() const { return opts_.headless; }
    Renderer* renderer() const { return renderer_.get(); }
    // Whether frames are drawn by OpenGL ES 2 (asked for, or what a window got).
    bool drawsWithGles2() const;

    // One whole frame.
    void Frame();
    // One frame of the game's own loop on a real clock: the frame, then the sleep until the next
    // is due (SleepAfterFrame), cut short by any event that comes in.
    void FrameAndWait();
    // How long the loop sleeps after a frame that took `spentMicros`. While anything moves, until
    // the next frame is due (1/60 s from the last one's start). At rest (the last frame showed
    // nothing new, or only the bobs' steps, and no event came in, on a real clock), until the next
    // timed change: the first routine's wait to end, a bob's next step, or what a timed source
    // names, and at most kRestMicros.
    int64_t SleepAfterFrame(int64_t spentMicros) const;
    static constexpr int64_t kRestMicros = 100000;
    // A source of timed changes the routines do not know of (work under way on other threads, say):
    // it answers the microseconds from now until it next needs a frame (0: the next frame, as
    // while anything moves), or a negative number while it needs none.
    void AddTimedSource(std::function<int64_t()> nextDue) { timedSources_.push_back(std::move(nextDue)); }
    // Whether the last frame was at rest (see SleepAfterFrame).
    bool atRest() const { return atRest_; }
    // The times the loop's sleep ended (its frames, and the events that cut a sleep short).
    int64_t wakeUps() const { return wakeUps_; }
    void Step(int64_t frames);
    // Runs until quit (or the frame limit); runs the script first. Returns the exit status.
    int Run();
    // Quits at the end of the current frame.
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Whether the app is in the background (a phone's home key, another app over it): nothing
    // of the game runs or draws until it comes back.
    bool inBackground() const { return background_; }
    // Called before the app exits (after the script and frames), for end-of-run reports.
    void AddExitHook(std::function<void(App&)> hook) { exitHooks_.push_back(std::move(hook)); }
    // Called with true when the app goes to the background and with false when it comes back (once
    // each way); the number it returns takes the hook away again.
    int AddAwayHook(std::function<void(bool away)> hook);
    void RemoveAwayHook(int id);
    // Where the frames' clock is read: SDL's performance counter, or a counter of `perSecond` ticks
    // a second handed in (a test's clock). With one handed in the frames take their lengths from
    // it, as on the real clock, even in an app that counts fixed frames; null goes back to SDL's.
    void SetTickSource(std::function<uint64_t()> ticks, uint64_t perSecond);

    // ---- harness ----
    // Canvas points: top-left origin, y down, canvas units (1080 high).
    void Tap(Vec2 canvasPoint);
    bool TapNode(const std::string& nameOrPath, std::string* error = nullptr);
    void Hold(Vec2 canvasPoint, int frames);
    void Type(const std::string& text);
    // Frames until a condition holds (checked after each frame); false when `maxFrames` ran out.
    bool StepUntil(const std::function<bool()>& done, int64_t maxFrames);
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The pixels of the last drawn frame as they are (ARGB, row by row), without drawing.
    bool ReadFrame(std::vector<uint32_t>& argb, int& width, int& height);
    std::string DumpUIText();
    bool DumpUI(const std::string& path, std::string* error = nullptr);
    bool RunScript(const std::string& text, std::string& error);
    // Queues an input action for the input phase of the next frame.
    void QueueInput(std::function<void()> action);
    // What runs the app in place of the frame loop, after the script if any (set by the program
    // before Run() for a run that plays itself); returns the exit status. While it runs, a window
    // counts fixed 1/60 s frames as a script does, and a headless app draws no frame (a driver
    // reads the layout, not pixels; a screenshot still draws).
    void SetDriver(std::function<int(App&)> driver) { driver_ = std::move(driver); }
    bool hasDriver() const { return static_cast<bool>(driver_); }

private:
    void PumpEvents();
    void WaitForEvent(int milliseconds);
    void HandleAppEvent(uint32_t type);
    bool StillInBackground();
    uint64_t Ticks() const;
    uint64_t TicksPerSecond() const;
    void RenderNow();
    bool CaptureSurface(SDL_Surface** out);
    SDL_Surface* KeptWindowSurface();

    AppOptions opts_;
    std::unique_ptr<EngineContext> context_;  // the running app's engine (none for a second app)
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless frame buffer
    std::unique_ptr<Renderer> renderer_;
    bool quit_ = false;
    bool sdlStarted_ = false;
    bool forceRender_ = true;
    bool background_ = false;
    uint64_t lastTicks_ = 0;
    std::function<uint64_t()> ticks_;  // the clock handed in, or none for SDL's
    uint64_t ticksPerSecond_ = 0;
    std::vector<std::pair<int, std::function<void(bool)>>> awayHooks_;
    int nextAwayHook_ = 0;
    // What the rest of the loop's sleep knows of the last frame.
    bool presented_ = false, eventsCame_ = false, atRest_ = false;
    bool bobsOnly_ = false;  // every change this frame drew was a bob's step
    uint64_t marksDrawn_ = 0, bobMarksDrawn_ = 0;  // Node's and the bobs' change marks at the last drawing
    int64_t wakeUps_ = 0;
    std::vector<std::function<int64_t()>> timedSources_;
    // Where SDL's video driver has no wait of its own (it would poll every millisecond), the loop
    // sleeps on this, which every event queued posts.
    SDL_semaphore* wake_ = nullptr;
    // A window on a run that plays itself is drawn at most 60 times a real second, however fast
    // its frames come: for watching, the play does not wait on it.
    bool paceDrawing_ = false;
    uint64_t lastDrawn_ = 0;
    std::deque<std::vector<std::function<void()>>> pendingInput_;
    std::vector<std::function<void(App&)>> exitHooks_;
    std::function<int(App&)> driver_;
    static inline App* instance_ = nullptr;
};

}  // namespace eng
