// The strict JSON reader: what it accepts and how it says where a source is wrong.
#include <gtest/gtest.h>

#include "service/catalogue/json_reader.h"
#include "tests/support/case_name.h"

namespace quorrin::service {
namespace {

// Whitespace before and after the top-level value is accepted. The number 38.90 must come back as
// its source text "38.90" with the trailing zero kept. Members keep their source order, so "z"
// stays ahead of "a" rather than being sorted.
TEST(JsonReader, ReadsNestedValuesKeepingNumberTextAndMemberOrder) {
  const JsonValue document = readJson(
      " {\"price\": 38.90, \"list\": [true, false, null, -0.5e+3], \"名\": "
      "\"A\\u00b7\\uD83D\\uDE97\\n\\\"\", "
      "\"z\": {}, \"a\": []}\n");
  ASSERT_EQ(document.kind, JsonValue::Kind::object);
  ASSERT_EQ(document.members.size(), 5u);
  EXPECT_EQ(document.members[0].key, "price");
  EXPECT_EQ(document.find("price")->text, "38.90");
  const JsonValue& list = *document.find("list");
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_TRUE(list.items[0].boolean);
  EXPECT_EQ(list.items[1].kind, JsonValue::Kind::boolean);
  EXPECT_FALSE(list.items[1].boolean);
  EXPECT_EQ(list.items[2].kind, JsonValue::Kind::null);
  EXPECT_EQ(list.items[3].text, "-0.5e+3");
  EXPECT_EQ(document.find("名")->text, "A\xC2\xB7\xF0\x9F\x9A\x97\n\"");
  EXPECT_EQ(document.members[3].key, "z");
  // A key that is absent gives a null pointer rather than an exception.
  EXPECT_EQ(document.find("missing"), nullptr);
}

struct BadCase {
  const char* name;
  std::string source;
  const char* message;  // the start of the message: where, then what
};

class JsonReaderRejects : public ::testing::TestWithParam<BadCase> {};

// If readJson throws anything other than JsonError, the case errors out instead of passing.
TEST_P(JsonReaderRejects, NamingLineAndColumn) {
  try {
    readJson(GetParam().source);
    FAIL() << "accepted";
  } catch (const JsonError& e) {
    // rfind(message, 0) == 0 means the expected text only has to be a prefix, so the message may
    // go on to say more.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().message, 0), 0u) << e.what();
  }
}

// Lines and columns count from 1, and errors point at the offending byte. "[1,2,]" fails at column
// 6, the ']' where a value should be. "[01]" fails at column 3, the digit after the zero. String
// errors such as the bad escape or the surrogates fall at the backslash or byte inside the quotes.
// The too_deep case fails on the 66th '['.
INSTANTIATE_TEST_SUITE_P(
    Service, JsonReaderRejects,
    ::testing::Values(
        BadCase{"empty", "", "line 1, column 1: expected a value"},
        BadCase{"trailing_comma", "[1,2,]", "line 1, column 6: expected a value"},
        BadCase{"trailing_text", "{} x", "line 1, column 4: unexpected text"},
        BadCase{"duplicate_member", "{\"a\":1,\n \"a\":2}",
                "line 2, column 2: the member \"a\" appears twice"},
        BadCase{"single_quotes", "{'a':1}", "line 1, column 2: expected a member name"},
        BadCase{"comment", "[1 // no\n]", "line 1, column 4: expected ','"},
        BadCase{"leading_zero", "[01]", "line 1, column 3: a number with a leading zero"},
        BadCase{"bare_point", "[1.]", "line 1, column 4: a digit must follow the decimal point"},
        BadCase{"unclosed_string", "[\"abc", "line 1, column 6: unexpected end"},
        BadCase{"raw_line_break_in_string", "[\"a\nb\"]", "line 1, column 4: a control character"},
        BadCase{"bad_escape", "[\"\\x\"]", "line 1, column 3: unknown escape"},
        BadCase{"lone_low_surrogate", "[\"\\uDC00\"]", "line 1, column 3: a low surrogate"},
        BadCase{"unpaired_high_surrogate", "[\"\\uD800x\"]", "line 1, column 3: a high surrogate"},
        BadCase{"invalid_utf8", "[\"\xC0\xAF\"]", "line 1, column 3: invalid UTF-8"},
        BadCase{"truncated_utf8", "[\"\xE4\xBD\"]", "line 1, column 3: invalid UTF-8"},
        BadCase{"too_deep", std::string(70, '[') + std::string(70, ']'),
                "line 1, column 66: nested too deeply"},
        BadCase{"misspelt_word", "[tru]", "line 1, column 2: expected a value"}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin::service
