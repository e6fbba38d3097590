#pragma once
// The goods catalogue and the teacher's stock: the only way to gain, lose, test and look up goods.
// Gains match the stored name of an entry; losses, tests, look-ups and the queries by kind match
// its display name, so a caught fish is found and spent by its fish name.
//
// Entries are handed out as shared objects: a panel that holds one keeps that entry, with the
// amount the stock sees, however the stock grows or shrinks meanwhile. An entry that a loss
// removed stays readable (it holds 0) but no longer belongs to the stock: a loss from it fails.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "goods/Good.h"
#include "core/GoodsPanelTypes.h"
#include "core/Inventory.h"

namespace game {

class InventoryManager : public eng::Behaviour {
public:
    static inline eng::Weak<InventoryManager> Instance;

    std::vector<std::unique_ptr<Good>> GoodList;  // the catalogue, in load order
    InventoryList MyInventoryList;                // the stock, in order of first gain
    SellGoodType CurrentSellGoodType = SellGoodType::普通出售;
    // The four shops' goods, in display order (set by the scene; every name is in the catalogue).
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

    // False (and nothing changes) when the entry is missing, not in the stock, or holds fewer than i.
    bool LoseGood(std::shared_ptr<Inventory> good, int i);
    bool LoseGood(const std::string& GoodName, int i);

    std::shared_ptr<Inventory> GetInventory(const std::string& GoodName) const;
    bool ContainGood(const std::string& GoodName, int i) const;
    bool ContainInventory(const std::string& GoodName) const;
    // Entries whose catalogue record is of that kind; an entry the catalogue does not know is left out.
    InventoryList GetOneTypeInventory(GoodType goodType) const;
    InventoryList GetOneTypeInventory(FarmProduceType farmProduceType) const;
    InventoryList GetOneTypeInventory(ConsumableType consumableType) const;

    // Eats one snack: at most two a day.
    void UseUsableProduct(std::shared_ptr<Inventory> inventory);

    // The save record holds the stock as plain records, in stock order: a copy for a save, and a
    // loaded list that replaces the whole stock (with fresh entries; a held bicycle grants its
    // achievement again, collectible bonuses live in the saved teacher).
    // ---- shops and the market ----
    // Opens the shop of that kind; the teacher's own tabs open nothing.
    void ShowStore(InventoryLabelType StoreType);
    // The catalogue records of the grocery's or the printing works' list; empty for any other kind.
    std::vector<const Good*> GetStroeGood(InventoryLabelType inventoryLabelType) const;
    // The names a shop of that kind sells (the butcher and the vegetable stall included).
    const std::vector<std::string>* StoreList(InventoryLabelType type) const;
    void ShowSellStore(const InventoryList& inventories, SellGoodType sellGoodType);
    // One purchase pays and gives in one step; a refusal changes nothing. Fertiliser comes in packs
    // of 20, a collectible once.
    void BuyGood(std::shared_ptr<Inventory> good, int i);
    // How many units one purchase of a good gives: a pack of fertiliser, else one.
    static int UnitsBoughtAtOnce(const Good& good);
    // Takes the units first; a sale that cannot take them pays nothing.
    void SellGood(std::shared_ptr<Inventory> good, int i);
    // The market's factor on the catalogue price: 0.65 at no fame, up to 0.95.
    float GetCurrentOff() const;
    // The same factor worked out in doubles, for the figures shown: 8.75 % at fame 875 is shown
    // as a person rounds it ("-8.8%"), not as the float's 8.749998.
    double ShownOff() const;
    // What the market pays for i units of an entry at the factor of the moment (before truncation).
    float SellValue(const Inventory& entry, int i) const;
    // The price of one kilogram times the weight for a fish, the catalogue price otherwise.
    float UnitPrice(const Inventory& entry) const;

    std::vector<Inventory> StockForSave() const;
    void LoadStock(const std::vector<Inventory>& saved);

private:
    const Good* FindRecord(const std::string& GoodName) const;
    void DoColectionEffect(const Colection& colection);
};

}  // namespace game
