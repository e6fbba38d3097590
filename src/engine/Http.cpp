#include "engine/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/EngineContext.h"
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
    CURLMcode (*multiPoll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMcode (*multiWakeup)(CURLM*) = nullptr;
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
                         Find(lib, "curl_multi_poll", c.multiPoll) && Find(lib, "curl_multi_wakeup", c.multiWakeup) &&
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

// HttpPost::HoldEndedTransfersForTest: whether a transfer that has ended waits for its post to be
// given up, and how many wait so.
std::atomic<bool> holdEnded{false};
std::atomic<int> heldEnded{0};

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

// The posts under way in the running app's engine, for PumpAll. A post that outlives its engine is
// listed nowhere after it.
struct HttpPost::Live : EngineContext::Part {
    std::vector<HttpPost*> posts;
    ~Live() override {
        for (HttpPost* p : posts) p->live_ = nullptr;
    }
};

HttpPost::Live& HttpPost::Here() { return EngineContext::Current().Get<Live>(EngineContext::kTransfers); }

// The transfer runs on a thread of its own, so that it goes on whatever the game's loop does (a
// phone holds the loop still while the app is away); what it comes to is handed to the game on
// the game's thread, by Poll.
struct HttpPost::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string body;  // kept alive for the transfer
    std::string reply;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::function<void(const HttpResult&)> onArrival;  // on the transfer's thread
    std::thread thread;

    std::mutex mutex;        // guards the four below
    bool stopWanted = false; // the game has given the post up: its time-out, or the post is gone
    bool answering = false;  // the transfer has ended and its answer is being recorded
    bool arrived = false;    // ... and recorded: `answer` holds it
    HttpResult answer;
    std::condition_variable stopped;  // told when stopWanted is set

    // The transfer's thread: the transfer to its end, then the answer recorded. A post given up
    // while its transfer is under way drops it; one that has ended is recorded all the same: the
    // service may have acted on the request already (a gift code used up), so its answer is kept.
    void Transfer() {
        const CurlCalls* curl = Curl();
        HttpResult r;
        r.done = true;
        for (bool ended = false; !ended;) {
            int running = 0;
            if (curl->multiPerform(multi, &running) != CURLM_OK) {
                r.error = "network request failed";
                break;
            }
            int left = 0;
            while (CURLMsg* msg = curl->multiInfoRead(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                const CURLcode code = msg->data.result;
                if (code == CURLE_OK) {
                    curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
                    r.body = std::move(reply);
                    r.ok = r.status >= 200 && r.status < 300;
                    if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
                } else {
                    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
                    r.error = errorBuffer[0] ? errorBuffer : curl->easyStrerror(code);
                }
                ended = true;
                break;
            }
            if (ended) break;
            {
                std::lock_guard lock(mutex);
                if (stopWanted) return;  // not yet whole: nothing to keep
            }
            if (curl->multiPoll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {  // Stop wakes it
                r.error = "network request failed";
                break;
            }
        }
        {
            std::unique_lock lock(mutex);
            if (holdEnded) {  // a test's stand-in for a thread slow to go on
                ++heldEnded;
                stopped.wait(lock, [this] { return stopWanted; });
                --heldEnded;
            }
            answering = true;
        }
        if (onArrival) onArrival(r);
        std::lock_guard lock(mutex);
        answer = std::move(r);
        arrived = true;
    }

    // The thread stops (at once when its transfer is under way, or once the answer of one that
    // has ended is recorded) and is waited for.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopWanted = true;
        }
        stopped.notify_all();
        if (!thread.joinable()) return;
        Curl()->multiWakeup(multi);
        thread.join();
    }

    ~Impl() {
        Stop();
        if (multi && easy) Curl()->multiRemoveHandle(multi, easy);
        if (easy) Curl()->easyCleanup(easy);
        if (multi) Curl()->multiCleanup(multi);
    }
};

HttpPost::HttpPost(const std::string& url, const FormFields& fields, double timeoutSeconds,
                   std::function<void(const HttpResult&)> onArrival)
    : impl_(new Impl), timeoutSeconds_(timeoutSeconds), startPlayMicros_(Time::timeMicros()), startWall_(std::chrono::steady_clock::now()) {
    impl_->onArrival = std::move(onArrival);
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
    try {
        impl_->thread = std::thread([impl = impl_.get()] { impl->Transfer(); });
    } catch (const std::system_error&) {
        result_.done = true;
        result_.error = "cannot start a network request: no thread for it";
        return;
    }
    live_ = &Here();
    live_->posts.push_back(this);
}

HttpPost::~HttpPost() {
    if (live_) std::erase(live_->posts, this);
}

void HttpPost::OnEnd(std::function<void(const HttpResult&)> onEnd) {
    if (result_.done) {
        if (onEnd) onEnd(result_);
        return;
    }
    onEnd_ = std::move(onEnd);
}

// The post is over: it leaves the posts under way, and its end call is made (once).
void HttpPost::End() {
    if (live_) std::erase(live_->posts, this);
    live_ = nullptr;
    if (!onEnd_) return;
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    onEnd(result_);  // nothing of this object is used after it
}

void HttpPost::HoldEndedTransfersForTest(bool on) { holdEnded = on; }
int HttpPost::EndedTransfersHeldForTest() { return heldEnded; }

int HttpPost::PumpAll() {
    const std::vector<HttpPost*> posts = Here().posts;  // an end call may start or end posts
    for (HttpPost* p : posts)
        if (std::find(Here().posts.begin(), Here().posts.end(), p) != Here().posts.end()) p->Poll();
    return static_cast<int>(Here().posts.size());
}

bool HttpPost::Poll() {
    if (result_.done) return true;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->arrived) result_ = std::move(impl_->answer);
    }
    if (result_.done) {
        impl_->Stop();  // the thread is at its end
        End();
        return true;
    }
    // The time-out: the game's running time since the start (which stands still in the background),
    // and no sooner than the wall clock allows (a fixed-step run's frames come faster than time).
    const int64_t now = Time::timeMicros();
    if (now < startPlayMicros_) startPlayMicros_ = now;  // the clock began again (a new app)
    const double played = static_cast<double>(now - startPlayMicros_) / 1e6;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
    if (std::min(played, wall) < timeoutSeconds_) return false;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->answering) return false;  // an answer came just now: the next poll hands it over
        impl_->stopWanted = true;
    }
    impl_->Stop();
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->arrived) result_ = std::move(impl_->answer);  // it ended as it was given up
    }
    if (!result_.done) {
        result_.done = true;
        result_.timedOut = true;
        char why[64];
        std::snprintf(why, sizeof why, "no answer within %g s of play", timeoutSeconds_);
        result_.error = why;
    }
    End();
    return true;
}

}  // namespace eng
