#pragma once
// HTTP form posts over libcurl's multi interface: a post is started, then polled once a frame until
// it ends (awaited from a routine with `while (!post.Poll()) co_await WaitFrame();`). Each transfer
// runs on a thread of its own, so that it goes on whatever the game's loop does: a phone holds the
// loop still while the app is away, and an answer that comes then is not lost. That thread touches
// nothing of the game's but what the post's arrival call (given at the start) records; the result
// and the end call (OnEnd) reach the game on its own thread, from Poll.
//
// The time-out counts the time the game runs, not the time it spends in the background: while the
// app is away (its frames and routines stand still) and its loop still runs, the app pumps every
// post under way, so a reply that comes meanwhile is taken in, and a post's end call acts on it at
// once.
//
// Only http and https are spoken, redirects are not followed, and a plain-http address is accepted
// only on this machine's loopback: anything that leaves the device goes over https with the peer
// checked.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x%20y": the fields URL-encoded, in their order.
std::string FormEncode(const FormFields& fields);

// True for an https address, or an http one whose host is 127.0.0.1, ::1 or localhost.
bool IsAllowedServiceUrl(const std::string& url);

struct HttpResult {
    bool done = false;
    bool ok = false;         // a reply with a 2xx status arrived
    long status = 0;         // the HTTP status, 0 when there was none
    bool timedOut = false;
    std::string body;        // the reply's text
    std::string error;       // why it failed (never holds the request's form)
};

class HttpPost {
public:
    // `onArrival`, when given, is called on the transfer's thread the moment the transfer ends with
    // an answer or a failure, before Poll hands the same result to the game: it may record what
    // must outlast a stop of the app, and must touch nothing that the game's thread uses without a
    // lock. A transfer the game gives up (its time-out, or the post destroyed) while it is under
    // way is dropped with no call; one that has ended by then is called for all the same, and the
    // post waits for it: the service may have acted on the request already. A time-out that comes
    // so hands the answer over as it would have come a moment sooner.
    HttpPost(const std::string& url, const FormFields& fields, double timeoutSeconds,
             std::function<void(const HttpResult&)> onArrival = nullptr);
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;
    // Lets the transfer move on without waiting; true once it has ended (then `result()` holds it).
    bool Poll();
    const HttpResult& result() const { return result_; }
    // Called once with the result when the post ends (at once when it has ended already), from a
    // frame's Poll or from PumpAll while the app is away.
    void OnEnd(std::function<void(const HttpResult&)> onEnd);

    // Lets every post under way in the running app's engine move on (the app calls it while it
    // stands still in the background); how many are still under way.
    static int PumpAll();

    // Whatever happens, a post ends after this long on the wall clock (an answer that never comes
    // while the app is away does not keep it waking for ever).
    static constexpr double kWallLimitSeconds = 600;

    // For tests: while on, a transfer that has ended (its whole answer read, or its failure) waits
    // there, before its arrival call, until the game gives its post up (the time-out, or the post
    // destroyed), as a thread too slow to go on would. How many transfers wait so.
    static void HoldEndedTransfersForTest(bool on);
    static int EndedTransfersHeldForTest();

private:
    struct Live;
    static Live& Here();
    void End();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HttpResult result_;
    double timeoutSeconds_ = 0;
    int64_t startPlayMicros_ = 0;
    std::chrono::steady_clock::time_point startWall_;
    std::function<void(const HttpResult&)> onEnd_;
    Live* live_ = nullptr;  // the posts under way it is listed with
};

}  // namespace eng
