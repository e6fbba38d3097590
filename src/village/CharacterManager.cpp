/*
 * Reads the villagers from XML, decides each morning where they stand, and makes some of them
 * requesters with a commission and a notice. Loading fills CharacterList, which the draw, the
 * lookups and the saves share, so it has to come first. The draw empties TodayDelegate and the
 * dialogue manager's notes, sets CurrentCharacterStat and then runs the chosen request makers by
 * name; these end in PostRequest, which appends to both lists. Other parts of the game reach the
 * villagers through hooks that Awake installs and OnDestroy clears.
 */
#include "village/CharacterManager.h"

#include "core/SaveRanges.h"

#include <cstdlib>

#include "core/DialogueBoxes.h"

#include "core/AchivementManager.h"
#include "core/EnumTable.h"
#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/TimeSystem.h"
#include "core/VillageLink.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "core/DialogeManeger.h"
#include "core/DialogueBoxes.h"
#include "ui/RandomTool.h"
#include "core/TodayNotes.h"

namespace game {

namespace {
const std::string kColon = "：";

// Splits at the first full-width colon: "Random：0.3" gives {"Random", "0.3"}, and a text without
// one comes back whole with an empty second part. The colon takes several bytes in UTF-8, so its
// own size is skipped, not one character.
std::pair<std::string, std::string> SplitMode(const std::string& text) {
    size_t at = text.find(kColon);
    if (at == std::string::npos) return {text, std::string()};
    return {text.substr(0, at), text.substr(at + kColon.size())};
}

TodayNotes* Notes() {
    DialogeManeger* d = DialogeManeger::Instance.get();
    return d ? &d->TodayNoteList() : nullptr;
}
}  // namespace

void CharacterManager::Awake() {
    eng::RegisterInstance(Instance, this);
    // A manager that did not become Instance leaves the hooks as they are. The hooks capture
    // nothing and look Instance up at each call, so they hold no pointer to a manager that may be
    // gone.
    if (Instance.get() != this) return;
    VillageLink::TodayNoteCount = [] {
        TodayNotes* n = Notes();
        return n ? static_cast<int>(n->size()) : 0;
    };
    // Returns a copy; nullopt stands for an unknown villager as well as for one who is nowhere
    // today.
    VillageLink::CurrentCharacterStat = [](const std::string& villager) -> std::optional<CharacterStat> {
        CharacterManager* m = Instance.get();
        Character* c = m ? m->GetCharacter(villager) : nullptr;
        if (!c || !c->CurrentCharacterStat) return std::nullopt;
        return *c->CurrentCharacterStat;
    };
    VillageLink::Relationship = [](const std::string& villager) {
        CharacterManager* m = Instance.get();
        Character* c = m ? m->GetCharacter(villager) : nullptr;
        return c ? c->Relationship : 0;
    };
    DialogeManeger::TodayDelegateNeed = [](const std::string& villager) -> std::optional<std::string> {
        CharacterManager* m = Instance.get();
        return m ? m->TodayDelegateNeed(villager) : std::nullopt;
    };
    // The dialogue box shows a favourite's relationship and every villager's face.
    DialougeBox::FavouriteRelationship = [](const std::string& villager, int& relationship) {
        CharacterManager* m = Instance.get();
        Character* c = m ? m->GetCharacter(villager) : nullptr;
        // On false the caller's relationship is left untouched.
        if (!c || !c->IsFavorite || !c->CharacterFetters) return false;
        relationship = c->Relationship;
        return true;
    };
    DialougeBox::PortraitOf = [](const std::string& villager) {
        CharacterManager* m = Instance.get();
        return m && m->GetCharacter(villager) ? PortraitPath(villager) : std::string();
    };
}

std::string CharacterManager::PortraitPath(const std::string& villager) { return "ArtsResources/CharacterFace/" + villager; }

void CharacterManager::OnDestroy() {
    // Has to come before UnregisterInstance, while Instance still tells whether this manager owns
    // the hooks; another manager being destroyed must not clear them.
    if (Instance.get() == this) {
        VillageLink::TodayNoteCount = nullptr;
        VillageLink::CurrentCharacterStat = nullptr;
        VillageLink::Relationship = nullptr;
        DialogeManeger::TodayDelegateNeed = nullptr;
        DialougeBox::FavouriteRelationship = nullptr;
        DialougeBox::PortraitOf = nullptr;
    }
    eng::UnregisterInstance(Instance, this);
}

// ---------------------------------------------------------------------------------------------
// Data

void CharacterManager::LoadCharacter() {
    static const char* kFile = "CharacterSetting";
    auto doc = GameManager::LoadXml(kFile);
    if (!doc) return;
    LoadCharacterFrom(*doc, kFile);
}

void CharacterManager::LoadCharacterFrom(const pugi::xml_node& root, const std::string& file) {
    // Villagers are appended, so the old size is kept for the check at the end: 3 before and 11
    // after means this call read 8.
    const size_t before = CharacterList.size();
    for (const pugi::xml_node& node : SelectDescendants(root, "Character")) {
        XmlRecord r(file, "Character", node);
        auto c = std::make_unique<Character>();
        c->characterName = r.Name("Name");
        std::optional<bool> favourite = ParseXmlBool(r.Attr("isFavorite"));
        // A missing or unreadable flag does not drop the villager: he is kept as no favourite and
        // so gets no Fetters.
        if (!favourite) eng::Log::Error(file + ": villager " + c->characterName + " has no isFavorite true or false");
        c->IsFavorite = favourite.value_or(false);
        std::string sex = InnerText(node.child("Sex"));
        if (sex == "Male") c->characterSex = CharacterSex::Male;
        else if (sex == "Female") c->characterSex = CharacterSex::Female;
        else eng::Log::Error(file + ": villager " + c->characterName + " has no Sex Female or Male");
        if (c->IsFavorite) {
            c->CharacterFetters = std::make_unique<Fetters>();
            for (const pugi::xml_node& f : SelectDescendants(node.child("Fetters"), "Fetter")) {
                XmlRecord fr(file, "Fetter", f);
                fr.Identify("Character", c->characterName);
                Fetter fetter;
                fetter.Level = fr.AttrInt("Level", kSavedFetterLevel.lo, kSavedFetterLevel.hi);  // as a save holds it
                fetter.Relationship = fr.AttrInt("RelationShip");
                fetter.FameNeed = fr.AttrInt("FameNeed");
                fetter.Effect = fr.Text("Effect");
                fetter.Dialogue = fr.Text("Dialouge");
                // A broken level is left out by itself; the villager and his other levels stay.
                if (!fr.Report()) continue;
                c->CharacterFetters->FetterList.push_back(std::move(fetter));
            }
        }
        // States are not checked as records: a missing attribute becomes an empty string, and a
        // mode with an unknown key is passed over by the draw.
        for (const pugi::xml_node& s : SelectDescendants(node.child("MainPlace"), "Stat")) {
            CharacterStat stat;
            stat.StatName = s.attribute("StatName").value();
            stat.PlaceName = s.attribute("PlaceName").value();
            stat.statMode = InnerText(s.child("StatMode"));
            c->CharacterMainPlace.CharacterStatList.push_back(std::move(stat));
        }
        if (!r.Report()) continue;
        CharacterList.push_back(std::move(c));
    }
    WarnIfNoRecords(file, CharacterList.size() - before);
}

// The first villager of that name counts. The pointer belongs to CharacterList, which holds
// unique_ptr, so it stays valid when the list grows.
Character* CharacterManager::GetCharacter(const std::string& characterName) const {
    for (const auto& c : CharacterList)
        if (c->characterName == characterName) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The morning draw

void CharacterManager::DetaimineTodayCharacterStat() {
    // PostRequest appends, so yesterday's commissions and notices must go first; the early return
    // of the first day then leaves both lists empty too.
    TodayDelegate.clear();
    if (TodayNotes* n = Notes()) n->clear();
    GameManager* gm = GameManager::Instance.get();
    TimeSystem timer = gm ? gm->Timer : TimeSystem();

    // The very first day has no dice: a villager with a Random state gets it whatever its rate,
    // and there is no festival check and no requester.
    if (timer.Year == 1 && timer.Day == 1) {
        for (const auto& c : CharacterList)
            for (const CharacterStat& s : c->CharacterMainPlace.CharacterStatList)
                if (SplitMode(s.statMode).first == "Random") c->CurrentCharacterStat = std::make_shared<CharacterStat>(s);
        return;
    }

    // A villager whom no step below places must not keep yesterday's state.
    for (const auto& c : CharacterList) c->CurrentCharacterStat = nullptr;

    const std::string festival(EnumName(timer.TodayFestival));
    std::vector<Character*> rest;
    for (const auto& c : CharacterList) {
        bool matched = false;
        for (const CharacterStat& s : c->CharacterMainPlace.CharacterStatList) {
            auto [key, value] = SplitMode(s.statMode);
            // The value must equal the enum name of today's festival. A villager placed here stays
            // out of rest, so he cannot become a requester and no Random roll can move him.
            if (key == "EventDay" && value == festival) {
                c->CurrentCharacterStat = std::make_shared<CharacterStat>(s);
                matched = true;
            }
        }
        if (!matched) rest.push_back(c.get());
    }

    std::vector<Character*> shuffled;
    for (int i : RandomTool::RandomOutFromList(static_cast<int>(rest.size()), static_cast<int>(rest.size())))
        shuffled.push_back(rest[i]);

    // The repeats are the weights: of the five entries one gives no requester, three give one and
    // one gives two.
    static constexpr int kRequesterCounts[] = {0, 1, 1, 1, 2};
    int k = kRequesterCounts[eng::Random::Global().Range(0, 5)];
    std::vector<Character*> requesters;
    std::vector<std::string> makers;
    for (int i : RandomTool::RandomOutFromList(k, static_cast<int>(shuffled.size()))) {
        Character* c = shuffled[i];
        for (const CharacterStat& s : c->CharacterMainPlace.CharacterStatList) {
            auto [key, value] = SplitMode(s.statMode);
            // A drawn villager without a Delegate state posts nothing, stays out of requesters and
            // still takes part in the Random roll below. The value is the name of his request
            // maker, kept until the draw is over.
            if (key != "Delegate") continue;
            c->CurrentCharacterStat = std::make_shared<CharacterStat>(s);
            makers.push_back(value);
            requesters.push_back(c);
        }
    }
    // Requesters leave the list so that a Random roll cannot overwrite the state they wait in.
    std::erase_if(shuffled, [&](Character* c) { return std::find(requesters.begin(), requesters.end(), c) != requesters.end(); });

    for (Character* c : shuffled) {
        for (const CharacterStat& s : c->CharacterMainPlace.CharacterStatList) {
            auto [key, value] = SplitMode(s.statMode);
            if (key != "Random") continue;
            float r = eng::Random::Global().Value();
            std::optional<float> rate = ParseXmlFloat(value);
            if (!rate) eng::Log::Error("CharacterSetting: villager " + c->characterName + " has a Random state with no number: " + value);
            // The value is a chance: with "Random：0.3" a roll of 0.25 places the villager and a
            // roll of 0.3 does not. An unreadable rate counts as a failed roll.
            c->CurrentCharacterStat = (rate && r < *rate) ? std::make_shared<CharacterStat>(s) : nullptr;
        }
    }

    // The requesters post their commissions once the draw is over.
    for (const std::string& maker : makers) RunRequestMaker(maker);
}

// ---------------------------------------------------------------------------------------------
// Requests

bool CharacterManager::RunRequestMaker(const std::string& name) {
    using Maker = void (CharacterManager::*)();
    // The value of a Delegate state is compared with these names exactly, so a new maker needs a
    // row here as well as its method.
    static const std::pair<const char*, Maker> kMakers[] = {
        {"刘大妈要鱼", &CharacterManager::刘大妈要鱼},     {"老张要鱼饵", &CharacterManager::老张要鱼饵},
        {"李二狗要口粮", &CharacterManager::李二狗要口粮}, {"陶老要肉", &CharacterManager::陶老要肉},
        {"何厂长要帮忙", &CharacterManager::何厂长要帮忙}, {"陈奶奶要帮忙", &CharacterManager::陈奶奶要帮忙},
        {"老农要帮忙", &CharacterManager::老农要帮忙},     {"肥波委托", &CharacterManager::肥波委托}};
    for (const auto& [n, maker] : kMakers)
        if (name == n) {
            (this->*maker)();
            return true;
        }
    eng::Log::Warning("a villager's request names no request maker: " + name);
    return false;
}

// Draws one "good：amount" wish and lets the callbacks word it: notice for the day's notes, needStr
// for dialogue lines and the loss line of a delivery. With an empty pool, as the helps pass it,
// good and amount stay empty and need keeps its starting text, which has no colon and so no
// amount.
void CharacterManager::PostRequest(const std::string& villager, const std::string& maker, const std::vector<std::string>& pool,
                                   const Text& notice, const Text& needStr) {
    std::string need = "sdf", good, amount;
    if (!pool.empty()) {
        need = pool[eng::Random::Global().Range(0, static_cast<int>(pool.size()))];
        std::tie(good, amount) = SplitMode(need);
    }
    // The notice needs a dialogue manager; the commission is recorded even without one.
    if (TodayNotes* n = Notes()) n->push_back(Node{villager, notice(good, amount)});
    TodayDelegate.push_back(CharacterDelegate{villager, maker, need, needStr(good, amount)});
}

namespace {
// Uses neither argument, since a help has no goods to name.
std::string HelpNeed(const std::string&, const std::string&) { return "<color=red> 份</color>"; }

// A count as it is said before a measure word: "1" and "条" give "一条", "2" and "个" give "两个";
// counts past ninety-nine stay in figures.
std::string Counted(const std::string& amount, const char* measure) {
    // Index 0 is empty so that round tens end after "十": 20 gives "二十", 12 gives "十二" and 25 gives
    // "二十五".
    static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    const int n = std::atoi(amount.c_str());
    std::string said;
    // Tested before the table, whose own entry for 2 is "二".
    if (n == 2) said = "两";
    else if (n >= 1 && n <= 9) said = kDigits[n];
    else if (n >= 10 && n <= 99) said = std::string(n >= 20 ? kDigits[n / 10] : "") + "十" + kDigits[n % 10];
    else said = amount;
    return said + measure;
}

// How the feed 肥波 asks for is counted: cabbages by the head, maize by the cob.
const char* FeedMeasure(const std::string& good) {
    if (good == "白菜") return "棵";
    if (good == "玉米") return "根";
    return "个";
}
}  // namespace

// A repeated entry has a better chance: 禾花鱼 and 鲫鱼 hold two of the five each, 鲈鱼 one. The fish
// also sets the gift in 刘大妈给鱼, so a new one needs a number there. "鲈鱼：1" gives the need string
// "$一条鲈鱼$".
void CharacterManager::刘大妈要鱼() {
    PostRequest(
        "刘大妈", "刘大妈要鱼", {"鲈鱼：1", "禾花鱼：1", "禾花鱼：1", "鲫鱼：1", "鲫鱼：1"},
        [](auto& g, auto& n) {
            return "今天咱那孙女想吃<color=red>" + g + "</color>了，哪位父老乡亲家里有<color=red>" + Counted(n, "条") + g +
                   "</color>的，记得来湖边找咱啊，不会亏待你的！";
        },
        [](auto& g, auto& n) { return "$" + Counted(n, "条") + g + "$"; });
}

// A pool of one entry makes the wish fixed, worded "$三条蚯蚓$".
void CharacterManager::老张要鱼饵() {
    PostRequest(
        "老张", "老张要鱼饵", {"蚯蚓：3"},
        [](auto&, auto&) {
            return std::string("俺今天准备去湖边钓一整天的鱼，怕准备的鱼饵不够，哪位大哥大姐家里有多余的鱼饵的，欢迎来湖边找俺！");
        },
        [](auto& g, auto& n) { return "$" + Counted(n, "条") + g + "$"; });
}

// 李二狗给口粮 chooses its gift by these two names, so the pool and that method must change together.
void CharacterManager::李二狗要口粮() {
    PostRequest(
        "李二狗", "李二狗要口粮", {"柿子：3", "野草莓：3"},
        [](auto& g, auto& n) {
            return "今天上山口粮带少了，哪位能给二狗我捎来<color=red>" + Counted(n, "个") + g + "</color>？我就在山脚等着，来<color=red>山脚</color>找我。";
        },
        [](auto& g, auto& n) { return "$" + Counted(n, "个") + g + "$"; });
}

void CharacterManager::陶老要肉() {
    PostRequest(
        "陶老", "陶老要肉", {"牛肉：1", "猪肉：1", "鸡肉：2"},
        [](auto& g, auto& n) {
            return "吃素多日，猛然发现已不知肉味，奈何家中不养鸡不养鸭，哪位好心人能给我带来<color=red>" + Counted(n, "份") + g +
                   "</color>，也让我老人家吃顿荤菜。我在<color=red>山脚</color>等着。";
        },
        [](auto& g, auto& n) { return "$" + Counted(n, "份") + g + "$"; });
}

// The measure follows the good, so "玉米：4" reads "四根玉米" and "土豆：6" reads "六个土豆".
void CharacterManager::肥波委托() {
    PostRequest(
        "肥波", "肥波委托", {"白菜：8", "白菜：8", "土豆：6", "土豆：6", "玉米：4"},
        [](auto& g, auto& n) {
            return "江湖救急，江湖救急，俺家里的饲料不够用啦，哪个家里有<color=red>" + Counted(n, FeedMeasure(g)) + g +
                   "</color>的，快来<color=red>集市</color>找俺啊，高价收！";
        },
        [](auto& g, auto& n) { return "$" + Counted(n, FeedMeasure(g)) + g + "$"; });
}

// The empty pool marks a help: no goods are drawn, and 何厂长帮忙 gives its reward without looking at
// the need.
void CharacterManager::何厂长要帮忙() {
    PostRequest(
        "何厂长", "何厂长要帮忙", {},
        [](auto&, auto&) {
            return std::string(
                "嗐！今天厂里突然来了一个大订单，奈何我昨天一冲动给工人们放了个假，今天人手严重不足啊，村子里有空的人快来帮帮我吧！有报酬，不白干！我在<color=red>印刷厂</color>等你！");
        },
        HelpNeed);
}

void CharacterManager::陈奶奶要帮忙() {
    PostRequest(
        "陈奶奶", "陈奶奶要帮忙", {},
        [](auto&, auto&) {
            return std::string(
                "唉，人老了跟不上时代咯。最近我孙子他越来越不愿意和我玩了。不知道有没有人愿意来帮老人家带一下孙子，半天也行啊唉。就在<color=red>田野</color>这里。");
        },
        HelpNeed);
}

void CharacterManager::老农要帮忙() {
    PostRequest(
        "老农", "老农要帮忙", {},
        [](auto&, auto&) {
            return std::string("今日丰收，咱一个人忙不过来，有没有兄弟姐妹下地来帮个忙？收成分你一些！别忘了咱在<color=red>田野</color>这里。");
        },
        HelpNeed);
}

std::optional<std::string> CharacterManager::TodayDelegateNeed(const std::string& villager) const {
    for (const CharacterDelegate& d : TodayDelegate) {
        if (d.CharacterName != villager) continue;
        std::string s = d.NeedStr;
        // Works on a copy, so the stored NeedStr keeps its spaces. A help's "<color=red>
        // 份</color>" becomes "<color=red>份</color>".
        std::erase(s, ' ');
        return s;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// 博爱 and saves

void CharacterManager::CheckAchivement() {
    // With no favourites the loop would find nobody below 100, so this flag keeps an empty list
    // from earning the achievement. Favourites at 100, 100 and 99 earn nothing either.
    bool any = false;
    for (const auto& c : CharacterList) {
        if (!c->IsFavorite) continue;
        any = true;
        if (c->Relationship < 100) return;
    }
    if (!any) return;
    if (AchivementManager* a = AchivementManager::Instance.get()) a->DoAchivement("博爱");
}

std::vector<CharacterSaver> CharacterManager::SaveCharacters() const {
    std::vector<CharacterSaver> out;
    for (const auto& c : CharacterList) out.push_back(c->Save());
    return out;
}

// Matches by name, so the order of the savers does not matter, but CharacterSetting must be loaded
// first. A villager without a saver keeps his present values.
void CharacterManager::LoadCharacters(const std::vector<CharacterSaver>& savers) {
    for (const CharacterSaver& s : savers) {
        if (Character* c = GetCharacter(s.CharacterName)) c->LoadCharacter(s);
        else eng::Log::Warning("a saved villager is not in CharacterSetting: " + s.CharacterName);
    }
}

}  // namespace game
