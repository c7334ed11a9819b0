#include "catalogue/model_record.h"

#include "catalogue/extraction.h"
#include "text/codepage.h"

namespace quorrin {

Text modelPrice(const Text& record) { return textBetween(record, cp936("价:"), cp936("万"), 0, false); }

ModelDetails readModelDetails(const Text& record) {
  ModelDetails details;
  // The address is the quoted value in front of the key "specminprice": drop the closing quote,
  // the comma and the opening quote before that key.
  const Text address = textBetween(record, "http://", "specminprice", 0, false);
  details.pictureAddress = "http://" + textLeft(address, textLength(address) - 3);

  const auto value = [&record](const char* key, const char* nextKey) {
    return textBetweenUnquoted(record, key, nextKey);
  };
  const Text& times = cp936("×");
  details.seatCount = value("specstructureseat", "specstructuretypename");
  details.displacement = value("specdisplacement", "specenginepower");
  details.rows = {
      value("levelname", "specpicount"),
      value("structuretypename", "spectransmission"),
      value("specstructuredoor", "specstructureseat") + cp936("门") + details.seatCount + cp936("座"),
      value("speclength", "specwidth") + times + value("specwidth", "specheight") + times +
          value("specheight", "specweight"),
      value("specenginename", "specstructuredoor"),
      value("spectransmission", "specstate"),
      value("specoiloffical", "speclength"),
      details.displacement,
      value("specflowmodename", "specdisplacement"),
      value("specdrivingmodename", "specflowmodeid"),
      value("specenginepower", "specparamisshow"),
      value("specweight", "specdrivingmodename"),
  };
  return details;
}

}  // namespace quorrin
