#pragma once
// The kitchen: the stove box where the ingredients go and the meal is rated, beside the list of
// the teacher's produce. A meal for the teacher alone restores action points; a meal for the
// class raises every student's mood and the knowledge of the next lesson.
//
// Whatever is in the box is the stock's: it goes back to the stock whenever the kitchen goes
// (its close button, closing all panels, a screen change), exactly once. A cooked meal's
// ingredients are eaten and never come back.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "core/GoodsPanelTypes.h"
#include "core/Inventory.h"
#include "core/OneSentenceEventStr.h"
#include "core/UIPanelManager.h"

namespace game {

class DisplayBar;
class InventoryDisplay;
class StudentInfo;
class UIAnimation;

// At most this many units of each kind; the meal needs exactly the total.
struct CookingLimits {
    int vegetables, meat, total, nutritionMax;
};
CookingLimits LimitsOf(CookingMode mode);

class FoodBox : public eng::Behaviour {
public:
    eng::Text *CookingSkillText = nullptr, *FoodRateText = nullptr, *FoodEffectText = nullptr, *VegetableNeedText = nullptr,
              *MeatNeedText = nullptr, *VegetableNowText = nullptr, *MeatNowText = nullptr, *CurrentActionPoint = nullptr,
              *StudentEffect = nullptr;
    eng::Text* TitleText = nullptr;  // the stove's sign: who the meal is for
    // What is in the pot, by name (a line of our own beside the counts).
    eng::Text* PotText = nullptr;
    DisplayBar* NutritionBar = nullptr;
    InventoryDisplay* FoodInventoryDisplay = nullptr;
    CookingMode CurrentCookingMode = CookingMode::自己吃;
    InventoryList CookingMetarials;
    int vegetableCount = 0;
    int meatCount = 0;
    int NutritiveValue = 0;
    int CookingSkillGain = 0;
    FoodRateEnum FoodRate = FoodRateEnum::清汤寡水;

    void OnDestroy() override;

    void ReSetFoodBox(CookingMode cookingMode);
    void UpdateDisplay();
    void DeterminRate();
    void DeterminSutdentRate();
    void AddFood(std::shared_ptr<Inventory> From);
    bool CheckCookingCondition();
    void DoCooking();
    // Gives every ingredient back, fills the produce list again and refreshes the box.
    void ReturnAllCookingMetial();
    // Gives every ingredient back to the stock (once: the box is empty afterwards). Nothing comes
    // back once the meal is on its way.
    void ReturnIngredientsToStock();
    bool MealCooked() const { return mealCooked_; }

    // The class meal's line of one student for a rating.
    static OneSentenceEventStr StudentLine(const StudentInfo& student, FoodRateEnum rate);

private:
    void FillProduceList();
    bool mealCooked_ = false;
};

class CanteenPanelDisplay : public eng::Behaviour, public IUIPanelOperater {
public:
    UIAnimation* FoodBox = nullptr;
    UIAnimation* Inventory = nullptr;
    game::FoodBox* box = nullptr;

    void ShowCanteenDisplay(CookingMode cookingMode);
    void CloseAndDestroy() override;
    void DestroyThis();

private:
    bool closing_ = false;
};

eng::Node* CanteenPanelDisplayTemplate(eng::Node* parent);

// What the teacher says after a meal of one's own, in one of a few wordings taken in turn.
constexpr size_t kMealLineVariants = 3;
const char* MealLine(size_t variant);

}  // namespace game
