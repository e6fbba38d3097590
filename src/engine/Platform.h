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
    static const std::vector<std::string>& OpenedURLs();
    static void ClearOpenedURLs();
    static void SetHeadless(bool on) { headless_ = on; }
    // Quits at the end of the frame.
    static void Quit();

private:
    static inline bool headless_ = true;
};

}  // namespace eng
