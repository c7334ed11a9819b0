#pragma once
// The tables of a catalogue file: written by the importer, read by the store. Version 1 kept each
// model's picture bytes in its row; version 2 keeps each picture file once, in its own table.

namespace quorrin::service {

inline constexpr const char* kCatalogueSchema = R"sql(
CREATE TABLE brand (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL
);
CREATE TABLE series (
  id INTEGER PRIMARY KEY,
  brand_id INTEGER NOT NULL REFERENCES brand(id),
  position INTEGER NOT NULL,
  name TEXT NOT NULL
);
CREATE INDEX series_by_brand ON series(brand_id, position);
CREATE TABLE picture (
  id INTEGER PRIMARY KEY,
  type TEXT NOT NULL,
  bytes BLOB NOT NULL
);
CREATE TABLE model (
  id INTEGER PRIMARY KEY,
  series_id INTEGER NOT NULL REFERENCES series(id),
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  price TEXT NOT NULL,
  level TEXT NOT NULL,
  body TEXT NOT NULL,
  doors INTEGER NOT NULL,
  seats INTEGER NOT NULL,
  length INTEGER NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  weight INTEGER NOT NULL,
  engine TEXT NOT NULL,
  transmission TEXT NOT NULL,
  fuel_consumption TEXT NOT NULL,
  displacement TEXT NOT NULL,
  aspiration TEXT NOT NULL,
  drive TEXT NOT NULL,
  power INTEGER NOT NULL,
  picture_type TEXT NOT NULL,
  picture_id INTEGER NOT NULL REFERENCES picture(id),
  energy TEXT NOT NULL DEFAULT ''
);
CREATE INDEX model_by_series ON model(series_id, position);
)sql";

}  // namespace quorrin::service
