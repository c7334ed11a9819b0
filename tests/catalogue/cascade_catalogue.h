#pragma once
// A small catalogue for the cascade through the real window against the real service: 奥迪 (ID 33)
// with two series, the second in the list holding two models, and the rows the seven-seat model
// shows.
#include <string>
#include <vector>

namespace quorrin::test {

inline const char* const kCascadeCatalogue = R"({"brands": [
  {"id": 33, "name": "奥迪", "series": [
    {"id": 692, "name": "奥迪A4L", "models": [
      {"id": 1001, "name": "2024款 40 TFSI 时尚动感型", "price": 32.18, "level": "中型车", "body": "三厢车",
       "doors": 4, "seats": 5, "length": 4858, "width": 1847, "height": 1439, "weight": 1615,
       "engine": "2.0T 190马力 L4", "transmission": "7挡双离合", "fuel": "6.3", "displacement": "2.0",
       "aspiration": "涡轮增压", "drive": "前置前驱", "power": 190, "picture": "a.png"},
      {"id": 1002, "name": "2024款 3.0T 七座", "price": 59.9, "level": "中大型SUV", "body": "SUV",
       "doors": 5, "seats": 7, "length": 5099, "width": 1985, "height": 1765, "weight": 2250,
       "engine": "3.0T 340马力 V6", "transmission": "8挡手自一体", "fuel": "9.6", "displacement": "3.0",
       "aspiration": "涡轮增压", "drive": "前置四驱", "power": 340, "picture": "b.png"}
    ]},
    {"id": 693, "name": "奥迪Q5L", "models": []}
  ]}
]})";

inline const std::vector<std::string> kCascadePictures = {"a.png", "b.png"};

// The twelve specification rows of model 1002, 2024款 3.0T 七座, in UTF-8.
inline const std::vector<std::string> kSevenSeatRows = {
    "中大型SUV",       "SUV",         "5门7座", "5099×1985×1765",
    "3.0T 340马力 V6", "8挡手自一体", "9.6",    "3.0",
    "涡轮增压",        "前置四驱",    "340",    "2250"};

}  // namespace quorrin::test
