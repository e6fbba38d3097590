// What the headless harness does with a running app: taps, holds and typing, taps on named nodes,
// screenshots, the UI dump and scripts.
#include "engine/App.h"

#include <SDL.h>

#include <cstring>
#include <sstream>

#include "engine/Files.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PictureLibrary.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace eng {

// ---------------------------------------------------------------- harness

void App::Tap(Vec2 canvasPoint) {
    // The point is converted once, before any frame runs, so press and release land on the same
    // screen position. Each lambda keeps its own copy of p because it is stored in the queue and
    // outlives this statement.
    Vec2 p = Canvas::CanvasPointToScreen(canvasPoint);
    pendingInput_.push_back({[p] { Input::InjectPointerDown(p); }});
    Frame();
    // The release is queued only after a frame has run with the press, so the two fall in separate
    // frames.
    pendingInput_.push_back({[p] { Input::InjectPointerUp(p); }});
    Frame();
}

// The pointer stays down for `frames` frames, then one more frame carries the release: with 5, the
// press frame and 4 loop frames, 6 in all. With 1 the loop does nothing and this equals Tap.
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
// Returns the first usable match, or null. For "Menu/Play" it looks for an active node named
// "Menu", then asks that node for "Play". A match whose target is absent or inactive does not end
// the search: its children and the later nodes are still tried.
Node* FindForTap(const std::string& nameOrPath) {
    size_t slash = nameOrPath.find('/');
    std::string first = slash == std::string::npos ? nameOrPath : nameOrPath.substr(0, slash);
    for (Node* root : World::Roots()) {
        std::vector<Node*> stack{root};
        // depth first, in tree order
        std::function<Node*(Node*)> visit = [&](Node* n) -> Node* {
            // Returning here skips the whole subtree, so nothing below a switched-off or dead node
            // can be found.
            if (!n->activeSelf() || !n->IsAlive()) return nullptr;
            if (n->name() == first) {
                Node* t = slash == std::string::npos ? n : n->Find(nameOrPath.substr(slash + 1));
                // The node reached by the path may itself be off, or sit under one that is,
                // although n is active.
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

// True means that the tap was sent, not that the node reacted to it: the pointer goes to a
// position, not to the node.
bool App::TapNode(const std::string& nameOrPath, std::string* error) {
    // Layout comes first because the tap position is taken from the node's rectangle.
    World::Layout();
    Node* n = FindForTap(nameOrPath);
    if (!n) {
        if (error) *error = "no active node named \"" + nameOrPath + "\"";
        return false;
    }
    Rect r = n->ScreenRect();
    // A node at 100,50 sized 40 by 20 is tapped at screen point 120,60. Tap expects canvas
    // coordinates, hence the conversion.
    Tap(Canvas::ScreenToCanvasPoint({r.x + r.w / 2, r.y + r.h / 2}));
    return true;
}

// Ownership depends on the branch: target_ is lent and must not be freed, while a surface made
// here belongs to the caller. Callers tell them apart by comparing with target_. On failure `out`
// is left untouched.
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
    // Mesa's EGL offscreen surface now and then hands back the frame before the one just drawn on
    // the first read after drawing: read again until two reads agree.
    if (drawsWithGles2()) {
        const size_t bytes = static_cast<size_t>(s->pitch) * s->h;
        std::vector<uint8_t> again(bytes);
        // At most four further reads. If a read fails or they never agree, the last pixels read
        // successfully are kept.
        for (int tries = 0; tries < 4; ++tries) {
            if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, again.data(), s->pitch) != 0) break;
            if (std::memcmp(again.data(), s->pixels, bytes) == 0) break;
            std::memcpy(s->pixels, again.data(), bytes);
        }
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
    std::string why;
    // The result is held back so that the surface is freed and the window presented even when
    // writing fails.
    const bool saved = SavePicturePng(s, path, why);
    if (s != target_) SDL_FreeSurface(s);
    // Presenting comes after the pixels are read, since the back buffer's contents are not
    // dependable after a present.
    if (window_) renderer_->Present();
    if (!saved) {
        if (error) *error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

// Unlike SaveScreenshot this draws nothing: it copies the frame as it stands.
bool App::ReadFrame(std::vector<uint32_t>& argb, int& width, int& height) {
    if (!renderer_) return false;
    SDL_Surface* s = nullptr;
    if (!CaptureSurface(&s)) return false;
    width = s->w;
    height = s->h;
    argb.resize(static_cast<size_t>(width) * height);
    // Rows are copied singly because a surface may pad them: at width 3 and pitch 16, 12 bytes are
    // taken and 4 skipped, leaving argb tightly packed.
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
            // Only this component is skipped; the node's children are still visited below.
            if (!t || !c->enabled() || CanvasGroup::EffectiveAlpha(n) <= 0) continue;
            Rect r = n->ScreenRect();
            Vec2 p = Canvas::ScreenToCanvasPoint({r.x, r.y});
            Vec2 s = Canvas::ScreenToCanvasPoint({r.w, r.h});
            char rect[128];
            std::snprintf(rect, sizeof rect, "%.0f,%.0f,%.0f,%.0f", p.x, p.y, s.x, s.y);
            std::string text = t->DumpText();
            // Line breaks become spaces so that each text keeps to one line of the dump.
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

// Stops at the first failing command; the effects of earlier ones remain.
bool App::RunScript(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the script.
        ++lineNo;
        // With CRLF endings getline leaves the carriage return, which would otherwise end up in
        // file names and typed text.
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
        // Only leading blanks are dropped, so names and text may contain spaces.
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
            // Exactly two numbers make a point. "tap 3 4" taps there, while "tap 3 4 x" looks for
            // a node named "3 4 x".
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
        // A quit ends the script early but still counts as success.
        if (quit_) break;
    }
    return true;
}

}  // namespace eng
