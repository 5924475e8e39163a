#pragma once
// Reads a JSON content file. A file that is missing or malformed gives an
// issue naming the file and, for syntax errors, the line and column.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/content/ContentIssue.h"

// Deeper documents are refused rather than parsed.
constexpr size_t kMaxJsonNesting = 256;

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& shownName,
                                           ContentIssues& issues);
// The same for a file that is read again and again (a scene's files at every
// load): while its text is what it was when it was last parsed, the document
// parsed then is given again. None when it cannot be read or parsed.
std::shared_ptr<const nlohmann::json> ReadJsonFileKept(const std::string& path, const std::string& shownName,
                                                       ContentIssues& issues);
// Parses text; on failure fills `error` with "at line L, column C: what", or
// what the parser could not hold (a number too large).
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string& error);
// "/objects/2" + "name" -> "/objects/2/name" (escaping ~ and / as JSON pointers do).
std::string JsonPathJoin(const std::string& base, const std::string& key);
std::string JsonPathJoin(const std::string& base, size_t index);
