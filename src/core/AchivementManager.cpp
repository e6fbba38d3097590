/*
 * Turns named game events into achievements and pays their rewards. DoAchivement takes each report
 * and sorts it by name: one-shot names complete on the first report, counted names build up
 * progress in AchivementRecordList. On completion AchivementAchived shows the toast and
 * ApplyReward changes the Player's fame or buffs. The definitions in AchivementList come from the
 * data file and must be loaded before events are reported, because a name completed without its
 * definition is still recorded as done and is not paid later.
 */
#include "core/AchivementManager.h"

#include <algorithm>
#include <optional>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/SaveRanges.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "core/UIPanelManager.h"

namespace game {

namespace {
const char* kFile = "AchivementSetting";

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A reward's value that does not read as its number pays nothing: logged with the name.
template <class T>
std::optional<T> RewardNumber(const Achivement& a, const std::string& value, std::optional<T> parsed) {
    if (!parsed) eng::Log::Error(a.AchivementName + "Error: the reward value \"" + value + "\" is not a number");
    return parsed;
}
}  // namespace

// For these names CountNeed in the data plays no part. A name has to stand here or in CountedNames
// to have any effect when reported, even if the data file describes it.
const std::vector<std::string>& AchivementManager::OneShotNames() {
    static const std::vector<std::string> names = {"桃李满园", "步入正轨", "痛苦面具", "营养丰富", "丰收喜悦",
                                                   "五谷丰登", "满汉全席", "为了减肥", "有车一族", "博爱",
                                                   "这很乡村", "载入史册", "游戏通关"};
    return names;
}

const std::vector<std::string>& AchivementManager::CountedNames() {
    static const std::vector<std::string> names = {"欧皇", "奔向小康", "农业发达", "环保大使", "年年有鱼"};
    return names;
}

void AchivementManager::Awake() { eng::RegisterInstance(Instance, this); }
void AchivementManager::OnDestroy() { eng::UnregisterInstance(Instance, this); }

void AchivementManager::LoadAchivementSetting() {
    // Clearing first keeps a second load from doubling the entries; if the file cannot be read,
    // the list stays empty. The progress records are left alone.
    AchivementList.clear();
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    for (const pugi::xml_node& node : SelectDescendants(*doc, "Achivement")) {
        XmlRecord rec(kFile, "Achivement", node);
        Achivement a;
        a.AchivementName = rec.Text("Name");
        rec.Identify("Name", a.AchivementName);
        a.achivementType = rec.Enum<AchivementType>("AchivementType");
        a.achivementCatory = rec.Enum<AchivementCatory>("AchivementCatory");
        a.AchivementDescript = rec.Text("Descript");
        a.AchivementReward = rec.Text("Reward");
        a.AchivementRewardStr = rec.Text("RewardStr");
        a.AchivemtnCountNeed = rec.Int("CountNeed", 0, XmlRecord::kDataNumberLimit);
        // A record that fails its checks is dropped by itself, and the rest still load.
        if (!rec.Report()) continue;
        AchivementList.push_back(std::move(a));
    }
    WarnIfNoRecords(kFile, AchivementList.size());
}

// Looks for the name only, not at the achieved flag. That is enough for one-shot names, whose
// record DoAchivement adds with the flag already set.
bool AchivementManager::HasRecord(const std::string& name) const {
    return std::any_of(AchivementRecordList.begin(), AchivementRecordList.end(),
                       [&](const AchivementRecord& r) { return r.AchivemtnName == name; });
}

void AchivementManager::DoAchivement(const std::string& name) {
    eng::Log::Info("achievement event: " + name);  // every report, for the play logs
    if (Contains(OneShotNames(), name)) {
        if (HasRecord(name)) return;
        AchivementAchived(name);
        AchivementRecordList.push_back({name, 0, true});
        return;
    }
    if (!Contains(CountedNames(), name)) return;  // not an achievement event
    const Achivement* a = GetAchivement(name);
    AchivementRecord& record = GetAchivementRecord(name);
    if (record.AchivementAchived) return;
    int need = a ? a->AchivemtnCountNeed : 0;
    // A new record starts at 1, so a need of 3 is met by the third report: the first moves the
    // count from 1 to 2, the second to 3, and the third finds 3 < 3 false and completes. A need of
    // 0 or 1 completes on the first.
    if (record.AchivementCount < need) {
        ++record.AchivementCount;
        return;
    }
    // record refers into the vector, so the flag is set before the call and the reference is not
    // used afterwards.
    record.AchivementAchived = true;
    AchivementAchived(name);
}

// Has no guard against repeats and pays each time it is called; the records checked in
// DoAchivement keep it to once.
void AchivementManager::AchivementAchived(const std::string& name) {
    const Achivement* a = GetAchivement(name);
    if (!a) {
        // Every reported name has its data; without it there is nothing to show or pay.
        eng::Log::Error("data file XmlSetting/" + std::string(kFile) + " has no achievement \"" + name + "\"");
        return;
    }
    Achivement shown = *a;  // the toast keeps its own copy
    // Without a panel manager only the toast is skipped; the reward is still paid.
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowAchiveSuccece(shown);
    ApplyReward(shown);
}

void AchivementManager::ApplyReward(const Achivement& a) {
    const std::string& item = a.AchivementReward;
    const std::string colon = "：";
    size_t at = item.find(colon);
    std::string key = item.substr(0, at);
    // The full-width colon takes several bytes in UTF-8, hence colon.size() and not 1. "名声：5：x"
    // gives the key "名声" and first the value "5：x", which the next line cuts to "5". With no colon
    // the whole text is the key and the value is empty.
    std::string value = at == std::string::npos ? std::string() : item.substr(at + colon.size());
    if (size_t more = value.find(colon); more != std::string::npos) value.resize(more);  // the second piece only
    // "无" stands for no reward, and leaving here keeps it from being logged as an unknown key
    // below.
    if (key == "无") return;
    Player* player = Player::Instance.get();
    if (!player) return;
    BuffValue& buff = player->buffValue;
    // Shared by the float buffs: a value that does not parse is logged by RewardNumber and leaves
    // the field as it was.
    auto real = [&](float& field) {
        if (auto v = RewardNumber<float>(a, value, ParseXmlFloat(value))) buff.Gain(field, *v);
    };
    if (key == "名声") {
        if (auto v = RewardNumber<int>(a, value, ParseXmlInt(value))) player->Fame = SaturatingAdd(player->Fame, *v, 0, kMoneyLimit);  // directly, no fame check
    } else if (key == "同学每日心情") {
        if (auto v = RewardNumber<int>(a, value, ParseXmlInt(value))) buff.GainMood(*v);
    } else if (key == "开启功能") {
        // The value is kept as text, the name of the feature, so no number is parsed.
        buff.开启功能记录.push_back(value);
    } else if (key == "营养价值") {
        buff.Gain(buff.营养价值, 0.1f);  // a step of its own, whatever the value says
    } else if (key == "上课体力消耗") {
        // The field holds a reduction, so a positive value in the data makes lessons cost less
        // stamina.
        real(buff.上课体力消耗减少);
    } else if (key == "教学进度获取") {
        real(buff.教学进度获取);
    } else if (key == "知识获取量") {
        real(buff.教学知识获取);
    } else if (key == "最大体力") {
        real(buff.最大体力);
    } else if (key == "浇水消耗") {
        real(buff.浇水消耗);
    } else if (key == "浇水效果") {
        real(buff.浇水效果);
    } else if (key == "种子获取量") {
        real(buff.种子获取量);
    } else if (key == "作物自然生长量") {
        real(buff.作物自然生长量);
    } else if (key == "钓鱼值") {
        real(buff.钓鱼值);
    } else {
        // An empty reward text also ends here, since its key is empty and not "无".
        eng::Log::Error(a.AchivementName + "Error");
    }
}

// The pointer leads into AchivementList and is good only until the list is loaded again. If a name
// occurs twice, the first entry wins.
const Achivement* AchivementManager::GetAchivement(const std::string& name) const {
    for (const Achivement& a : AchivementList)
        if (a.AchivementName == name) return &a;
    return nullptr;
}

// Adds a record when there is none, so a mere question should go to CheckAchivementIsAchived
// instead. The next record added may move the vector and leave the returned reference dangling.
AchivementRecord& AchivementManager::GetAchivementRecord(const std::string& name) {
    for (AchivementRecord& r : AchivementRecordList)
        if (r.AchivemtnName == name) return r;
    AchivementRecordList.push_back({name, 1, false});
    return AchivementRecordList.back();
}

// False covers both a name never reported and a counted one still in progress.
bool AchivementManager::CheckAchivementIsAchived(const std::string& name) const {
    for (const AchivementRecord& r : AchivementRecordList)
        if (r.AchivemtnName == name) return r.AchivementAchived;
    return false;
}

}  // namespace game
