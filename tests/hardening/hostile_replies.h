#pragma once
// The hostile answers of the table, one function each.
#include "tests/support/test_http_server.h"

namespace quorrin::hardening {

test::CraftedReply emptyBody(const test::RecordedRequest&);
test::CraftedReply randomBytes(const test::RecordedRequest&);
test::CraftedReply endlessBody(const test::RecordedRequest&);
test::CraftedReply oneBytePerFifthOfASecond(const test::RecordedRequest&);
test::CraftedReply resetMidBody(const test::RecordedRequest&);
test::CraftedReply redirectToItself(const test::RecordedRequest&);
test::CraftedReply bloatedHeaderBlock(const test::RecordedRequest&);
test::CraftedReply invalidUtf8Names(const test::RecordedRequest&);
test::CraftedReply twentyThousandEntries(const test::RecordedRequest&);
test::CraftedReply pictureAtDeadPort(const test::RecordedRequest&);
test::CraftedReply decompressionBomb(const test::RecordedRequest&);
test::CraftedReply neverAnswers(const test::RecordedRequest&);

// A list answer of count entries with the IDs 1001 upwards.
std::string listAnswer(int count);

}  // namespace quorrin::hardening
