#pragma once
// The bodies of the service's answers. Readers cut values out of these texts by literal markers
// rather than parsing them, so the layout is fixed: list entries between [" and "], ID first and
// name second; the price between "价:" and "万" before anything else; the picture address as the
// first "http://" (or "https://") in a record, directly before the key "specminprice"; and each specification
// key directly followed, after a comma, by the key that comes next in kDetailKeys.
#include <string>
#include <string_view>
#include <vector>

#include "service/catalogue/catalogue_store.h"

namespace quorrin::service {

// The keys of a detail record's technical values, in the order they are written.
inline constexpr const char* kDetailKeys[] = {
    "levelname",         "specpicount",         "specenginename",
    "specstructuredoor", "specstructureseat",   "specstructuretypename",
    "spectransmission",  "specstate",           "specoiloffical",
    "speclength",        "specwidth",           "specheight",
    "specweight",        "specdrivingmodename", "specflowmodeid",
    "specflowmodename",  "specdisplacement",    "specenginepower",
    "specparamisshow"};

// {"result":[["id","name"],...]}, escaped.
std::string listAnswer(const std::vector<CatalogueEntry>& entries);

// A model's detail answer, escaped, cut where the picture origin goes: the service keeps the two
// halves and puts the origin of each request between them.
struct DetailAnswerParts {
  std::string beforeOrigin;
  std::string afterOrigin;
};
DetailAnswerParts detailAnswerParts(const StoredModel& model);

// {"result":{...}}, escaped, with pictureOrigin ("http://host:port") in front of the picture's path.
std::string detailAnswer(const DetailAnswerParts& parts, std::string_view pictureOrigin);

// The answer for an unknown model, escaped.
inline constexpr std::string_view kNoModelAnswer = "{\"result\":{}}";
// The answer for an unknown brand or series, escaped.
inline constexpr std::string_view kNoEntriesAnswer = "{\"result\":[]}";

// The path under which a model's picture is served, e.g. "/pictures/1001.jpg".
std::string picturePath(const StoredModel& model);

// Every byte outside printable ASCII, and "%" itself, written as %XX.
std::string percentEscape(std::string_view utf8);

// Every byte for which mustEscape is true written as %XX.
std::string escapeBytes(std::string_view bytes, bool (*mustEscape)(unsigned char byte));

// Why a catalogue text would break the answer layout (a quote, a backslash, a control character,
// a list or price marker, "http://", "https://" or a specification key inside it), or nullptr when
// it fits.
// Names also must not hold a comma or "|", which split list entries, nor a character that turns
// the direction of the text after it (U+202A to U+202E, U+2066 to U+2069).
const char* layoutConflict(std::string_view text, bool isName);

}  // namespace quorrin::service
