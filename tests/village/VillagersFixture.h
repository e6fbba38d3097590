/*
 * Adds the villager manager, the stock and the achievements to a scene that already has its
 * places, and gives tests short ways to set a day, post a commission and read a villager's state.
 * AddVillage is apart from SetUp so that a fixture with its own start-up can call it once the
 * toolkit and the places stand. No villagers are loaded here: a test calls LoadVillagers with
 * elements from the XML builders below, or loads the game's table itself. Draws come from rng,
 * which tests reseed at will.
 */
#pragma once
// The villagers in a headless scene with the places: the villager manager, the stock with the
// real catalogue, the achievements, and a random source of the test's own seed.
#include <string>

#include <pugixml.hpp>

#include "core/AchivementManager.h"
#include "core/PlacesFixture.h"
#include "engine/Random.h"
#include "goods/InventoryManager.h"
#include "core/TodayNotes.h"
#include "village/CharacterManager.h"
#include "village/NotePanel.h"

namespace testsupport {

class VillagersTest : public PlacesTest {
protected:
    void SetUp() override {
        PlacesTest::SetUp();
        AddVillage();
    }
    void AddVillage() {
        eng::Random::SetGlobal(&rng);
        eng::Node* n = eng::SceneManager::Active().Root()->AddChild("Village");
        n->AddComponent<game::AchivementManager>();
        stock = n->AddComponent<game::InventoryManager>();
        stock->LoadGoods();
        people = n->AddComponent<game::CharacterManager>();
        tk.panels->notePanelPrefabs = &game::NotePanelTemplate;
    }
    void TearDown() override {
        // The global source points at rng, a member of this fixture, so it is let go before the
        // rest is taken down.
        eng::Random::SetGlobal(nullptr);
        PlacesTest::TearDown();
    }
    // Villagers from the given <Character> elements instead of the game's file.
    void LoadVillagers(const std::string& characters) {
        pugi::xml_document doc;
        // The builders give bare elements, so the root is added here. A text that does not parse
        // leaves the helper before the old villagers are cleared.
        ASSERT_TRUE(doc.load_string(("<CharacterSetting>" + characters + "</CharacterSetting>").c_str()));
        // Villager pointers fetched before this call must be fetched again afterwards.
        people->CharacterList.clear();
        people->LoadCharacterFrom(doc);
    }
    void SetDay(int year, int day, game::Festival festival = game::Festival::普通日子) {
        // Writes the calendar directly, so no day end runs and nothing is drawn. Leaving the
        // festival out also clears one set earlier.
        gm->Timer.Year = year;
        gm->Timer.Day = day;
        gm->Timer.TodayFestival = festival;
    }
    std::string StatOf(const std::string& name) {
        game::Character* c = people->GetCharacter(name);
        // An unknown name gives a text of its own, so it cannot be mistaken for a villager without
        // a state, who gives an empty one.
        if (!c) return "<no villager>";
        return c->CurrentCharacterStat ? c->CurrentCharacterStat->StatName : "";
    }
    game::TodayNotes& Notes() { return tk.dialogue->TodayNoteList(); }
    int Held(const std::string& good) {
        int n = 0;
        // Adds up all entries of the good: two entries of 5 and 4 count as 9.
        for (const auto& e : stock->MyInventoryList)
            if (e->GetGoodName() == good) n += e->Amout;
        return n;
    }
    void Commission(const std::string& villager, const std::string& maker, const std::string& need, const std::string& needStr) {
        // Adds the commission alone; no notice goes up on the board with it.
        people->TodayDelegate.push_back({villager, maker, need, needStr});
    }

    // Plays the dialogue on screen and the event pages after it; true when one page read `event`.
    bool PlayEvents(const std::string& event) {
        bool seen = false;
        game::RewardAndEventBox* e = tk.dialogue->rewardAndEventBox;
        for (int guard = 0; guard < 1200; ++guard) {
            // The only way to succeed: everything has left the screen. With nothing showing at the
            // start it returns false at once.
            if (!tk.dialogue->isWorking && !tk.dialogue->dialougeBox->OnScreen() && !e->node()->activeSelf()) return seen;
            if (e->node()->activeSelf() && e->IsOkToClickBtn) {
                seen = seen || e->Content->Content->text() == event;
                app->TapNode("RewardAndEventBox/ContinueBtn");
            } else if (tk.dialogue->dialougeBox->ClickerContinueIsReady) {
                Tap();
            }
            app->Step(1);
        }
        // Running out of frames counts as a failure even when the page was seen.
        return false;
    }

    eng::Random rng;
    game::InventoryManager* stock = nullptr;
    game::CharacterManager* people = nullptr;
};

// One <Character> element.
inline std::string VillagerXml(const std::string& name, bool favourite, const std::string& stats, const std::string& fetters = "") {
    // The texts go in unescaped, so they must not hold quotes, "<" or "&".
    return "<Character Name=\"" + name + "\" isFavorite=\"" + (favourite ? "true" : "false") + "\"><Sex>Male</Sex><Fetters>" +
           fetters + "</Fetters><MainPlace>" + stats + "</MainPlace></Character>";
}
inline std::string StatXml(const std::string& stat, const std::string& place, const std::string& mode) {
    return "<Stat StatName=\"" + stat + "\" PlaceName=\"" + place + "\"><StatMode>" + mode + "</StatMode></Stat>";
}
inline std::string FetterXml(int level, int cap, int fame, const std::string& effect = "无：无") {
    return "<Fetter Level=\"" + std::to_string(level) + "\" RelationShip=\"" + std::to_string(cap) + "\" FameNeed=\"" +
           std::to_string(fame) + "\"><Effect>" + effect + "</Effect><Dialouge>第" + std::to_string(level) + "级</Dialouge></Fetter>";
}

}  // namespace testsupport
