/*
 * Recovers integer preferences from text that may not be valid JSON to its end. Read feeds the
 * text to nlohmann's SAX parser, which reports each event to a Salvager, and that writes straight
 * into the caller's Result, so what was stored before a syntax error survives it. The nesting
 * depth and the last outer key decide whether a value counts and where it goes.
 */
#include "platform/prefs/PrefsSalvage.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

// Walks the text as a stream of JSON events and keeps the keys of the outer
// object whose values are integers; stops quietly at the first error.
class Salvager : public nlohmann::json_sax<Json> {
 public:
  explicit Salvager(PrefsSalvage::Result& out) : out_(out) {}

  bool null() override { return Other("a null"); }
  bool boolean(bool) override { return Other("a boolean"); }
  bool number_integer(number_integer_t v) override { return Whole(static_cast<long double>(v), std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Whole(static_cast<long double>(v), std::to_string(v)); }
  bool number_float(number_float_t v, const string_t& text) override {
    if (!AtTop()) return true;
    // The finite and range tests must come before the cast, since converting an out-of-range float
    // to int is undefined. 5.0 is stored as 5 with a note; 5.5 drops the key.
    if (std::isfinite(v) && v == std::floor(v) && InRange(v)) {
      out_.values[key_] = static_cast<int>(v);
      Note(text + " read as " + std::to_string(static_cast<int>(v)));
      return true;
    }
    return Drop("the number " + text + " is not an integer");
  }
  bool string(string_t&) override { return Other("a string"); }
  bool binary(binary_t&) override { return Other("binary data"); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) outerIsObject_ = true;
    // Called before the depth grows, so an object given as a top-level value is judged at depth 1
    // and drops its key, while the outer object, at depth 0, leaves no note.
    Other("an object");
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    // Keys of nested objects are ignored, so key_ keeps naming the outer member.
    if (AtTop()) key_ = k;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    Other("an array");
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  static bool InRange(long double v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  // In a text like [1, 2] the depth is also 1 but there is no key, hence the second test.
  bool AtTop() const { return depth_ == 1 && outerIsObject_; }
  bool Whole(long double v, const std::string& text) {
    if (!AtTop()) return true;
    if (!InRange(v)) return Drop("the integer " + text + " is outside the 32-bit range");
    out_.values[key_] = static_cast<int>(v);
    return true;
  }
  bool Other(const std::string& what) { return AtTop() ? Drop(what + " is not an integer") : true; }
  bool Drop(const std::string& why) {
    out_.values.erase(key_);  // a later bad copy of a key overrides an earlier good one, as in a full read
    Note(why);
    return true;
  }
  void Note(const std::string& what) { out_.notes.push_back(Json(key_).dump(-1, ' ', false, Json::error_handler_t::replace) + ": " + what); }

  PrefsSalvage::Result& out_;
  int depth_ = 0;
  bool outerIsObject_ = false;
  std::string key_;
};
}  // namespace

PrefsSalvage::Result PrefsSalvage::Read(const std::string& text) {
  Result out;
  Salvager salvager(out);
  Json::sax_parse(text, &salvager);
  return out;
}
