// The everyday activities at the places (the teacher's own small actions, cooking, the shops and
// the market, the mountain, the lorry, tea at 陈奶奶's, the bicycle repairer) and the chats with
// the villagers and passers-by.
#include <cstdio>

#include "core/AchivementManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "goods/GoodsPlaces.h"
#include "core/Inventory.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UIPanelManager.h"
#include "village/CharacterManager.h"
#include "village/WorldActivity.h"

namespace game {

namespace {

using Lines = std::vector<std::string>;

// The managers are reached through their instances, which may be null, so the helpers below test
// the pointer first and do nothing without it.
DialogeManeger* Dialogue() { return DialogeManeger::Instance.get(); }
GameManager* Game() { return GameManager::Instance.get(); }
Player* Teacher() { return Player::Instance.get(); }
InventoryManager* Goods() { return InventoryManager::Instance.get(); }
UIPanelManager* Panels() { return UIPanelManager::Instantce.get(); }

// The list must hold at least one line. The pick is returned as a copy, so a caller may hand in a
// temporary list and bind the result to a const reference.
std::string Pick(const Lines& lines) { return lines[eng::Random::Global().Index(lines.size())]; }

// Takes the speaker before the line, while ShowDialogue wants the line before the speaker; keep
// the swap when adding an overload. Rewards already gathered are neither shown nor cleared by this
// one.
void Say(WordType type, const std::string& speaker, const std::string& line, std::function<void()> then = nullptr) {
    if (DialogeManeger* d = Dialogue()) d->ShowDialogue(type, line, speaker, std::move(then));
}
// Says the line with the reward lines gathered for it. Lines that found no dialogue (one was
// already running) are dropped, never told by a later one.
void SayWithRewards(WordType type, const std::string& speaker, const std::string& line, std::function<void()> then = nullptr) {
    // Rewards have to be given before this call: Relationship, for one, adds its text to the
    // reward stack, and text added after the clear would wait for some later line.
    DialogeManeger* d = Dialogue();
    if (!d) return;
    d->ShowDialogueAndShowReward(type, line, speaker, std::move(then));
    d->RewardStack.clear();
}
void Me(const std::string& line) { Say(WordType::Myword, "我", line); }
void MeWithRewards(const std::string& line) { SayWithRewards(WordType::Myword, "我", line); }

// Without a GameManager the answer is true, so a missing counter never closes an activity. It only
// reads; the activity marks itself with Count on the same GlobalString.
bool NotYetToday(GlobalString counter) {
    GameManager* g = Game();
    return !g || g->CheckGlobalTime(counter, 1);
}
void Count(GlobalString counter) {
    if (GameManager* g = Game()) g->AddGlobalTime(counter, 1);
}
void Sound(const std::string& name, float volume) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(name, volume);
}
void Experience(PlayerPropertyType skill, int amount) {
    if (Player* p = Teacher()) p->GainPlayerPropertyExperience(skill, amount, true);
}
void ActionPoints(int amount) {
    if (Player* p = Teacher()) p->ActionPointRecoverAndDisplay(amount);
}
void Good(const std::string& name, int amount) {
    if (InventoryManager* m = Goods()) m->GainGoodAndDisplay(name, amount);
}
// A villager the manager does not know is passed over silently. Character::GainRelationship itself
// may still refuse the amount, when the value is full or at the cap of its stage.
void Relationship(const std::string& villager, int amount) {
    if (CharacterManager* m = CharacterManager::Instance.get())
        if (Character* c = m->GetCharacter(villager)) c->GainRelationship(amount);
}
// The plain cover with a short wait between what comes before and after it.
void Cover(std::function<void()> before, std::function<void()> after) {
    // Without a UIPanelManager neither callback runs, so what an activity gives in `after` depends
    // on the cover being shown. The null in the middle leaves the step between the two empty.
    if (UIPanelManager* ui = Panels()) ui->VeryLongTimeActivity(std::move(before), nullptr, std::move(after), 0.3f, BlackCoverType::普通);
}
void Store(InventoryLabelType shop) {
    if (InventoryManager* m = Goods()) m->ShowStore(shop);
}
void Cook(CookingMode mode) {
    if (UIPanelManager* ui = Panels()) ui->ShowCookingPanel(mode);
}

// The chats below draw only between the first two kinds; the third occurs in 上山 alone.
enum class Outcome { 普通事件, 特殊事件, 超特殊事件 };
using Outcomes = std::vector<Outcome>;
// One-character names let an outcome list be read as its odds: an entry written twice is twice as
// likely.
constexpr Outcome 普 = Outcome::普通事件;
constexpr Outcome 特 = Outcome::特殊事件;
constexpr Outcome 超 = Outcome::超特殊事件;
// Chance is set by repetition: with an even draw {普, 普, 特, 普} gives 普 three times in four and 特
// once. The list must not be empty.
Outcome Draw(const Outcomes& list) { return list[eng::Random::Global().Index(list.size())]; }

// ---- everyday activities

void 温习() {
    // The experience comes before the line, which is spoken with whatever rewards have been
    // gathered by then.
    Sound("翻书", 0.8f);
    Experience(PlayerPropertyType::教, 6);
    const std::string& line = Pick({"嗯……温故而知新，今天该上的内容这下记得一清二楚了。", "还好温习了一遍，有一个教学要点差点忘记了。",
                                    "好，这下准备万全了，去教室吧。"});
    Count(GlobalString::看过备课案了);
    MeWithRewards(line);
}

void 撸撸() {
    // At full strength there is no tiredness to lose: the line says what the cat gave instead (the
    // same one draw either way).
    const Player* teacher = Teacher();
    // Must be read before the ten points are added. With a maximum of 100, a teacher at 95 is
    // still tired here but could count as full after the gain and get the wrong line. No teacher
    // counts as tired.
    const bool rested = teacher && teacher->ActionPoint >= teacher->MaxActionPoint();
    static const Lines tired{"哇，撸完猫猫之后感觉全身都充满了活力。", "嗯嗯嗯~毛茸茸的真好撸，感觉疲惫都消失了。"};
    static const Lines fresh{"本来就精神饱满，撸了一会儿猫，心情更好了。", "嗯嗯嗯~毛茸茸的真好撸，虽然一点也不累，还是忍不住多撸了几下。"};
    ActionPoints(10);
    Sound("猫叫", 0.5f);
    const std::string line = Pick(rested ? fresh : tired);
    Count(GlobalString::撸过猫了);
    MeWithRewards(line);
}

// Only reads the counter: the meal is not marked here, where the panel has merely been opened.
void 做饭() {
    if (NotYetToday(GlobalString::做过饭了)) Cook(CookingMode::自己吃);
    else Me("今天已经吃过了啊，肚子还饱饱的。");
}

// The refusals are tested in order and the first that applies is the one the player hears: already
// cooked today, then the calendar, then the cooking skill.
void 做饭和孩子们一起吃() {
    if (!NotYetToday(GlobalString::给同学们做过饭了))
        return Me("今天已经给孩子们做过饭了，那么多菜，孩子们还得消化好一会呢。");
    GameManager* g = Game();
    TimeProcess phase = g ? g->Timer.GetCurrentDayTimeProcess() : TimeProcess::假期普通日子;
    if (phase == TimeProcess::假期最后一天 || phase == TimeProcess::假期第一天 || phase == TimeProcess::考试日)
        return Me("现在是假期了，孩子都回家了，怎么给他们做菜吃啊。");
    Player* p = Teacher();
    PlayerProperty* cooking = p ? p->GetPlayerProperty(PlayerPropertyType::厨) : nullptr;
    // Level 2 is refused and level 3 is the first to pass, as the message says. A missing teacher
    // or skill is refused as well, which also guards the dereference.
    if (!cooking || cooking->CurrentLevel <= 2)
        return Me("呃，现在的厨艺太差了，怕是不太好给孩子们做菜吃啊。；（需要厨艺等级达到3级以上才能给同学们做饭。）");
    Cook(CookingMode::和同学们一起吃);
}

// The find and its line are settled before the cover goes up; the good itself is handed over only
// when the cover is done.
void 上山() {
    // Out of five entries two are 普, two 特 and one 超. The second list adds two more 普, so 普 rises
    // from 2/5 to 4/7 while 超 falls from 1/5 to 1/7.
    static const Outcomes first{普, 普, 特, 特, 超};
    static const Outcomes unblessed{普, 普, 特, 特, 普, 普, 超};
    Outcome kind = Draw(first);
    // 李二狗问路 counts this BUFF on its special outcome. Until then the first draw is thrown away and
    // replaced by one from the poorer list.
    if (NotYetToday(GlobalString::获得李二狗BUFF)) kind = Draw(unblessed);
    std::string good;
    std::string line;
    if (kind == 普) {
        good = Pick({"野草莓", "蘑菇", "木耳", "紫苏", "辣椒"});
        line = Pick({"山上的路可太难走了，走得腿都快断了却没发现什么好东西，看来今天运气不太行……",
                     "运气好差啊，今天上山感觉没看到啥好东西，只发现了一些很常见的。",
                     "这次没找到啥好东西，山路那么难走，真不知道那些人是怎么靠山吃山的。"});
    } else if (kind == 特) {
        good = Pick({"竹笋", "野生菌", "野葡萄"});
        line = Pick({"今天在山上还是有些发现的，找到了不少好东西。", "呼，累死我了，不过山里好东西真多啊，怪不得说靠山吃山。这次真是收获满满。"});
    } else {
        good = Pick({"松茸", "蜂蜜", "灵芝"});
        line = Pick({"哈哈哈，今天在山上可是有大发现呢，真是踏破铁鞋无觅处，得来全不费工夫。",
                     "今天运气也太好了吧，没想到居然能在山上找到那么好的东西，不知道二狗会不会羡慕死我哈哈哈。"});
    }
    // Both strings are captured by copy, so the callback does not lean on locals of a function
    // that may have returned.
    Cover(nullptr, [good, line] {
        // 松茸 is one of three goods of the rarest kind, so with even draws it turns up once in 15
        // trips with the BUFF (1/5 × 1/3) and once in 21 without it (1/7 × 1/3).
        if (good == "松茸")
            if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("欧皇");
        Good(good, 1);
        MeWithRewards(line);
    });
}

// The work is counted at once, before the cover, while the 90 in pay waits until the cover is over
// and is told together with the worker's line.
void 帮忙卸货() {
    Count(GlobalString::帮忙卸货);
    Cover(nullptr, [] {
        if (Player* p = Teacher()) p->GainMoneyAndDisplay(90);
        SayWithRewards(WordType::NPCWord, "工人", "哦，那么快就搬好啦，辛苦你啦，这是你的报酬。");
    });
}

// For activities that turn the player down after the price was charged. It pays back
// Activity::ChargedMoney and leaves that value as it is, so call it once per refusal; nothing is
// paid when the charge is zero.
void GiveBackThePrice() {
    if (Player* p = Teacher(); p && Activity::ChargedMoney > 0) p->GainMoneyAndSound(Activity::ChargedMoney);
}

void 喝茶() {
    // A second cup is refused, and since the tea has a price, the charge goes back before the line
    // is spoken.
    if (!NotYetToday(GlobalString::喝茶)) {
        GiveBackThePrice();
        return Me("刚刚才喝过茶呢，肚子全是水，先去干点其它的吧。");
    }
    // Counted before the tea is served, so the order is already marked while the dialogue and
    // cover are running. The 15 points follow at the very end of the chain: line, cover with its
    // sound, then the reward.
    Count(GlobalString::喝茶);
    Say(WordType::NPCWord, "陈奶奶", "随便坐呵呵，马上就给老师上茶来哈。", [] {
        Cover([] { Sound("喝茶", 0.5f); },
              [] {
                  ActionPoints(15);
                  MeWithRewards("喝了杯茶感觉全身上下都暖暖的，那么差不多休息够了，该去干点其他事情了。");
              });
    });
}

void 购买二手车() {
    Player* p = Teacher();
    // A movement buff above zero is taken as the sign that the better bicycle is owned; the price
    // is then returned and nothing else changes.
    if (p && p->buffValue.地图移动消耗 > 0) {
        GiveBackThePrice();
        return SayWithRewards(WordType::NPCWord, "修车人",
                              "嗐，你不是有一辆新的凤凰牌自行车了嘛，还来这欺骗我感情啊。；（已经拥有凤凰自行车，无法再购买）");
    }
    InventoryManager* m = Goods();
    if (m) m->GainColection("老旧自行车");
    // The purchase leaves two traces, the collection item and this text record. The record is a
    // plain string, so code looking for it has to use exactly the same wording.
    if (p) p->buffValue.开启功能记录.push_back("拥有二手车了");
    if (DialogeManeger* d = Dialogue()) {
        RewardAndEventBoxSingleDisplay e;
        e.eventType = RewardAndEventBoxEventType::StringEvent;
        // The item's description comes from the inventory; without one the box still appears, with
        // nothing after the colon. It is queued before the line is spoken.
        e.EventString = "获得了收藏品：\n老旧自行车：" + (m ? m->GetGoodDescript("老旧自行车") : std::string());
        d->EventDisplayList.push_back(std::move(e));
    }
    SayWithRewards(WordType::NPCWord, "修车人", "哈哈哈，真是太好了，来来来。从此这辆车就归你啦。真是解脱啊。");
}

// ---- chats

void 刘大妈聊天() {
    // One talk in four is special and brings a 柿子. The plain talk gives nothing and so uses Say
    // without rewards.
    if (Draw({普, 普, 特, 普}) == 普) {
        Say(WordType::NPCWord, "刘大妈",
            Pick({"嗐，这几年这上游飘来的垃圾可是越来越多了，我觉得就不该建那几个工厂。",
                  "村子里的年轻人可越来越少了啊，大家去城里打工了。；也是这个道理，谁不愿挣多点钱呢？",
                  "经常来钓鱼那个老张，你可要多多和他打好关系，没准能从他手里学几招钓鱼技巧。"}));
    } else {
        const std::string& line =
            Pick({"哈哈哈，从来没和文化人说过那么多话，咱也不知道为啥特别开心。；咱家是种果园的，家里的果子真吃不完，这些果子[玩家名]你拿去，也算是一点心意了。",
                  "我那倒霉儿子没赶上[玩家名]来村里教书的好日子啊，早早就出去打工了。唉。；确实在这里教书也辛苦你了，这些果子你拿去，算是咱的一点心意。"});
        Good("柿子", 1);
        SayWithRewards(WordType::NPCWord, "刘大妈", line);
    }
    Count(GlobalString::和刘大妈聊天);
}

void 请教钓鱼() {
    // Four talks in five are plain and teach fishing; the fifth gives a fish instead of
    // experience. Both raise the relationship by 3, before the line, so that it is told with it.
    if (Draw({普, 普, 特, 普, 普}) == 普) {
        Experience(PlayerPropertyType::渔, 10);
        const std::string& line =
            Pick({"鱼饵最重要啊，钓鱼没个好鱼饵怎么行，鱼儿都不买账咧。", "钓鱼这玩意，你得找感觉，你得清楚咬钩的是大鱼还是小鱼，这样就容易丰收咯。",
                  "其实俺有一本钓鱼秘籍，轻易不给人家看，当然哪天高兴的话给老师瞅两眼也行。",
                  "对了对了，老师啊，如果钓鱼的时候鱼钩左右抖动得厉害，唉，不要慌，说明钓上大鱼啦！；这时啊就得沉下心，找准机会，一举把鱼儿钓上来！"});
        Relationship("老张", 3);
        SayWithRewards(WordType::Character, "老张", line);
    } else {
        // The weight is turned into text once, and that text serves both the stored fish and the
        // reward line. A draw of 1.07 gives the entry "鲫鱼：1.07", and the shown weight is made from
        // the same digits, so the two cannot disagree.
        const std::string weight = eng::FormatTwoDecimals(eng::Random::Global().Range(0.9f, 1.3f));
        if (InventoryManager* m = Goods()) m->GainFish("鲫鱼：" + weight);
        if (DialogeManeger* d = Dialogue()) d->RewardStackAdd("获得一条鲫鱼，重" + ShownWeight(weight));
        Relationship("老张", 3);
        SayWithRewards(WordType::Character, "老张", "哎哟哎哟，和老师谈着谈着没想到竟然上了一条鱼！老师你可是俺的福星哟！；既然这条鱼和你那么有缘，就送你啦。");
    }
    Count(GlobalString::和老张探讨钓鱼);
}

void 李二狗问路() {
    // One talk in three gives the BUFF that 上山 looks for. Only that outcome is counted; the plain
    // talk marks nothing.
    if (Draw({普, 普, 特}) == 普) {
        Say(WordType::NPCWord, "李二狗",
            Pick({"山上的路可不好走咯，我也是跟我爷爷走了好几年才敢一个人上山啊。", "我可劝你不要随便上山，山上有山神，没有哪个外地人敢随便去打扰山神。",
                  "山路虽然不好走，但是我们只能靠山吃山，山上的珍馐养了我们一家好几代人。"}));
    } else {
        Count(GlobalString::获得李二狗BUFF);
        SayWithRewards(WordType::NPCWord, "李二狗",
                       "嗐，看来你是执意想上山了，原来你也是个喜欢探险的人啊。；你先等等，我把山上哪儿好东西多都告诉你，保准你不会空手回来。；（得到了李二狗的指点，今天在山上更容易找到好东西）");
    }
}

void 陶老探讨学问() {
    if (Draw({普, 普, 特, 普}) == 普) {
        const std::string& line =
            Pick({"学问可没有那么那么简单咯。；凡是关于认识事物、解决问题的一切知识与能力，都是学问。而教书则是门大学问。",
                  "老人家我年轻时也是一名乡村老师啊，半辈子呕心沥血，却成就寥寥，现在也看淡了，就隐居田园了。",
                  "你放弃城市的繁华，愿意投身于农村教育事业，思想觉悟不错，将来你一定是能做成大学问的人。"});
        Experience(PlayerPropertyType::教, 10);
        Relationship("陶老", 3);
        SayWithRewards(WordType::Character, "陶老", line);
    } else {
        // The relationship and the 20 points are given inside the innermost callback, so they are
        // told with the teacher's closing line and not with the invitation.
        SayWithRewards(WordType::Character, "陶老", "哈哈哈，咱爷俩站在这谈也累了，干脆进屋里一边喝茶，一边慢慢谈。岂不乐哉？", [] {
            Cover(nullptr, [] {
                Relationship("陶老", 5);
                ActionPoints(20);
                MeWithRewards("不仅和陶老在屋里喝了点茶，还吃了点小菜，真是有点小满足呢，哈哈。");
            });
        });
    }
    // Runs straight after the dialogue is asked for, without waiting for the callbacks above, so
    // the talk counts whichever way it was drawn.
    Count(GlobalString::和隐士探讨学问);
}

void 何厂长抱怨() {
    // One talk in four brings two 作业本; the order of the entries in the list has no effect on the
    // odds.
    if (Draw({普, 普, 普, 特}) == 普) {
        Say(WordType::NPCWord, "何厂长",
            Pick({"虽然我从城里回来办厂这几年来没赚几个钱，家里还是吃了上顿没下顿。；但是至少我手下的工人们过上了比以前好的日子，也算是不后悔吧。",
                  "就是苦了老婆和孩子啊，现在我的奋斗目标就是努力赚钱，争取家里顿顿有荤菜。",
                  "对了对了，既然你是老师，那肯定要用好多作业本，试卷啥的对吧。以后记得多多光顾我们印刷厂哦。；当然，如果愿意投资我们，那就更加好啦~~！"}));
    } else {
        Good("作业本", 2);
        SayWithRewards(WordType::NPCWord, "何厂长", "我想起来了，今天好像多印了一批作业本，反正留着也是没用，就全捐给你们学校了吧，也算是咱们的一点小心意。");
    }
    Count(GlobalString::听厂长抱怨);
}

void 和小芳一起玩() {
    // Drawn once, ahead of the dialogue, because the outcome decides both the line and the
    // rewards. The two are carried through the callbacks together so that they still match at the
    // end.
    bool special = Draw({普, 普, 特, 普}) == 特;
    std::string line = special ? "哈哈哈，好开心，大哥哥我好喜欢你。；对了，我偷偷给大哥哥一个东西，这是我上次在大房子里发现的哦。；别告诉我爸爸哦，这是我们俩的秘密。"
                               : Pick({"多和小朋友玩玩也好啊，可以保持一颗童心。而且感觉自己更加会和孩子相处了……",
                                       "为什么小孩子就那么有精力呢……陪孩子真是一个体力活。",
                                       "和小孩子说话得更加照护对方的感受，要当一个引导者而不是扰乱者。嗯嗯，学到了学到了……"});
    SayWithRewards(WordType::NPCWord, "何小芳", "嗯嗯！太好啦，可以和大哥哥玩。", [special, line] {
        Cover([] { Sound("小女孩笑", 0.5f); },
              [special, line] {
                  // The special outcome is spoken by 何小芳 and gives a good and 5 relationship; the
                  // plain one is the teacher's own thought and gives 20 teaching experience and 3
                  // relationship.
                  if (special) {
                      Good("进阶试卷", 1);
                      Relationship("何小芳", 5);
                      SayWithRewards(WordType::NPCWord, "何小芳", line);
                  } else {
                      Experience(PlayerPropertyType::教, 20);
                      Relationship("何小芳", 3);
                      MeWithRewards(line);
                  }
              });
    });
    Count(GlobalString::和小芳玩);
}

void 陈奶奶谈心() {
    if (Draw({普, 普, 特, 普}) == 普) {
        Relationship("陈奶奶", 3);  // before the line, so that the line tells of it
        SayWithRewards(WordType::NPCWord, "陈奶奶",
                       Pick({"我那几个儿女啊，都在外面打工，结果其实也赚不了几个钱，我多想他们多回来陪陪我啊。",
                             "时代在发展啊，年轻人待在农村里也没啥前途。大家都想去村外的世界闯荡。这也是大势所趋吧。",
                             "我听说河上游有一个傻瓜，本来是城里的大学生，前途一片光明，偏偏要来这个穷地方办厂。；结果现在听说那个厂也是半死不活。唉，真是傻瓜。"}));
    } else {
        // Fame counts beyond this chat: Fetters::IsFettersUpgrade compares it with the need of a
        // villager's next level.
        if (Player* p = Teacher()) p->GainFameAndDisplay(5);
        Relationship("陈奶奶", 5);
        SayWithRewards(WordType::NPCWord, "陈奶奶", "真是好久没和年轻人讲那么多话了呵呵，[玩家名]真是好人啊，愿意陪我这么个老太婆聊那么多……");
    }
    Count(GlobalString::和陈奶奶聊天);
}

void 农民交谈() {
    // Three talks in four give farming experience, the fourth five 史丹利. No relationship changes
    // here in either case.
    if (Draw({普, 普, 特, 普}) == 普) {
        const std::string& line =
            Pick({"告诉你啊，种菜后要趁着种子还没发芽，立马就施肥，这时候效果是最好的。不过如果你不会施肥那就没办法了。",
                  "肥料也有贵的和便宜的，如果你钱不多，种的东西成熟期不长，那还是用便宜的肥料就够了。",
                  "最贵的肥料肯定用于成熟期最长的那些作物，这样才能完全发挥肥料的价值嘛……"});
        Experience(PlayerPropertyType::农, 10);
        SayWithRewards(WordType::NPCWord, "农民", line);
    } else {
        Good("史丹利", 5);
        SayWithRewards(WordType::NPCWord, "农民", "对了，我这里有一些之前剩下的肥料，我现在已经用其它品牌的了，用不上了。；反正我留着也没用，干脆就送给你吧。");
    }
    Count(GlobalString::和路人农民交谈);
}

void 老农请教种植() {
    if (Draw({普, 普, 特, 普}) == 普) {
        const std::string& line = Pick(
            {"菜要长得好，肥料是最重要的啊，肥料不止能让菜长得快，还可能有更多收获。",
             "如果天天浇水那肯定能让蔬菜长得更快，但是估计老师不会有那么多时间打理菜园啦。；不浇水也无所谓，无非就是长得慢点罢了。",
             "一开始要从简单，周期短的菜种起啊，千万别异想天开去种那些难种的菜。；虽然菜再难种也不会枯萎，但是水平不到家，菜长得慢，那不是浪费时间嘛。",
             "种菜是很花时间的一件事情啊，如果平日里时间不多就别种那么多了。；种下地后又没时间打理，那不是得不偿失嘛。",
             "当然，如果多花时间打理菜地，那种菜水平自然提高得快得多。；水平提高后就可以去种更难种的菜，然后赚的自然也多了嘛。",
             "还有一个秘诀啊，听说市场收菜的那个阿明，平时虽然抠门，但是如果你名声不错的话，他收购的价格也会更高哈哈。"});
        Experience(PlayerPropertyType::农, 10);
        Relationship("老农", 3);
        SayWithRewards(WordType::Character, "老农", line);
    } else {
        // The special talk breaks off into a catch under the cover. It gives two 田鸡 but neither
        // the experience nor the relationship of the plain talk.
        Say(WordType::Character, "老农", "种植的技巧其实咱跟你说的也差不多了，还有的话就是……；等等，快看，那里有只田鸡，快抓住它。", [] {
            Cover(nullptr, [] {
                Good("田鸡", 2);
                MeWithRewards("呼~折腾了好久，终于抓到这只田鸡了，看来今晚可以加个餐了，哈哈。");
            });
        });
    }
    Count(GlobalString::农伯伯请教种植);
}

}  // namespace

// Fills the table that turns an option's text into its action. The keys are matched as text, so
// renaming one here cuts it off from the options that use it, and a key set twice keeps the later
// action.
void AddEverydayOperations(std::map<std::string, std::function<void()>>& t) {
    t["算了"] = [] {
        if (DialogeManeger* d = Dialogue()) d->HideOptions();
    };
    t["温习"] = 温习;
    t["撸撸"] = 撸撸;
    // Opens the panel directly, without the once-a-day test that 做饭 makes first.
    t["做饭自己吃"] = [] { Cook(CookingMode::自己吃); };
    t["做饭"] = 做饭;
    t["做饭和孩子们一起吃"] = 做饭和孩子们一起吃;
    t["做零食"] = [] {
        if (UIPanelManager* ui = Panels()) ui->ShowMakePornPanel();
    };
    t["买肉"] = [] { Store(InventoryLabelType::肉铺); };
    t["买菜"] = [] { Store(InventoryLabelType::菜摊); };
    t["买东西"] = [] { Store(InventoryLabelType::杂货店); };
    t["印刷厂买东西"] = [] { Store(InventoryLabelType::印刷厂); };
    t["出售蔬菜"] = OpenMarketStall;
    t["上山"] = 上山;
    t["帮忙卸货"] = 帮忙卸货;
    t["喝茶"] = 喝茶;
    t["购买二手车"] = 购买二手车;
    t["懒虫"] = [] { Say(WordType::NPCWord, "修车人", "对啊，我也觉得。"); };
}

// Adds to the same kind of table as AddEverydayOperations; if both fill one map their keys must
// differ, since assignment replaces an existing entry.
void AddChatOperations(std::map<std::string, std::function<void()>>& t) {
    t["刘大妈聊天"] = 刘大妈聊天;
    t["请教钓鱼"] = 请教钓鱼;
    t["李二狗问路"] = 李二狗问路;
    t["陶老探讨学问"] = 陶老探讨学问;
    t["何厂长抱怨"] = 何厂长抱怨;
    t["和小芳一起玩"] = 和小芳一起玩;
    t["陈奶奶谈心"] = 陈奶奶谈心;
    t["农民交谈"] = 农民交谈;
    t["老农请教种植"] = 老农请教种植;
}

}  // namespace game
