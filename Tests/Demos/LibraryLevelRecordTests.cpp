/*
 * Checks how road levels and their cell records pass between structs and JSON text. A list of
 * Grids is written by JsonHelper as an object with an "Items" array and read back from it, while
 * GridSystemData reads the level around it and keeps the records as text in its grids field, to be
 * parsed in a second step. Reading records is lenient: a bad field keeps its default and a bad
 * entry is dropped. The level itself must be a JSON object, or reading it fails with an error
 * text. Captured logs show which of these cases give a warning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Demos/Road/GridSystemData.h"
#include "Demos/Road/Grids.h"
#include "Demos/Road/JsonHelper.h"

namespace {

// A record with every field away from its default.
Grids Filled() {
    // The numbers all differ, except that active and directionValueTwo are both 1, so nearly any
    // two fields mixed up while writing or reading would break the comparison. A new field needs a
    // value here as well, or the round trip would not notice its loss.
    Grids r;
    r.directionValueTwo = 1;
    r.gridElementValueTwo = 2;
    r.colorControllerValueTwo = 3;
    r.directionValue = 4;
    r.gridElementValue = 5;
    r.colorControllerValue = 6;
    r.x = 7;
    r.y = 8;
    r.otherOneX = 9;
    r.otherOneY = 10;
    r.otherTwoX = 11;
    r.otherTwoY = 12;
    r.otherThreeX = 13;
    r.otherThreeY = 14;
    r.otherFourX = 15;
    r.otherFourY = 16;
    r.active = 1;
    r.activeTwo = 17;
    r.baseValue = 18;
    r.hasVisited = true;
    return r;
}

}  // namespace

TEST(Grids, StartsAtTheAuthoringDefaults) {
    const Grids r;
    // These six start at -1 because 0 is a value of its own for them: the road builder turns an
    // element with direction 0 to a yaw of 180.
    for (int v : {r.directionValueTwo, r.gridElementValueTwo, r.colorControllerValueTwo, r.directionValue,
                  r.gridElementValue, r.colorControllerValue})
        EXPECT_EQ(v, -1);
    for (int v : {r.x, r.y, r.otherOneX, r.otherOneY, r.otherTwoX, r.otherTwoY, r.otherThreeX, r.otherThreeY,
                  r.otherFourX, r.otherFourY, r.active, r.activeTwo, r.baseValue})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(r.hasVisited);
}

TEST(Grids, DeepCopyIsIndependentOfTheOriginal) {
    Grids original = Filled();
    Grids copy = original.DeepCopy();
    EXPECT_EQ(copy, original);
    copy.x = 99;
    copy.hasVisited = false;
    EXPECT_EQ(original.x, 7);
    EXPECT_TRUE(original.hasVisited);
}

TEST(JsonHelper, RoundTripsEveryFieldInDeclarationOrder) {
    // The second record is all defaults, so values of -1, 0 and false have to survive the trip
    // too.
    const std::vector<Grids> records = {Filled(), Grids{}};
    const std::string text = JsonHelper::ToJson(records);
    EXPECT_EQ(JsonHelper::FromJson<Grids>(text), records);

    // ordered_json keeps the keys in the order of the text; the plain json type would sort them by
    // name and hide the declaration order.
    const auto json = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(json.size(), 1u);
    const auto& first = json.at("Items").at(0);
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "directionValueTwo");
    EXPECT_EQ(keys.back(), "hasVisited");
    // Nineteen whole numbers and one bool. With the first and last key fixed above, a field added
    // to the record changes this count.
    EXPECT_EQ(keys.size(), 20u);
    EXPECT_TRUE(first.at("hasVisited").is_boolean());
    EXPECT_EQ(first.at("x"), 7);
}

TEST(JsonHelper, MissingOrMistypedKeysLeaveTheDefaults) {
    // In the second record each key fails in its own way: text for a number, a fraction for a
    // whole number, a number for a bool, and 4294967296 (2^32), which does not fit an int. None of
    // them spoils the record or shifts the ones after it.
    const auto records = JsonHelper::FromJson<Grids>(
        R"({"Items": [{"x": 2, "y": 3, "active": 1},
                      {"x": "two", "gridElementValue": 1.5, "hasVisited": 1, "y": 4294967296},
                      {}]})");
    ASSERT_EQ(records.size(), 3u);
    Grids expected;
    expected.x = 2;
    expected.y = 3;
    expected.active = 1;
    EXPECT_EQ(records[0], expected);
    EXPECT_EQ(records[1], Grids{});
    EXPECT_EQ(records[2], Grids{});
}

TEST(JsonHelper, TextsWithoutRecordsGiveNone) {
    struct Case {
        const char* text;
        bool warns;
    };
    // Well-formed JSON without an "Items" array gives no records and no warning, and the key is
    // case-sensitive, so "items" does not count. Only text that cannot be parsed warns, and empty
    // text is such a case.
    const Case cases[] = {
        {R"({})", false},
        {R"({"items": [{"x": 1}]})", false},
        {R"({"Items": {"x": 1}})", false},
        {R"([{"x": 1}])", false},
        {R"({"Items": [)", true},
        {"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so the count starts from zero.
        Engine::Log::Capture log;
        EXPECT_TRUE(JsonHelper::FromJson<Grids>(c.text).empty());
        EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "not valid JSON"), c.warns ? 1 : 0);
    }
}

TEST(JsonHelper, EntriesThatAreNotObjectsAreSkipped) {
    Engine::Log::Capture log;
    const auto records = JsonHelper::FromJson<Grids>(R"({"Items": [3, {"x": 1}, null]})");
    // The number and the null are dropped with one warning each, so the record that was second in
    // the text becomes the first in the result.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].x, 1);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "is not an object"), 2);
}

TEST(GridSystemData, ReadsTheLevelWithRecordsAsTextOrAsAnObject) {
    // mergeAreaCount is left out on purpose of the check below: the 5 expected there is the
    // default.
    const auto asObject = GridSystemData::FromJson(
        R"({"level": 4, "gridSizeX": 6, "gridSizeY": 9, "isLock": true,
            "GemOptionsList": [{"targetGemCount": 3}], "grids": {"Items": [{"x": 1, "y": 2}]}})");
    ASSERT_TRUE(asObject);
    EXPECT_EQ(asObject->level, 4);
    EXPECT_EQ(asObject->gridSizeX, 6);
    EXPECT_EQ(asObject->gridSizeY, 9);
    EXPECT_EQ(asObject->mergeAreaCount, 5);
    EXPECT_TRUE(asObject->isLock);
    ASSERT_EQ(asObject->GemOptionsList.size(), 1u);
    EXPECT_EQ(asObject->GemOptionsList[0].targetGemCount, 3);

    // Here the records are a JSON string inside the JSON, with their quotes escaped. Whichever
    // form was read, grids ends up as text that FromJson accepts, which the loop below shows for
    // both.
    const auto asText = GridSystemData::FromJson(R"({"grids": "{\"Items\": [{\"x\": 1, \"y\": 2}]}"})");
    ASSERT_TRUE(asText);
    EXPECT_EQ(asText->gridSizeX, 5);
    for (const auto* level : {&*asObject, &*asText}) {
        const auto cells = JsonHelper::FromJson<Grids>(level->grids);
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].y, 2);
    }
}

TEST(GridSystemData, RefusesTextThatIsNotAnObjectAndMissingFiles) {
    std::string error;
    // The text is valid JSON, but an array at the top is no level.
    EXPECT_FALSE(GridSystemData::FromJson("[1, 2]", &error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the next check cannot pass on the first failure's message.
    error.clear();
    EXPECT_FALSE(GridSystemData::Load("/nonexistent/road.json", &error));
    EXPECT_NE(error.find("/nonexistent/road.json"), std::string::npos);
}
