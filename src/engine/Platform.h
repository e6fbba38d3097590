#pragma once
// Services of the device: its id, the app version, opening a URL and quitting.
#include <string>
#include <vector>

namespace eng {

class Platform {
public:
    // A random id made once and kept in the data folder ("device-id").
    static std::string DeviceId();
    static std::string AppVersion() { return "1.0.0"; }
    // Opens an http or https URL in the browser (recorded, not opened, in headless mode). Other
    // schemes are refused: a URL from the network must not start a program.
    static bool OpenURL(const std::string& url);
    // Opens a link of an app's own scheme ("scheme://..."), which that app handles, through the
    // system's link opener (recorded, not opened, in headless mode). The caller names the one
    // scheme it expects; a link of any other scheme, or a scheme a browser or the files would take
    // (http, https, file, ...), is refused. False when refused or not handed over.
    static bool OpenAppLink(const std::string& link, const std::string& scheme);
    static const std::vector<std::string>& OpenedURLs();
    static void ClearOpenedURLs();
    static void SetHeadless(bool on) { headless_ = on; }
    // Quits at the end of the frame.
    static void Quit();

private:
    // Hands a checked link to the system's opener (SDL's, which starts no shell).
    static bool Open(const std::string& url);
    static inline bool headless_ = true;
};

}  // namespace eng
