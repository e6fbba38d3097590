// The program's command line: its options, their parsing and the usage text.
#include "engine/App.h"

#include <charconv>
#include <sstream>

namespace eng {

// ---------------------------------------------------------------- command line

namespace {
// The whole string must be the number: "12x" stops at the x and fails, as do an empty string, a
// leading plus or space, and a value beyond 64 bits. After "12x", `out` already holds 12, so
// callers must go by the returned value.
bool ParseInt64(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// One option of the usage text: "  --name VALUE", then its help from the third column on, wrapped
// at the width of the engine's own lines.
std::string UsageLine(const CommandOption& o) {
    constexpr size_t kColumn = 22, kWidth = 92;
    // A column of 0 means the default, 22. It places only the first line's help; wrapped lines
    // start at 22 whatever it is.
    const size_t column = o.column ? o.column : kColumn;
    std::string line = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
    // "  --frames N" is 12 characters long, so 10 spaces bring it to column 22. A head that
    // reaches the column or passes it gets one space, which keeps it apart from its help.
    line += line.size() < column ? std::string(column - line.size(), ' ') : std::string(" ");
    std::string out;
    std::istringstream words(o.help);
    std::string word;
    bool first = true;
    // Reading by words turns line breaks and runs of spaces in the help into single spaces.
    while (words >> word) {
        // The 1 is the space before the word: at 85 characters a 6-letter word still fits (92), a
        // 7-letter one wraps. `first` lets a word too long for any line stand on its line alone,
        // where wrapping it again would only leave an empty line.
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

std::string UsageText(const std::vector<CommandOption>& gameOptions, const ProgramNames& names) {
    std::string dataDir = "  --data-dir DIR      the player's data folder";
    // The default is told only when the game names a data folder, and the environment variable
    // only as part of it: a variable without a folder goes unmentioned.
    if (!names.dataFolder.folder.empty()) {
        dataDir += " (default: $XDG_DATA_HOME/" + names.dataFolder.folder + ", else\n                      ~/.local/share/" +
                   names.dataFolder.folder;
        if (!names.dataFolder.variable.empty())
            dataDir += "; the environment variable " + names.dataFolder.variable + "\n                      also moves it";
        dataDir += ")";
    }
    std::string u =
        "usage: " + (names.program.empty() ? std::string("program") : names.program) + " [options]\n"
        "  --headless          no window and no sound card; fixed 1/60 s frames, the software\n"
        "                      renderer unless --renderer says otherwise\n"
        "  --renderer NAME     software or gles2 (OpenGL ES 2; headless through EGL, no display\n"
        "                      needed); a window takes the graphics card's by default\n"
        "  --frames N          run N frames, then exit 0 (a run of frames, a script or the\n"
        "                      program playing itself counts fixed 1/60 s frames with a window too)\n"
        "  --size WxH          window (or headless frame) size in pixels (default 1280x720)\n" +
        dataDir + "\n"
        "  --assets DIR        the game package folder (default: found beside the program)\n"
        "  --font FILE         the CJK font file to use (default: Noto Sans CJK SC where its package\n"
        "                      puts it, else found through fontconfig)\n"
        "  --scene NAME        the first scene to open\n"
        "  --seed N            seed of the random source\n"
        "  --script FILE       run a script of harness commands (step, tap, hold, type, shot, dump)\n"
        "  --screenshot FILE   write a PNG of the last frame before exiting\n"
        "  --dump-ui FILE      write every visible text (path, rectangle, text) before exiting\n";
    // The game's options come after the engine's own, in the order given, with --help kept last.
    for (const CommandOption& g : gameOptions) u += UsageLine(g);
    u += "  --help              this text\n";
    return u;
}

// Options are applied as they are read, so a later --scene replaces an earlier one, and when this
// returns false the fields set before the failure keep their new values.
bool ParseArgs(int argc, char** argv, AppOptions& out, std::string& error, const std::vector<CommandOption>& gameOptions) {
    if (argc > 0 && argv[0]) out.executablePath = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like: "--scene --headless" asks for a scene
        // named "--headless". Moving `i` on here keeps the loop from reading the value as an
        // option.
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
        } else if (a == "--renderer") {
            if (!value(v)) return false;
            if (v == "software") out.renderer = RendererKind::Software;
            else if (v == "gles2") out.renderer = RendererKind::Gles2;
            else {
                error = "--renderer needs software or gles2";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            // Asking for help also ends in false, with "help" as the error, so the caller has to
            // tell this word from a real failure. Arguments after it are not read.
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
            // Kept apart from the number so that a seed of 0 still counts as given. A negative
            // seed wraps round: -1 becomes the largest 64-bit value.
            out.seeded = true;
            out.seed = static_cast<uint64_t>(s);
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            std::istringstream in(v);
            // Both sides may be from 64 to 8192, ends included. They are read into locals first,
            // so a refused size leaves the width and height in `out` as they were.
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
        } else {
            bool known = false;
            // Reached only when no engine option matched, so a game option with an engine option's
            // name never gets its value here. Names are compared whole, dashes included.
            for (const CommandOption& g : gameOptions)
                if (a == g.name) {
                    if (!value(v)) return false;
                    // Every game option takes a value. Without a `take` function it is stored as
                    // text under the option's name; with one, the function may refuse it, which
                    // ends the parsing with whatever error it set.
                    if (!g.take) out.extra[g.name] = v;
                    else if (!g.take(v, out, error)) return false;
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

}  // namespace eng
