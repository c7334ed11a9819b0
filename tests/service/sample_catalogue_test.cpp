// The sample catalogue through the running service, read the way the program reads it: every
// built-in brand leads to series and models, and every model's record yields its stored values.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/list_response.h"
#include "catalogue/model_record.h"
#include "running_service.h"
#include "stored_catalogue.h"
#include "text/codepage.h"
#include "web/web_client.h"

namespace quorrin::service {
namespace {

using test::RunningService;

// The IDs of the program's 160 built-in brands, in the order of its brand list.
constexpr int kBuiltInBrandIds[] = {
    117, 221, 33,  34,  35,  120, 13,  14,  140, 143, 15,  154, 173, 203, 208, 231, 27,  36,  37,  38,
    39,  40,  75,  95,  163, 196, 76,  77,  79,  1,   113, 142, 165, 169, 187, 259, 32,  41,  81,  92,
    11,  141, 197, 3,   42,  8,   96,  108, 112, 116, 152, 82,  150, 164, 181, 220, 24,  245, 260, 43,
    85,  86,  87,  91,  97,  119, 145, 151, 175, 210, 25,  270, 44,  46,  83,  84,  100, 101, 109, 156,
    199, 214, 219, 224, 47,  9,   10,  118, 124, 204, 215, 241, 48,  49,  50,  51,  52,  53,  54,  78,
    80,  88,  89,  129, 168, 20,  55,  56,  57,  58,  130, 213, 146, 59,  60,  61,  122, 26,  62,  103,
    174, 19,  63,  149, 155, 162, 205, 238, 45,  64,  65,  66,  67,  68,  69,  90,  133, 161, 202, 102,
    114, 167, 192, 70,  99,  12,  185, 71,  72,  98,  110, 111, 144, 263, 73,  93,  206, 22,  74,  94};
// The count is checked at compile time, so adding or dropping an ID from the table fails the build
// instead of quietly changing how many brands the test walks.
static_assert(std::size(kBuiltInBrandIds) == 160);

// Every answer body is percent-decoded by the program's own WebClient before any parsing, so the
// list and record readers get the same Text the program would hand them.
Text decoded(const std::string& body) { return WebClient().percentDecode(body, true); }

// Posts the form body field=id to path, e.g. pinpaiId=33, and keeps only the parsed entries;
// RunningService::post gives an empty body when the request fails.
std::vector<ListEntry> listOf(const RunningService& service, const char* path, const char* field, int id) {
  return parseListResponse(decoded(service.post(path, std::string(field) + "=" + std::to_string(id))))
      .entries;
}

// The twelve rows the program should show for a stored model.
std::array<Text, kSpecificationRowCount> expectedRows(const service::StoredModel& m) {
  // Stored strings are UTF-8 while the rows the program shows are CP936 Text, so every textual
  // field goes through utf8ToCp936; numbers are formatted with std::to_string and used as they
  // are.
  const auto text = [](const std::string& utf8) { return utf8ToCp936(utf8); };
  const auto number = [](std::int64_t value) { return std::to_string(value); };
  const Text& times = cp936("×");
  // Worked example: doors 4 and seats 5 give "4门5座", and length 4800, width 1850, height 1460 give
  // "4800×1850×1460", all joined with CP936 separators.
  return {text(m.level),
          text(m.body),
          number(m.doors) + cp936("门") + number(m.seats) + cp936("座"),
          number(m.length) + times + number(m.width) + times + number(m.height),
          text(m.engine),
          text(m.transmission),
          text(m.fuelConsumption),
          text(m.displacement),
          text(m.aspiration),
          text(m.drive),
          number(m.power),
          number(m.weight)};
}

TEST(SampleCatalogue, EveryBuiltInBrandLeadsToModelsWhoseRecordsReadBackExactly) {
  const RunningService service;
  // Read once before the loop so each listed trim is found by ID without another pass over the
  // store.
  const std::map<std::int64_t, service::StoredModel> storedModels = test::storedModels(service.store());
  // Brands with at least three series, each series holding two to four trims; at least 20 such
  // brands are required after the loop.
  std::set<std::int64_t> brandsWithThreeSeries;
  int models = 0;
  // The nested SCOPED_TRACEs make any failure name its brand, series and model.
  for (const int brandId : kBuiltInBrandIds) {
    SCOPED_TRACE("brand " + std::to_string(brandId));
    const std::vector<ListEntry> series = listOf(service, "/loan/index/getChexiInfos", "pinpaiId", brandId);
    // ASSERT returns from the test body, so the first brand without series ends the whole test.
    ASSERT_FALSE(series.empty());
    bool everySeriesHasTwoToFour = true;
    for (const ListEntry& oneSeries : series) {
      SCOPED_TRACE("series " + std::to_string(oneSeries.id));
      const std::vector<ListEntry> trims =
          listOf(service, "/loan/index/getChexingInfos", "chexiId", oneSeries.id);
      ASSERT_FALSE(trims.empty());
      // Stays false once any series falls outside two to four trims, while the loop goes on so
      // every remaining model is still checked.
      everySeriesHasTwoToFour = everySeriesHasTwoToFour && trims.size() >= 2 && trims.size() <= 4;
      for (const ListEntry& trim : trims) {
        SCOPED_TRACE("model " + std::to_string(trim.id));
        const auto found = storedModels.find(trim.id);
        // A trim the service lists but the file lacks stops the test, since every later check
        // needs the stored record.
        ASSERT_NE(found, storedModels.end());
        const service::StoredModel* stored = &found->second;
        // List names come back in CP936, so the stored UTF-8 name is converted before comparing.
        EXPECT_EQ(trim.name, utf8ToCp936(stored->name));
        const Text record =
            decoded(service.post("/loan/index/getChexingDetailInfo", "chexingId=" + std::to_string(trim.id)));
        EXPECT_EQ(modelPrice(record), stored->price);
        // The record is read by the program's own reader, and each part is compared with what the
        // stored model should produce.
        const quorrin::ModelDetails shown = readModelDetails(record);
        EXPECT_EQ(shown.rows, expectedRows(*stored));
        EXPECT_EQ(shown.seatCount, std::to_string(stored->seats));
        EXPECT_EQ(shown.displacement, stored->displacement);
        EXPECT_EQ(shown.pictureAddress,
                  service.origin() + "/pictures/" + std::to_string(trim.id) + "." + stored->pictureFileType);
        ++models;
      }
    }
    // Decided per brand only after all its series were walked.
    if (series.size() >= 3 && everySeriesHasTwoToFour) brandsWithThreeSeries.insert(brandId);
  }
  // Lower bounds rather than exact counts, so the sample catalogue can grow without breaking the
  // test.
  EXPECT_GE(brandsWithThreeSeries.size(), 20u);
  EXPECT_GT(models, 300);
}

}  // namespace
}  // namespace quorrin::service
