/*
 * Carries out what a villager's option triggers: handing over the goods of a commission, helping
 * out, or raising a bond. Run finds the operation by name. A delivery goes through Deliver, which
 * walks today's commissions in CharacterManager, takes the goods from stock and calls the
 * operation's own reward. A help goes through Help, which needs no goods and passes its reward to
 * a long activity of the panel manager. Both raise a global counter and tell the rewards in one
 * closing dialogue.
 */
#include "village/DelegateActivity.h"

#include <functional>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "engine/Random.h"
#include "goods/InventoryManager.h"
#include "core/BlackCover.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"
#include "village/CharacterManager.h"

namespace game {

namespace {
const std::string kColon = "：";

// An amount that is missing or not a number becomes 0; "蚯蚓：3" gives {"蚯蚓", 3}.
std::pair<std::string, int> SplitNeed(const std::string& need) {
    size_t at = need.find(kColon);
    if (at == std::string::npos) return {need, 0};
    return {need.substr(0, at), ParseXmlInt(need.substr(at + kColon.size())).value_or(0)};
}

DialogeManeger* Dialogue() { return DialogeManeger::Instance.get(); }
Player* Teacher() { return Player::Instance.get(); }
InventoryManager* Stock() { return InventoryManager::Instance.get(); }

void GainRelationship(const std::string& villager, int value) {
    if (CharacterManager* m = CharacterManager::Instance.get())
        if (Character* c = m->GetCharacter(villager)) c->GainRelationship(value);
}

void Count(GlobalString key) {
    if (GameManager* g = GameManager::Instance.get()) g->AddGlobalTime(key, 1);
}

// Every commission of the villager today: the goods taken and the reward given, or the refusal.
void Deliver(const std::string& villager, WordType style, const std::string& line, GlobalString counter,
             const std::function<void(const CharacterDelegate&)>& reward) {
    CharacterManager* m = CharacterManager::Instance.get();
    if (!m) return;
    DialogeManeger* d = Dialogue();
    // Several commissions of one villager are delivered together and told in one line, so no
    // reward line is left waiting for a later dialogue.
    const std::vector<CharacterDelegate> commissions = m->TodayDelegate;
    bool delivered = false;
    std::string refusal;
    for (const CharacterDelegate& c : commissions) {
        if (c.CharacterName != villager) continue;
        // This check also takes the goods, so once it succeeds the reward has to follow.
        if (!DelegateActivity::CheckDelegateInventory(c.Need)) {
            refusal = "呃，好像身上没有" + c.CharacterName + "想要的东西啊。";
            continue;
        }
        reward(c);
        Count(counter);
        delivered = true;
    }
    // The rewards are already given here; without a dialogue manager just the spoken line is left
    // out.
    if (!d) return;
    // One delivery is enough for the thanks: if one of two commissions failed, its refusal is not
    // shown. A villager with no commission today gets neither line.
    if (delivered) d->ShowDialogueAndShowReward(style, line, villager);
    else if (!refusal.empty()) d->ShowDialogue(WordType::Myword, refusal, "我");
}

// Queues a line such as "失去$三条蚯蚓$" for the reward display, so it must run before Deliver opens the
// closing dialogue.
void LoseLine(const CharacterDelegate& c) {
    if (DialogeManeger* d = Dialogue()) d->RewardStackAdd("失去" + c.NeedStr);
}

void Help(const std::string& villager, const std::string& sound, WordType style, const std::string& line, GlobalString counter,
          std::function<void()> reward) {
    UIPanelManager* ui = UIPanelManager::Instantce.get();
    auto before = [sound] {
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound(sound, 0.5f);
    };
    // Captures by value because the activity may run this after Help has returned, when references
    // to the parameters would dangle. The reward comes first so that its lines are there for the
    // dialogue to show.
    auto after = [villager, style, line, reward] {
        reward();
        if (DialogeManeger* d = Dialogue()) d->ShowDialogueAndShowReward(style, line, villager);
    };
    if (ui) ui->VeryLongTimeActivity(before, nullptr, after, 0.3f, BlackCoverType::普通);
    else {
        // Without a panel manager the same two steps run at once, in the same order.
        before();
        after();
    }
    // Counted on both paths as soon as the activity is handed over, not inside after.
    Count(counter);
}
}  // namespace

bool DelegateActivity::CheckDelegateInventory(const std::string& Need) {
    InventoryManager* stock = Stock();
    if (!stock) return false;
    auto [name, amount] = SplitNeed(Need);
    // Entries are not added together: 2 and 1 of a good in two entries do not meet a need of 3.
    // Returning at once means that no second entry is touched and the list is not walked on after
    // LoseGood.
    for (const auto& entry : stock->MyInventoryList) {
        if (entry->GetGoodName() != name || entry->Amout < amount) continue;
        return stock->LoseGood(entry, amount);
    }
    return false;
}

void DelegateActivity::刘大妈给鱼() {
    Deliver("刘大妈", WordType::NPCWord, "哎哟，真是怪新鲜的鱼呢！；来来，不会白拿你的鱼，这些柿子果都是自家种的，拿去！",
            GlobalString::和刘大妈聊天, [](const CharacterDelegate& c) {
                LoseLine(c);
                std::string fish = SplitNeed(c.Need).first;
                // The names must match the pool of 刘大妈要鱼. Another good gives 0, which skips the
                // gift but not the fame.
                int persimmons = fish == "禾花鱼" ? 1 : fish == "鲫鱼" ? 2 : fish == "鲈鱼" ? 3 : 0;
                if (persimmons > 0)
                    if (InventoryManager* s = Stock()) s->GainGoodAndDisplay("柿子", persimmons);
                if (Player* p = Teacher()) p->GainFameAndDisplay(5);
            });
}

void DelegateActivity::老张给鱼饵() {
    Deliver("老张", WordType::Character,
            "哈哈哈，老师果然不会让俺失望，这些钱你拿去！就当作跑路费了。；放心，老张我一个钟就能赚回来这些。",
            GlobalString::和老张探讨钓鱼, [](const CharacterDelegate& c) {
                LoseLine(c);
                if (Player* p = Teacher()) {
                    p->GainMoneyAndDisplay(80);
                    p->GainFameAndDisplay(5);
                }
                // The gain can be less than 8, since a relationship stops at the cap of the next
                // bond level.
                GainRelationship("老张", 8);
            });
}

void DelegateActivity::陶老给肉() {
    Deliver("陶老", WordType::Character, "哈哈，这些新鲜的肉真是娇艳欲滴啊，看得老人家我可是直流口水咯。",
            GlobalString::和隐士探讨学问, [](const CharacterDelegate& c) {
                LoseLine(c);
                if (Player* p = Teacher()) p->GainFameAndDisplay(15);
                GainRelationship("陶老", 8);
            });
}

void DelegateActivity::卖给肥波() {
    Deliver("肥波", WordType::NPCWord,
            "啊哈哈，这些用来喂俺养的那些牲畜绰绰有余啦，来，这些钱你拿去，俺肥波可是全村最大方的！",
            GlobalString::已经帮过肥波了, [](const CharacterDelegate& c) {
                LoseLine(c);
                auto [good, amount] = SplitNeed(c.Need);
                const Good* g = Stock() ? Stock()->GetGood(good) : nullptr;
                // Four fifths of the price, rounded down: 6 potatoes at a price of 3 make 18,
                // times 0.8 is 14.4, so 14 is paid. A good that the inventory does not know pays
                // 0.
                int pay = g ? static_cast<int>(static_cast<float>(g->Price * amount) * 0.8f) : 0;
                if (Player* p = Teacher()) {
                    p->GainMoneyAndDisplay(pay);
                    p->GainFameAndDisplay(5);
                }
            });
}

void DelegateActivity::李二狗给口粮() {
    Deliver("李二狗", WordType::Character,
            "吧唧吧唧，可太好吃了，果然肚子饿了吃啥都是美味。；对了，为了感谢你，我这里有一些今天山上的收获。就送给你了",
            GlobalString::和李二狗聊天, [](const CharacterDelegate& c) {
                std::string food = SplitNeed(c.Need).first;
                static const std::vector<std::string> kForPersimmons = {"野生菌", "竹笋", "山猪肉"};
                static const std::vector<std::string> kForStrawberries = {"蘑菇", "木耳"};
                // Whatever is not 柿子 falls to the strawberry pool, so the test below is what keeps
                // other goods from earning a gift.
                const auto& pool = food == "柿子" ? kForPersimmons : kForStrawberries;
                if (food == "柿子" || food == "野草莓")
                    if (InventoryManager* s = Stock()) s->GainGoodAndDisplay(pool[eng::Random::Global().Index(pool.size())], 2);
                LoseLine(c);
                if (Player* p = Teacher()) p->GainFameAndDisplay(5);
            });
}

// Like the other two helps, this looks neither at the stock nor at TodayDelegate.
void DelegateActivity::何厂长帮忙() {
    Help("何厂长", "工厂", WordType::NPCWord,
         "太好了太好了，真是谢谢你啊，不知道今天没有你我们这订单该怎么办……；对了，这是你的报酬，虽然钱不多哈哈……",
         GlobalString::听厂长抱怨, [] {
             if (Player* p = Teacher()) {
                 p->GainFameAndDisplay(5);
                 p->GainMoneyAndDisplay(140);
             }
         });
}

void DelegateActivity::陈奶奶帮忙() {
    Help("陈奶奶", "小男孩笑", WordType::NPCWord,
         "真是辛苦你啦，好久没有见孙子那么开心了，真不愧是老师啊哈哈哈。；哎呀真是不知道怎么谢你呢……我想想看啊……；对了，家里有好多老腊肉，我那孙子不爱吃，就送给你吧。",
         GlobalString::和陈奶奶聊天, [] {
             if (Player* p = Teacher()) p->GainFameAndDisplay(5);
             if (InventoryManager* s = Stock()) s->GainGoodAndDisplay("腊肉", 1);
             GainRelationship("陈奶奶", 8);
         });
}

void DelegateActivity::老农帮忙() {
    Help("老农", "铲除", WordType::Character,
         "真是太感谢了啊，今天是个大丰收的日子哈哈。；来，这些菜你带回家去，毕竟也不能让你一天白忙活。",
         GlobalString::农伯伯请教种植, [] {
             if (Player* p = Teacher()) p->GainFameAndDisplay(5);
             if (InventoryManager* s = Stock()) s->GainGoodAndDisplay("白菜", 4);
             GainRelationship("老农", 8);
         });
}

void DelegateActivity::增进感情() {
    DialogeManeger* d = Dialogue();
    Character* c = d ? d->CurrentChattingCha : nullptr;
    // A character without Fetters has no bond to raise. c can be set only when d is, so d needs no
    // check below.
    if (!c || !c->CharacterFetters) return;
    if (c->CharacterFetters->IsFettersUpgrade()) {
        c->CharacterFetters->FettersUpgrade(c->characterName);
        return;
    }
    d->ShowDialogue(WordType::Myword,
                    "呃，我也不知道为啥，反正需要名声超过" + std::to_string(c->CharacterFetters->GetNextFetterFameNeed()) + "才能做这件事。",
                    "我");
}

bool DelegateActivity::Run(const std::string& name) {
    // The names are compared exactly. Unlike the request makers, an unknown name leaves no log
    // line; the caller learns of it from the false.
    static const std::pair<const char*, void (*)()> kOps[] = {
        {"刘大妈给鱼", &刘大妈给鱼},     {"老张给鱼饵", &老张给鱼饵}, {"陶老给肉", &陶老给肉},
        {"卖给肥波", &卖给肥波},         {"李二狗给口粮", &李二狗给口粮}, {"何厂长帮忙", &何厂长帮忙},
        {"陈奶奶帮忙", &陈奶奶帮忙},     {"老农帮忙", &老农帮忙},     {"增进感情", &增进感情}};
    for (const auto& [n, op] : kOps)
        if (name == n) {
            op();
            return true;
        }
    return false;
}

}  // namespace game
