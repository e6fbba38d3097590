#include "engine/App.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>

#include "engine/Audio.h"
#include "engine/Bob.h"
#include "engine/EngineContext.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Http.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace eng {

// ---------------------------------------------------------------- app

namespace {
// Whether SDL's video driver waits for an event itself (on the window system's connection). On the
// others SDL_WaitEventTimeout looks for one every millisecond; those named here queue every event
// as it comes (the phone's from its own thread), so that the loop sleeps on a semaphore instead.
bool DriverWaitsForEvents() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    for (const char* queues : {"dummy", "offscreen", "android"})
        if (SDL_strcasecmp(driver, queues) == 0) return false;
    return true;
}

int PostOnEvent(void* semaphore, SDL_Event*) {
    SDL_SemPost(static_cast<SDL_sem*>(semaphore));
    return 0;
}
}  // namespace

App::App(AppOptions options) : opts_(std::move(options)) {
    if (instance_) return;  // a second app runs on the first one's engine
    instance_ = this;
    context_ = std::make_unique<EngineContext>();
    EngineContext::MakeCurrent(context_.get());
}

App::~App() {
    if (wake_) {
        SDL_DelEventWatch(PostOnEvent, wake_);
        SDL_DestroySemaphore(wake_);
    }
    Resources::SetPrefetching(false);
    GlyphAtlas::SetRasterisingAhead(false);
    World::Reset();
    Resources::ClearCache();
    context_.reset();  // what was left of its engine goes while the renderer still stands
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
    if (instance_ == this) instance_ = nullptr;
}

bool App::Init(std::string& error) {
    const bool gles2 = opts_.renderer == RendererKind::Gles2;
    if (opts_.headless) {
        // Set the drivers ourselves: never rely on SDL falling back to them. OpenGL ES 2 draws into
        // a hidden window of the offscreen driver (EGL), which needs no display either.
        SDL_setenv("SDL_VIDEODRIVER", gles2 ? "offscreen" : "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // A renderer asked for by name sends each call to the card as it comes unless told to batch:
    // ours waits for the frame's end (reading the frame, changing a texture or the target send
    // what waits first, as SDL sees to).
    if (gles2) SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    else SDL_ResetHint(SDL_HINT_RENDER_BATCHING);
    if (gles2) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    else if (opts_.renderer == RendererKind::Software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    else SDL_ResetHint(SDL_HINT_RENDER_DRIVER);  // not what an app before this one asked for
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse click is not also a touch
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // The phone's back key reaches the game as a key (Key::Back) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;

    if (!opts_.dataDir.empty()) DataFolder::Set(opts_.dataDir);
    if (!opts_.assets.empty())
        Resources::SetPackageRoots({opts_.assets});
    else if (Resources::PackageRoots().empty())
        Resources::UseDefaultRoots(opts_.executablePath);
    if (opts_.seeded) Random::Global().Seed(opts_.seed);
    Platform::SetHeadless(opts_.headless);

    if (opts_.headless && gles2) {
        window_ = SDL_CreateWindow(opts_.title.c_str(), 0, 0, opts_.width, opts_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error = std::string("cannot make an offscreen window: ") + SDL_GetError();
            return false;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    } else if (opts_.headless) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target_) {
            error = std::string("cannot make the frame buffer: ") + SDL_GetError();
            return false;
        }
        sdlRenderer_ = SDL_CreateSoftwareRenderer(target_);
    } else {
        window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts_.width,
                                   opts_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        if (opts_.renderer == RendererKind::Software) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        else sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_ && !gles2) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        SDL_StartTextInput();
    }
    if (!sdlRenderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    if (gles2 && !drawsWithGles2()) {
        error = "cannot make an OpenGL ES 2 renderer (SDL gave another)";
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
#if defined(__GLIBC__)
    // On a graphics card, large blocks (decoded pictures, and the textures a driver that draws in
    // software keeps in our memory) are mapped each on its own and handed back when freed. Left to
    // itself the allocator raises this bound once the first such block is freed and takes the next
    // ones from its heap, where the pictures let go leave holes it never hands back. (The software
    // renderer keeps the allocator's own way: there the blocks of this size are few.)
    // Setting that bound also fixes the one for trimming the heap's top at its default 128 kB: a
    // frame's passing blocks would then hand the top back and take it again every frame drawn.
    if (renderer_->accelerated()) {
        mallopt(M_MMAP_THRESHOLD, 256 << 10);
        mallopt(M_TRIM_THRESHOLD, 8 << 20);
    }
#endif
    renderer_->SetFrameBuffer(target_ ? target_ : KeptWindowSurface());
    Renderer::SetCurrent(renderer_.get());
    Resources::UseBudgetsFor(*renderer_);
    // A run that draws on a graphics card decodes pictures ahead of their first frames (the software
    // renderer decodes each as it is first drawn: there the pool's work on pictures shown later
    // would only add to the start).
    Resources::SetPrefetching(opts_.render && renderer_->accelerated());
    GlyphAtlas::SetRasterisingAhead(opts_.render && renderer_->accelerated());
    int w = opts_.width, h = opts_.height;
    if (window_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (!renderer_->persistent()) renderer_->KeepFrame(w, h);
    Screen::Set(w, h);
    Time::Reset(opts_.headless);
    Input::Reset();
    lastTicks_ = Ticks();
    if (!opts_.headless && !DriverWaitsForEvents() && (wake_ = SDL_CreateSemaphore(0))) SDL_AddEventWatch(PostOnEvent, wake_);
    return true;
}

uint64_t App::Ticks() const { return ticks_ ? ticks_() : SDL_GetPerformanceCounter(); }
uint64_t App::TicksPerSecond() const { return ticks_ ? ticksPerSecond_ : SDL_GetPerformanceFrequency(); }

void App::SetTickSource(std::function<uint64_t()> ticks, uint64_t perSecond) {
    ticks_ = perSecond > 0 ? std::move(ticks) : nullptr;
    ticksPerSecond_ = perSecond;
    lastTicks_ = Ticks();
}

int App::AddAwayHook(std::function<void(bool away)> hook) {
    awayHooks_.emplace_back(++nextAwayHook_, std::move(hook));
    return nextAwayHook_;
}

void App::RemoveAwayHook(int id) {
    std::erase_if(awayHooks_, [id](const auto& h) { return h.first == id; });
}

bool App::drawsWithGles2() const {
    SDL_RendererInfo info{};
    return sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name && std::strcmp(info.name, "opengles2") == 0;
}

// Our own headless surface keeps its pixels from frame to frame. So does a window's own surface
// when the software renderer draws straight into it (nothing else touches it between presents),
// and such a window then draws only what changed too. A window drawn by a graphics card has a
// back buffer that is undefined after each present unless its swap keeps it: null, and the
// renderer keeps its frame in the back buffer or in a texture of its own instead (KeepFrame).
SDL_Surface* App::KeptWindowSurface() {
    SDL_RendererInfo info{};
    if (!window_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (!s || s->format->BytesPerPixel != 4 || s->w != w || s->h != h) return nullptr;
    return s;
}

void App::QueueInput(std::function<void()> action) {
    if (pendingInput_.empty()) pendingInput_.emplace_back();
    pendingInput_.front().push_back(std::move(action));
}

// The phone's app events. Going to the background holds the sound and the game; coming back lets
// them go on from where they stopped, with one whole redraw. Low memory lets go of every decoded
// picture and glyph page: the next frame, drawn whole, brings back those on the screen. A
// terminating app writes nothing: the last save point's save is the game.
void App::HandleAppEvent(uint32_t type) {
    switch (type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            if (background_) break;
            background_ = true;
            Audio::Device().PauseAll(true);
            for (auto hooks = awayHooks_; auto& [id, hook] : hooks) hook(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (!background_) break;
            background_ = false;
            Audio::Device().PauseAll(false);
            lastTicks_ = Ticks();  // the time away is no time of the game's
            forceRender_ = true;
            for (auto hooks = awayHooks_; auto& [id, hook] : hooks) hook(false);
            break;
        case SDL_APP_LOWMEMORY:
            Resources::DropDecodedPictures();
            GlyphAtlas::Clear();
            forceRender_ = true;
            break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        default: break;
    }
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        eventsCame_ = true;
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
            case SDL_APP_LOWMEMORY:
            case SDL_APP_TERMINATING: HandleAppEvent(e.type); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
                    Screen::Set(w, h);
                    if (!target_) renderer_->SetFrameBuffer(KeptWindowSurface());  // a new one at the new size
                    if (!target_ && renderer_->accelerated()) renderer_->KeepFrame(w, h);
                }
                forceRender_ = true;
                break;
            default: Input::HandleSdlEvent(e); break;
        }
    }
}

// In the background the game stands still: no clock, no input, no routine, no drawing. A run on
// a real clock sleeps in SDL_WaitEvent until an event comes (waking now and then while a network
// post is under way, to take its reply in); the harness's fixed-step frames just pass (its tests
// push the events that bring the game back). True while the frame is to be left out: still away,
// or quitting.
bool App::StillInBackground() {
    for (;;) {
        PumpEvents();
        if (!background_ || quit_) return quit_;
        const bool posting = HttpPost::PumpAll() > 0;  // a reply that comes while away is taken in
        if (Time::fixedStep()) return true;
        if (posting) SDL_WaitEventTimeout(nullptr, 50);
        else if (SDL_WaitEvent(nullptr) != 1) return true;
    }
}

void App::Frame() {
    presented_ = eventsCame_ = bobsOnly_ = false;
    atRest_ = false;
    if (background_ && StillInBackground()) return;
    // clock
    if (Time::fixedStep() && !ticks_) {
        Time::BeginFrameFixed();
    } else {
        uint64_t now = Ticks();
        int64_t micros = static_cast<int64_t>((now - lastTicks_) * 1000000 / TicksPerSecond());
        lastTicks_ = now;
        Time::BeginFrameReal(micros);
    }
    // input
    Input::BeginFrame();
    if (!pendingInput_.empty()) {
        auto actions = std::move(pendingInput_.front());
        pendingInput_.pop_front();
        for (auto& a : actions) a();
    }
    PumpEvents();
    // UI pointer events, behaviours, routines
    EventSystem::Process();
    World::RunUpdate();
    RoutineScheduler::Tick();
    World::FlushDestroyed();
    World::ProcessSceneLoads();
    // layout and render (only when something changed; nothing while in the background)
    if (opts_.render && !background_ && (Node::renderDirty() || forceRender_)) {
        if (paceDrawing_) {
            const uint64_t now = SDL_GetPerformanceCounter();
            if (lastDrawn_ != 0 && (now - lastDrawn_) * 60 < SDL_GetPerformanceFrequency()) return;  // drawn later
            lastDrawn_ = now;
        }
        // Whether every change since the last drawing was a bob's step: the bobs name their next
        // step themselves (WholePixelBob::NextMoveMicros), so a frame that showed only that goes on
        // with no motion and the loop may rest after it as after a frame that showed nothing.
        bobsOnly_ = Node::changeMarks() - marksDrawn_ == WholePixelBob::ChangeMarks() - bobMarksDrawn_;
        RenderNow();
        marksDrawn_ = Node::changeMarks();
        bobMarksDrawn_ = WholePixelBob::ChangeMarks();
    }
    atRest_ = (!presented_ || bobsOnly_) && !eventsCame_ && !forceRender_ && pendingInput_.empty() && !background_ && !quit_;
}

void App::RenderNow() {
    if (!renderer_) return;
    // A frame that drew nothing (its changes all hidden under what stands over them) leaves what
    // the window shows as it is: it is not presented again.
    const bool drew = World::Render(*renderer_, forceRender_);
    if (window_ && (drew || forceRender_)) {
        renderer_->Present();
        presented_ = true;
    }
    forceRender_ = false;
}

int64_t App::SleepAfterFrame(int64_t spentMicros) const {
    const int64_t frame = Time::FrameIntervalMicros() - spentMicros;
    if (!atRest_ || Time::fixedStep()) return frame;
    int64_t sleep = kRestMicros - spentMicros;
    for (const int64_t due : {RoutineScheduler::NextDueMicros(), WholePixelBob::NextMoveMicros()})
        if (due >= 0) sleep = std::min(sleep, due);
    for (const auto& source : timedSources_)
        if (const int64_t due = source(); due >= 0) sleep = std::min(sleep, due);
    return std::max(sleep, frame);
}

// Waits for the next event, at most that long.
void App::WaitForEvent(int milliseconds) {
    if (!wake_) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
        return;
    }
    // The posts of the events already taken are let go of; one queued since is not waited on.
    while (SDL_SemTryWait(wake_) == 0) {
    }
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    SDL_SemWaitTimeout(wake_, static_cast<Uint32>(milliseconds));
}

void App::FrameAndWait() {
    const uint64_t start = SDL_GetPerformanceCounter();
    Frame();
    const int64_t spent = static_cast<int64_t>((SDL_GetPerformanceCounter() - start) * 1000000 / SDL_GetPerformanceFrequency());
    // Sleep until the next frame is due; an event wakes us early.
    const int64_t rest = SleepAfterFrame(spent);
    if (rest >= 1000 && !quit_) WaitForEvent(static_cast<int>(rest / 1000));
    ++wakeUps_;
}

void App::Step(int64_t frames) {
    for (int64_t i = 0; i < frames && !quit_; ++i) Frame();
}

bool App::StepUntil(const std::function<bool()>& done, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

int App::Run() {
    int status = 0;
    // A run that plays itself (a script, a driver, a count of frames) counts frames of 1/60 s with
    // a window too, as fast as they come: it plays as it does headless, where a real clock would
    // leave its frames too short for anything to come in.
    if (!opts_.headless && (!opts_.script.empty() || driver_ || opts_.frames >= 0)) {
        Time::Reset(true);
        paceDrawing_ = true;
    }
    if (!opts_.script.empty()) {
        std::string error;
        auto text = ReadWholeFile(opts_.script, &error);
        if (!text) {
            Log::Error("script: " + error);
            return 2;
        }
        if (!RunScript(*text, error)) {
            Log::Error("script: " + error);
            status = 1;
        }
    }
    if (status == 0 && driver_) {
        if (opts_.headless) {
            opts_.render = false;  // the driver reads the layout, not pixels; a screenshot still draws
            Resources::SetPrefetching(false);
            GlyphAtlas::SetRasterisingAhead(false);
        }
        status = driver_(*this);
    } else if (status == 0) {
        if (opts_.frames >= 0) {
            Step(opts_.frames);
        } else if (!opts_.headless || opts_.script.empty()) {
            while (!quit_) {
                if (opts_.headless) Frame();
                else FrameAndWait();
            }
        }
    }
    for (auto& hook : exitHooks_) hook(*this);
    if (!opts_.dumpUi.empty()) {
        std::string error;
        if (!DumpUI(opts_.dumpUi, &error)) {
            Log::Error(error);
            status = status ? status : 1;
        }
    }
    if (!opts_.screenshot.empty()) {
        std::string error;
        if (!SaveScreenshot(opts_.screenshot, &error)) {
            Log::Error(error);
            status = status ? status : 1;
        }
    }
    return status;
}

}  // namespace eng
