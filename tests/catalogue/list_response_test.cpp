/*
 * Checks parseListResponse against a table of raw answers, each compared twice: once as the
 * element texts it splits out and once as the name and number entries it reads from them. Each
 * case is instantiated as its own test, named through caseName. The entries are expected in the
 * reverse of their order in the answer.
 */
#include "catalogue/list_response.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorrin {
namespace {

// One row of the table: the raw answer, the element texts in the order expected, and the name and
// number pairs read from them.
struct ListCase {
  const char* name;
  Text answer;
  TextList elements;
  std::vector<ListEntry> entries;
};

class ParseListResponseTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ParseListResponseTest, ReadsTheEntriesLastFirst) {
  const ListCase& c = GetParam();
  const ListResponse response = parseListResponse(c.answer);
  // Elements and entries are checked separately, so a failing case shows whether the splitting or
  // the reading of fields went wrong.
  EXPECT_EQ(response.elements, c.elements);
  EXPECT_EQ(response.entries, c.entries);
}

// WorkedExample traces the reversal: 146, 18 and 692 in the answer come back as 692,Gamma then
// 18,Beta then 146,Alpha. NonNumericId shows the number comes from its leading digits, so abc
// gives 0, 12abc gives 12 and -4.9 gives -4. NameWithComma shows a comma ends the name.
// NameWithBar shows a bar starts a new element, which then has too few fields to become an entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseListResponseTest,
    ::testing::Values(
        ListCase{"WorkedExample",
                 "[[\"146\",\"Alpha\"],[\"18\",\"Beta\"],[\"692\",\"Gamma\"]]",
                 {"692,Gamma", "18,Beta", "146,Alpha"},
                 {{"Gamma", 692}, {"Beta", 18}, {"Alpha", 146}}},
        ListCase{"TwoEntries", "[[\"1\",\"A\"],[\"2\",\"B\"]]", {"2,B", "1,A"}, {{"B", 2}, {"A", 1}}},
        ListCase{"FurtherFieldsIgnored", "[[\"7\",\"A\",\"x\"]]", {"7,A,x"}, {{"A", 7}}},
        ListCase{"NameWithComma", "[[\"3\",\"Alpha, Beta\"]]", {"3,Alpha, Beta"}, {{"Alpha", 3}}},
        ListCase{"NonNumericId",
                 "[[\"abc\",\"A\"],[\"12abc\",\"B\"],[\"-4.9\",\"C\"]]",
                 {"-4.9,C", "12abc,B", "abc,A"},
                 {{"C", -4}, {"B", 12}, {"A", 0}}},
        ListCase{"EmptyAnswer", "", {}, {}}, ListCase{"NoMarkers", "{\"result\":\"error\"}", {}, {}},
        // Too few fields: skipped; with none left the answer counts as failed.
        ListCase{"EmptyEntry", "[[\"\"]]", {""}, {}},
        ListCase{"EmptyName", "[[\"12\",\"\"],[\"5\",\"E\"]]", {"5,E", "12,"}, {{"E", 5}}},
        ListCase{"NameWithBar", "[[\"5\",\"A|B\"]]", {"5,A", "B"}, {{"A", 5}}},
        // A two-byte character whose second byte is "|" stays whole.
        ListCase{"TrailByteBar", "[[\"9\",\"\x81|x\"]]", {"9,\x81|x"}, {{"\x81|x", 9}}}),
    quorrin::test::caseName);

}  // namespace
}  // namespace quorrin
