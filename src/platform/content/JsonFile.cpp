#include "platform/content/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace {
// The deepest nesting of arrays and objects outside strings. Reading and
// copying JSON recurses, so a file may not nest without bound.
size_t NestingOf(const std::string& text) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error) {
  if (NestingOf(text) > kMaxJsonNesting) {
    error = "arrays and objects nest deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string what = e.what();
    // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line ..., column ...: "
    size_t colon = what.find(": ");
    if (colon != std::string::npos && what.find("syntax error") != std::string::npos)
      what = what.substr(what.find("syntax error"));
    error = "at line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // Not a syntax error but a value the parser cannot hold, such as a
    // number too large for a double.
    std::string what = e.what();
    if (size_t end = what.find("] "); what.rfind("[json.exception", 0) == 0 && end != std::string::npos)
      what = what.substr(end + 2);
    error = "a value it cannot hold: " + what;
    return std::nullopt;
  }
}

namespace {
// The file's whole text; false (with an issue) when it cannot be read.
bool ReadJsonText(const std::string& path, const std::string& shownName, ContentIssues& issues, std::string& text) {
  // Only a regular file: a pipe or a device would block the game.
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    issues.Add({shownName, "", "cannot be read: not a regular file"});
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    issues.Add({shownName, "", "cannot be read (missing or not accessible)"});
    return false;
  }
  // Read in one go: copying through the stream buffer goes a byte at a time,
  // which costs the web page a good part of its start.
  text.clear();
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) {
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
  }
  if (ec || in.bad()) {
    issues.Add({shownName, "", "cannot be read (missing or not accessible)"});
    return false;
  }
  return true;
}

std::optional<nlohmann::json> Parse(const std::string& text, const std::string& shownName, ContentIssues& issues) {
  std::string error;
  auto j = ParseJsonText(text, error);
  if (!j) issues.Add({shownName, "", "malformed JSON, " + error});
  return j;
}
}  // namespace

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& shownName,
                                           ContentIssues& issues) {
  std::string text;
  if (!ReadJsonText(path, shownName, issues, text)) return std::nullopt;
  return Parse(text, shownName, issues);
}

std::shared_ptr<const nlohmann::json> ReadJsonFileKept(const std::string& path, const std::string& shownName,
                                                       ContentIssues& issues) {
  struct Kept {
    std::string text;
    std::shared_ptr<const nlohmann::json> doc;
  };
  // Compared by their whole text, so an edit is seen however quickly it follows.
  static std::unordered_map<std::string, Kept> kept;
  std::string text;
  if (!ReadJsonText(path, shownName, issues, text)) {
    kept.erase(path);
    return nullptr;
  }
  if (auto it = kept.find(path); it != kept.end() && it->second.text == text) return it->second.doc;
  auto doc = Parse(text, shownName, issues);
  if (!doc) {
    kept.erase(path);
    return nullptr;
  }
  auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
  kept[path] = Kept{std::move(text), shared};
  return shared;
}

std::string JsonPathJoin(const std::string& base, const std::string& key) {
  std::string k;
  for (char c : key) {
    if (c == '~')
      k += "~0";
    else if (c == '/')
      k += "~1";
    else
      k += c;
  }
  return base + "/" + k;
}

std::string JsonPathJoin(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }
