#include "engine/App.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/EventSystem.h"
#include "engine/Files.h"
#include "engine/Graphic.h"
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

// ---------------------------------------------------------------- command line

namespace {
bool ParseInt64(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// One option of the usage text: "  --name VALUE", then its help from the third column on, wrapped
// at the width of the engine's own lines.
std::string UsageLine(const CommandOption& o) {
    constexpr size_t kColumn = 22, kWidth = 92;
    std::string line = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
    line += line.size() < kColumn ? std::string(kColumn - line.size(), ' ') : std::string(" ");
    std::string out;
    std::istringstream words(o.help);
    std::string word;
    bool first = true;
    while (words >> word) {
        if (!first && line.size() + 1 + word.size() > kWidth) {
            out += line + "\n";
            line = std::string(kColumn, ' ');
            first = true;
        }
        line += (first ? "" : " ") + word;
        first = false;
    }
    return out + line + "\n";
}
}  // namespace

std::string UsageText(const std::vector<CommandOption>& gameOptions) {
    std::string u =
        "usage: chalkdust [options]\n"
        "  --headless          no window and no sound card; fixed 1/60 s frames, software renderer\n"
        "  --frames N          run N frames, then exit 0\n"
        "  --size WxH          window (or headless frame) size in pixels (default 1280x720)\n"
        "  --data-dir DIR      the player's data folder (default: $XDG_DATA_HOME/chalkdust;\n"
        "                      the environment variable CHALKDUST_DATA_DIR also moves it)\n"
        "  --assets DIR        the game package folder (default: found beside the program)\n"
        "  --font FILE         the CJK font file to use (default: found through fontconfig)\n"
        "  --scene NAME        the first scene to open\n"
        "  --seed N            seed of the random source\n"
        "  --script FILE       run a script of harness commands (step, tap, hold, type, shot, dump)\n"
        "  --screenshot FILE   write a PNG of the last frame before exiting\n"
        "  --dump-ui FILE      write every visible text (path, rectangle, text) before exiting\n"
        "  --autoplay DAYS     play DAYS days through the UI by the seeded player, then exit\n"
        "  --autoplay-log FILE   write one line per day played (date, teacher, students)\n"
        "  --autoplay-trace FILE write every panel seen open and every node tapped\n";
    for (const CommandOption& g : gameOptions) u += UsageLine(g);
    u += "  --help              this text\n";
    return u;
}

bool ParseArgs(int argc, char** argv, AppOptions& out, std::string& error, const std::vector<CommandOption>& gameOptions) {
    if (argc > 0 && argv[0]) out.executablePath = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            error = "help";
            return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt64(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number >= 0";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            int64_t s = 0;
            if (!ParseInt64(v, s)) {
                error = "--seed needs a whole number";
                return false;
            }
            out.seeded = true;
            out.seed = static_cast<uint64_t>(s);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(v);
            if (!(in >> w >> x >> h) || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--font") {
            if (!value(out.font)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--dump-ui") {
            if (!value(out.dumpUi)) return false;
        } else if (a == "--autoplay") {
            if (!value(v)) return false;
            if (!ParseInt64(v, out.autoplayDays) || out.autoplayDays < 1) {
                error = "--autoplay needs a number of days >= 1";
                return false;
            }
        } else if (a == "--autoplay-log") {
            if (!value(out.autoplayLog)) return false;
        } else if (a == "--autoplay-trace") {
            if (!value(out.autoplayTrace)) return false;
        } else {
            bool known = false;
            for (const CommandOption& g : gameOptions)
                if (a == g.name) {
                    if (!value(v)) return false;
                    out.extra[g.name] = v;
                    known = true;
                }
            if (!known) {
                error = "unknown option " + a;
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- app

App::App(AppOptions options) : opts_(std::move(options)) {
    if (!instance_) instance_ = this;
}

App::~App() {
    World::Reset();
    Resources::ClearCache();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
    }
    if (instance_ == this) instance_ = nullptr;
}

bool App::Init(std::string& error) {
    if (opts_.headless) {
        // Set the dummy drivers ourselves: never rely on SDL falling back to them.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse click is not also a touch
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    if (!opts_.dataDir.empty()) DataFolder::Set(opts_.dataDir);
    if (!opts_.assets.empty())
        Resources::SetPackageRoots({opts_.assets});
    else if (Resources::PackageRoots().empty())
        Resources::UseDefaultRoots(opts_.executablePath);
    if (opts_.seeded) Random::Global().Seed(opts_.seed);
    Platform::SetHeadless(opts_.headless);

    if (opts_.headless) {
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
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        SDL_StartTextInput();
    }
    if (!sdlRenderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    renderer_->SetFrameBuffer(target_);  // our own surface keeps its pixels (null with a window)
    Renderer::SetCurrent(renderer_.get());
    int w = opts_.width, h = opts_.height;
    if (window_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Screen::Set(w, h);
    Time::Reset(opts_.headless);
    Input::Reset();
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void App::QueueInput(std::function<void()> action) {
    if (pendingInput_.empty()) pendingInput_.emplace_back();
    pendingInput_.front().push_back(std::move(action));
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
                    Screen::Set(w, h);
                }
                forceRender_ = true;
                break;
            default: Input::HandleSdlEvent(e); break;
        }
    }
}

void App::Frame() {
    // clock
    if (opts_.headless) {
        Time::BeginFrameFixed();
    } else {
        uint64_t now = SDL_GetPerformanceCounter();
        int64_t micros = static_cast<int64_t>((now - lastTicks_) * 1000000 / SDL_GetPerformanceFrequency());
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
    // layout and render (only when something changed)
    if (opts_.render && (Node::renderDirty() || forceRender_)) RenderNow();
}

void App::RenderNow() {
    if (!renderer_) return;
    World::Render(*renderer_, forceRender_);
    if (window_) SDL_RenderPresent(sdlRenderer_);
    forceRender_ = false;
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
    if (status == 0 && opts_.autoplayDays > 0) {
        if (!autoplay_) {
            Log::Error("--autoplay: this program has no player");
            status = 2;
        } else {
            opts_.render = false;  // the player reads the layout, not pixels; a screenshot still draws
            status = autoplay_(*this);
        }
    } else if (status == 0) {
        if (opts_.frames >= 0) {
            Step(opts_.frames);
        } else if (!opts_.headless || opts_.script.empty()) {
            const int64_t interval = Time::FrameIntervalMicros();
            while (!quit_) {
                uint64_t start = SDL_GetPerformanceCounter();
                Frame();
                if (opts_.headless) continue;
                int64_t spent = static_cast<int64_t>((SDL_GetPerformanceCounter() - start) * 1000000 /
                                                     SDL_GetPerformanceFrequency());
                int64_t rest = interval - spent;
                // Sleep until the next frame is due; an input event wakes us early.
                if (rest > 1000) {
                    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(rest / 1000)) == 1) continue;
                }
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

// ---------------------------------------------------------------- harness

void App::Tap(Vec2 canvasPoint) {
    Vec2 p = Canvas::CanvasPointToScreen(canvasPoint);
    pendingInput_.push_back({[p] { Input::InjectPointerDown(p); }});
    Frame();
    pendingInput_.push_back({[p] { Input::InjectPointerUp(p); }});
    Frame();
}

void App::Hold(Vec2 canvasPoint, int frames) {
    Vec2 p = Canvas::CanvasPointToScreen(canvasPoint);
    pendingInput_.push_back({[p] { Input::InjectPointerDown(p); }});
    Frame();
    for (int i = 1; i < frames; ++i) Frame();
    pendingInput_.push_back({[p] { Input::InjectPointerUp(p); }});
    Frame();
}

void App::Type(const std::string& text) {
    pendingInput_.push_back({[text] { Input::InjectText(text); }});
    Frame();
}

namespace {
Node* FindForTap(const std::string& nameOrPath) {
    size_t slash = nameOrPath.find('/');
    std::string first = slash == std::string::npos ? nameOrPath : nameOrPath.substr(0, slash);
    for (Node* root : World::Roots()) {
        std::vector<Node*> stack{root};
        // depth first, in tree order
        std::function<Node*(Node*)> visit = [&](Node* n) -> Node* {
            if (!n->activeSelf() || !n->IsAlive()) return nullptr;
            if (n->name() == first) {
                Node* t = slash == std::string::npos ? n : n->Find(nameOrPath.substr(slash + 1));
                if (t && t->activeInHierarchy()) return t;
            }
            for (auto& ch : n->children())
                if (Node* f = visit(ch.get())) return f;
            return nullptr;
        };
        if (Node* f = visit(root)) return f;
    }
    return nullptr;
}
}  // namespace

bool App::TapNode(const std::string& nameOrPath, std::string* error) {
    World::Layout();
    Node* n = FindForTap(nameOrPath);
    if (!n) {
        if (error) *error = "no active node named \"" + nameOrPath + "\"";
        return false;
    }
    Rect r = n->ScreenRect();
    Tap(Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
    return true;
}

bool App::CaptureSurface(SDL_Surface** out) {
    if (target_) {
        *out = target_;
        return true;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return false;
    }
    *out = s;
    return true;
}

bool App::SaveScreenshot(const std::string& path, std::string* error) {
    if (!renderer_) {
        if (error) *error = "no renderer: cannot take a screenshot";
        return false;
    }
    World::Render(*renderer_, true);  // the current state, drawn whole now
    SDL_Surface* s = nullptr;
    if (!CaptureSurface(&s)) {
        if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    if (s != target_) SDL_FreeSurface(s);
    if (window_) SDL_RenderPresent(sdlRenderer_);
    if (rc != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool App::ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) {
    if (!renderer_) return false;
    SDL_Surface* s = nullptr;
    if (!CaptureSurface(&s)) return false;
    width = s->w;
    height = s->h;
    argb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(argb.data() + static_cast<size_t>(y) * width, static_cast<const char*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(width) * 4);
    if (s != target_) SDL_FreeSurface(s);
    return true;
}

std::string App::DumpUIText() {
    World::Layout();
    std::string out;
    std::function<void(Node*)> visit = [&](Node* n) {
        if (!n->activeSelf() || !n->IsAlive()) return;
        for (auto& c : n->components()) {
            auto* t = dynamic_cast<ITextContent*>(c.get());
            if (!t || !c->enabled() || CanvasGroup::EffectiveAlpha(n) <= 0) continue;
            Rect r = n->ScreenRect();
            Vec2 p = Canvas::ScreenToCanvasPoint({r.x, r.y});
            Vec2 s = Canvas::ScreenToCanvasPoint({r.w, r.h});
            char rect[128];
            std::snprintf(rect, sizeof rect, "%.0f,%.0f,%.0f,%.0f", p.x, p.y, s.x, s.y);
            std::string text = t->DumpText();
            for (auto& ch : text)
                if (ch == '\n') ch = ' ';
            out += n->Path() + "\t" + rect + "\t" + text + "\n";
        }
        for (auto& ch : n->children()) visit(ch.get());
    };
    for (Node* r : World::Roots()) visit(r);
    return out;
}

bool App::DumpUI(const std::string& path, std::string* error) {
    std::string err;
    if (!AtomicWriteFile(path, DumpUIText(), &err)) {
        if (error) *error = "cannot write the UI dump: " + err;
        return false;
    }
    return true;
}

bool App::RunScript(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        std::istringstream ls(line.substr(b));
        std::string cmd;
        ls >> cmd;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        auto rest = [&] {
            std::string r;
            std::getline(ls, r);
            size_t s = r.find_first_not_of(" \t");
            return s == std::string::npos ? std::string() : r.substr(s);
        };
        if (cmd == "step") {
            int64_t n = 0;
            if (!(ls >> n) || n < 0) return fail("step needs a frame count");
            Step(n);
        } else if (cmd == "tap") {
            std::string arg = rest();
            std::istringstream as(arg);
            float x = 0, y = 0;
            std::string tail;
            if ((as >> x >> y) && !(as >> tail)) {
                Tap({x, y});
            } else {
                if (arg.empty()) return fail("tap needs X Y or a node name");
                std::string err;
                if (!TapNode(arg, &err)) return fail(err);
            }
        } else if (cmd == "hold") {
            float x = 0, y = 0;
            int n = 0;
            if (!(ls >> x >> y >> n) || n < 1) return fail("hold needs X Y FRAMES");
            Hold({x, y}, n);
        } else if (cmd == "type") {
            Type(rest());
        } else if (cmd == "shot") {
            std::string f = rest(), err;
            if (f.empty()) return fail("shot needs a file name");
            if (!SaveScreenshot(f, &err)) return fail(err);
        } else if (cmd == "dump") {
            std::string f = rest(), err;
            if (f.empty()) return fail("dump needs a file name");
            if (!DumpUI(f, &err)) return fail(err);
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
        if (quit_) break;
    }
    return true;
}

}  // namespace eng
