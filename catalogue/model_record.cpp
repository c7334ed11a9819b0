#include "catalogue/model_record.h"

#include "catalogue/extraction.h"
#include "text/codepage.h"
#include "text/numbers.h"

namespace quorrin {

namespace {

// A value of the record: its key and the key the service writes right after it.
struct RecordKey {
  const char* key;
  const char* nextKey;
};

constexpr RecordKey kLevel{"levelname", "specpicount"};
constexpr RecordKey kBody{"structuretypename", "spectransmission"};
constexpr RecordKey kDoors{"specstructuredoor", "specstructureseat"};
constexpr RecordKey kSeats{"specstructureseat", "specstructuretypename"};
constexpr RecordKey kLength{"speclength", "specwidth"};
constexpr RecordKey kWidth{"specwidth", "specheight"};
constexpr RecordKey kHeight{"specheight", "specweight"};
constexpr RecordKey kEngine{"specenginename", "specstructuredoor"};
constexpr RecordKey kGearbox{"spectransmission", "specstate"};
constexpr RecordKey kConsumption{"specoiloffical", "speclength"};
constexpr RecordKey kDisplacement{"specdisplacement", "specenginepower"};
constexpr RecordKey kAspiration{"specflowmodename", "specdisplacement"};
constexpr RecordKey kDrive{"specdrivingmodename", "specflowmodeid"};
constexpr RecordKey kPower{"specenginepower", "specparamisshow"};
constexpr RecordKey kWeight{"specweight", "specdrivingmodename"};

constexpr RecordKey kRowKeys[] = {kLevel,        kBody,       kDoors,  kSeats,   kLength,
                                  kWidth,        kHeight,     kEngine, kGearbox, kConsumption,
                                  kDisplacement, kAspiration, kDrive,  kPower,   kWeight};

const Text& priceMarker() { return cp936("价:"); }

const Text kHttp = "http://";
const Text kHttps = "https://";

// The scheme the picture address begins with: "https://" only for a record that holds no
// "http://" at all, so that every record with one reads exactly as it always has.
const Text& pictureScheme(const Text& record) {
  if (findText(record, kHttp) < 0 && findText(record, kHttps) >= 0) return kHttps;
  return kHttp;
}

}  // namespace

Text modelPrice(const Text& record) { return textBetween(record, priceMarker(), cp936("万"), 0, false); }

bool holdsModelRecord(const Text& record) {
  if (findText(record, priceMarker(), 1, false) >= 0) return true;
  for (const RecordKey& key : kRowKeys) {
    if (findText(record, key.key, 1, false) >= 0) return true;
  }
  return false;
}

bool isNewEnergyModel(const ModelDetails& details) {
  for (const char* energy : {"插电式混合动力", "增程式", "纯电动", "燃料电池"}) {
    if (details.energy == cp936(energy)) return true;
  }
  for (const char* energy : {"汽油", "柴油", "油电混合"}) {
    if (details.energy == cp936(energy)) return false;
  }
  return textToNumber(details.displacement) == 0;
}

ModelDetails readModelDetails(const Text& record) {
  ModelDetails details;
  // The address is the quoted value in front of the key "specminprice": drop the closing quote,
  // the comma and the opening quote before that key.
  const Text& scheme = pictureScheme(record);
  const Text address = textBetween(record, scheme, "specminprice", 0, false);
  details.pictureAddress = scheme + textLeft(address, textLength(address) - 3);

  const auto value = [&record](const RecordKey& key) {
    return textBetweenUnquoted(record, key.key, key.nextKey);
  };
  const Text& times = cp936("×");
  details.seatCount = value(kSeats);
  details.displacement = value(kDisplacement);
  details.energy = textBetween(record, "specenergytype\":\"", "\"", 0, false);
  details.rows = {
      value(kLevel),
      value(kBody),
      value(kDoors) + cp936("门") + details.seatCount + cp936("座"),
      value(kLength) + times + value(kWidth) + times + value(kHeight),
      value(kEngine),
      value(kGearbox),
      value(kConsumption),
      details.displacement,
      value(kAspiration),
      value(kDrive),
      value(kPower),
      value(kWeight),
  };
  return details;
}

}  // namespace quorrin
