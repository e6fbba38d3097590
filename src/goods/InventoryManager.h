#pragma once
// The goods catalogue and the teacher's stock: the only way to gain, lose, test and look up goods.
// Gains match the stored name of an entry; losses, tests, look-ups and the queries by kind match
// its display name, so a caught fish is found and spent by its fish name.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "goods/Good.h"
#include "goods/Inventory.h"

namespace game {

class InventoryManager : public eng::Behaviour {
public:
    static inline eng::Weak<InventoryManager> Instance;

    std::vector<std::unique_ptr<Good>> GoodList;  // the catalogue, in load order
    std::vector<Inventory> MyInventoryList;       // the stock, in order of first gain
    std::vector<std::string> MeatStore, VegetableStore, 杂货店, 印刷厂;

    void Awake() override;
    void OnDestroy() override;

    // Appends every good of "GoodSettings"; a bad record is reported and skipped.
    void LoadGoods();
    const Good* GetGood(const std::string& GoodName) const;
    std::string GetGoodDescript(const std::string& GoodName) const;
    // The catalogue record of that name when it is of class T; none otherwise (silently).
    template <class T>
    const T* FindGood(const std::string& GoodName) const {
        for (const auto& g : GoodList)
            if (g->GoodName == GoodName) return dynamic_cast<const T*>(g.get());
        return nullptr;
    }

    void GainGood(const std::string& goodName, int i);
    void GainGoodAndDisplay(const std::string& goodName, int i);
    void GainFish(const std::string& FishInventory);
    void GainColection(const std::string& colectionName);

    // False (and nothing changes) when the entry is missing or holds fewer than i.
    bool LoseGood(Inventory* good, int i);
    bool LoseGood(const std::string& GoodName, int i);

    Inventory* GetInventory(const std::string& GoodName);
    bool ContainGood(const std::string& GoodName, int i) const;
    bool ContainInventory(const std::string& GoodName) const;
    // Entries whose catalogue record is of that kind; an entry the catalogue does not know is left out.
    std::vector<Inventory*> GetOneTypeInventory(GoodType goodType);
    std::vector<Inventory*> GetOneTypeInventory(FarmProduceType farmProduceType);
    std::vector<Inventory*> GetOneTypeInventory(ConsumableType consumableType);

    // Eats one snack: at most two a day.
    void UseUsableProduct(Inventory* inventory);

private:
    const Good* FindRecord(const std::string& GoodName) const;
    void DoColectionEffect(const Colection& colection);
};

}  // namespace game
