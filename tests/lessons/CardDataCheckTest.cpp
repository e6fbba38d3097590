// The data check of the card and in-class state tables we ship: every card of the deck list is
// there with its lines, every state and colour appears, every level has its lines for boys and
// girls, and no text is used twice.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Log.h"
#include "lessons/CardSystem.h"
#include "support/GameFixture.h"

using namespace game;

// Loads the card and state tables into a CardSystem on a headless canvas and turns each warning or
// error logged on the way into a failure. The two tests then walk the loaded cards and states and
// hand their texts to Text, which rejects an empty one, a repeated one and one with a gendered
// pronoun. The set behind it belongs to the fixture and starts empty for each test, so repeats are
// found among the cards or among the states, but not between the two.
class CardDataCheckTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        cards = Canvas()->AddChild("cards")->AddComponent<CardSystem>();
        // Created before the loads, since their problems are visible in the log alone.
        eng::LogCapture capture;
        cards->LoadCards();
        cards->LoadStat();
        for (auto& l : capture.Lines())
            if (l.level >= eng::LogLevel::Warning) ADD_FAILURE() << l.text;
    }
    void Text(const std::string& t, const std::string& where) {
        EXPECT_FALSE(t.empty()) << where;
        EXPECT_TRUE(texts.insert(t).second) << "used twice: " << t << " (" << where << ")";
        // This is a search for the character anywhere in the text, so an ordinary word such as 其他
        // is rejected too.
        EXPECT_EQ(t.find("他"), std::string::npos) << t;
        EXPECT_EQ(t.find("她"), std::string::npos) << t;
    }
    CardSystem* cards = nullptr;
    std::set<std::string> texts;
};

TEST_F(CardDataCheckTest, CardsAndTheDeck) {
    std::set<std::string> names;
    for (const auto& c : cards->AllCards) {
        EXPECT_TRUE(names.insert(c->CardName).second) << "two cards named " << c->CardName;
        EXPECT_EQ(c->CardCondition, "所有") << c->CardName << " would never take effect";
        EXPECT_GE(c->Cost, 0) << c->CardName;
        Text(c->CardDescription, c->CardName);
        Text(c->CardEffectText, c->CardName);
        EXPECT_GE(c->CardWords.size(), 3u) << c->CardName;
        for (const auto& w : c->CardWords) Text(w, c->CardName);
        ASSERT_TRUE(c->StudentWords) << c->CardName;
        std::set<std::string> levels;
        for (pugi::xml_node w : c->StudentWords.children("StudentWord")) {
            std::string sex = w.attribute("Sex").value(), stat = w.attribute("Stat").value();
            EXPECT_TRUE(sex == "男" || sex == "女") << c->CardName;
            EXPECT_TRUE(stat == "积极" || stat == "一般" || stat == "消极") << c->CardName;
            // The set holds a level once however many lines it has, so a size of 3 means that the
            // three levels checked above are present.
            levels.insert(stat);
            Text(w.child_value(), c->CardName);
        }
        EXPECT_EQ(levels.size(), 3u) << c->CardName << ": a reaction for each level";
    }
    for (const std::string& entry : cards->OriginCardDest) {
        // A deck entry is a name, optionally followed by a colon and more. Without a colon find
        // returns npos and substr keeps the whole entry.
        std::string name = entry.substr(0, entry.find(':'));
        EXPECT_TRUE(names.count(name)) << "the deck names " << name;
    }
    EXPECT_EQ(cards->CardDestCards.size(), 14u);
}

TEST_F(CardDataCheckTest, EveryStateEveryColourAndTheLinesOfEveryLevel) {
    std::set<StatName> states;
    std::set<StatColor> colours;
    std::map<StatType, pugi::xml_node> lines;
    for (const auto& s : cards->StatList) {
        states.insert(s->StatName);
        colours.insert(s->statColor);
        Text(s->Descript, EnumString(s->StatName));
        // States of the same level overwrite one another here, so the lines checked below are
        // those of the last state loaded for that level.
        lines[s->statType] = s->StudentWordNode;
    }
    // The set drops repeats, so equal sizes prove that no value of the enum is missing.
    EXPECT_EQ(static_cast<int>(states.size()), EnumCount<StatName>());
    for (auto c : {StatColor::红, StatColor::绿, StatColor::蓝}) EXPECT_TRUE(colours.count(c)) << EnumString(c);
    EXPECT_EQ(static_cast<int>(lines.size()), EnumCount<StatType>());
    for (auto& [level, block] : lines) {
        SCOPED_TRACE(EnumString(level));
        ASSERT_TRUE(block);
        std::set<std::string> seen;
        for (pugi::xml_node b : block.children("ClassBeggin")) {
            seen.insert(std::string("开始") + b.attribute("Sex").value());
            Text(b.child_value(), EnumString(level));
        }
        for (pugi::xml_node w : block.children("Words"))
            for (pugi::xml_node line : w.children("StudentWord")) {
                // Type and sex are joined into one key, such as LevelUp男, to be matched with the
                // six needed keys below.
                seen.insert(std::string(w.attribute("Type").value()) + line.attribute("Sex").value());
                Text(line.child_value(), EnumString(level));
            }
        for (const char* need : {"开始男", "开始女", "LevelUp男", "LevelUp女", "LevelDowm男", "LevelDowm女"})
            EXPECT_TRUE(seen.count(need)) << need;
    }
}
