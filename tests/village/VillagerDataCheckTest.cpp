// The game's own "CharacterSetting" against the code and the places: requesters with their own
// request makers, figures for every state, festivals and chances that parse, and bond ladders that
// end at 100 with collectibles of the catalogue.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/EnumTable.h"
#include "core/LabelDisplayInfo.h"
#include "core/LoadXml.h"
#include "village/VillagersFixture.h"

using namespace game;
using namespace testsupport;

namespace {

// Splits a mode at its first full-width colon: "Delegate：陶老要肉" gives "Delegate" and "陶老要肉".
// Without a colon the whole text is the key and the value is empty.
std::pair<std::string, std::string> Mode(const std::string& m) {
    size_t at = m.find("：");
    // The colon is three bytes long in UTF-8, hence the 3: in "Random：0.5" it is found at 6 and
    // the value starts at 9.
    return at == std::string::npos ? std::pair{m, std::string()} : std::pair{m.substr(0, at), m.substr(at + 3)};
}

}  // namespace

TEST_F(VillagersTest, CharacterSettingFitsTheCodeAndThePlaces) {
    people->LoadCharacter();
    ASSERT_FALSE(people->CharacterList.empty());

    // Each requester needs a Delegate state naming exactly this request maker; a spelling that
    // differs between the table and the code fails here.
    const std::map<std::string, std::string> requesters = {
        {"刘大妈", "刘大妈要鱼"}, {"老张", "老张要鱼饵"}, {"李二狗", "李二狗要口粮"}, {"陶老", "陶老要肉"},
        {"何厂长", "何厂长要帮忙"}, {"陈奶奶", "陈奶奶要帮忙"}, {"老农", "老农要帮忙"}, {"肥波", "肥波委托"}};
    for (const auto& [name, maker] : requesters) {
        Character* c = people->GetCharacter(name);
        ASSERT_TRUE(c) << name;
        bool found = false;
        for (const auto& s : c->CharacterMainPlace.CharacterStatList)
            if (Mode(s.statMode) == std::pair<std::string, std::string>{"Delegate", maker}) found = true;
        EXPECT_TRUE(found) << name << " has no state for " << maker;
    }
    for (const char* favourite : {"老张", "陶老", "老农"}) EXPECT_TRUE(people->GetCharacter(favourite)->IsFavorite) << favourite;

    // The figures on the places: (villager, state, place).
    std::set<std::tuple<std::string, std::string, std::string>> figures;
    // Villagers with at least one figure on some place. Only these must have a figure for every
    // state; a villager without any is left out of that check.
    std::set<std::string> shownByFigure;
    for (const char* place : {"田野", "印刷厂", "湖边", "山脚", "集市", "村口", "农家", "操场"}) {
        manager->MovePlaceImmidiatly(place);
        app->Step(1);
        // Inactive children are asked for too, because a villager's figure is switched off at a
        // place where today's state does not lie.
        for (auto* info : manager->CurrentGameScean->node()->GetComponentsInChildren<CharacterStatInfo>(true)) {
            figures.insert({info->CharacterName, info->CharacterStatName, place});
            shownByFigure.insert(info->CharacterName);
        }
    }
    std::set<std::string> names;
    for (const auto& c : people->CharacterList) {
        SCOPED_TRACE(c->characterName);
        // The insertion reports false for a name already in the set, which catches a villager
        // listed twice.
        EXPECT_TRUE(names.insert(c->characterName).second) << "twice";
        EXPECT_FALSE(c->CharacterMainPlace.CharacterStatList.empty());
        for (const auto& s : c->CharacterMainPlace.CharacterStatList) {
            auto [key, value] = Mode(s.statMode);
            if (key == "EventDay") EXPECT_TRUE(ParseEnum<Festival>(value)) << value;
            else if (key == "Random") {
                auto rate = ParseXmlFloat(value);
                // Asserted, not expected, because the next line reads the value.
                ASSERT_TRUE(rate) << value;
                EXPECT_TRUE(*rate >= 0 && *rate <= 1) << value;
            } else EXPECT_EQ(key, "Delegate") << s.statMode;
            if (shownByFigure.count(c->characterName)) {
                EXPECT_TRUE(figures.count({c->characterName, s.StatName, s.PlaceName})) << s.StatName << " at " << s.PlaceName;
            }
        }
        if (!c->IsFavorite) continue;
        const auto& ladder = c->CharacterFetters->FetterList;
        ASSERT_FALSE(ladder.empty());
        for (size_t i = 0; i < ladder.size(); ++i) {
            // Levels count up from 1 without gaps, so entry 0 holds level 1. The caps must rise
            // strictly, while the fame needed may stay the same from one level to the next.
            EXPECT_EQ(ladder[i].Level, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GT(ladder[i].Relationship, ladder[i - 1].Relationship);
                EXPECT_GE(ladder[i].FameNeed, ladder[i - 1].FameNeed);
            }
            EXPECT_FALSE(ladder[i].Dialogue.empty());
            auto [key, value] = Mode(ladder[i].Effect);
            // Only a 收藏品 effect has to name a good, and one of that type; other effects pass
            // without a check.
            if (key == "收藏品") {
                const Good* g = stock->GetGood(value);
                ASSERT_TRUE(g) << value;
                EXPECT_EQ(g->goodType, GoodType::收藏品) << value;
            }
        }
        EXPECT_EQ(ladder.back().Relationship, 100);
    }
}
