#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LoadXml.h"
#include "core/Player.h"
#include "engine/Log.h"
#include "support/GameFixture.h"

using namespace game;

class LoadXmlTest : public testsupport::DataFolderTest {};

TEST_F(LoadXmlTest, SelectionAndTextRules) {
    WriteData("Sample", R"(<Root><Group><Deep><Item Key="a"><V>1</V></Item></Deep></Group>
        <Item><V>x<b>y</b>z</V></Item></Root>)");
    auto doc = GameManager::LoadXml("Sample");
    ASSERT_TRUE(doc);
    auto items = SelectDescendants(*doc, "Item");
    ASSERT_EQ(items.size(), 2u);  // the deeper one first: document order
    XmlRecord first("Sample", "Item", items[0]), second("Sample", "Item", items[1]);
    EXPECT_EQ(first.Attr("Key"), "a");
    EXPECT_EQ(second.Attr("Key"), "");  // a missing attribute reads ""
    EXPECT_EQ(second.Text("V"), "xyz");  // inner markup's text is taken too
    EXPECT_TRUE(second.Ok());
}

TEST(XmlParseTest, NumbersAndBooleans) {
    EXPECT_EQ(ParseXmlInt("-12"), -12);
    EXPECT_EQ(ParseXmlInt(" 7 "), 7);
    EXPECT_FALSE(ParseXmlInt("7.5"));
    EXPECT_FALSE(ParseXmlInt("2147483648"));
    EXPECT_FALSE(ParseXmlInt(""));
    EXPECT_EQ(ParseXmlFloat("0.25"), 0.25f);
    EXPECT_EQ(ParseXmlFloat("-3"), -3.0f);
    EXPECT_FALSE(ParseXmlFloat("0,25"));
    EXPECT_FALSE(ParseXmlFloat("nan"));
    EXPECT_EQ(ParseXmlBool("TRUE"), true);
    EXPECT_EQ(ParseXmlBool("faLse"), false);
    EXPECT_FALSE(ParseXmlBool("yes"));
}

TEST_F(LoadXmlTest, MissingBrokenOrDtdFilesGiveNoneWithOneLine) {
    WriteData("Broken", "<Root><Item></Root>");
    WriteData("WithDtd", R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e "boom">]><Root>&e;</Root>)");
    for (const char* name : {"NoSuchFile", "Broken", "WithDtd"}) {
        eng::LogCapture log;
        EXPECT_FALSE(GameManager::LoadXml(name)) << name;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << name;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << name << ": one line, not an asset warning besides";
        EXPECT_TRUE(log.Contains(name)) << name;
    }
}

TEST_F(LoadXmlTest, ABadRecordIsReportedAndSkippedAlone) {
    WriteData("PlayerPropertySetting", R"(<Root>
      <PlayerProperty PlayerPropertyType="教"><MaxLevel>6</MaxLevel>
        <PlayerPropertyLevelInfo Level="1"><EffectDescriptStr>a</EffectDescriptStr><EffectStr>最大体力：5</EffectStr><NextLevelExperience>50</NextLevelExperience></PlayerPropertyLevelInfo>
      </PlayerProperty>
      <PlayerProperty PlayerPropertyType="画"><MaxLevel>6</MaxLevel></PlayerProperty>
      <PlayerProperty PlayerPropertyType="农"><MaxLevel>六</MaxLevel></PlayerProperty>
      <PlayerProperty PlayerPropertyType="渔"><MaxLevel>6</MaxLevel>
        <PlayerPropertyLevelInfo Level="1"><EffectDescriptStr>a</EffectDescriptStr><EffectStr>钓鱼值：1</EffectStr><NextLevelExperience>五十</NextLevelExperience></PlayerPropertyLevelInfo>
      </PlayerProperty>
      <PlayerProperty PlayerPropertyType="厨"><MaxLevel>5</MaxLevel></PlayerProperty>
    </Root>)");
    Player* p = Canvas()->AddChild("p")->AddComponent<Player>();
    eng::LogCapture log;
    p->LoadPlayerPropertise();
    ASSERT_EQ(p->playerProperties.size(), 2u);
    EXPECT_EQ(p->playerProperties[0].propertyType, PlayerPropertyType::教);
    EXPECT_EQ(p->playerProperties[0].playerPropertyLevelInfoList[0].NextLevelExperience, 50);
    EXPECT_EQ(p->playerProperties[1].propertyType, PlayerPropertyType::厨);
    EXPECT_TRUE(log.Contains("\"画\""));
    EXPECT_TRUE(log.Contains("\"六\""));
    EXPECT_TRUE(log.Contains("\"五十\""));
    EXPECT_TRUE(log.Contains("PlayerPropertySetting"));
}
