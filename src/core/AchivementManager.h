#pragma once
// The achievements: their table, read from "AchivementSetting", and the progress of the current
// game. Other parts of the game report events by achievement name through `DoAchivement`; a name
// of the one-shot list completes at its first event, a name of the counted list after the number
// of events its data asks for, and any other name is ignored. A completion shows the toast and
// then pays the reward (a permanent bonus, fame or an unlocked feature).
#include <string>
#include <vector>

#include "core/Achivement.h"
#include "core/AchivementRecord.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

class AchivementManager : public eng::Behaviour {
public:
    static inline eng::Weak<AchivementManager> Instance;

    std::vector<Achivement> AchivementList;               // every achievement, in data order
    std::vector<AchivementRecord> AchivementRecordList;  // progress, in the order it was made

    // The names that complete at their first event, and those that count their events.
    static const std::vector<std::string>& OneShotNames();
    static const std::vector<std::string>& CountedNames();

    void Awake() override;
    void OnDestroy() override;

    // Reads the table (again, from empty). A broken record is logged and skipped.
    void LoadAchivementSetting();
    // One event of the achievement of that name.
    void DoAchivement(const std::string& name);
    // The completion: the toast, then the reward.
    void AchivementAchived(const std::string& name);
    const Achivement* GetAchivement(const std::string& name) const;
    // The first record of that name; made (count 1, not completed) when there is none.
    AchivementRecord& GetAchivementRecord(const std::string& name);
    bool CheckAchivementIsAchived(const std::string& name) const;

private:
    void ApplyReward(const Achivement& achivement);
    bool HasRecord(const std::string& name) const;
};

}  // namespace game
