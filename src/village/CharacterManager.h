#pragma once
// The villagers and their states for today: the data of "CharacterSetting", the morning draw with
// its requesters, their commissions and notices, and the 博爱 achievement.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "village/Character.h"
#include "core/CharacterDelegate.h"

namespace game {

class CharacterManager : public eng::Behaviour {
public:
    static inline eng::Weak<CharacterManager> Instance;

    std::vector<std::unique_ptr<Character>> CharacterList;
    std::vector<CharacterDelegate> TodayDelegate;

    void Awake() override;
    void OnDestroy() override;

    void LoadCharacter();
    // Reads villagers from an already parsed document (the loader and the tests).
    void LoadCharacterFrom(const pugi::xml_node& root, const std::string& file = "CharacterSetting");
    Character* GetCharacter(const std::string& characterName) const;
    // Where a villager's face is drawn.
    static std::string PortraitPath(const std::string& villager);
    void DetaimineTodayCharacterStat();
    void CheckAchivement();

    // The first commission of a villager today, as its wish reads in dialogue lines.
    std::optional<std::string> TodayDelegateNeed(const std::string& villager) const;

    // The request makers, run by name after the draw.
    void 刘大妈要鱼();
    void 老张要鱼饵();
    void 李二狗要口粮();
    void 陶老要肉();
    void 何厂长要帮忙();
    void 陈奶奶要帮忙();
    void 老农要帮忙();
    void 肥波委托();
    // Runs the maker of that name; false (and a log line) for a name of no maker.
    bool RunRequestMaker(const std::string& name);

    // Save and load of the villagers' states, relationships, commissions and notices.
    std::vector<CharacterSaver> SaveCharacters() const;
    void LoadCharacters(const std::vector<CharacterSaver>& savers);

private:
    using Text = std::function<std::string(const std::string& good, const std::string& amount)>;
    void PostRequest(const std::string& villager, const std::string& maker, const std::vector<std::string>& pool,
                     const Text& notice, const Text& needStr);
};

}  // namespace game
