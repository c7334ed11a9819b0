#!/usr/bin/env python3
"""Writes OUTDIR/catalogue.json with MODELS models (100 per series, 10 series per brand) that all
name OUTDIR/car.jpg, a small JPEG-headed file, for timing the import."""
import json
import os
import sys

models, out = int(sys.argv[1]), sys.argv[2]
os.makedirs(out, exist_ok=True)
with open(os.path.join(out, "car.jpg"), "wb") as picture:
    picture.write(b"\xff\xd8\xff\xe0" + bytes(2048))
per_series, per_brand = 100, 10
brands = []
model_id = 0
for b in range((models + per_series * per_brand - 1) // (per_series * per_brand)):
    series = []
    for s in range(per_brand):
        trims = []
        for _ in range(per_series):
            if model_id == models:
                break
            model_id += 1
            trims.append({"id": model_id, "name": f"2024款 型号{model_id}", "price": 12.98, "level": "紧凑型车",
                          "body": "三厢车", "doors": 4, "seats": 5, "length": 4700, "width": 1800, "height": 1450,
                          "weight": 1350, "engine": "1.5T 150马力 L4", "transmission": "7挡双离合", "fuel": "5.9",
                          "displacement": "1.5T", "aspiration": "涡轮增压", "drive": "前置前驱", "power": 150,
                          "picture": "car.jpg"})
        series.append({"id": b * per_brand + s + 1, "name": f"车系{b * per_brand + s + 1}", "models": trims})
    brands.append({"id": b + 1, "name": f"品牌{b + 1}", "series": series})
with open(os.path.join(out, "catalogue.json"), "w", encoding="utf-8") as source:
    json.dump({"brands": brands}, source, ensure_ascii=False, indent=1)
print(model_id)
