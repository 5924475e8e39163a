#pragma once
// Splits a scenario script into lines of words: "#" starts a comment, words
// are separated by spaces, "quoted strings" may hold spaces and the escapes
// \" and \\.
#include <string>
#include <vector>

struct ScenarioLine {
  int number = 0;                  // 1-based line in the file
  std::vector<std::string> words;  // quotes removed
};

struct ScenarioParse {
  std::vector<ScenarioLine> lines;  // non-empty lines only
  std::vector<std::string> errors;  // "LINE: what"
};

ScenarioParse ParseScenario(const std::string& text);
