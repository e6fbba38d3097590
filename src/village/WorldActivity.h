#pragma once
// The world activities: what a thing, a villager or a passer-by in a place offers when tapped
// (a line, then up to three priced options), read from "WorldActivitiesSetting", and the
// operations those options run, reached by name only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/TalkingIcon.h"
#include "core/WorldSingleOption.h"

namespace game {

class ClassEventManager;
class DialogeManeger;

struct ActivityDetail {
    std::string ActivityName;
    bool IsRelationship = false;
    int RelationShipLevel = 0;
    std::vector<std::string> DialogueContentList;
    std::vector<WorldSingleOption> worldOptionList;
};

struct WorldActivity {
    std::string WorldActivityName;
    TalkingIconType talkingIconType = TalkingIconType::Item;
    std::vector<std::shared_ptr<const ActivityDetail>> activityDetails;

    // The first detail of that name that is ungated or gated to that bond level; logs when none.
    std::shared_ptr<const ActivityDetail> GetActivityDetail(const std::string& ActivityName, int RelationshipLevel) const;
};

// Reads the entries of a world-activities document (appending); a record with a bad kind or number
// is logged and left out.
void ReadWorldActivities(const std::string& file, std::vector<std::shared_ptr<const WorldActivity>>& into);

// The operations the options run. The game reaches them only through `Run`.
class Activity {
public:
    Activity();
    // Runs the operation of that name; false (and logged) when there is none.
    bool Run(const std::string& name);
    bool Has(const std::string& name) const { return operations_.count(name) > 0; }
    // Every operation's name (for the data check).
    std::vector<std::string> Names() const;

    // Operations kept by other files of the village join the table here.
    static void AddOperation(const std::string& name, std::function<void()> op);

    // The money the option being run has really charged (0 outside a paid option); an operation
    // that refuses its work and gives the price back gives back this.
    static inline int ChargedMoney = 0;

private:
    std::map<std::string, std::function<void()>> operations_;
    static std::map<std::string, std::function<void()>>& Extra();
};

// The everyday operations and the villagers' chats (village/Activities.cpp).
void AddEverydayOperations(std::map<std::string, std::function<void()>>& table);
void AddChatOperations(std::map<std::string, std::function<void()>>& table);

// The world activities join the game: the start-up loader, the icons' dialogue and the option box
// of that dialogue service.
void InstallWorldActivities(DialogeManeger* dialogue);
// What a tap on an Item, Character, Npc or EventTrigger icon does: its activity's dialogue, or
// nothing (logged) when the data has no activity for it.
void OpenWorldActivity(TalkingIcon& icon);

}  // namespace game
