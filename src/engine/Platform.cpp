#include "engine/Platform.h"

#include <SDL.h>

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
        std::string id = text->substr(0, text->find('\n'));
        if (IsHexId(id)) return id;
        Log::Warning("the stored device id is damaged; making a new one");
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    std::string error;
    if (!AtomicWriteFile(path, id + "\n", &error)) Log::Error("device id not kept: " + error);
    return id;
}

bool Platform::OpenURL(const std::string& url) {
    bool ok = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!ok || url.find_first_of(" \t\r\n\"'`") != std::string::npos) {
        Log::Error("refused to open a link that is not a plain web address: " + url);
        return false;
    }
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
