/*
 * Decides whether a find spot shows and what it carries, then handles the tap, the offer and the
 * reward. The outcome of the roll is kept in GameSceanManager's list with the spot's EventName, so
 * a later check restores it instead of rolling again. A tap leads through Offer to Take, which
 * marks the stored entry as used, gives the goods and hides the spot once the dialogue calls back.
 * Finds are looked up by name, so the names in RandomEventContent must match the table exactly.
 */
#include "village/RandomEventBtn.h"

#include "core/GameSceanManager.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/WorldObjects.h"
#include "goods/InventoryManager.h"
#include "core/DialogeManeger.h"
#include "ui/SoundManager.h"
#include "core/UITemplates.h"

namespace game {

const std::vector<RandomFind>& RandomEventBtn::Finds() {
    // The table is static, so the address of a row stays valid for the whole run; Offer's callback
    // relies on that. Each row follows RandomFind's field order: wood costs 10 points, has no
    // sound and gives 2 to 4.
    static const std::vector<RandomFind> kFinds = {
        {"发现野草莓", "咦，发现路边有一些野草莓，要摘吗？", "摘", 5, "采摘", "野草莓", 1, 1,
         {"哇，好鲜艳的野草莓啊，肯定很甜吧！", "这次把熟的都摘下来了，下次可以再来看看有没有。", "新鲜的野草莓，娇艳欲滴好诱人啊。"}},
        {"发现蚯蚓", "呀，发现泥土里有一只蚯蚓在蠕动……；可以挖来当鱼饵，要挖吗？", "挖蚯蚓", 5, "铲除", "蚯蚓", 1, 1,
         {"呃，蚯蚓有点恶心啊。", "把蚯蚓装进盒子里，下次钓鱼的时候就可以用了。", "下次钓鱼还是去买鱼饵吧，蚯蚓真是有点恶心……"}},
        {"发现木材", "嗯，这里好像有一些木材可以收集来着。", "收集", 10, "", "木材", 2, 4,
         {"木材还是得多收集啊，又可以当柴火，又可以用来修葺。", "呼，这捆木材不少了，可累到我了。", "希望这些木材做饭的时候用得上。"}},
        {"发现枇杷", "哟，那不是枇杷树嘛，树上好多枇杷熟了，好想把它们摘下来啊。", "摘", 10, "采摘", "枇杷", 1, 1,
         {"爬枇杷树可不简单，还好我身手敏捷着。", "看这枇杷黄澄澄的，感觉都开始口舌生津了。", "这枇杷也能在市场卖个好价钱，吃不完就拿去卖了也好。"}},
        {"发现柿子", "这里有棵柿子树啊，看着好像有几个柿子熟了。", "摘", 10, "采摘", "柿子", 1, 1,
         {"好饱满的柿子啊，放在外头晒两天更甜更好吃。", "差点从树上摔下来……下次爬树得小心点了……", "柿子挺值钱的，要不把摘下来这些拿去卖吧。"}},
        {"发现枸杞", "这些红点点不是枸杞嘛，今天运气不错啊。", "采集", 10, "采摘", "枸杞", 1, 1,
         {"枸杞拿来煲汤最好了，特别养生。", "采了好多枸杞，下次做饭可以加进去。", "嗯，今天就采这些吧，下次如果还能见着再说了。"}},
        {"发现蘑菇", "哇，那里好像有几株蘑菇，最喜欢吃蘑菇了，运气真好。", "采摘", 5, "铲除", "蘑菇", 1, 1,
         {"这蘑菇是全黑的，应该不会有毒吧？", "好大只的蘑菇，看来今天的伙食不愁了。", "摘蘑菇好开心啊，可能是因为轻松吧，人人都想不劳而获，不是吗？"}},
        {"发现竹笋", "发现一棵刚刚冒头的竹笋，哈哈，今天出来有大收获呢。", "采摘", 15, "铲除", "竹笋", 1, 1,
         {"割竹笋可真累啊，但是想到人家那么好吃，累就累吧。", "竹笋估计是在野外能发现的营养最丰富的植物了，找到一棵不容易啊。",
          "那么棒的野生竹笋，应该也能卖个好价钱吧，吃不完就拿去卖了吧。"}},
        {"发现紫苏", "这里有一株紫苏，隐藏在草丛里还是被我发现了哈哈。", "采摘", 5, "采摘", "紫苏", 1, 1,
         {"嗯~~~好香的味道，能和石螺一起炒就最棒了。", "下次做菜加点紫苏，也别有一番风味呢。", "虽然紫苏没什么营养，但是可以用它来简单调味。"}},
        {"发现田鸡", "哎，田里好像有一只田鸡，我应该没看错吧。", "抓", 10, "钓上鱼了", "田鸡", 1, 1,
         {"哈哈，今晚的荤菜有着落了。", "要说田鸡的话，和紫苏一起才是绝配呢。", "呼，花了好大的力气才抓到。"}},
        {"发现泥鳅", "浅水里好像闪过几条泥鳅耶。", "抓", 10, "钓上鱼了", "泥鳅", 1, 1,
         {"泥鳅很补的呢，甚至有一定药用价值。", "为了抓只泥鳅，把自己弄得都是泥……", "呼，下次找个渔网来，分分钟网一大堆。"}},
    };
    return kFinds;
}

// Gives null for a name that is not in the table; DrawFind and ClickThis then do nothing.
const RandomFind* RandomEventBtn::FindOf(const std::string& name) {
    for (const RandomFind& f : Finds())
        if (name == f.name) return &f;
    return nullptr;
}

// Face and collider are switched together, so a hidden spot leaves no collider behind to be hit.
// The node itself stays active.
void RandomEventBtn::Show(bool on) {
    shown_ = on;
    if (Face) Face->SetActive(on);
    if (auto* c = node()->GetComponent<eng::BoxCollider2D>()) c->SetEnabled(on);
}

void RandomEventBtn::CheckTodayStat() {
    GameSceanManager* places = GameSceanManager::Instance.get();
    if (!places) {
        Show(false);
        return;
    }
    // An entry from an earlier check decides alone: one that did not appear stays hidden, and so
    // does one already taken. No random number is drawn on this path.
    if (RandomEventInfo* info = places->GetRandomEvenInfo(*this)) {
        if (!info->IsAppear) {
            Show(false);
            return;
        }
        // Copied back from the entry, so a spot built anew offers the same find as before.
        todayRandomEvent = info->TodayRandomEvent;
        DrawFind();
        Show(!info->IsAccurate);
        return;
    }
    // The roll is drawn before the find is picked. Swapping the two would change the outcome for
    // the same sequence of random numbers.
    float roll = eng::Random::Global().Value();
    DeterminTodayEvent();
    DrawFind();
    // The comparison is strict: with a rate of 0.3 a roll of 0.29 shows the spot and one of 0.3
    // does not.
    bool appear = roll < AppearRate;
    // Stored even when the spot does not appear, since the next check would otherwise roll again.
    // The false means not yet taken.
    places->randomEventBtnList.emplace_back(EventName, todayRandomEvent, false, appear);
    Show(appear);
}

// The spot shows what lies there today, drawn as the good it gives, in place of the plain mark.
void RandomEventBtn::DrawFind() {
    const RandomFind* find = FindOf(todayRandomEvent);
    auto* img = Face ? Face->GetComponent<eng::Image>() : nullptr;
    // An unknown find, a missing image or a picture that does not load leaves the face as it was,
    // so the plain mark remains.
    if (!find || !img) return;
    auto picture = eng::Resources::LoadSprite(std::string("ArtsResources/GoodImg/") + find->good);
    if (!picture) return;
    img->SetSprite(picture);
    img->SetColor(eng::Color::White());
    Face->SetSizeDelta({kFindSize, kFindSize});
}

void RandomEventBtn::DeterminTodayEvent() {
    // An empty list is caught before Index is asked for a position in it.
    todayRandomEvent = RandomEventContent.empty() ? std::string()
                                                  : RandomEventContent[eng::Random::Global().Index(RandomEventContent.size())];
}

void RandomEventBtn::ClickThis() {
    if (const RandomFind* find = FindOf(todayRandomEvent)) Offer(*find);
}

void RandomEventBtn::Offer(const RandomFind& find) {
    DialogeManeger* d = DialogeManeger::Instance.get();
    if (!d) return;
    eng::Weak<RandomEventBtn> self(this);
    // The callback keeps this pointer after Offer has returned, so the find passed in must be a
    // row of Finds() and not a temporary.
    const RandomFind* f = &find;
    std::vector<CenterOptionInform> options;
    // The spot goes with its place: a choice made after that takes nothing.
    options.emplace_back(find.option, find.actionPoints, 0, [self, f] {
        if (RandomEventBtn* s = self.get()) s->Take(*f);
    }, this);
    // Declining costs nothing and has no callback, so the spot stays out and can be tapped again.
    options.emplace_back("算了", 0, 0, nullptr);
    d->ShowDialogueAndCenterOption(WordType::Myword, find.prompt, "我", std::move(options));
}

void RandomEventBtn::Take(const RandomFind& find) {
    // Marked before the reward dialogue opens, so a check made while it is still up already finds
    // the spot taken.
    if (GameSceanManager* places = GameSceanManager::Instance.get())
        if (RandomEventInfo* info = places->GetRandomEvenInfo(*this)) info->IsAccurate = true;
    // Looks at the first character, so an empty sound name plays nothing.
    if (*find.sound)
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound(find.sound, 0.5f);
    // The upper bound of Range is exclusive, hence the + 1: wood with 2 to 4 asks for Range(2, 5)
    // and gets 2, 3 or 4. Equal bounds skip the draw.
    int amount = find.minAmount == find.maxAmount ? find.minAmount : eng::Random::Global().Range(find.minAmount, find.maxAmount + 1);
    if (InventoryManager* stock = InventoryManager::Instance.get()) stock->GainGoodAndDisplay(find.good, amount);
    // The 3 has to agree with the size of RandomFind::lines.
    const char* line = find.lines[eng::Random::Global().Range(0, 3)];
    eng::Weak<RandomEventBtn> self(this);
    if (DialogeManeger* d = DialogeManeger::Instance.get())
        d->ShowDialogueAndShowReward(WordType::Myword, line, "我", [self] {
            if (RandomEventBtn* s = self.get()) s->Show(false);
        });
}

void RandomEventBtn::Update() {
    if (Face) bob_.Step(Face, floattingSpeed, floattingPeriod, time, isUP);
}

eng::Node* AddFindSpot(eng::Node* place, const std::string& key, float appearRate, std::vector<std::string> finds, float x, float y) {
    eng::Node* n = place->AddChild("发现" + key);
    n->Place({0.5f, 0.5f}, {x, y}, {0.9f, 0.9f});
    n->AddComponent<eng::BoxCollider2D>();
    eng::Node* face = eng::WorldObjects::Sprite(n, "Face", "ArtsResources/UI/FindSpot", {0, 0});
    // When the mark's picture did not load, a small brass square takes its place so that the spot
    // can still be seen.
    if (auto* img = face->GetComponent<eng::Image>(); img && !img->sprite()) {
        face->SetSizeDelta({0.8f, 0.8f});
        img->SetColor(ui::palette::Brass);
    }
    // The spot is only filled in here. The roll waits for CheckTodayStat, which needs the name,
    // rate, finds and face set below.
    auto* spot = n->AddComponent<RandomEventBtn>();
    spot->EventName = key;
    spot->AppearRate = appearRate;
    spot->RandomEventContent = std::move(finds);
    spot->Face = face;
    return n;
}

}  // namespace game
