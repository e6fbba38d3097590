#include "engine/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace eng {

namespace {
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    constexpr size_t kMaxReply = 1 << 20;  // a service reply is a few hundred bytes
    if (body->size() + size * count > kMaxReply) return 0;
    body->append(data, size * count);
    return size * count;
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
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

HttpPost::HttpPost(const std::string& url, const FormFields& fields, double timeoutSeconds) : impl_(new Impl) {
    if (!IsAllowedServiceUrl(url)) {
        result_.done = true;
        result_.error = "refused: a service address must be https (plain http only on this machine)";
        return;
    }
    GlobalInit();
    impl_->body = FormEncode(fields);
    impl_->easy = curl_easy_init();
    impl_->multi = curl_multi_init();
    if (!impl_->easy || !impl_->multi) {
        result_.done = true;
        result_.error = "cannot start a network request";
        return;
    }
    CURL* e = impl_->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, impl_->body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(impl_->body.size()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &impl_->reply);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl_->errorBuffer);
    curl_multi_add_handle(impl_->multi, e);
}

HttpPost::~HttpPost() = default;

bool HttpPost::Poll() {
    if (result_.done) return true;
    int running = 0;
    if (curl_multi_perform(impl_->multi, &running) != CURLM_OK) {
        result_.done = true;
        result_.error = "network request failed";
        return true;
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURLcode code = msg->data.result;
        result_.done = true;
        if (code == CURLE_OK) {
            curl_easy_getinfo(impl_->easy, CURLINFO_RESPONSE_CODE, &result_.status);
            result_.body = std::move(impl_->reply);
            result_.ok = result_.status >= 200 && result_.status < 300;
            if (!result_.ok) result_.error = "HTTP status " + std::to_string(result_.status);
        } else {
            result_.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            result_.error = impl_->errorBuffer[0] ? impl_->errorBuffer : curl_easy_strerror(code);
        }
        curl_multi_remove_handle(impl_->multi, impl_->easy);
        curl_easy_cleanup(impl_->easy);
        impl_->easy = nullptr;
        return true;
    }
    return false;
}

}  // namespace eng
