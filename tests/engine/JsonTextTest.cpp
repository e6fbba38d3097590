#include <gtest/gtest.h>

#include "engine/JsonText.h"

namespace {

using eng::Json;

// Without number texts the layout is nlohmann's own two-space dump; a number text stands as given.
TEST(JsonText, LaidOutAsNlohmannWithNumberTextsVerbatim) {
    const Json docs[] = {
        Json::object(),
        Json::array(),
        Json::parse(R"({"z": 1, "a": [], "o": {}, "s": "引号\"\\\n\t\u0001/😀", "n": null, "b": [true, false, -3, 18446744073709551615],
                        "deep": [[{"x": [1, {"y": {}}]}], []]})"),
    };
    for (const Json& doc : docs) EXPECT_EQ(eng::JsonText(doc), doc.dump(2) + "\n");

    Json doc = Json::object();
    doc["single"] = eng::JsonNumberText("0.100000001");
    doc["list"] = Json::array({eng::JsonNumberText("1"), eng::JsonNumberText("-0.0")});
    EXPECT_EQ(eng::JsonText(doc), "{\n  \"single\": 0.100000001,\n  \"list\": [\n    1,\n    -0.0\n  ]\n}\n");
    Json back = eng::ParseJson(eng::JsonText(doc));
    EXPECT_EQ(back["single"].get<double>(), 0.100000001);
    EXPECT_TRUE(back["list"][1].is_number_float());
}

// A string that is not UTF-8 is named by where it stands, or written with U+FFFD when asked.
TEST(JsonText, BadUtf8IsNamedOrReplaced) {
    Json doc = {{"class", Json::array({Json::object(), Json{{"名字", "小\xff"}}})}};
    try {
        eng::JsonText(doc);
        ADD_FAILURE() << "written";
    } catch (const eng::JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("the string at /class/1/名字 cannot be written as JSON: invalid UTF-8 byte"),
                  std::string::npos) << e.what();
    }
    EXPECT_NE(eng::JsonText(doc, true).find("\"名字\": \"小\xef\xbf\xbd\""), std::string::npos);
}

}  // namespace
