#include "engine/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/Time.h"

namespace eng {

namespace {
// The network library is opened when the first request is made: a run that asks no service never
// loads it (nor the many libraries it brings), and starts the sooner.
struct CurlCalls {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
    CURLMcode (*multiCleanup)(CURLM*) = nullptr;
};

template <typename F>
bool Find(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// The library's calls, or null when it cannot be opened (then every request fails with a message).
const CurlCalls* Curl() {
    static const CurlCalls* calls = [] () -> const CurlCalls* {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;  // never closed: the library stays for the process
        static CurlCalls c;
        const bool all = Find(lib, "curl_global_init", c.globalInit) && Find(lib, "curl_easy_init", c.easyInit) &&
                         Find(lib, "curl_easy_setopt", c.easySetopt) && Find(lib, "curl_easy_getinfo", c.easyGetinfo) &&
                         Find(lib, "curl_easy_cleanup", c.easyCleanup) && Find(lib, "curl_easy_strerror", c.easyStrerror) &&
                         Find(lib, "curl_multi_init", c.multiInit) && Find(lib, "curl_multi_add_handle", c.multiAddHandle) &&
                         Find(lib, "curl_multi_remove_handle", c.multiRemoveHandle) &&
                         Find(lib, "curl_multi_perform", c.multiPerform) && Find(lib, "curl_multi_info_read", c.multiInfoRead) &&
                         Find(lib, "curl_multi_cleanup", c.multiCleanup);
        if (!all || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &c;
    }();
    return calls;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    constexpr size_t kMaxReply = 1 << 20;  // a service reply is a few hundred bytes
    if (body->size() + size * count > kMaxReply) return 0;
    body->append(data, size * count);
    return size * count;
}

// The posts under way, for PumpAll.
std::vector<HttpPost*>& Live() {
    static std::vector<HttpPost*> live;
    return live;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::string FormEncode(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&key, &value}) {
            for (unsigned char c : *part) {
                if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                    out += static_cast<char>(c);
                } else {
                    out += '%';
                    out += hex[c >> 4];
                    out += hex[c & 15];
                }
            }
            if (part == &key) out += '=';
        }
    }
    return out;
}

bool IsAllowedServiceUrl(const std::string& url) {
    std::string u = Lower(url);
    if (u.find_first_of(" \t\r\n") != std::string::npos) return false;
    if (u.rfind("https://", 0) == 0) return u.size() > 8;
    if (u.rfind("http://", 0) != 0) return false;
    std::string rest = u.substr(7);
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.find('@') != std::string::npos) return false;  // no user part hiding the real host
    if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost";
}

struct HttpPost::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string body;  // kept alive for the transfer
    std::string reply;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ~Impl() {
        if (multi && easy) Curl()->multiRemoveHandle(multi, easy);
        if (easy) Curl()->easyCleanup(easy);
        if (multi) Curl()->multiCleanup(multi);
    }
};

HttpPost::HttpPost(const std::string& url, const FormFields& fields, double timeoutSeconds)
    : impl_(new Impl), timeoutSeconds_(timeoutSeconds), startPlayMicros_(Time::timeMicros()), startWall_(std::chrono::steady_clock::now()) {
    if (!IsAllowedServiceUrl(url)) {
        result_.done = true;
        result_.error = "refused: a service address must be https (plain http only on this machine)";
        return;
    }
    const CurlCalls* curl = Curl();
    if (!curl) {
        result_.done = true;
        result_.error = "cannot start a network request: the network library (libcurl) is missing";
        return;
    }
    impl_->body = FormEncode(fields);
    impl_->easy = curl->easyInit();
    impl_->multi = curl->multiInit();
    if (!impl_->easy || !impl_->multi) {
        result_.done = true;
        result_.error = "cannot start a network request";
        return;
    }
    CURL* e = impl_->easy;
    curl->easySetopt(e, CURLOPT_URL, url.c_str());
    curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The time-out proper counts the game's running time (Poll); this one only bounds the wall clock.
    curl->easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(timeoutSeconds, kWallLimitSeconds) * 1000));
    curl->easySetopt(e, CURLOPT_POSTFIELDS, impl_->body.c_str());
    curl->easySetopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(impl_->body.size()));
    curl->easySetopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl->easySetopt(e, CURLOPT_WRITEDATA, &impl_->reply);
    curl->easySetopt(e, CURLOPT_ERRORBUFFER, impl_->errorBuffer);
    curl->multiAddHandle(impl_->multi, e);
    Live().push_back(this);
}

HttpPost::~HttpPost() { std::erase(Live(), this); }

void HttpPost::OnEnd(std::function<void(const HttpResult&)> onEnd) {
    if (result_.done) {
        if (onEnd) onEnd(result_);
        return;
    }
    onEnd_ = std::move(onEnd);
}

// The post is over: it leaves the posts under way, and its end call is made (once).
void HttpPost::End() {
    std::erase(Live(), this);
    if (!onEnd_) return;
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    onEnd(result_);  // nothing of this object is used after it
}

int HttpPost::PumpAll() {
    const std::vector<HttpPost*> posts = Live();  // an end call may start or end posts
    for (HttpPost* p : posts)
        if (std::find(Live().begin(), Live().end(), p) != Live().end()) p->Poll();
    return static_cast<int>(Live().size());
}

bool HttpPost::Poll() {
    if (result_.done) return true;
    const CurlCalls* curl = Curl();  // a request under way has the library
    int running = 0;
    if (curl->multiPerform(impl_->multi, &running) != CURLM_OK) {
        result_.done = true;
        result_.error = "network request failed";
        End();
        return true;
    }
    int left = 0;
    while (CURLMsg* msg = curl->multiInfoRead(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURLcode code = msg->data.result;
        result_.done = true;
        if (code == CURLE_OK) {
            curl->easyGetinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &result_.status);
            result_.body = std::move(impl_->reply);
            result_.ok = result_.status >= 200 && result_.status < 300;
            if (!result_.ok) result_.error = "HTTP status " + std::to_string(result_.status);
        } else {
            result_.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            result_.error = impl_->errorBuffer[0] ? impl_->errorBuffer : curl->easyStrerror(code);
        }
        curl->multiRemoveHandle(impl_->multi, impl_->easy);
        curl->easyCleanup(impl_->easy);
        impl_->easy = nullptr;
        End();
        return true;
    }
    // The time-out: the game's running time since the start (which stands still in the background),
    // and no sooner than the wall clock allows (a fixed-step run's frames come faster than time).
    const int64_t now = Time::timeMicros();
    if (now < startPlayMicros_) startPlayMicros_ = now;  // the clock began again (a new app)
    const double played = static_cast<double>(now - startPlayMicros_) / 1e6;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
    if (std::min(played, wall) >= timeoutSeconds_) {
        curl->multiRemoveHandle(impl_->multi, impl_->easy);
        curl->easyCleanup(impl_->easy);
        impl_->easy = nullptr;
        result_.done = true;
        result_.timedOut = true;
        char why[64];
        std::snprintf(why, sizeof why, "no answer within %g s of play", timeoutSeconds_);
        result_.error = why;
        End();
        return true;
    }
    return false;
}

}  // namespace eng
