#pragma once
// A virtual X screen (Xvfb) for a bench's time, on a display number no other server holds: the
// benches that run the game in a real window, as a player on a desktop has it, need no display of
// their own (they need the xvfb package).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace benchscreen {

// Empty display() when Xvfb is not there or did not start.
class VirtualScreen {
public:
    VirtualScreen(int width, int height) {
        for (int n = 90 + static_cast<int>(getpid() % 100); n < 400; ++n)
            if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
                !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
                number_ = n;
                break;
            }
        if (number_ < 0) return;
        const std::string display = ":" + std::to_string(number_);
        const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid_ = fork();
        if (pid_ == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid_ < 0) return;
        // The server is up once its socket is there (or it has ended: no Xvfb).
        for (int i = 0; i < 200; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number_))) {
                display_ = display;
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
    ~VirtualScreen() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    const std::string& display() const { return display_; }

private:
    int number_ = -1;
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace benchscreen
