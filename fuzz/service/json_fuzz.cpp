// The service's JSON reader on any bytes, against a second reader: Boost.JSON's basic_parser with
// a handler that adds the reader's own two rules (no member name twice in one object, no value
// nested deeper than the reader allows). Both must accept or both refuse, and what both accept
// must read as the same values: strings decoded alike, numbers as their source text, members in
// source order. The pull reader stepping over the same document must agree with both.
#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/src.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "service/catalogue/json_reader.h"

namespace {

// A value may stand inside at most this many open arrays and objects.
constexpr std::size_t kDeepestValue = 64;

void check(bool condition) {
  if (!condition) std::abort();
}

// Both readers' results as one flat list of events.
using Events = std::vector<std::string>;

void flatten(const quorrin::service::JsonValue& value, Events& events) {
  using Kind = quorrin::service::JsonValue::Kind;
  switch (value.kind) {
    case Kind::null:
      events.emplace_back("null");
      break;
    case Kind::boolean:
      events.emplace_back(value.boolean ? "true" : "false");
      break;
    case Kind::number:
      events.push_back("number " + value.text);
      break;
    case Kind::string:
      events.push_back("string " + value.text);
      break;
    case Kind::array:
      events.emplace_back("[");
      for (const auto& item : value.items) flatten(item, events);
      events.emplace_back("]");
      break;
    case Kind::object:
      events.emplace_back("{");
      for (const auto& member : value.members) {
        events.push_back("key " + member.key);
        flatten(member.value, events);
      }
      events.emplace_back("}");
      break;
  }
}

class EventHandler {
 public:
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);
  using Error = boost::json::error_code;
  using View = boost::json::string_view;

  Events events;

  bool on_document_begin(Error&) { return true; }
  bool on_document_end(Error&) { return true; }
  bool on_array_begin(Error& ec) { return open("[", ec); }
  bool on_array_end(std::size_t, Error&) { return close("]"); }
  bool on_object_begin(Error& ec) { return open("{", ec); }
  bool on_object_end(std::size_t, Error&) { return close("}"); }
  bool on_string_part(View s, std::size_t, Error& ec) { return part(s, ec); }
  bool on_string(View s, std::size_t, Error& ec) { return whole("string ", s, ec); }
  bool on_key_part(View s, std::size_t, Error&) {
    pending_.append(s.data(), s.size());
    return true;
  }
  bool on_key(View s, std::size_t, Error& ec) {
    pending_.append(s.data(), s.size());
    const bool first = keys_.back().insert(pending_).second;
    events.push_back("key " + pending_);
    pending_.clear();
    return holds(first, ec);
  }
  bool on_number_part(View s, Error& ec) { return part(s, ec); }
  bool on_int64(std::int64_t, View s, Error& ec) { return whole("number ", s, ec); }
  bool on_uint64(std::uint64_t, View s, Error& ec) { return whole("number ", s, ec); }
  bool on_double(double, View s, Error& ec) { return whole("number ", s, ec); }
  bool on_bool(bool b, Error& ec) { return whole(b ? "true" : "false", {}, ec); }
  bool on_null(Error& ec) { return whole("null", {}, ec); }
  bool on_comment_part(View, Error& ec) { return holds(false, ec); }
  bool on_comment(View, Error& ec) { return holds(false, ec); }

 private:
  // A broken rule stops the parser with an error of its own.
  static bool holds(bool rule, Error& ec) {
    if (!rule) ec = boost::json::error::test_failure;
    return rule;
  }
  bool shallowEnough(Error& ec) const { return holds(keys_.size() <= kDeepestValue, ec); }
  bool open(const char* bracket, Error& ec) {
    if (!shallowEnough(ec)) return false;
    events.emplace_back(bracket);
    keys_.emplace_back();
    return true;
  }
  bool close(const char* bracket) {
    events.emplace_back(bracket);
    keys_.pop_back();
    return true;
  }
  bool part(View s, Error& ec) {
    pending_.append(s.data(), s.size());
    return shallowEnough(ec);
  }
  bool whole(const char* what, View s, Error& ec) {
    pending_.append(s.data(), s.size());
    events.push_back(what + pending_);
    pending_.clear();
    return shallowEnough(ec);
  }

  std::vector<std::set<std::string>> keys_;  // the member names of each open object or array
  std::string pending_;                      // a string, key or number delivered in parts
};

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);

  bool accepted = true;
  Events ours;
  try {
    flatten(quorrin::service::readJson(source), ours);
  } catch (const quorrin::service::JsonError&) {
    accepted = false;
  }

  bool stepped = true;
  try {
    quorrin::service::JsonPullReader reader(source);
    reader.skipValue();
    reader.finish();
  } catch (const quorrin::service::JsonError&) {
    stepped = false;
  }
  check(stepped == accepted);

  boost::json::parse_options options;
  options.max_depth = size + 1;  // the handler applies the reader's own limit
  boost::json::basic_parser<EventHandler> parser(options);
  boost::json::error_code error;
  const std::size_t used = parser.write_some(false, source.data(), source.size(), error);
  // The service keeps a number's text and never its value, so an exponent past what Boost.JSON
  // counts is no fault of either reader.
  if (error == boost::json::error::exponent_overflow) return 0;
  bool boostAccepted = !error && parser.done();
  for (std::size_t i = used; boostAccepted && i < size; ++i) boostAccepted = isJsonSpace(source[i]);

  check(boostAccepted == accepted);
  if (accepted) check(parser.handler().events == ours);
  return 0;
}
