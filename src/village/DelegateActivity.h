#pragma once
// The villagers' activities of commissions and bonds: the five deliveries of goods, the three
// helps and the bond raising. Each is run by name from a villager's option (the world
// activities' table of operations reaches them through Run).
#include <string>

namespace game {

struct DelegateActivity {
    static void 刘大妈给鱼();
    static void 老张给鱼饵();
    static void 陶老给肉();
    static void 卖给肥波();
    static void 李二狗给口粮();
    static void 何厂长帮忙();
    static void 陈奶奶帮忙();
    static void 老农帮忙();
    static void 增进感情();

    // Runs the operation of that name; false for a name that is none of the above.
    static bool Run(const std::string& name);
    // Takes the wanted goods ("name：amount") from one stock entry that holds enough; false and
    // nothing taken when none does.
    static bool CheckDelegateInventory(const std::string& Need);
};

}  // namespace game
