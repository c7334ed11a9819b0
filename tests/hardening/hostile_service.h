#pragma once
// A car-data service on 127.0.0.1 that answers the cascade well until a test arms one of its
// requests with a hostile answer: empty, garbage, endless, trickling, broken, looping, bloated,
// a picture that would take gigabytes, or no answer at all.
#include <atomic>
#include <ostream>
#include <string>

#include "tests/catalogue/crafted_records.h"
#include "tests/support/test_http_server.h"

namespace quorrin::hardening {

// The request of the cascade that misbehaves.
enum class Step { series, models, details, picture };

// What the window must show once the hostile answer has been handled.
enum class Outcome {
  listFails,     // the list of the step holds only its failure item, and the failure hint is shown
  listFills,     // the list of the step holds its prompt and the answer's entries
  detailsEmpty,  // price emptied, every row empty, no picture, reading reported failed
  noPicture,     // every row of the good record, but no picture
};

using HostileReply = test::CraftedReply (*)(const test::RecordedRequest& request);

struct Case {
  const char* name;
  HostileReply reply;
  Step step;
  Outcome outcome;
  int entries = 0;  // listFills: entries in the answer, IDs 1001 upwards
};

inline void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Every behaviour of the table, each for the step where it hurts most.
const Case* hostileCases();
int hostileCaseCount();
const Case* findHostileCase(const std::string& name);

// The two models of the good answers; the model list shows 1002 as item 1 and 1001 as item 2.
test::CraftedModel goodModel(int modelId, const std::string& pictureUrl);
// The model ID of a detail request's form body.
int requestedModel(const test::RecordedRequest& request);

class HostileService {
 public:
  HostileService();

  std::string origin() const { return server_.url(); }
  std::string pictureUrl() const { return server_.url("/pic/car.png"); }
  // From now on the case's request gets the case's answer; disarm() returns to good answers.
  void arm(const Case& hostile) { armed_ = &hostile; }
  void disarm() { armed_ = nullptr; }

 private:
  test::CraftedReply answer(const test::RecordedRequest& request) const;

  const std::string picture_;
  std::atomic<const Case*> armed_{nullptr};
  test::TestHttpServer server_;
};

// Timings of every transfer, short enough that a stalled answer ends within a test.
void useTestTimeouts();

}  // namespace quorrin::hardening
