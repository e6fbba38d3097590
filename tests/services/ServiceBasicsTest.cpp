// The pieces the services are made of: MD5, the escapes of the store's texts, the version rule,
// the version reply's reading, which addresses may be asked, a post's answer kept when it is given
// up, and where the settings come from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "ServicesFixture.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Md5.h"

using namespace game;
using testsupport::FakeStoreConfig;
using testsupport::FakeStoreServer;
using testsupport::HoldEndedTransfers;
using testsupport::ServicesTest;

namespace {

TEST(Md5Test, Rfc1321Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(eng::Md5Hex(in), out) << in;
    // The token is over the UTF-8 bytes, the code as typed (spaces and Chinese kept).
    EXPECT_EQ(ExchangePanel::UserMd5("ab121700000000| 三好 code $"), "a7c27011b16ddf2d22b55302eac70f17");
}

TEST(Unicode2StringTest, Escapes) {
    const std::pair<const char*, const char*> cases[] = {
        {"\\u4e09\\u597d\\u5b66\\u751f\\u793c\\u5305", "三好学生礼包"},
        {"\\u4E61\\u6751", "乡村"},                       // upper-case hex
        {"\\U4e61x", "乡x"},                               // the letter u in either case
        {"\\ud83d\\ude00!", "\xF0\x9F\x98\x80!"},          // a surrogate pair is one character
        {"a\\ud83db", "a\\ud83db"},                        // a lone surrogate stays as written
        {"\\ude00", "\\ude00"},
        {"\\u12g4 \\u12", "\\u12g4 \\u12"},                // not an escape
        {"plain 文字", "plain 文字"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ExchangePanel::Unicode2String(in), out) << in;
}

TEST(VersionTest, CompareByNumericPartsInOrder) {
    struct Case { const char* newest; const char* installed; bool upToDate; };
    const Case cases[] = {
        {"1.3", "1.2.10", false}, {"1.9", "1.10", true},   {"1.10", "1.9", false}, {"1.1.9", "1.2", true},
        {"1.0.0", "1.0.0", true}, {"1.0", "1.0.0", true},  {"1.0.1", "1.0", false}, {"2", "1.9.9", false},
        {"", "1.0.0", true},      {"1.x", "1.0.0", true},  {"1..2", "1.0.0", true}, {"99999999999", "1.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleServices::CompareVersion(c.newest, c.installed), c.upToDate) << c.newest << " vs " << c.installed;
}

TEST(VersionTest, ReplyReading) {
    VersionReply r = TitleServices::ParseVersionReply(
        R"({"force_update":"2","last_client_version":"1.2.0","tiptxt":"\u4fee\u597d,\u4e86","junk","downlaod_url":"https://x.invalid/a"})");
    EXPECT_EQ(r.forceUpdate, "2");
    EXPECT_EQ(r.lastClientVersion, "1.2.0");
    EXPECT_EQ(r.tiptxt, "修好");  // cut at the ","
    EXPECT_EQ(r.downloadUrl, "https");
    EXPECT_TRUE(r.complete());
    EXPECT_FALSE(TitleServices::ParseVersionReply("<html>oops</html>").complete());
    EXPECT_FALSE(TitleServices::ParseVersionReply(R"({"force_update":"1"})").complete());
}

TEST(HttpTest, OnlyHttpsLeavesTheDevice) {
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/api", true}, {"http://127.0.0.1:8080/a", true}, {"http://localhost/a", true},
        {"http://[::1]:99/a", true},         {"http://store.example/api", false}, {"http://127.0.0.1.evil/a", false},
        {"http://127.0.0.1@evil/a", false},  {"ftp://127.0.0.1/a", false},       {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(eng::IsAllowedServiceUrl(url), ok) << url;
    eng::HttpPost refused("http://store.example/api", {{"a", "1"}}, 1);
    EXPECT_TRUE(refused.Poll());
    EXPECT_FALSE(refused.result().ok);
    EXPECT_EQ(eng::FormEncode({{"key", " 三 a&b"}, {"x", ""}}), "key=%20%E4%B8%89%20a%26b&x=");
}

// What a post's arrival call was given, from the transfer's thread.
struct Arrivals {
    std::mutex mutex;
    std::vector<eng::HttpResult> seen;
    std::function<void(const eng::HttpResult&)> Call() {
        return [this](const eng::HttpResult& r) {
            std::lock_guard lock(mutex);
            seen.push_back(r);
        };
    }
    std::vector<eng::HttpResult> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }
};

// The service may have acted on a request once it has answered (a gift code used up): a transfer
// that has ended with its whole answer is the game's even when the game gives its post up before
// the thread goes on, whether the post is destroyed (its scene gone, the game ended) or its
// time-out comes. A post given up while its transfer is under way ends with no arrival.
TEST_F(ServicesTest, AnAnswerWholeWhenThePostIsGivenUpStillArrives) {
    const eng::FormFields form = {{"gameid", "x"}};  // refused by the store: {"code":111}, status 200
    {
        SCOPED_TRACE("destroyed");
        FakeStoreServer store(StoreConfig());
        Arrivals arrivals;
        HoldEndedTransfers hold;
        auto post = std::make_unique<eng::HttpPost>(store.VersionUrl(), form, 30, arrivals.Call());
        ASSERT_TRUE(WithoutFrames([] { return HoldEndedTransfers::Held() == 1; }));
        post.reset();
        const auto seen = arrivals.Seen();
        EXPECT_EQ(seen.size(), 1u) << "the answer had come whole and was dropped";
        if (!seen.empty()) { EXPECT_EQ(seen[0].body, "{\"code\":111}"); }
        EXPECT_EQ(HoldEndedTransfers::Held(), 0);
    }
    {
        SCOPED_TRACE("timed out");
        FakeStoreServer store(StoreConfig());
        Arrivals arrivals;
        HoldEndedTransfers hold;
        eng::HttpPost post(store.VersionUrl(), form, 0.2, arrivals.Call());
        ASSERT_TRUE(WithoutFrames([] { return HoldEndedTransfers::Held() == 1; }));
        ASSERT_TRUE(RunUntil([&] { return post.Poll(); }));
        EXPECT_EQ(arrivals.Seen().size(), 1u) << "the answer had come whole and was dropped";
        EXPECT_TRUE(post.result().ok) << post.result().error;
        EXPECT_FALSE(post.result().timedOut);
        EXPECT_EQ(post.result().body, "{\"code\":111}");
    }
    {
        SCOPED_TRACE("under way");
        FakeStoreConfig cfg = StoreConfig();
        cfg.holdVersion = true;  // no answer until the store stops
        FakeStoreServer store(cfg);
        Arrivals arrivals;
        UseStore(store);
        auto post = std::make_unique<eng::HttpPost>(store.VersionUrl(), TitleServices::VersionForm(TitleServices::UnixTimeNow()), 30,
                                                    arrivals.Call());
        ASSERT_TRUE(WithoutFrames([&] { return store.received().size() == 1; }));
        post.reset();  // ends at once: its thread is gone, with the store still holding the answer
        EXPECT_TRUE(arrivals.Seen().empty());
    }
}

TEST_F(ServicesTest, SettingsFromTheFileAndTheEnvironmentAndSecretsPrintMasked) {
    ASSERT_TRUE(eng::AtomicWriteFile(eng::DataFolder::File("services.conf"),
                                     "# store\ngame_id = 3021\ngift_key = 0123456789abcdef0123456789abcdef\n"
                                     "youth_mode = on\nnonsense line\n"));
    setenv("CHALKDUST_SERVICE_GAME_ID", "4242", 1);
    ServiceSettings::Reload();
    const ServiceSettings& s = ServiceSettings::Get();
    unsetenv("CHALKDUST_SERVICE_GAME_ID");
    EXPECT_EQ(s.gameId, "4242");   // the environment wins
    EXPECT_EQ(s.giftId, "4242002");
    EXPECT_EQ(s.giftKey.Reveal(), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(s.youthMode);
    EXPECT_TRUE(s.giftUrl.empty());
    std::ostringstream out;
    out << s.giftKey;
    EXPECT_EQ(out.str(), "***");
    EXPECT_EQ("key " + s.giftKey, "key ***");
}

// A reply may echo a secret in any spelling of the form or of a JSON encoder; each one is hidden,
// and the text around it is kept.
TEST(RedactedTest, EverySpellingOfASecretInAReplyIsHidden) {
    const ServiceSettings s = ServiceSettings::FromValues({{"gift_key", "k/ey a&b+é"}, {"stats_key1", "ab12"}, {"version_salt", "ab12cd"}});
    const std::pair<const char*, const char*> cases[] = {
        {"raw", "secure=k/ey a&b+é&x=1"},
        {"form, upper-case hex", "secure=k%2Fey%20a%26b%2B%C3%A9&x=1"},
        {"form, lower-case hex", "secure=k%2fey%20a%26b%2b%c3%a9&x=1"},
        {"form, + for a space", "secure=k%2Fey+a%26b%2B%C3%A9&x=1"},
        {"form, + for a space and lower-case hex", "secure=k%2fey+a%26b%2b%c3%a9&x=1"},
        {"JSON, \\/ and \\u0026", R"(secure=k\/ey a\u0026b+é&x=1)"},
        {"JSON, every character escaped, lower-case hex", R"(secure=\u006b\/\u0065\u0079\u0020\u0061\u0026\u0062\u002b\u00e9&x=1)"},
        {"JSON, upper-case hex", R"(secure=k\/ey a\u0026b\u002B\u00E9&x=1)"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(s.Redacted(text), "secure=***&x=1") << name;
    // The longer secret that holds the shorter one goes whole; the texts without a secret are kept.
    EXPECT_EQ(s.Redacted(R"({"salt":"ab12cd","k":"ab12","n":"ab1"})"), R"({"salt":"***","k":"***","n":"ab1"})");
    EXPECT_EQ(s.Redacted("k/ey a&b+"), "k/ey a&b+");
    EXPECT_EQ(s.Redacted("\\u00"), "\\u00");
    EXPECT_EQ(ServiceSettings::FromValues({}).Redacted("k%2Fey"), "k%2Fey");
    // A "%" of the secret goes with the "25" that encodes it, or alone where it is written as it is.
    const ServiceSettings percent = ServiceSettings::FromValues({{"guardian_password", "50%"}});
    for (const char* text : {"p=50%25&x", "p=50%&x", "p=50\u0025&x"}) EXPECT_EQ(percent.Redacted(text), "p=***&x") << text;
    EXPECT_EQ(percent.Redacted("p=50%2525"), "p=***25");
}

}  // namespace
