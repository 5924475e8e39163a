/*
 * Converts between the map of integers and its JSON text. Parse is all or nothing: a syntax error,
 * a document that is not an object or a single unsuitable value leaves the map empty and a
 * readable reason in `error`. Serialize throws on a key that is not valid UTF-8, so keys are tried
 * with IsStorableKey before they are stored.
 */
#include "platform/prefs/PrefsFile.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/JsonInteger.h"

namespace {
using Json = nlohmann::json;

// nlohmann prefixes its messages with "[json.exception...] "; the log line
// reads better without it.
std::string Plain(const std::exception& e) {
  std::string text = e.what();
  auto cut = text.find("] ");
  return cut == std::string::npos ? text : text.substr(cut + 2);
}

std::string WithArticle(const std::string& noun) {
  // Gives "an array" but "a string"; the noun must not be empty.
  return (std::string("aeiou").find(noun[0]) == std::string::npos ? "a " : "an ") + noun;
}

std::string Describe(const Json& value) {
  // Called only for values that JsonExactInteger refused, so an integer seen here, such as
  // 3000000000, is one that does not fit.
  if (value.is_number_integer()) return "the integer " + value.dump() + " is outside the 32-bit range";
  if (value.is_number_float()) return "the number " + value.dump() + " is not an integer";
  return WithArticle(value.type_name()) + " is not an integer";
}
}  // namespace

bool PrefsFile::Parse(const std::string& text, std::map<std::string, int>& out, std::string& error) {
  out.clear();
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    error = Plain(e);
    return false;
  }
  if (!doc.is_object()) {
    error = "expected an object of integers, found " + WithArticle(doc.type_name());
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    const auto v = JsonExactInteger<int>(value);
    if (!v) {
      // Dumping the key quotes and escapes it, so odd characters stay readable in the message.
      error = "key " + Json(key).dump() + ": " + Describe(value);
      out.clear();
      return false;
    }
    out[key] = *v;
  }
  return true;
}

std::string PrefsFile::Serialize(const std::map<std::string, int>& values) {
  Json doc = Json::object();
  // Keys come out sorted, so equal maps give identical text.
  for (const auto& [key, value] : values) doc[key] = value;
  return doc.dump(2) + "\n";
}

bool PrefsFile::IsStorableKey(const std::string& key) {
  try {
    (void)Json(key).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}
