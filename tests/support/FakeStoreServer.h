#pragma once
// A stand-in for the store's gift-code and game-activity services, on this machine only
// (127.0.0.1, an ephemeral port unless told one). It checks each request as the real services
// would (the field order, the token, the time stamp, the key) and answers from a table of
// scenarios chosen by the gift code. It is bounded: small bodies, a request limit and a lifetime,
// after which it stops by itself. Used by the tests and by tools/fake-store-server.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Md5.h"
#include "engine/Utf8.h"

namespace testsupport {

struct FakeStoreConfig {
    std::string giftKey, tokenPrefix, versionSalt, gameId, giftId;
    // The version reply: force value, newest version, tip; `versionRaw` (when set) is sent as it is.
    std::string forceUpdate = "0", lastVersion = "1.0.0", tip = "有新版本啦！", versionRaw;
    int maxRequests = 100;
    double lifetimeSeconds = 60;
    double slowSeconds = 3;  // how long the "SLOW" code keeps the client waiting
    std::string giftRaw;     // when set, every checked gift-code request is answered with this text as it is
    bool holdVersion = false;  // version requests get no answer until ReleaseVersion() (or the stop)
    bool holdGift = false;     // checked gift-code requests get no answer until ReleaseGift() (or the stop)
    bool echo = false;       // every JSON reply also carries the request's form as it came ("echo")
    // How the echo writes the form: "" as it came; "html": its fields decoded and HTML-escaped
    // ("&amp;" between them); "json2": every character escaped twice over ("\\u0061").
    std::string echoStyle;
    int port = 0;            // 0: any free port
};

class FakeStoreServer {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Received {
        std::string path;
        Fields fields;
    };
    static constexpr const char* kGiftPath = "/zelq/admincdkey/codesapi.php";
    static constexpr const char* kVersionPath = "/zelq/gave/api/ApiGameActionV2.php";

    explicit FakeStoreServer(FakeStoreConfig config) : config_(std::move(config)) {
        server_.set_payload_max_length(8 * 1024);
        server_.set_read_timeout(2, 0);
        server_.set_write_timeout(2, 0);
        server_.set_keep_alive_max_count(1);
        server_.Post(kGiftPath, [this](const httplib::Request& q, httplib::Response& r) { Gift(q, r); });
        server_.Post(kVersionPath, [this](const httplib::Request& q, httplib::Response& r) { Version(q, r); });
        server_.set_post_routing_handler([this](const httplib::Request& q, httplib::Response& r) {
            // A form is URL-encoded: it holds no quote and no backslash to escape.
            if (!config_.echo || r.body.empty() || r.body.back() != '}') return;
            r.body.insert(r.body.size() - 1, ",\"echo\":\"" + Echoed(q.body) + "\"");
            r.headers.erase("Content-Length");  // already counted for the reply without the echo
            r.set_header("Content-Length", std::to_string(r.body.size()));
        });
        port_ = config_.port ? (server_.bind_to_port("127.0.0.1", config_.port) ? config_.port : -1)
                             : server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        // Ready before the first request (and before any stop, which a server not yet listening ignores).
        for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            stopWanted_.wait_for(lock, std::chrono::duration<double>(config_.lifetimeSeconds), [this] { return stopping_; });
            server_.stop();
        });
    }
    ~FakeStoreServer() { Stop(); }
    FakeStoreServer(const FakeStoreServer&) = delete;
    FakeStoreServer& operator=(const FakeStoreServer&) = delete;

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopWanted_.notify_all();
        server_.stop();
        if (watchdog_.joinable()) watchdog_.join();
        if (listener_.joinable()) listener_.join();
    }

    // Lets the held version requests be answered.
    void ReleaseVersion() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        stopWanted_.notify_all();
    }
    // Lets the held gift-code requests be answered.
    void ReleaseGift() {
        {
            std::lock_guard lock(mutex_);
            giftReleased_ = true;
        }
        stopWanted_.notify_all();
    }
    // How many gift-code requests are held now.
    int heldGifts() {
        std::lock_guard lock(mutex_);
        return heldGifts_;
    }

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string GiftUrl() const { return Base() + kGiftPath; }
    std::string VersionUrl() const { return Base() + kVersionPath; }
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Why the last request was refused ("" when it passed every check).
    std::string lastRefusal() {
        std::lock_guard lock(mutex_);
        return refusal_;
    }

    // "\uXXXX" escapes of every character outside ASCII, as the store writes its texts.
    static std::string Escape(const std::string& text) {
        static const char* hex = "0123456789abcdef";
        std::string out;
        auto unit = [&](unsigned v) {
            out += "\\u";
            for (int s = 12; s >= 0; s -= 4) out += hex[(v >> s) & 15];
        };
        for (char32_t c : eng::utf8::Decode(text)) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x10000) {
                unit(static_cast<unsigned>(c));
            } else {
                unit(0xD800 + ((static_cast<unsigned>(c) - 0x10000) >> 10));
                unit(0xDC00 + ((static_cast<unsigned>(c) - 0x10000) & 0x3FF));
            }
        }
        return out;
    }

    static Fields ParseForm(const std::string& body) {
        Fields out;
        size_t start = 0;
        while (start <= body.size()) {
            size_t end = body.find('&', start);
            std::string pair = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
            size_t eq = pair.find('=');
            if (!pair.empty()) out.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return out;
    }

private:
    // The form as the echo writes it. A form is URL-encoded: as it came it holds no quote and no
    // backslash to escape; the other styles escape what they write.
    std::string Echoed(const std::string& form) const {
        static const char* hex = "0123456789abcdef";
        std::string out;
        if (config_.echoStyle == "html") {
            for (const auto& [k, v] : ParseForm(form)) {
                if (!out.empty()) out += "&amp;";
                for (char c : k + "=" + v) {
                    if (c == '&') out += "&amp;";
                    else if (c == '"') out += "&quot;";
                    else if (c == '<') out += "&lt;";
                    else if (c == '>') out += "&gt;";
                    else if (c == '\\') out += "&#92;";
                    else out += c;
                }
            }
        } else if (config_.echoStyle == "json2") {
            for (unsigned char c : form) {
                out += "\\\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        } else {
            out = form;
        }
        return out;
    }

    static std::string Decode(const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') out += ' ';
            else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else out += s[i];
        }
        return out;
    }

    static bool InOrder(const Fields& f, std::initializer_list<const char*> names) {
        if (f.size() != names.size()) return false;
        size_t i = 0;
        for (const char* n : names)
            if (f[i++].first != n) return false;
        return true;
    }

    // Counts the request; false (and a 429) once the limit is used up.
    bool Admit(const httplib::Request& q, httplib::Response& r, const Fields& fields) {
        std::lock_guard lock(mutex_);
        received_.push_back({q.path, fields});
        refusal_.clear();
        if (static_cast<int>(received_.size()) > config_.maxRequests) {
            r.status = 429;
            return false;
        }
        return true;
    }

    void Refuse(httplib::Response& r, const std::string& why, const std::string& code) {
        {
            std::lock_guard lock(mutex_);
            refusal_ = why;
        }
        Reply(r, code);
    }

    static void Reply(httplib::Response& r, const std::string& code, const std::string& data = "") {
        std::string body = "{\"code\":" + code;
        if (!data.empty()) body += ",\"data\":\"" + data + "\"";
        r.set_content(body + "}", "application/json");
    }

    bool FreshTime(const std::string& ts) const {
        char* end = nullptr;
        long long t = std::strtoll(ts.c_str(), &end, 10);
        long long now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        return !ts.empty() && *end == '\0' && std::llabs(now - t) <= 300;
    }

    void Gift(const httplib::Request& q, httplib::Response& r) {
        Fields f = ParseForm(q.body);
        if (!Admit(q, r, f)) return;
        if (!InOrder(f, {"device", "ac", "ts", "key", "gid", "secure", "token"}) || f[1].second != "checkkey")
            return Refuse(r, "fields", "111");
        const std::string &device = f[0].second, &ts = f[2].second, &key = f[3].second;
        if (device.empty() || device.find_first_of("-:") != std::string::npos) return Refuse(r, "device", "116");
        if (f[5].second != config_.giftKey) return Refuse(r, "secure", "112");
        if (f[4].second != config_.giftId) return Refuse(r, "gid", "112");
        if (!FreshTime(ts)) return Refuse(r, "ts", "101");
        if (f[6].second != eng::Md5Hex(config_.tokenPrefix + ts + "|" + key + "$")) return Refuse(r, "token", "102");
        if (config_.holdGift) {
            std::unique_lock lock(mutex_);
            ++heldGifts_;
            stopWanted_.wait_for(lock, std::chrono::duration<double>(config_.lifetimeSeconds), [this] { return stopping_ || giftReleased_; });
            --heldGifts_;
        }
        if (!config_.giftRaw.empty()) return r.set_content(config_.giftRaw, "application/json");
        // The scenarios, by the code.
        if (key == "HTTP500") {
            r.status = 500;
            return;
        }
        if (key == "SHORT") return r.set_content("{\"c\":1}", "text/plain");
        if (key == "NODATA") return r.set_content("{\"code\":100}", "text/plain");
        if (key == "SLOW") {
            std::unique_lock lock(mutex_);
            stopWanted_.wait_for(lock, std::chrono::duration<double>(config_.slowSeconds), [this] { return stopping_; });
            lock.unlock();
            return Reply(r, "100", Escape("乡村支教礼包"));
        }
        if (key.size() == 4 && key[0] == 'E') return Reply(r, key.substr(1));
        if (key.find("三好") != std::string::npos || key.rfind("SANHAO", 0) == 0) return Reply(r, "100", Escape("三好学生礼包"));
        if (key.rfind("GIFT", 0) == 0 || key.find("支教") != std::string::npos) return Reply(r, "100", Escape("乡村支教礼包"));
        Reply(r, "103");  // not a code of this store
    }

    void Version(const httplib::Request& q, httplib::Response& r) {
        Fields f = ParseForm(q.body);
        if (!Admit(q, r, f)) return;
        if (!InOrder(f, {"gameid", "ac", "ts", "token"}) || f[1].second != "readgameversion") return Refuse(r, "fields", "111");
        if (f[0].second != config_.gameId) return Refuse(r, "gameid", "112");
        if (!FreshTime(f[2].second)) return Refuse(r, "ts", "101");
        if (f[3].second != eng::Md5Hex(config_.versionSalt + f[2].second + "|")) return Refuse(r, "token", "102");
        if (config_.holdVersion) {
            std::unique_lock lock(mutex_);
            stopWanted_.wait_for(lock, std::chrono::duration<double>(config_.lifetimeSeconds), [this] { return stopping_ || released_; });
        }
        if (!config_.versionRaw.empty()) return r.set_content(config_.versionRaw, "text/plain");
        r.set_content("{\"force_update\":\"" + config_.forceUpdate + "\",\"last_client_version\":\"" + config_.lastVersion +
                          "\",\"tiptxt\":\"" + Escape(config_.tip) + "\",\"downlaod_url\":\"https://store.invalid/get\"}",
                      "application/json");
    }

    FakeStoreConfig config_;
    httplib::Server server_;
    int port_ = -1;
    std::thread listener_, watchdog_;
    std::mutex mutex_;
    std::condition_variable stopWanted_;
    bool stopping_ = false;
    bool released_ = false;
    bool giftReleased_ = false;
    int heldGifts_ = 0;
    std::vector<Received> received_;
    std::string refusal_;
};

}  // namespace testsupport
