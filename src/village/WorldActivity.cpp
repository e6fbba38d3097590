/*
 * Turns the world-activities document into shared read-only entries, finds the activity for a
 * tapped icon, then charges and runs the option chosen from it. ReadWorldActivities fills
 * WorldActivityList, GetActivity picks an entry by kind and name, and GetActivityDetail narrows it
 * by activity name and bond level. For a paid option TryDoWorldActivity has to come before
 * DoActivity: it leaves the price in Activity::ChargedMoney, which DoActivity clears once the
 * operation has run. Operations are found by name in a table that each Activity copies together in
 * its constructor, so anything registered later is unknown to an existing Activity.
 */
#include "village/WorldActivity.h"

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "core/VillageLink.h"
#include "engine/Log.h"
#include "core/ClassEventManager.h"
#include "core/DialogeManeger.h"
#include "village/CharacterManager.h"

namespace game {

using eng::Log;

// Document order decides, and the gate is an exact match, not a minimum. With a detail gated to
// level 2 listed before an ungated one of the same name, level 2 gets the first and level 3 the
// second; listed the other way round, the ungated one would hide the gated one.
std::shared_ptr<const ActivityDetail> WorldActivity::GetActivityDetail(const std::string& ActivityName, int RelationshipLevel) const {
    for (const auto& d : activityDetails)
        if (d->ActivityName == ActivityName && (!d->IsRelationship || d->RelationShipLevel == RelationshipLevel)) return d;
    Log::Error("找不到相应内容！ (" + WorldActivityName + " / " + ActivityName + " / level " + std::to_string(RelationshipLevel) + ")");
    return nullptr;
}

void ReadWorldActivities(const std::string& file, std::vector<std::shared_ptr<const WorldActivity>>& into) {
    auto doc = LoadXmlDocument(file);
    if (!doc) return;
    const size_t before = into.size();
    for (const pugi::xml_node& n : SelectDescendants(*doc, "WorldActivity")) {
        XmlRecord rec(file, "WorldActivity", n);
        auto entry = std::make_shared<WorldActivity>();
        entry->WorldActivityName = rec.Name("Name");
        entry->talkingIconType = rec.AttrEnum<TalkingIconType>("TalkingIconType");
        // Kept for the end: the activities are still walked when the entry itself is bad, so their
        // errors are logged in the same load.
        bool ok = rec.Report();
        for (const pugi::xml_node& a : SelectDescendants(n, "Activity")) {
            XmlRecord ar(file, "Activity", a);
            auto detail = std::make_shared<ActivityDetail>();
            detail->ActivityName = ar.Name("Name");
            // An unreadable flag is kept apart from false. The field takes false for the moment,
            // but the check after the options drops the activity, so a misspelt gate never opens
            // it to everyone.
            auto gated = ParseXmlBool(ar.Attr("IsRelationShip"));
            detail->IsRelationship = gated.value_or(false);
            detail->RelationShipLevel = ar.AttrInt("RelationShip");
            for (const pugi::xml_node& c : SelectDescendants(a, "Content")) detail->DialogueContentList.push_back(InnerText(c));
            for (const pugi::xml_node& o : SelectDescendants(a, "Option")) {
                XmlRecord orec(file, "Option", o);
                WorldSingleOption opt;
                opt.ActionPointConsum = orec.AttrInt("ActionConsum");
                opt.MoneyConsum = orec.AttrInt("MoneyConsum");
                opt.OptionTitle = orec.Attr("OptionTitle");
                opt.OptionDecritp = InnerText(o);
                if (!orec.Report()) ar.Identify("Option", opt.OptionTitle);
                else detail->worldOptionList.push_back(std::move(opt));
            }
            if (!gated) {
                Log::Error(file + ": Activity " + detail->ActivityName + ": IsRelationShip \"" + ar.Attr("IsRelationShip") +
                           "\" is not true or false");
                continue;
            }
            if (ar.Report()) entry->activityDetails.push_back(std::move(detail));
        }
        if (ok) into.push_back(std::move(entry));
    }
    // The list may already hold entries, so only those added by this call count.
    WarnIfNoRecords(file, into.size() - before);
}

// ---- the class-event manager's world activities

void ClassEventManager::LoadWorldActivitiesSetting() {
    ReadWorldActivities("WorldActivitiesSetting", WorldActivityList);
    if (!activity) activity = std::make_shared<Activity>();
}

std::shared_ptr<const ActivityDetail> ClassEventManager::GetActivity(TalkingIconType iconType, const std::string& Name,
                                                                     const std::string& ActivityName) const {
    const WorldActivity* entry = nullptr;
    for (const auto& e : WorldActivityList)
        if (e->WorldActivityName == Name && e->talkingIconType == iconType) {
            entry = e.get();
            break;
        }
    if (!entry) {
        Log::Error("没有找到相应内容！ (" + Name + ")");
        return nullptr;
    }
    // Stays 0 for anything but a favourite villager with bond data, so the others match ungated
    // details or ones gated to level 0.
    int level = 0;
    if (iconType == TalkingIconType::Character)
        if (CharacterManager* m = CharacterManager::Instance.get())
            if (Character* c = m->GetCharacter(Name); c && c->IsFavorite) level = c->CharacterFetters ? c->CharacterFetters->CurrentLevel : 0;
    return entry->GetActivityDetail(ActivityName, level);
}

// A refused charge leaves ChargedMoney as it was; it is set only once the price has really been
// taken.
bool ClassEventManager::TryDoWorldActivity(const WorldSingleOption& option) {
    Player* p = Player::Instance.get();
    if (!p || !p->TryConsumActionAndMoney(option.ActionPointConsum, option.MoneyConsum)) return false;
    Activity::ChargedMoney = option.MoneyConsum;
    return true;
}

void ClassEventManager::DoActivity(const std::string& ActivityName) {
    if (ActivityName == "无") return;
    if (!activity) activity = std::make_shared<Activity>();
    activity->Run(ActivityName);
    // Cleared after the run, so an operation started later outside a paid option cannot give this
    // price back.
    Activity::ChargedMoney = 0;
    // Every reward line of an operation belongs to its own dialogue. When that dialogue could not
    // be shown (another was running), the lines are dropped rather than told by a later one.
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (d && !d->RewardStack.empty()) {
        Log::Warning("reward lines left by " + ActivityName + " dropped");
        d->RewardStack.clear();
    }
}

// ---- the operations

std::map<std::string, std::function<void()>>& Activity::Extra() {
    // Built on first use, so AddOperation works however early it is called, even during static
    // initialisation.
    static std::map<std::string, std::function<void()>> extra;
    return extra;
}

void Activity::AddOperation(const std::string& name, std::function<void()> op) { Extra()[name] = std::move(op); }

Activity::Activity() {
    AddEverydayOperations(operations_);
    AddChatOperations(operations_);
    // Copied last, so an added operation replaces a built-in one of the same name.
    for (const auto& [name, op] : Extra()) operations_[name] = op;
}

bool Activity::Run(const std::string& name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) {
        Log::Error("no activity operation named \"" + name + "\"; nothing run");
        return false;
    }
    it->second();
    return true;
}

std::vector<std::string> Activity::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, op] : operations_) out.push_back(name);
    return out;
}

}  // namespace game
