/*
 * Builds XML catalogues as strings and feeds them to a real goods manager that stands with its
 * fellow managers on one node. SetUp only creates the components; a test then joins the output of
 * the element helpers, wraps it with Category and passes it to LoadCatalogue, which writes the
 * settings file before the manager reads it. The helpers paste their arguments in unescaped, so
 * every name and child string must already be valid XML.
 */
#pragma once
// The goods manager beside the managers it reports to, on one node, with a catalogue of our own.
#include "core/AchivementManager.h"
#include "app/GameFlow.h"
#include "core/Player.h"
#include "goods/InventoryManager.h"
#include "support/GameFixture.h"
#include "core/DialogeManeger.h"
#include "app/GamePanels.h"

class GoodsTest : public testsupport::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        eng::Node* n = Canvas()->AddChild("managers");
        n->AddComponent<game::GamePanels>();
        dialogue = n->AddComponent<game::DialogeManeger>();
        n->AddComponent<game::AchivementManager>();
        player = n->AddComponent<game::Player>();
        gm = n->AddComponent<game::GameFlow>();
        goods = n->AddComponent<game::InventoryManager>();
    }
    // Loads a catalogue made of the given <Catogery> elements.
    void LoadCatalogue(const std::string& categories) {
        WriteData("GoodSettings", "<GoodSettings>" + categories + "</GoodSettings>");
        goods->LoadGoods();
    }
    game::DialogeManeger* dialogue = nullptr;
    game::Player* player = nullptr;
    // Held by the base type although SetUp adds a GameFlow, so tests reach only what GameManager
    // declares.
    game::GameManager* gm = nullptr;
    game::InventoryManager* goods = nullptr;
};

// One <Good> element: its attributes and the children that follow the description.
inline std::string GoodXml(const std::string& name, const std::string& type, const std::string& children, int price = 10) {
    return "<Good GoodName=\"" + name + "\" GoodType=\"" + type + "\" Price=\"" + std::to_string(price) +
           "\"><Descript>" + name + "的描述</Descript>" + children + "</Good>";
}
// Nutrition 8, cooking 6 and the default price of 10 are the same for each vegetable, so expected
// sums can be worked out by hand; `kind` changes the produce type alone.
inline std::string Veg(const std::string& name, const std::string& kind = "蔬菜") {
    return GoodXml(name, "农产品", "<FarmProduceType>" + kind + "</FarmProduceType><NutritiveValue>8</NutritiveValue><CookingValue>6</CookingValue>");
}
// Written out in full because GoodXml would make the description from the name, while a fish needs
// the [重量] and [营养] placeholders in it.
inline std::string FishXml(const std::string& name, int lo, int hi) {
    return "<Good GoodName=\"" + name + "\" GoodType=\"农产品\" Price=\"30\"><Descript>[重量]，[营养]。</Descript>"
           "<FarmProduceType>鱼类</FarmProduceType><NutritiveValue>61</NutritiveValue><CookingValue>9</CookingValue>"
           "<MinGetValue>" + std::to_string(lo) + "</MinGetValue><MaxGetValue>" + std::to_string(hi) +
           "</MaxGetValue><MinWeight>0.3</MinWeight><MaxWeight>1.2</MaxWeight></Good>";
}
inline std::string ConsumableXml(const std::string& name, const std::string& kind, const std::string& type = "消耗品") {
    return GoodXml(name, type, "<ConsumableType>" + kind + "</ConsumableType><EffectValue>3</EffectValue>");
}
inline std::string Category(const std::string& type, const std::string& goods) {
    return "<Catogery Type=\"" + type + "\">" + goods + "</Catogery>";
}
