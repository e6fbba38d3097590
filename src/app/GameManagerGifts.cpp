// The gift packs of the gift codes, granted at the check points, and the graduates' count in the
// lifetime statistics.
#include <algorithm>

#include "app/GameFlow.h"
#include "core/GameStatisticSaver.h"
#include "core/GiftPacks.h"
#include "core/Player.h"
#include "core/SaveRanges.h"
#include "engine/Prefs.h"
#include "goods/InventoryManager.h"
#include "core/ClassEventManager.h"
#include "core/UIPanelManager.h"

namespace game {

void GameFlow::CheckEverYearGift(SaverPoint point) {
    auto save = [this, point] { return point == SaverPoint::Morning ? MorningSave() : AfterClassSave(); };
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    auto goods = [ui](bool firstTime) {
        if (ui) {
            ui->ShowGainEveryearGood(firstTime);
        } else if (InventoryManager* inv = InventoryManager::Instance.get()) {
            inv->GainGood("作业本", 3);
            inv->GainGood("活动器材", 4);
        }
    };
    // A pack is paid and saved before it is marked given, so a stop in between leaves either the
    // save before it (the next check point pays) or the save with the payment, which says so (the
    // next one only marks it given). A save that fails marks nothing either.
    const int village = GiftPacks::State("乡村支教");
    if (village == 1) {
        if (!IsVillagePackPaid) {
            IsVillagePackPaid = true;
            if (Player* p = Player::Instance.get()) p->GainMoneyAndSound(500);
            goods(true);
        }
        if (save()) GiftPacks::SetState("乡村支教", 2);
    } else if (village == 2 && Timer.Day == 1 && !IsGainGiftThisYear) {
        IsGainGiftThisYear = true;
        goods(false);
        save();
    }
    if (GiftPacks::State("三好学生") == 1) {  // a student who has the quality is not given it again
        for (auto& s : StudentList) {
            if (!s) continue;
            auto& q = s->studentQualitise;
            if (std::any_of(q.begin(), q.end(), [](const auto& x) { return x && x->QualityName == "三好学生"; })) continue;
            if (auto gift = GetStudentQualityByName("三好学生")) {
                q.push_back(std::move(gift));
                s->Update知识改变量();
            }
        }
        if (save()) GiftPacks::SetState("三好学生", 2);
    }
}

namespace {
void Bump(int32_t& count) { count = SaturatingAdd(count, 1, 0, kCountLimit); }
}  // namespace

void GameFlow::CountGraduates(GameStatisticSaver& stats) {
    ClassEventManager* c = ClassEventManager::Instance.get();
    if (!c || c->studentLastMiddleExamResultList.empty()) return;
    for (const StudentMiddleExamResult& r : c->studentLastMiddleExamResultList) {
        switch (r.school) {
            case School::落榜: Bump(stats.落榜); break;
            case School::乡镇级普通中学:
            case School::乡镇级重点中学: Bump(stats.乡镇级中学); break;
            case School::县级普通中学:
            case School::县级重点中学: Bump(stats.县级中学); break;
            case School::市级普通中学:
            case School::市级高级中学: Bump(stats.市级中学); break;
            case School::省级普通中学:
            case School::省级重点中学: Bump(stats.省级中学); break;
            default: Bump(stats.全国级中学); break;
        }
        if (r.Knowlege > static_cast<float>(stats.学生最高知识)) stats.学生最高知识 = static_cast<int32_t>(r.Knowlege);
        if (r.Grade > stats.中考最高分) stats.中考最高分 = r.Grade;
    }
    stats.GraduateStudent = SaturatingAdd(stats.GraduateStudent, 6, 0, kCountLimit);
}

}  // namespace game
