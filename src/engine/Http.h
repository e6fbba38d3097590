#pragma once
// HTTP form posts over libcurl's multi interface, without threads: a post is started, then polled
// once a frame until it ends (awaited from a routine with `while (!post.Poll()) co_await WaitFrame();`).
//
// Only http and https are spoken, redirects are not followed, and a plain-http address is accepted
// only on this machine's loopback: anything that leaves the device goes over https with the peer
// checked.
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
    HttpPost(const std::string& url, const FormFields& fields, double timeoutSeconds);
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;
    // Lets the transfer move on without waiting; true once it has ended (then `result()` holds it).
    bool Poll();
    const HttpResult& result() const { return result_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HttpResult result_;
};

}  // namespace eng
