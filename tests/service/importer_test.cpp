// Building a catalogue file from a JSON source and picture files, and refusing sources that are
// malformed or would break the answers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "scratch_files.h"
#include "service/catalogue/answer_writer.h"
#include "service/catalogue/catalogue_snapshot.h"
#include "service/catalogue/catalogue_store.h"
#include "service/catalogue/importer.h"
#include "service/catalogue/json_reader.h"
#include "stored_catalogue.h"
#include "tests/support/case_name.h"

namespace quorrin::service {
namespace {

namespace fs = std::filesystem;

using test::detailAnswer;
using test::kFixtures;
using test::readFile;
using test::writeFile;

// A scratch directory holding the pictures the fixtures name.
class Import : public ::testing::Test {
 protected:
  // For each test, sets up a scratch directory of pictures plus files that no picture may be, then
  // imports JSON sources into SQLite catalogues, either through the quorrin-catalogue command line
  // or by calling importCatalogue, and reads the results back through CatalogueStore,
  // CatalogueSnapshot and the stored-catalogue helpers. Most sources come from oneModelCatalogue,
  // which builds one brand, one series and one model with one member replaced or added, or from
  // seriesOfModels, which repeats that model with chosen pictures. A refused import is checked for
  // its message and for leaving neither the output nor a partial temporary file. Other tests cover
  // concurrent, interrupted and crashed runs, file ownership and older catalogue layouts.
  void SetUp() override {
    dir = test::scratchDirectoryWithPictures("import");
    // Fifteen bytes that do not make a PNG file, so a model naming it must be refused because the
    // file does not match its name.
    writeFile(dir / "fake.png", std::string("\xFF\xD8\xFF\xE0 jpeg bytes", 15));
    // Files no picture may be: a named pipe, a folder, and one byte more than the largest picture.
    ASSERT_EQ(::mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.png");
    writeFile(dir / "large.jpg", "\xFF\xD8\xFF");
    // Grown to 8388609 bytes, one more than the largest picture the importer takes.
    fs::resize_file(dir / "large.jpg", 8 * 1024 * 1024 + 1);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the command line; returns its exit status, its standard error in *errors.
  int runImport(const fs::path& source, const fs::path& output, std::string* errors) const {
    const fs::path errorFile = dir / "stderr.txt";
    // Each path is wrapped in single quotes for the shell; standard error goes to a file in the
    // scratch directory and standard output is discarded.
    const std::string command = std::string("'") + QUORRIN_CATALOGUE_EXE + "' import '" + source.string() +
                                "' '" + output.string() + "' --pictures '" + dir.string() + "' 2>'" +
                                errorFile.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    *errors = readFile(errorFile);
    // The exit code if the importer exited, or -1 if it ended some other way, such as by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(Import, SmallFixtureBecomesACatalogueTheServiceReads) {
  const fs::path output = dir / "small.sqlite";
  std::string errors;
  ASSERT_EQ(runImport(kFixtures / "small.json", output, &errors), 0) << errors;

  const CatalogueStore store(output.string());
  // Brand 45 of the small fixture has two series; series 4502 has no models and brand 1 no series.
  const std::vector<CatalogueEntry> series = store.seriesOfBrand(45);
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].id, 4501);
  EXPECT_EQ(series[1].name, "smart forfour");
  EXPECT_TRUE(store.modelsOfSeries(4502).empty());
  EXPECT_TRUE(store.seriesOfBrand(1).empty());
  const std::vector<CatalogueEntry> models = store.modelsOfSeries(692);
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].name, "2024款 40 TFSI 时尚动感型");

  // storedModel reads one model's specification fields; the price comes back as decimal text, not
  // a number.
  const std::optional<StoredModel> first = test::storedModel(store, 1001);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->seriesName, "奥迪A4L");
  EXPECT_EQ(first->price, "32.18");
  EXPECT_EQ(first->displacement, "2.0T");
  EXPECT_EQ(first->seats, 5);
  EXPECT_EQ(first->length, 4858);
  EXPECT_EQ(first->power, 190);
  EXPECT_EQ(first->drive, "前置前驱");
  // Prices keep the digits they were written with.
  EXPECT_EQ(test::storedModel(store, 1002)->price, "39.90");
  // A model ID may equal a series ID: they are different kinds.
  EXPECT_EQ(test::storedModel(store, 4501)->seats, 2);

  // The snapshot holds each picture with a content type that follows the file's type, and yields
  // null for an ID with no picture.
  const auto snapshot = CatalogueSnapshot::load(output.string());
  const StoredPicture* gif = snapshot->picture(4501);
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->contentType, "image/gif");
  EXPECT_EQ(gif->bytes, "GIF89a gif bytes");
  EXPECT_EQ(snapshot->picture(1002)->contentType, "image/png");
  EXPECT_FALSE(snapshot->picture(9));
}

TEST_F(Import, CatalogueOpensFromAPathWithCharactersThatMeanSomethingInAnAddress) {
  const fs::path output = dir / "small.sqlite";
  importCatalogue(kFixtures / "small.json", dir, output);
  // The name holds a space, %41, ? and #. The store must open the file by the name exactly as
  // given, so a name with A in place of %41 is a different file, which does not exist, and opening
  // it throws CatalogueError.
  const fs::path odd = dir / "odd name %41?x=1#y.sqlite";
  fs::copy_file(output, odd);
  EXPECT_EQ(CatalogueStore(odd.string()).seriesOfBrand(45).size(), 2u);
  EXPECT_THROW(CatalogueStore((dir / "odd name A?x=1#y.sqlite").string()), CatalogueError);
}

TEST_F(Import, MalformedJsonFailsWithWhereAndWhatAndWritesNothing) {
  const fs::path output = dir / "malformed.sqlite";
  std::string errors;
  EXPECT_EQ(runImport(kFixtures / "malformed.json", output, &errors), 1);
  // The message names the file, the line and column of the fault and what was expected there.
  EXPECT_NE(errors.find("malformed.json: line 3, column 29: expected ','"), std::string::npos) << errors;
  // Nothing is created when the source cannot be read.
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(Import, FailedImportLeavesAnEarlierCatalogueInPlace) {
  const fs::path output = dir / "kept.sqlite";
  // An existing output with known content, which the failed import must leave byte for byte.
  writeFile(output, "earlier");
  EXPECT_THROW(importCatalogue(kFixtures / "malformed.json", dir, output), std::runtime_error);
  EXPECT_EQ(readFile(output), "earlier");
}

// One refused source: the gtest name, the model member that is set, its JSON text and a piece of
// the error message that must appear.
struct BadSource {
  const char* name;
  const char* member;  // the member of the one model that is replaced, or added when it is new
  const char* value;   // as JSON text
  const char* message;
};

// A catalogue of one brand, one series and one model, with member of the model set to value.
std::string oneModelCatalogue(const std::string& member = "", const std::string& value = "") {
  // Every member the importer requires, in order, with values it accepts; text values carry their
  // JSON quotes.
  std::vector<std::pair<std::string, std::string>> members = {{"id", "7"},
                                                              {"name", "\"A\""},
                                                              {"price", "1.5"},
                                                              {"level", "\"L\""},
                                                              {"body", "\"B\""},
                                                              {"doors", "4"},
                                                              {"seats", "5"},
                                                              {"length", "1"},
                                                              {"width", "1"},
                                                              {"height", "1"},
                                                              {"weight", "1"},
                                                              {"engine", "\"E\""},
                                                              {"transmission", "\"T\""},
                                                              {"fuel", "\"F\""},
                                                              {"displacement", "\"1.0\""},
                                                              {"aspiration", "\"自然吸气\""},
                                                              {"drive", "\"D\""},
                                                              {"power", "1"},
                                                              {"picture", "\"a.jpg\""}};
  bool replaced = false;
  for (auto& [name, text] : members) {
    // A member already in the list has its text replaced in place, so the order is kept.
    if (name == member) text = value, replaced = true;
  }
  // A member that is new is appended last; with the default empty member nothing changes.
  if (!member.empty() && !replaced) members.emplace_back(member, value);
  std::string model;
  // Joins the members as "name": text, separated by commas, so oneModelCatalogue("seats", "null")
  // writes "seats": null in place of 5.
  for (const auto& [name, text] : members) model += (model.empty() ? "\"" : ", \"") + name + "\": " + text;
  // Files the model as model 7 of series 2 of brand 1, the IDs the error messages name.
  return "{\"brands\": [{\"id\": 1, \"name\": \"N\", \"series\": [{\"id\": 2, \"name\": \"S\", \"models\": "
         "[{" +
         model + "}]}]}]}";
}

// A 1 followed by 400 zeros: 401 digits, more than a double can hold.
const std::string kHugePrice = "1" + std::string(400, '0');
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}
// Two hundred copies of a three-byte UTF-8 character make 600 bytes but 200 characters, the
// longest name taken, so the limit counts characters; 201 copies are one too many.
const std::string kLongestName = "\"" + repeated("车", 200) + "\"";
const std::string kTooLongName = "\"" + repeated("车", 201) + "\"";

class ImportRejects : public Import, public ::testing::WithParamInterface<BadSource> {};

TEST_P(ImportRejects, SourcesThatWouldBreakTheAnswers) {
  const fs::path source = dir / "bad.json";
  const fs::path output = dir / "bad.sqlite";
  // The source is the one-model catalogue with the parameter's member set to its value.
  writeFile(source, oneModelCatalogue(GetParam().member, GetParam().value));
  try {
    importCatalogue(source, dir, output);
    // Getting here means the source was accepted, which fails the case.
    FAIL() << "accepted " << readFile(source);
  } catch (const std::runtime_error& e) {
    // Only a piece of the message is required, so the message may carry a location in front of it.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // A refused import must create no output and leave no file with partial in its name.
  EXPECT_FALSE(fs::exists(output));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find("partial"), std::string::npos) << entry.path() << " left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Service, ImportRejects,
    ::testing::Values(
        BadSource{"quote_in_name", "name", "\"A\\\"B\"", "model 7: \"name\" holds a double quote"},
        BadSource{"comma_in_name", "name", "\"A,B\"", "\"name\" holds a comma"},
        BadSource{"bar_in_name", "name", "\"A|B\"", "\"name\" holds \"|\""},
        BadSource{"bracket_in_name", "name", "\"A[\"", "\"name\" holds a list, price or address marker"},
        BadSource{"address_in_value", "engine", "\"see http://x\"", "\"engine\" holds a list, price"},
        BadSource{"secure_address_in_value", "engine", "\"see https://x\"", "\"engine\" holds a list, price"},
        BadSource{"price_marker_in_value", "level", "\"价:1\"", "\"level\" holds a list, price"},
        BadSource{"key_in_value", "drive", "\"specweight\"",
                  "\"drive\" holds the name of a specification key"},
        BadSource{"id_beyond_32_bits", "id", "2147483648",
                  "\"id\" must be a whole number from 1 to 2147483647"},
        BadSource{"control_character", "body", "\"a\\tb\"", "\"body\" holds a control character"},
        BadSource{"empty_text", "fuel", "\"\"", "\"fuel\" is empty"},
        BadSource{"null_for_number", "seats", "null", "\"seats\" must be a number"},
        BadSource{"unknown_member", "seat", "5", "unknown member \"seat\""},
        BadSource{"text_for_number", "doors", "\"4\"", "\"doors\" must be a number"},
        BadSource{"fraction_for_whole_number", "doors", "4.5",
                  "\"doors\" must be a whole number from 0 to 9"},
        BadSource{"negative_price", "price", "-1.5", "\"price\" must be a positive decimal number"},
        BadSource{"zero_price", "price", "0.00", "\"price\" must be a positive decimal number"},
        BadSource{"exponent_price", "price", "1e1", "\"price\" must be a positive decimal number"},
        BadSource{"overflowing_price", "price", kHugePrice.c_str(),
                  "line 1, column 113: brand 1: series 2: model 7: \"price\" must be a positive decimal "
                  "number below 1000000000"},
        BadSource{"right_to_left_override_in_name", "name", "\"A\u202EB\"",
                  "\"name\" holds a character that turns"},
        BadSource{"isolate_in_name", "name", "\"A\u2068B\"", "\"name\" holds a character that turns"},
        BadSource{"picture_outside_directory", "picture", "\"../a.jpg\"",
                  "\"picture\" must be a plain file name"},
        BadSource{"picture_missing", "picture", "\"none.jpg\"", "none.jpg"},
        BadSource{"picture_not_what_it_says", "picture", "\"fake.png\"", "fake.png is not a png file"},
        BadSource{"picture_of_other_type", "picture", "\"a.bmp\"", "must end in .jpg, .jpeg, .png or .gif"},
        BadSource{"unknown_energy", "energy", "\"核动力\"", "\"energy\" must be one of 汽油, 柴油, 油电混合"},
        BadSource{"energy_as_number", "energy", "1", "\"energy\" must be a string"},
        BadSource{"picture_a_named_pipe", "picture", "\"pipe.jpg\"",
                  "pipe.jpg: is a named pipe, not a regular file"},
        BadSource{"picture_a_folder", "picture", "\"folder.png\"",
                  "folder.png: is a directory, not a regular file"},
        BadSource{"picture_beyond_8_mb", "picture", "\"large.jpg\"",
                  "large.jpg: holds 8388609 bytes, more than the 8388608 allowed"},
        BadSource{"name_of_201_characters", "name", kTooLongName.c_str(),
                  "\"name\" is longer than 200 characters"},
        BadSource{"value_of_201_characters", "engine", kTooLongName.c_str(),
                  "\"engine\" is longer than 200 characters"},
        BadSource{"colour_by_name", "colour", "\"red\"", "\"colour\" must be #RRGGBB such as #1f4e99"},
        BadSource{"colour_of_five_digits", "colour", "\"#1f4e9\"", "\"colour\" must be #RRGGBB"},
        BadSource{"colour_not_hexadecimal", "colour", "\"#1f4e9g\"", "\"colour\" must be #RRGGBB"},
        BadSource{"colour_as_number", "colour", "1", "\"colour\" must be a string"},
        BadSource{"displacement_of_unknown_unit", "displacement", "\"2.0X\"",
                  "\"displacement\" must be a decimal number such as 2.0 or 2.0T"},
        BadSource{"displacement_two_units", "displacement", "\"2.0TT\"",
                  "\"displacement\" must be a decimal"},
        BadSource{"displacement_leading_point", "displacement", "\".5\"",
                  "\"displacement\" must be a decimal"}),
    quorrin::test::caseName);

TEST_F(Import, EnergyTypeIsKeptAndACatalogueWithoutOneStillReads) {
  const fs::path source = dir / "energy.json";
  const fs::path output = dir / "energy.sqlite";
  // The energy member is optional, so it is appended after picture.
  writeFile(source, oneModelCatalogue("energy", "\"纯电动\""));
  importCatalogue(source, dir, output);
  const std::optional<StoredModel> electric = test::storedModel(CatalogueStore(output.string()), 7);
  ASSERT_TRUE(electric);
  EXPECT_EQ(electric->energy, "纯电动");
  // The one key more comes last, after every key readers already cut by.
  EXPECT_TRUE(
      detailAnswer(&*electric, "http://h").ends_with(percentEscape(",\"specenergytype\":\"纯电动\"}}")));

  // Importing again without energy replaces the catalogue; the stored energy is then empty and the
  // answer carries no such key at all.
  writeFile(source, oneModelCatalogue());
  importCatalogue(source, dir, output);
  const std::optional<StoredModel> unsaid = test::storedModel(CatalogueStore(output.string()), 7);
  EXPECT_EQ(unsaid->energy, "");
  EXPECT_EQ(detailAnswer(&*unsaid, "http://h").find("specenergytype"), std::string::npos);

  // A catalogue imported before models had an energy type.
  sqlite3* db = nullptr;
  // Removes the energy column directly through SQLite, giving a catalogue of the older layout.
  ASSERT_EQ(sqlite3_open(output.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE model DROP COLUMN energy", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The store must read a model table that lacks the column, giving an empty energy while the
  // other fields still read.
  const CatalogueStore older(output.string());
  EXPECT_EQ(test::storedModel(older, 7)->energy, "");
  EXPECT_EQ(test::storedModel(older, 7)->displacement, "1.0");
}

TEST_F(Import, TinyPriceIsKeptAsWritten) {
  const fs::path source = dir / "tiny.json";
  // A price far smaller than one must come back as the same digits, not as a rounded number.
  writeFile(source,
            oneModelCatalogue("price", "0.0000000000000000000000000000000000000000000000000000000000001"));
  importCatalogue(source, dir, dir / "tiny.sqlite");
  EXPECT_EQ(test::storedModel(CatalogueStore((dir / "tiny.sqlite").string()), 7)->price,
            "0.0000000000000000000000000000000000000000000000000000000000001");
}

TEST_F(Import, SourceGivenAsTheOutputIsRefusedAndKept) {
  const fs::path source = dir / "self.json";
  writeFile(source, oneModelCatalogue());
  std::string errors;
  // dir/./self.json names the source's own path another way, and the importer still sees that it
  // is the source.
  EXPECT_EQ(runImport(source, dir / "." / "self.json", &errors), 1);
  EXPECT_NE(errors.find("is the source itself"), std::string::npos) << errors;
  // The refused run must not have overwritten the source.
  EXPECT_EQ(readFile(source), oneModelCatalogue());
}

TEST_F(Import, MessagesShowControlCharactersEscaped) {
  const fs::path source = dir / "control.json";
  writeFile(source, oneModelCatalogue("se\\u001b[2Jat", "5"));
  std::string errors;
  EXPECT_EQ(runImport(source, dir / "control.sqlite", &errors), 1);
  EXPECT_NE(errors.find("unknown member \"se\\u001b[2Jat\""), std::string::npos) << errors;
  EXPECT_EQ(errors.find('\x1b'), std::string::npos);
}

TEST_F(Import, BrandsTheProgramDoesNotOfferAreNamedAndImportedAllTheSame) {
  // Brand 1 is in the program's brand list; 99999 is not.
  const fs::path source = dir / "unknown-brand.json";
  std::string catalogue = oneModelCatalogue();
  // The catalogue ends with the two characters that close the brand list and the document, so
  // inserting before them adds a second brand after brand 1.
  catalogue.insert(catalogue.size() - 2,
                   ", {\"id\": 99999, \"name\": \"小米汽车\", \"series\": [{\"id\": 3, \"name\": \"SU7\", "
                   "\"models\": []}]}");
  writeFile(source, catalogue);
  const fs::path output = dir / "unknown-brand.sqlite";
  std::string errors;
  // The unknown brand is a warning, not an error: the import exits 0 and standard error holds
  // exactly that one line.
  ASSERT_EQ(runImport(source, output, &errors), 0) << errors;
  EXPECT_EQ(errors,
            "quorrin-catalogue import: brand 99999 is not in the program's brand list: its models cannot be "
            "chosen\n");
  const CatalogueStore store(output.string());
  EXPECT_EQ(store.seriesOfBrand(99999).size(), 1u);
  EXPECT_EQ(store.seriesOfBrand(1).size(), 1u);
  // The summary from importCatalogue lists the same brand, and a catalogue of only known brands
  // lists none.
  EXPECT_EQ(importCatalogue(source, dir, output).brandsNotInProgram, std::vector<std::int64_t>{99999});
  EXPECT_TRUE(
      importCatalogue(kFixtures / "small.json", dir, dir / "small.sqlite").brandsNotInProgram.empty());
}

TEST_F(Import, ConcurrentImportsIntoOneFileLeaveOneWholeCatalogue) {
  writeFile(dir / "one.json", oneModelCatalogue("name", "\"first\""));
  writeFile(dir / "two.json", oneModelCatalogue("name", "\"second\""));
  const fs::path output = dir / "shared.sqlite";
  std::vector<std::thread> imports;
  // Two sources, each imported twice, all into one output at the same time; source is copied into
  // each thread and everything else is shared by reference.
  for (const char* source : {"one.json", "two.json", "one.json", "two.json"})
    imports.emplace_back([&, source] { importCatalogue(dir / source, dir, output); });
  for (std::thread& import : imports) import.join();
  // Whichever import finished last, the result is one of the two whole catalogues.
  const std::string name = CatalogueStore(output.string()).modelsOfSeries(2).at(0).name;
  EXPECT_TRUE(name == "first" || name == "second") << name;
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find("partial"), std::string::npos) << entry.path() << " left behind";
}

TEST_F(Import, ObjectOfManyMembersIsCheckedForRepeatsInLinearTime) {
  std::string object = "{";
  // 200,000 distinct members, k0 to k199999; checking each new key against all before it would
  // take about 2e10 comparisons.
  for (int i = 0; i < 200000; ++i) object += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  EXPECT_EQ(readJson(object + "}").members.size(), 200000u);
  // The same object with k7 repeated at the end must be refused.
  EXPECT_THROW(readJson(object + ",\"k7\":2}"), JsonError);
}

TEST_F(Import, WithoutAnOutputTheCatalogueGoesBesideItsSource) {
  fs::copy_file(kFixtures / "small.json", dir / "small.json");
  // Only the source is given; the output is expected beside it, with .sqlite in place of .json.
  const std::string command = std::string("'") + QUORRIN_CATALOGUE_EXE + "' import '" +
                              (dir / "small.json").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(CatalogueStore((dir / "small.sqlite").string()).seriesOfBrand(45).size(), 2u);
}

TEST_F(Import, IdsUsedTwiceWithinTheirKindAreRefused) {
  const fs::path source = dir / "twice.json";
  std::string catalogue = oneModelCatalogue();
  // The same series, model and all, a second time in the brand.
  const std::size_t seriesStart = catalogue.find("{\"id\": 2");
  // After the series come four characters that close the series list, the brand, the brand list
  // and the document, so cutting them off leaves the series text, and inserting there repeats it
  // in the same list.
  const std::string seriesText = catalogue.substr(seriesStart, catalogue.size() - 4 - seriesStart);
  catalogue.insert(catalogue.size() - 4, ", " + seriesText);
  writeFile(source, catalogue);
  try {
    importCatalogue(source, dir, dir / "twice.sqlite");
    FAIL() << "accepted " << catalogue;
  } catch (const std::runtime_error& e) {
    // The second series 2 also repeats model 7; only the series message is required.
    EXPECT_NE(std::string(e.what()).find("series 2: the ID 2 is used twice"), std::string::npos) << e.what();
  }
}

TEST_F(Import, ListsBeforeTheMembersTheyDependOnAreReadAfterTheirObject) {
  // The brand's series and the first series' models come before the IDs and names they are
  // filed under; the second series is in the usual order.
  const fs::path source = dir / "lists-first.json";
  // The model text from its id to the end of the catalogue; firstModel cuts it at the first
  // closing brace, since the model holds no nested object.
  const std::string model = oneModelCatalogue().substr(oneModelCatalogue().find("{\"id\": 7"));
  const std::string firstModel = model.substr(0, model.find('}') + 1);
  // The first 7 in the text is the model's ID, so the copy becomes model 8.
  const std::string secondModel = std::string(firstModel).replace(firstModel.find("7"), 1, "8");
  // Series 2 lists its models, and the brand its series, before their own id and name; series 3 is
  // written in the usual order.
  writeFile(source, "{\"brands\": [{\"series\": [{\"models\": [" + firstModel + ", " + secondModel +
                        "], \"name\": \"S\", \"id\": 2}, {\"id\": 3, \"name\": \"T\", \"models\": []}],\n"
                        " \"name\": \"N\", \"id\": 1}]}");
  const fs::path output = dir / "lists-first.sqlite";
  // The counts take in every entry, even those whose IDs came after their lists.
  const ImportSummary summary = importCatalogue(source, dir, output);
  EXPECT_EQ(summary.brands, 1u);
  EXPECT_EQ(summary.series, 2u);
  EXPECT_EQ(summary.models, 2u);
  const CatalogueStore store(output.string());
  const std::vector<CatalogueEntry> series = store.seriesOfBrand(1);
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].name, "S");
  EXPECT_EQ(series[1].name, "T");
  const std::vector<CatalogueEntry> models = store.modelsOfSeries(2);
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].id, 7);
  EXPECT_EQ(models[1].id, 8);

  // An error inside such a list names the entries it belongs to; a member after a list is checked.
  struct Case {
    std::string text;
    const char* message;
  };
  // An error in a list that comes first is still reported with the brand, series and model IDs
  // read after it. A member after a list is still checked, a missing name is found once the object
  // ends, and a stray comma in a list fails at its column.
  const Case cases[] = {
      {"{\"brands\": [{\"series\": [{\"models\": [" +
           std::string(firstModel).replace(firstModel.find("1.5"), 3, "-1") +
           "], \"name\": \"S\", \"id\": 2}], \"name\": \"N\", \"id\": 1}]}",
       "brand 1: series 2: model 7: \"price\" must be a positive decimal number"},
      {"{\"brands\": [{\"id\": 1, \"name\": \"N\", \"series\": [], \"extra\": 1}]}",
       "line 1, column 59: brand 1: unknown member \"extra\""},
      {"{\"brands\": [{\"series\": [], \"id\": 1}]}", "brand 1: missing member \"name\""},
      {"{\"brands\": [{\"series\": [1,], \"id\": 1, \"name\": \"N\"}]}",
       "line 1, column 27: expected a value"},
  };
  for (const Case& bad : cases) {
    writeFile(source, bad.text);
    try {
      importCatalogue(source, dir, dir / "bad.sqlite");
      ADD_FAILURE() << "accepted " << bad.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // shadow memory and quarantines dwarf what is measured
#else
constexpr bool kSanitized = false;
#endif

TEST_F(Import, PeakMemoryStaysWithinFourTimesTheSource) {
  // A sanitizer makes the process take far more memory than the importer itself uses.
  if (kSanitized) GTEST_SKIP() << "memory is not measurable under a sanitizer";
  // 40,000 models, about 12 MB: a tree of the whole document would take about nine times that.
  std::string catalogue = "{\"brands\": [";
  // The model's members from name on, cut after the model's closing brace, to be repeated behind a
  // new id.
  const std::string model = oneModelCatalogue().substr(oneModelCatalogue().find("\"name\": \"A\""));
  const std::string models = model.substr(0, model.find('}') + 1);
  int modelId = 0;
  // 40 brands of 10 series of 100 models give 40,000 models; a series ID is brand * 100 + series,
  // so brand 40's tenth series is 4010.
  for (int brand = 1; brand <= 40; ++brand) {
    catalogue += (brand > 1 ? ",\n{\"id\": " : "{\"id\": ") + std::to_string(brand) +
                 ", \"name\": \"N\", \"series\": [";
    for (int series = 1; series <= 10; ++series) {
      catalogue += (series > 1 ? ", {\"id\": " : "{\"id\": ") + std::to_string(brand * 100 + series) +
                   ", \"name\": \"S\", \"models\": [";
      for (int i = 0; i < 100; ++i)
        catalogue += (i ? ",\n {\"id\": " : "\n {\"id\": ") + std::to_string(++modelId) + ", " + models;
      catalogue += "]}";
    }
    catalogue += "]}";
  }
  catalogue += "]}";
  const fs::path source = dir / "large.json";
  writeFile(source, catalogue);

  // The import runs in a child process, so wait4 reports that process's own peak resident size.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string output = (dir / "large.sqlite").string();
    ::execl(QUORRIN_CATALOGUE_EXE, QUORRIN_CATALOGUE_EXE, "import", source.c_str(), output.c_str(),
            "--pictures", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 fills usage with the child's resource use once it has ended.
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(CatalogueStore((dir / "large.sqlite").string()).modelsOfSeries(4010).size(), 100u);
  // On Linux ru_maxrss is in KiB, hence the factor 1024.
  const long peakBytes = usage.ru_maxrss * 1024L;
  // The bound is four times the source's size, about 48 MB for a source of about 12 MB.
  EXPECT_LE(peakBytes, 4L * static_cast<long>(catalogue.size()))
      << "peak " << peakBytes / 1024 / 1024 << " MB for a source of " << catalogue.size() / 1024 / 1024
      << " MB";
}

TEST_F(Import, LongestNamesAndEveryGoodValueAreTaken) {
  struct Case {
    const char* member;
    std::string value;
  };
  // Values at the edge of what is taken: a name of exactly 200 characters, a colour with
  // mixed-case hex digits, and displacements with two decimals, a T or L unit, or no point at all.
  const Case cases[] = {{"name", kLongestName},        {"colour", "\"#A0b1C2\""},
                        {"displacement", "\"12.45\""}, {"displacement", "\"2.0T\""},
                        {"displacement", "\"1.5L\""},  {"displacement", "\"0\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.value);
    writeFile(dir / "good.json", oneModelCatalogue(c.member, c.value));
    EXPECT_NO_THROW(importCatalogue(dir / "good.json", dir, dir / "good.sqlite"));
  }
}

// A catalogue of one series of count models, each showing picture(i) for model i.
template <typename PictureOf>
std::string seriesOfModels(int count, PictureOf picture) {
  // The good model's members from name up to, but not including, picture, which is then set for
  // each model.
  const std::string model = oneModelCatalogue().substr(oneModelCatalogue().find("\"name\": \"A\""));
  const std::string members = model.substr(0, model.find("\"picture\""));
  std::string models;
  for (int i = 1; i <= count; ++i)
    models += (i > 1 ? ",\n{\"id\": " : "{\"id\": ") + std::to_string(i) + ", " + members +
              "\"picture\": \"" + picture(i) + "\"}";
  return "{\"brands\": [{\"id\": 1, \"name\": \"N\", \"series\": [{\"id\": 2, \"name\": \"S\", \"models\": "
         "[" +
         models + "]}]}]}";
}

TEST_F(Import, PictureFileNamedByManyModelsIsStoredAndHeldOnce) {
  // A megabyte picture named 300 times, by two names of one file, and a second file.
  std::string picture = "\xFF\xD8\xFF" + std::string(1024 * 1024, 'p');
  // The picture is 1 MiB plus three leading bytes, written once; same.jpg is a second name for the
  // very same file.
  writeFile(dir / "big.jpg", picture);
  fs::create_hard_link(dir / "big.jpg", dir / "same.jpg");
  // Odd models name big.jpg, even ones same.jpg and model 300 a.jpg, so 299 models share the
  // content of one file.
  writeFile(dir / "source.json", seriesOfModels(300, [](int i) {
              return i == 300 ? "a.jpg" : i % 2 ? "big.jpg" : "same.jpg";
            }));
  const fs::path output = dir / "shared.sqlite";
  importCatalogue(dir / "source.json", dir, output);
  // With the picture stored once, the catalogue stays below twice its size; a copy for each model
  // would take about 300 MiB.
  EXPECT_LT(fs::file_size(output), 2u * picture.size());
  const auto snapshot = CatalogueSnapshot::load(output.string());
  // heldBytes shows that the loaded snapshot also keeps one copy in memory.
  EXPECT_LT(snapshot->heldBytes(), 2u * picture.size());
  for (const int model : {1, 2, 299}) EXPECT_EQ(snapshot->picture(model)->bytes, picture) << model;
  EXPECT_EQ(snapshot->picture(300)->bytes, readFile(dir / "a.jpg"));
  EXPECT_EQ(snapshot->picture(2)->contentType, "image/jpeg");
}

// Catalogues written before pictures were kept once hold each model's picture in its row.
TEST_F(Import, CatalogueOfTheFirstLayoutIsStillRead) {
  const fs::path output = dir / "first-layout.sqlite";
  importCatalogue(kFixtures / "small.json", dir, output);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(output.c_str(), &db), SQLITE_OK);
  // Rebuilds the first layout: each model row gets its picture bytes back, the picture table is
  // dropped and user_version is set to 1.
  EXPECT_EQ(sqlite3_exec(db,
                         "ALTER TABLE model ADD COLUMN picture BLOB;"
                         "UPDATE model SET picture = (SELECT bytes FROM picture WHERE id = picture_id);"
                         "DROP TABLE picture; PRAGMA user_version = 1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  const auto snapshot = CatalogueSnapshot::load(output.string());
  EXPECT_EQ(snapshot->picture(4501)->bytes, "GIF89a gif bytes");
  EXPECT_EQ(snapshot->picture(1002)->contentType, "image/png");
  // Detail answers must still be built from the old layout.
  EXPECT_NE(snapshot->detailAnswer(1001), nullptr);
}

TEST_F(Import, CatalogueBeyondItsLimitIsRefusedAndLeavesNothing) {
  // 100 KiB plus three bytes, so the thirtieth model's picture alone pushes the catalogue past a
  // 100 KiB limit.
  writeFile(dir / "big.jpg", "\xFF\xD8\xFF" + std::string(100 * 1024, 'p'));
  writeFile(dir / "source.json", seriesOfModels(30, [](int i) { return i == 30 ? "big.jpg" : "a.jpg"; }));
  const fs::path output = dir / "limited.sqlite";
  try {
    // The fourth argument sets the limit to 102400 bytes, and the error names model 30 as the one
    // that passed it.
    importCatalogue(dir / "source.json", dir, output, 100 * 1024);
    FAIL() << "a catalogue beyond its limit was written";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("model 30: the catalogue would hold more than 102400 bytes; "
                                         "--max-catalogue SIZE raises the limit"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(fs::exists(output));
  // The command line's option raises it.
  const std::string command = std::string("'") + QUORRIN_CATALOGUE_EXE + "' import '" +
                              (dir / "source.json").string() + "' '" + output.string() +
                              "' --max-catalogue 1M >/dev/null";
  // The same source with --max-catalogue 1M is taken and holds all 30 models.
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(CatalogueStore(output.string()).modelsOfSeries(2).size(), 30u);
}

TEST_F(Import, TargetThatIsNoRegularFileIsRefusedUntouched) {
  writeFile(dir / "source.json", oneModelCatalogue());
  // The named pipe and the folder from SetUp, each given as the output.
  for (const char* target : {"pipe.jpg", "folder.png"}) {
    SCOPED_TRACE(target);
    try {
      importCatalogue(dir / "source.json", dir, dir / target);
      ADD_FAILURE() << "imported into " << target;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
  }
  // Both are still what they were, so the importer touched neither.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.jpg"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
}

// One ownership case: whether an existing file is replaced, the owner, group and mode given to it
// first, the umask during the import and the mode expected afterwards.
struct OwnerCase {
  const char* name;
  bool replacing;  // over an existing file, else a new one
  uid_t owner;
  gid_t group;
  mode_t mode;  // of the file replaced
  mode_t umask;
  mode_t expected;
};

class ImportOwnership : public Import, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ImportOwnership, ReplacedFileKeepsOwnerGroupAndModeAndANewOneFollowsTheUmask) {
  const OwnerCase& c = GetParam();
  // Only root can chown a file to another user or group, so only the new-file cases run otherwise.
  if (c.replacing && ::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user or group";
  const fs::path output = dir / "owned.sqlite";
  if (c.replacing) {
    writeFile(output, "earlier");
    ASSERT_EQ(::chown(output.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(output.c_str(), c.mode), 0);
  }
  writeFile(dir / "source.json", oneModelCatalogue());
  // The umask is process-wide, so it is set only around the import and the earlier one is
  // restored.
  const mode_t umask = ::umask(c.umask);
  importCatalogue(dir / "source.json", dir, output);
  ::umask(umask);
  struct stat status {};
  ASSERT_EQ(::stat(output.c_str(), &status), 0);
  // Only the permission bits are compared, without the file-type bits.
  EXPECT_EQ(status.st_mode & 07777, c.expected);
  if (c.replacing) {
    EXPECT_EQ(status.st_uid, c.owner);
    EXPECT_EQ(status.st_gid, c.group);
  }
  EXPECT_EQ(CatalogueStore(output.string()).modelsOfSeries(2).size(), 1u);
}

// A replaced file keeps its mode whatever the umask, such as 0600 under 022; a new file gets 0666
// less the umask, 0644 under 022 and 0640 under 027.
INSTANTIATE_TEST_SUITE_P(Service, ImportOwnership,
                         ::testing::Values(OwnerCase{"another_users_private_file", true, 65534, 65534, 0600,
                                                     022, 0600},
                                           OwnerCase{"group_readable_file", true, 0, 65534, 0640, 077, 0640},
                                           OwnerCase{"world_readable_file", true, 65534, 0, 0644, 077, 0644},
                                           OwnerCase{"new_file_usual_umask", false, 0, 0, 0, 022, 0644},
                                           OwnerCase{"new_file_strict_umask", false, 0, 0, 0, 027, 0640}),
                         quorrin::test::caseName);

TEST_F(Import, CrashedImportsFileIsRemovedByTheNextAndALiveImportsKept) {
  // Temporary files are named .target.partial- and a suffix: two belong to out.sqlite and one to
  // another target.
  const fs::path crashed = dir / ".out.sqlite.partial-Ab12Cd";
  const fs::path running = dir / ".out.sqlite.partial-Ef34Gh";
  const fs::path otherTarget = dir / ".other.sqlite.partial-Ij56Kl";
  for (const fs::path& file : {crashed, running, otherTarget}) writeFile(file, "half a catalogue");
  // A run still writing holds its file locked.
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  // The lock is held across the whole import and released only after it.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  writeFile(dir / "source.json", oneModelCatalogue());
  importCatalogue(dir / "source.json", dir, dir / "out.sqlite");
  ::close(held);
  // Only the unlocked file of the same target is removed; the locked one and the other target's
  // file stay.
  EXPECT_FALSE(fs::exists(crashed));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(otherTarget));
  EXPECT_TRUE(fs::exists(dir / "out.sqlite"));
}

class ImportInterrupted : public Import, public ::testing::WithParamInterface<int> {};

TEST_P(ImportInterrupted, BySignalLeavesNoTemporaryFileAndTheTargetAsItWas) {
  const int signal = GetParam();
  // Large enough that the import is still writing when the signal comes.
  writeFile(dir / "source.json", seriesOfModels(60000, [](int) { return "a.jpg"; }));
  const fs::path output = dir / "interrupted.sqlite";
  writeFile(output, "earlier");
  // The import runs as a child, so it can be signalled and its end inspected.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As from a terminal, whatever the test runner ignores or blocks.
    ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execl(QUORRIN_CATALOGUE_EXE, QUORRIN_CATALOGUE_EXE, "import", (dir / "source.json").c_str(),
            output.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // True while any temporary file of this output is in the directory.
  const auto partialThere = [&] {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().starts_with(".interrupted.sqlite.partial-")) return true;
    }
    return false;
  };
  bool seen = false;
  // Polls every 0.5 ms, at most 20,000 times or about ten seconds, until the temporary file
  // appears, then sends the signal.
  for (int waited = 0; waited < 20000 && !(seen = partialThere()); ++waited) ::usleep(500);
  ::kill(child, signal);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(seen) << "no temporary file appeared";
  // The child must be reported as ended by the signal itself, not by a normal exit.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended by itself before the signal, status " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  // The temporary file must be gone and the earlier output unchanged.
  EXPECT_FALSE(partialThere());
  EXPECT_EQ(readFile(output), "earlier");
}

INSTANTIATE_TEST_SUITE_P(Service, ImportInterrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Names each case after the signal's abbreviation from sigabbrev_np.
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace quorrin::service
