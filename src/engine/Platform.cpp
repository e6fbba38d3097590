/*
 * Keeps a random device id in the data folder and hands links to the system's opener. A link
 * passes its scheme and character checks first, and only then reaches the shared Open step, which
 * records it and, outside headless mode, gives it to SDL. The record is one process-wide list that
 * grows until it is cleared.
 */
#include "engine/Platform.h"

#include <SDL.h>

#include <cctype>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace eng {
namespace {
std::vector<std::string>& Opened() {
    static std::vector<std::string>& v = *new std::vector<std::string>();  // never destroyed: outlives static apps
    return v;
}
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::string Platform::DeviceId() {
    std::string path = DataFolder::File("device-id");
    if (auto text = ReadWholeFile(path)) {
        // With no newline, find gives npos and the whole text is taken. A file ending in "\r\n"
        // leaves 33 characters, so its id counts as damaged.
        std::string id = text->substr(0, text->find('\n'));
        if (IsHexId(id)) return id;
        Log::Warning("the stored device id is damaged; making a new one");
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // 16 divides the generator's 32-bit range evenly, so no digit is favoured; 32 digits carry 128
    // bits.
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    std::string error;
    // A failed write still returns the id, but the next call finds no valid file and makes a
    // different one.
    if (!AtomicWriteFile(path, id + "\n", &error)) Log::Error("device id not kept: " + error);
    return id;
}

namespace {
// No blank, quote, backslash or control character: the link reaches the opener as one plain word.
bool PlainLink(const std::string& url) {
    // Unsigned matters: as signed chars, UTF-8 bytes above 0x7F would be negative and refused as
    // control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

// A scheme of letters (then letters, digits, "+", "-", "."), not one the browser or the files take.
bool AppScheme(const std::string& scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (unsigned char c : scheme)
        if (!std::islower(c) && !std::isdigit(c) && c != '+' && c != '-' && c != '.') return false;
    for (const char* taken : {"http", "https", "file", "ftp", "data", "javascript", "mailto", "smb", "sftp"})
        if (scheme == taken) return false;
    return true;
}
}  // namespace

bool Platform::OpenURL(const std::string& url) {
    bool ok = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!ok || !PlainLink(url)) {
        Log::Error("refused to open a link that is not a plain web address: " + url);
        return false;
    }
    return Open(url);
}

bool Platform::OpenAppLink(const std::string& link, const std::string& scheme) {
    if (!AppScheme(scheme) || link.rfind(scheme + "://", 0) != 0 || link.size() == scheme.size() + 3 || !PlainLink(link)) {
        Log::Error("refused to open a link that is not a plain " + scheme + " link: " + link);
        return false;
    }
    return Open(link);
}

bool Platform::Open(const std::string& url) {
    // Recorded before the attempt, so a link SDL fails to open is listed too.
    Opened().push_back(url);
    if (headless_) {
        Log::Info("open link (headless, not opened): " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error(std::string("cannot open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& Platform::OpenedURLs() { return Opened(); }
void Platform::ClearOpenedURLs() { Opened().clear(); }

void Platform::Quit() {
    if (App* a = App::Instance()) a->RequestQuit();
}

}  // namespace eng
