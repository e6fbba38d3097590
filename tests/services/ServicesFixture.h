#pragma once
// A headless app with the services' settings pointed at a fake store on this machine.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "engine/Graphic.h"
#include "engine/Http.h"
#include "engine/World.h"
#include "services/AdManager.h"
#include "services/LocalPlatform.h"
#include "services/ServiceSettings.h"
#include "services/TitleServices.h"
#include "support/EngineFixture.h"
#include "support/FakeStoreServer.h"

namespace testsupport {

// While alive, a network transfer that has ended waits, before its arrival call, until its post is
// given up: a thread too slow to take in an answer already whole.
struct HoldEndedTransfers {
    HoldEndedTransfers() { eng::HttpPost::HoldEndedTransfersForTest(true); }
    ~HoldEndedTransfers() { eng::HttpPost::HoldEndedTransfersForTest(false); }
    HoldEndedTransfers(const HoldEndedTransfers&) = delete;
    HoldEndedTransfers& operator=(const HoldEndedTransfers&) = delete;
    static int Held() { return eng::HttpPost::EndedTransfersHeldForTest(); }
};

class ServicesTest : public HeadlessTest {
protected:
    void TearDown() override {
        game::ServiceSettings::Reload();
        game::YouthModeService::SetClock(nullptr);
        game::Permissions::ResetForTest();
        game::AdManager::FarmGrowthGrant = nullptr;
        game::AdManager::FishGrant = nullptr;
        game::AdManager::FishShown = nullptr;
        HeadlessTest::TearDown();
    }
    static FakeStoreConfig StoreConfig() {
        FakeStoreConfig c;
        c.giftKey = "0123456789abcdef0123456789abcdef";
        c.tokenPrefix = "ab12";
        c.versionSalt = "saltsaltsaltsaltsaltsalt1";
        c.gameId = "3021";
        c.giftId = "3021002";
        c.lifetimeSeconds = 30;
        return c;
    }
    // The settings that reach `store` (with its keys), plus `extra`.
    static void UseStore(const FakeStoreServer& store, std::map<std::string, std::string> extra = {}) {
        FakeStoreConfig c = StoreConfig();
        std::map<std::string, std::string> v = {
            {"gift_url", store.GiftUrl()}, {"version_url", store.VersionUrl()}, {"game_id", c.gameId},
            {"gift_key", c.giftKey},       {"token_prefix", c.tokenPrefix},     {"version_salt", c.versionSalt},
            {"store_web_url", "https://store.example/game/3021"}, {"http_timeout", "3"}};
        for (auto& [k, val] : extra) v[k] = val;
        game::ServiceSettings::Override(v);
    }
    // Frames (with real time passing, for the network) until `done`, at most `ms` milliseconds.
    bool RunUntil(const std::function<bool()>& done, int ms = 6000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            app->Step(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Waits, running no frame (the game's loop held still), until `done`; at most `ms` milliseconds
    // of the wall clock, for the network's answer.
    static bool WithoutFrames(const std::function<bool()>& done, int ms = 6000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static bool Active(eng::Node* n) { return n && n->activeInHierarchy(); }
    // The first active node of a name, or a path "a/b/c" below the first active "a".
    static eng::Node* Find(const std::string& path) {
        const size_t slash = path.find('/');
        for (eng::Node* r : eng::World::Roots())
            if (eng::Node* n = r->FindInDescendants(path.substr(0, slash), true)) {
                if (slash == std::string::npos) return n;
                eng::Node* below = n->Find(path.substr(slash + 1));
                return below && below->activeInHierarchy() ? below : nullptr;
            }
        return nullptr;
    }
    game::AdManager* MakeAds() {
        eng::Node* n = Canvas()->AddChild("AdManager");
        return n->AddComponent<game::AdManager>();
    }
};

}  // namespace testsupport
