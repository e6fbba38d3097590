// A fake store on this machine for manual play: answers the gift-code and version-check posts as
// the tests' fake does, with the keys of this install's service settings (services.conf in the
// data folder, or the environment). Listens on 127.0.0.1 only and stops by itself.
//
//   fake-store-server [--port N] [--minutes M] [--force 0|1|2] [--newest VERSION] [--tip TEXT]
//
// It prints the two addresses to put in the settings (gift_url, version_url). Codes: "GIFT…" or
// one with "支教" redeems 乡村支教, "SANHAO…" or one with "三好" redeems 三好学生, "E1xx" answers
// that result code, "SLOW", "SHORT", "NODATA" and "HTTP500" misbehave.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/GameEntry.h"
#include "engine/Files.h"
#include "services/ServiceSettings.h"
#include "support/FakeStoreServer.h"

int main(int argc, char** argv) {
    eng::DataFolder::SetNames(game::CommandLineNames().dataFolder);  // the game's own folder, as the game finds it
    testsupport::FakeStoreConfig config;
    config.lifetimeSeconds = 30 * 60;
    config.maxRequests = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--port") config.port = std::atoi(v.c_str());
        else if (a == "--minutes") config.lifetimeSeconds = std::atof(v.c_str()) * 60;
        else if (a == "--force") config.forceUpdate = v;
        else if (a == "--newest") config.lastVersion = v;
        else if (a == "--tip") config.tip = v;
        else if (a == "--data-dir") eng::DataFolder::Set(v);
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    const game::ServiceSettings& s = game::ServiceSettings::Get();
    if (s.giftKey.empty() || s.tokenPrefix.empty() || s.versionSalt.empty() || s.gameId.empty()) {
        std::fprintf(stderr, "set gift_key, token_prefix, version_salt and game_id in services.conf (%s) or the environment first\n",
                     eng::DataFolder::File("services.conf").c_str());
        return 2;
    }
    config.giftKey = s.giftKey.Reveal();
    config.tokenPrefix = s.tokenPrefix.Reveal();
    config.versionSalt = s.versionSalt.Reveal();
    config.gameId = s.gameId;
    config.giftId = s.giftId;
    testsupport::FakeStoreServer server(config);
    if (!server.ok()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("gift_url = %s\nversion_url = %s\n", server.GiftUrl().c_str(), server.VersionUrl().c_str());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::duration<double>(config.lifetimeSeconds));
    return 0;
}
