#include "goods/GoodsPlaces.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "goods/InventoryManager.h"
#include "ui/DialogeManeger.h"
#include "ui/UIPanelManager.h"

namespace game {

void StockTheShops(InventoryManager& m) {
    m.MeatStore = {"猪肉", "鸡肉", "牛肉", "腊肉"};
    m.VegetableStore = {"白菜", "土豆", "萝卜", "南瓜", "辣椒", "玉米"};
    m.杂货店 = {"白菜种子", "萝卜种子", "土豆种子", "辣椒种子", "玉米种子", "南瓜种子", "史丹利", "金坷垃",
                "普通鱼饵", "高级鱼饵", "辣条", "饼干", "汽水", "凤凰自行车"};
    m.印刷厂 = {"基础试卷", "进阶试卷", "作业本", "活动器材"};
}

void OpenMarketStall() {
    InventoryManager* m = InventoryManager::Instance.get();
    if (!m) return;
    InventoryList list;
    for (FarmProduceType t : {FarmProduceType::蔬菜, FarmProduceType::鱼类, FarmProduceType::肉类})
        for (auto& e : m->GetOneTypeInventory(t)) list.push_back(e);
    for (auto& e : m->GetOneTypeInventory(GoodType::可使用品)) list.push_back(e);
    m->ShowSellStore(list, SellGoodType::普通出售);
}

namespace {
void Say(const std::string& line) {
    if (DialogeManeger* d = DialogeManeger::Instance.get()) d->ShowDialogue(WordType::Myword, line, "我");
}
void CookAlone() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && !gm->CheckGlobalTime(GlobalString::做过饭了, 1)) return Say("今天已经吃过了啊，肚子还饱饱的。");
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowCookingPanel(CookingMode::自己吃);
}
void CookForTheClass() {
    GameManager* gm = GameManager::Instance.get();
    Player* p = Player::Instance.get();
    if (!gm || !p) return;
    if (!gm->CheckGlobalTime(GlobalString::给同学们做过饭了, 1))
        return Say("今天已经给孩子们做过饭了，那么多菜，孩子们还得消化好一会呢。");
    TimeProcess phase = gm->Timer.GetCurrentDayTimeProcess();
    if (phase == TimeProcess::假期最后一天 || phase == TimeProcess::假期第一天 || phase == TimeProcess::考试日)
        return Say("现在是假期了，孩子都回家了，怎么给他们做菜吃啊。");
    PlayerProperty* cooking = p->GetPlayerProperty(PlayerPropertyType::厨);
    if (!cooking || cooking->CurrentLevel <= 2)
        return Say("额，现在的厨艺太差了，怕是不太好给孩子们做菜吃啊。；（需要厨艺等级达到3级以上才能给同学们做饭。）");
    if (UIPanelManager* ui = UIPanelManager::Instantce.get()) ui->ShowCookingPanel(CookingMode::和同学们一起吃);
}
}  // namespace

bool OpenGoodsScreenForIcon(const std::string& iconName) {
    InventoryManager* m = InventoryManager::Instance.get();
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    if (!m || !ui) return false;
    if (iconName == "肉铺") m->ShowStore(InventoryLabelType::肉铺);
    else if (iconName == "菜摊") m->ShowStore(InventoryLabelType::菜摊);
    else if (iconName == "杂货店") m->ShowStore(InventoryLabelType::杂货店);
    else if (iconName == "印刷厂柜台") m->ShowStore(InventoryLabelType::印刷厂);
    else if (iconName == "收购摊") OpenMarketStall();
    else if (iconName == "爆米花锅") ui->ShowMakePornPanel();
    else if (iconName == "灶台") {
        DialogeManeger* d = DialogeManeger::Instance.get();
        if (!d) return false;
        std::vector<CenterOptionInform> options;
        options.emplace_back("做饭自己吃", 0, 0, &CookAlone);
        options.emplace_back("做饭和孩子们一起吃", 0, 0, &CookForTheClass);
        options.emplace_back("算了", 0, 0, nullptr);
        d->ShowDialogueAndCenterOption(WordType::Myword, "灶台收拾得干干净净，做点什么吃呢？", "我", std::move(options));
    } else {
        return false;
    }
    return true;
}

}  // namespace game
