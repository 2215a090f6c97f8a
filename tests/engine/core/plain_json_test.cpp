// The quick reader of content JSON must make exactly the value nlohmann's
// parser makes (numbers of the same kind included), and hand everything it
// does not read that way to the full parser, which reads it or refuses it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/PlainJson.h"

namespace {

using nlohmann::json;

/// Same value and same kind all the way down (json's == takes 1 and 1u, or 1 and 1.0, for equal).
void expectSame(const json& a, const json& b, const std::string& where = "(root)") {
  ASSERT_EQ(a.type(), b.type()) << where;
  if (a.is_object()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt) {
      ASSERT_EQ(it.key(), jt.key()) << where;
      expectSame(*it, *jt, where + "." + it.key());
    }
  } else if (a.is_array()) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
  } else if (a.is_number_float()) {
    // Bit for bit: -0.0 and 0.0 compare equal.
    ASSERT_EQ(std::signbit(a.get<double>()), std::signbit(b.get<double>())) << where;
    ASSERT_EQ(a.get<double>(), b.get<double>()) << where;
  } else {
    ASSERT_EQ(a, b) << where;
  }
}

TEST(PlainJson, ReadsWhatTheContentBuildWritesAsTheFullParserDoes) {
  const char* texts[] = {
      "{}", "[]", "0", "-0", "7", "-7", "0.5", "-0.0", "1e3", "2E-2", "1.25e+2", "true", "false", "null", "\"\"",
      "18446744073709551615",   // the largest unsigned
      "18446744073709551616",   // one more: a double
      "-9223372036854775808",   // the smallest integer
      "-9223372036854775809",   // one less: a double
      "0.1", "1.7976931348623157e308", "-3.4028234663852886e38", "123456789012345678901234567890",
      R"("escapes \" \\ \/ \b \f \n \r \t")",
      " \n\t{ \"a\" : [ 1 , -2 , 3.5 ] , \"b\" : { } , \"c\" : [ ] }\r\n",
      R"({"objects":[{"id":1,"name":"cube","position":[0.5,1,-2.25],"components":[{"type":"RigidBody","mass":0.25}]}]})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    json quick;
    ASSERT_TRUE(engine::parsePlainJson(text, quick));
    expectSame(quick, json::parse(text));
  }
  // Nesting deeper than any call stack would hold, read on a stack of its own.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  json quick;
  ASSERT_TRUE(engine::parsePlainJson(deep, quick));
  size_t depth = 0;
  for (const json* j = &quick; !j->empty(); j = &(*j)[0]) ++depth;
  EXPECT_EQ(depth, 99999u);
}

TEST(PlainJson, LeavesTheRestToTheFullParser) {
  struct Case {
    const char* text;
    bool valid;  // the full parser reads it (else it refuses it)
  };
  const Case cases[] = {
      {"\"\\u00e9t\\u00e9\"", true},  // a \u escape
      {"\"\xc3\xa9t\xc3\xa9\"", true},  // UTF-8
      {"\xef\xbb\xbf{}", true},       // a byte order mark
      {"1e-400", true},               // below the smallest double: nlohmann reads 0
      {"", false},
      {"  ", false},
      {"{\"a\":1,\"a\":2}", false},  // a member named twice
      {"[1,]", false},
      {"{\"a\":1,}", false},
      {"{\"a\" 1}", false},
      {"{1:2}", false},
      {"[1 2]", false},
      {"[1]]", false},
      {"[1] x", false},
      {"01", false},
      {"1.", false},
      {".5", false},
      {"-", false},
      {"1e", false},
      {"1e400", false},  // beyond a double
      {"tru", false},
      {"\"a\x01\"", false},  // a control character
      {"\"abc", false},
      {"\"\\x\"", false},
      {"[", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    json quick;
    EXPECT_FALSE(engine::parsePlainJson(c.text, quick));
    if (c.valid) {
      expectSame(engine::parseContentJson(c.text, "doc.json"), json::parse(c.text));
    } else {
      EXPECT_THROW(engine::parseContentJson(c.text, "doc.json"), engine::SceneError);
    }
  }
}

TEST(PlainJson, GeneratedScenesTakeTheQuickWay) {
  for (const char* name : {"catalogue", "title", "LEVEL1", "shot1", "shot175"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(TOPPLE_SCENES_DIR) + "/" + name + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_GT(text.str().size(), 1000u);
    json quick;
    ASSERT_TRUE(engine::parsePlainJson(text.str(), quick));
    expectSame(quick, json::parse(text.str()));
  }
}

}  // namespace
