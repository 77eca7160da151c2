// The JSON value: kinds, sorted objects with last-wins keys, equality.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/json.h"

namespace inkwright::base {
namespace {

TEST(JsonValue, DuplicateKeysLastWinsAndKeysSortByBytes) {
  struct Case {
    std::string_view input;
    std::string_view compact;
  };
  const Case cases[] = {
      {R"({"b":1,"a":2,"b":3})", R"({"a":2,"b":3})"},
      {R"({"a":1,"a":{"x":1},"a":null})", R"({"a":null})"},
      {R"({"a":[1],"a":[2]})", R"({"a":[2]})"},
      {R"({"b":0,"B":1,"a":2,"\u00e9":3,"":4})", "{\"\":4,\"B\":1,\"a\":2,\"b\":0,\"\xC3\xA9\":3}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    auto v = parse_json(c.input);
    ASSERT_TRUE(v) << v.error().text();
    EXPECT_EQ(to_json_text(*v), c.compact);
  }
}

TEST(JsonValue, BuildAndLookUp) {
  JsonValue v;
  v.set("z", 1);
  v.set("a", "text");
  v.set("z", 2);  // replaces
  ASSERT_TRUE(v.is_object());
  EXPECT_EQ(v.as_object()->size(), 2u);
  ASSERT_NE(v.find("z"), nullptr);
  EXPECT_EQ(v.find("z")->as_u64(), 2u);
  EXPECT_EQ(*v.find("a")->as_string(), "text");
  EXPECT_EQ(v.find("missing"), nullptr);
  EXPECT_TRUE(v.as_object()->erase("a"));
  EXPECT_FALSE(v.as_object()->erase("a"));
  EXPECT_EQ(JsonValue(5).find("a"), nullptr);

  JsonValue list;
  list.push_back(1);
  list.push_back(JsonValue());
  EXPECT_EQ(list.at_index(1)->kind(), JsonKind::Null);
  EXPECT_EQ(list.at_index(2), nullptr);
  EXPECT_THROW(JsonValue("s").push_back(1), std::logic_error);
  EXPECT_THROW(JsonValue(1.5).set("k", 1), std::logic_error);
}

TEST(JsonValue, NumberKindsAndAccessors) {
  EXPECT_EQ(JsonValue(5).kind(), JsonKind::U64);
  EXPECT_EQ(JsonValue(-5).kind(), JsonKind::I64);
  EXPECT_EQ(JsonValue(5u).kind(), JsonKind::U64);
  EXPECT_EQ(JsonValue(2.0f).kind(), JsonKind::F64);
  EXPECT_EQ(JsonValue(5), *parse_json("5"));
  EXPECT_EQ(JsonValue(-5), *parse_json("-5"));
  EXPECT_EQ(JsonValue(5).as_i64(), 5);
  EXPECT_EQ(JsonValue(-5).as_u64(), std::nullopt);
  EXPECT_EQ(JsonValue(UINT64_MAX).as_i64(), std::nullopt);
  EXPECT_EQ(JsonValue(-5).as_f64(), -5.0);
  EXPECT_EQ(JsonValue(1.5).as_u64(), std::nullopt);
  EXPECT_EQ(JsonValue(true).as_bool(), true);
  EXPECT_EQ(JsonValue("x").as_bool(), std::nullopt);
  // A single is widened: its printed digits are those of the double.
  EXPECT_EQ(to_json_text(JsonValue(0.1f)), "0.10000000149011612");
  // A float holding a whole number is still a float.
  EXPECT_NE(JsonValue(1.0), JsonValue(1));
  EXPECT_NE(JsonValue(false), JsonValue());
  EXPECT_EQ(*parse_json(R"({"a":[1,{"b":null}]})"), *parse_json(R"({ "a" : [ 1 , { "b" : null } ] })"));
  EXPECT_NE(*parse_json(R"([1,2])"), *parse_json(R"([2,1])"));
}

}  // namespace
}  // namespace inkwright::base
