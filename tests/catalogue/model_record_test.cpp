/*
 * Checks reading one model record, given in code page 936 as the service sends it: the price, the
 * picture address, the twelve specification rows, the seat count, the displacement and the energy
 * type. It also checks how an answer is recognised as a record, and how isNewEnergyModel judges a
 * model from the details read. kRecord is the shared full record, and helpers edit single values
 * in it to build the cases.
 */
#include "catalogue/model_record.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "text/codepage.h"

namespace quorrin {
namespace {

// The reader works on code page 936 text, so literals written in UTF-8 are converted before they
// are fed in or compared.
Text gbk(const char* utf8) { return cp936(utf8); }

// The keys in the order the service writes them, each followed directly by the next one.
const char* const kRecord =
    "{\"specid\":1001,\"price\":\"指导价:12.98万\",\"levelname\":\"紧凑型SUV\",\"specpicount\":24,"
    "\"specname\":\"2016款 1.5T\",\"picurl\":\"http://127.0.0.1:9/pic/1001.jpg\",\"specminprice\":129800,"
    "\"specenginename\":\"1.5T 150马力 L4\",\"specstructuredoor\":5,\"specstructureseat\":5,"
    "\"specstructuretypename\":\"SUV\",\"spectransmission\":\"6挡手动\",\"specstate\":20,"
    "\"specoiloffical\":\"6.9L\",\"speclength\":4500,\"specwidth\":1800,\"specheight\":1450,\"specweight\":"
    "1450,"
    "\"specdrivingmodename\":\"前置前驱\",\"specflowmodeid\":2,\"specflowmodename\":\"涡轮增压\","
    "\"specdisplacement\":\"1.5\",\"specenginepower\":150,\"specparamisshow\":1}";

TEST(ModelRecord, ReadsEveryValueOfTheRecord) {
  const Text record = gbk(kRecord);
  // The price is only the number inside 指导价:12.98万, without its prefix or unit.
  EXPECT_EQ(modelPrice(record), "12.98");
  const ModelDetails details = readModelDetails(record);
  EXPECT_EQ(details.pictureAddress, "http://127.0.0.1:9/pic/1001.jpg");
  const std::array<Text, kSpecificationRowCount> rows = {
      gbk("紧凑型SUV"),       gbk("SUV"),      gbk("5门5座"), gbk("4500×1800×1450"),
      gbk("1.5T 150马力 L4"), gbk("6挡手动"),  "6.9L",        gbk("1.5"),
      gbk("涡轮增压"),        gbk("前置前驱"), "150",         "1450"};
  EXPECT_EQ(details.rows, rows);
  EXPECT_EQ(details.seatCount, "5");
  EXPECT_EQ(details.displacement, details.rows[7]);
  // Pins the two bytes the × separator of row 3 has in code page 936.
  EXPECT_EQ(gbk("×"), "\xA1\xC1");
}

TEST(ModelRecord, EmptyRecordGivesTheSeparatorsAlone) {
  const ModelDetails details = readModelDetails("");
  EXPECT_EQ(modelPrice(""), "");
  EXPECT_EQ(details.pictureAddress, "http://");
  for (int row = 0; row < kSpecificationRowCount; ++row) {
    const Text expected = row == 2 ? gbk("门座") : row == 3 ? gbk("××") : Text();
    EXPECT_EQ(details.rows[row], expected) << "row " << row;
  }
  EXPECT_EQ(details.seatCount, "");
  EXPECT_EQ(details.displacement, "");
}

struct PictureCase {
  const char* name;
  Text record;
  Text address;
};

class PictureAddress : public ::testing::TestWithParam<PictureCase> {};

// The address is taken from its scheme up to the quote before "specminprice".
TEST_P(PictureAddress, IsTheQuotedValueBeforeSpecMinPrice) {
  EXPECT_EQ(readModelDetails(GetParam().record).pictureAddress, GetParam().address);
}

// Swaps the 31-character address in kRecord for another, leaving the rest of the record in place.
Text withPicture(const char* address) {
  Text record = kRecord;
  const std::size_t at = record.find("http://127.0.0.1:9/pic/1001.jpg");
  return record.replace(at, 31, address);
}

INSTANTIATE_TEST_SUITE_P(
    BothSchemes, PictureAddress,
    ::testing::Values(
        PictureCase{"http", withPicture("http://127.0.0.1:9/pic/1001.jpg"),
                    "http://127.0.0.1:9/pic/1001.jpg"},
        PictureCase{"https", withPicture("https://127.0.0.1:9/pic/1001.jpg"),
                    "https://127.0.0.1:9/pic/1001.jpg"},
        PictureCase{"https_named_host",
                    "\"specpicture\":\"https://cars.example/pictures/7.png\",\"specminprice\"",
                    "https://cars.example/pictures/7.png"},
        // A record that holds "http://" anywhere reads as it always has, whatever else it holds.
        PictureCase{"http_after_https_text",
                    "\"specname\":\"https://x\",\"picurl\":\"http://h/p.jpg\",\"specminprice\":1",
                    "http://h/p.jpg"},
        PictureCase{"http_text_before_https_address",
                    "\"specname\":\"http://x\",\"picurl\":\"https://h/p.jpg\",\"specminprice\":1",
                    "http://x\",\"picurl\":\"https://h/p.jpg"},
        PictureCase{"neither", "\"picurl\":\"ftp://h/p.jpg\",\"specminprice\":1", "http://"},
        PictureCase{"empty", "", "http://"}),
    quorrin::test::caseName);

// The table shows that the ID, name and minimum price alone do not make a record. Any one of 价: or
// a row key such as specweight or specstructureseat does.
TEST(ModelRecord, AnAnswerIsARecordWhenItHoldsThePriceOrARowKey) {
  struct Case {
    const char* answer;
    bool isRecord;
  };
  const Case cases[] = {
      {"", false},
      {"{\"result\":{}}", false},
      {"{\"specid\":1,\"specname\":\"M\",\"specminprice\":9}", false},
      {"<html>502 Bad Gateway</html>", false},
      {"价:12万", true},
      {"\"specweight\":1450", true},
      {"\"specstructureseat\":5", true},
      {kRecord, true},
  };
  for (const Case& c : cases) EXPECT_EQ(holdsModelRecord(gbk(c.answer)), c.isRecord) << c.answer;
}

// The first occurrence of structuretypename wins, so hatch is read and the later sedan is ignored.
TEST(ModelRecord, BodyRowTakesTheFirstStructureTypeName) {
  // Row 1 looks for "structuretypename", which first occurs as the end of the seat key's neighbour.
  const ModelDetails details = readModelDetails(
      "\"specstructuretypename\":\"hatch\",\"spectransmission\":\"AT\",\"structuretypename\":\"sedan\","
      "\"spectransmission\"");
  EXPECT_EQ(details.rows[1], "hatch");
}

}  // namespace
}  // namespace quorrin

namespace quorrin {
namespace {

// The record above with the energy key the service may add at its end.
struct EnergyCase {
  const char* name;
  const char* energy;  // empty: no key
  const char* displacement;
  // Whether isNewEnergyModel must call the model new-energy.
  bool newEnergy;
};

class NewEnergyModel : public ::testing::TestWithParam<EnergyCase> {};

// Builds each record from kRecord. It swaps in the case's displacement, replacing the 24
// characters of the original key and value. When the case names an energy type, it also replaces
// the closing brace with a specenergytype key and a new brace.
TEST_P(NewEnergyModel, ByItsEnergyTypeElseByItsDisplacement) {
  const EnergyCase& model = GetParam();
  std::string record = kRecord;
  record.replace(record.find("\"specdisplacement\":\"1.5\""), 24,
                 std::string("\"specdisplacement\":\"") + model.displacement + "\"");
  // An empty energy string means the record carries no energy key at all.
  if (*model.energy != '\0') {
    record.replace(record.size() - 1, 1, std::string(",\"specenergytype\":\"") + model.energy + "\"}");
  }
  const ModelDetails details = readModelDetails(gbk(record.c_str()));
  EXPECT_EQ(details.energy, gbk(model.energy));
  EXPECT_EQ(details.displacement, model.displacement);
  EXPECT_EQ(isNewEnergyModel(details), model.newEnergy);
}

// Petrol, diesel and full hybrid count as not new-energy. Plug-in, range-extender, electric and
// fuel-cell count as new-energy. Without the key, a displacement of 0 or none counts as
// new-energy, while 2.0T does not. UnknownTypeByDisplacement falls back to the displacement, so
// 1.5 gives false.
INSTANTIATE_TEST_SUITE_P(ModelRecord, NewEnergyModel,
                         ::testing::Values(EnergyCase{"Petrol", "汽油", "1.5", false},
                                           EnergyCase{"Diesel", "柴油", "2.0", false},
                                           EnergyCase{"FullHybrid", "油电混合", "2.0", false},
                                           EnergyCase{"PlugInHybrid", "插电式混合动力", "1.5", true},
                                           EnergyCase{"RangeExtender", "增程式", "1.5T", true},
                                           EnergyCase{"Electric", "纯电动", "0", true},
                                           EnergyCase{"FuelCell", "燃料电池", "0", true},
                                           EnergyCase{"NoKeyWithADisplacement", "", "2.0T", false},
                                           EnergyCase{"NoKeyDisplacementZero", "", "0", true},
                                           EnergyCase{"NoKeyNoDisplacement", "", "", true},
                                           EnergyCase{"UnknownTypeByDisplacement", "氢内燃", "1.5", false}),
                         test::caseName);

}  // namespace
}  // namespace quorrin
