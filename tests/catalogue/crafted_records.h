#pragma once
// Answers in the service's layout for the crafted service: list answers and detail records.
#include <QBuffer>
#include <QColor>
#include <QImage>

#include <string>

namespace quorrin::test {

struct CraftedModel {
  std::string price;         // 万元, as written after "价:"
  std::string pictureUrl;    // the quoted value in front of "specminprice"
  std::string displacement;  // as shown in row 7
  int seats;
  std::string level = "紧凑型车";
};

inline std::string detailRecord(const CraftedModel& m) {
  return "{\"result\":{\"specid\":1,\"price\":\"厂商指导价:" + m.price + "万\",\"specpicture\":\"" +
         m.pictureUrl + "\",\"specminprice\":\"" + m.price + "\",\"levelname\":\"" + m.level +
         "\",\"specpicount\":1,\"specenginename\":\"" + m.displacement +
         " 120马力 L4\",\"specstructuredoor\":4,\"specstructureseat\":" + std::to_string(m.seats) +
         ",\"specstructuretypename\":\"三厢车\",\"spectransmission\":\"6挡手动\",\"specstate\":\"在售\","
         "\"specoiloffical\":\"6.0\",\"speclength\":4600,\"specwidth\":1800,\"specheight\":1450,"
         "\"specweight\":1400,"
         "\"specdrivingmodename\":\"前置前驱\",\"specflowmodeid\":1,\"specflowmodename\":\"自然吸气\","
         "\"specdisplacement\":\"" +
         m.displacement + "\",\"specenginepower\":120,\"specparamisshow\":1}}";
}

// The rows a detailRecord shows.
inline std::vector<std::string> detailRows(const CraftedModel& m) {
  return {m.level,
          "三厢车",
          "4门" + std::to_string(m.seats) + "座",
          "4600×1800×1450",
          m.displacement + " 120马力 L4",
          "6挡手动",
          "6.0",
          m.displacement,
          "自然吸气",
          "前置前驱",
          "120",
          "1400"};
}

inline std::string pngPicture() {
  QImage image(32, 24, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 40));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace quorrin::test
