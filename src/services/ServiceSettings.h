#pragma once
// The settings of the outside services: addresses, ids, keys, the signing salt, the app keys and
// the guardian password. They come from the file "services.conf" in the data folder (lines
// "key = value", "#" starts a comment) or from the environment (CHALKDUST_SERVICE_ and the key in
// capitals, which wins over the file); never from the code or the package. Without them nothing
// leaves the device. The secret ones are `eng::Secret`s: they print as "***".
#include <map>
#include <string>

#include "engine/Secret.h"

namespace game {

struct ServiceSettings {
    // The gift-code service and its help article.
    std::string giftUrl, exchangeHelpUrl, giftId;
    eng::Secret giftKey, tokenPrefix;
    // The version check.
    std::string versionUrl, gameId;
    eng::Secret versionSalt;
    // The store: its app's package, this game's page, the recommended game.
    std::string storePackage, storeWebUrl, recommendGameId, recommendWebUrl;
    // The local installed-package query: packages this device has (comma-separated).
    std::string installedPackages;
    // Rewarded ads: slot ids; the local provider's mode ("complete", "video-error", "load-error",
    // "never-loads") and its video length in seconds.
    std::string adSlotAction, adSlotFarm, adSlotFish, adMode = "complete";
    float adSeconds = 5;
    // Usage statistics (a local usage log) and youth mode (a local play-time limit).
    eng::Secret statsKey1, statsKey2, guardianPassword;
    std::string contact;
    bool youthMode = false;
    // Time-out of every service request, seconds.
    double httpTimeout = 10;

    // The settings now in force (read once; `Reload` reads again).
    static const ServiceSettings& Get();
    static void Reload();
    // Tests: use these values in place of the file and the environment (until `Reload`).
    static void Override(const std::map<std::string, std::string>& values);
    // Builds the settings from key-value pairs (unknown keys are reported and ignored).
    static ServiceSettings FromValues(const std::map<std::string, std::string>& values);

    // The text with every secret of these settings replaced by "***", in every spelling a reply
    // may carry it in: as written, form-encoded (either case of hex, "+" for a space) or escaped
    // in JSON ("\/", "\u0026"): what a service sends back may echo the request.
    std::string Redacted(std::string text) const;
};

}  // namespace game
