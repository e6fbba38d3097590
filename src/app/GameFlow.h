#pragma once
// The game's flow at the top of the order: what GameManager declares for every layer and does by
// driving several subsystems at once. The start-up's first steps and the year's turn
// (GameManagerFlow.cpp), the day end, the morning and the save points (GameManagerDay.cpp), the
// card lesson (GameManagerCards.cpp) and the yearly gifts (GameManagerGifts.cpp).
#include <string>

#include "core/GameManager.h"

namespace game {

class GameFlow : public GameManager {
public:
    void GameInit() override;
    eng::Routine DoNewGame() override;
    void LoadGame() override;
    void ShowDayEndPanel() override;
    bool DayEnd() override;
    void EndDaySystemActivity() override;
    void BeginMorning(bool holiday) override;
    void ClearAllVisitHomeData() override;
    void ResetAdsInfo() override;
    void SetActionAdsBtn() override;
    void AdsIsShown(AdsType type) override;
    void CheckEverYearGift(SaverPoint point) override;
    void CountGraduates(GameStatisticSaver& stats) override;
    void NewGameYearSet() override;
    bool MorningSave() override;
    bool AfterClassSave() override;
    GameSaver BuildSave(SaverPoint point) const override;
    void UpdateStatistics() override;
    void ApplySave(GameSaver& save) override;
    eng::Routine DoCardGameBeggin() override;
    void ClassOver() override;
    void ArrangeStudentSit() override;
    void ShowStudentStat() override;
    void ChangeStat() override;

private:
    bool WriteSave(SaverPoint point);
    // The data file (and what it lacks) without which no day can be played, or "".
    std::string MissingPlayData() const;
    void StopStart(const std::string& message);
    eng::Routine BackToTitleAfterFailedLoad();
    eng::Routine DoClassOver();
};

}  // namespace game
