#include "app/scenario/ScenarioParser.h"

ScenarioParse ParseScenario(const std::string& text) {
  ScenarioParse out;
  int number = 0;
  // An editor's UTF-8 byte-order mark is not part of the first command.
  size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();

    ScenarioLine line;
    line.number = number;
    bool bad = false;
    size_t i = 0;
    while (i < raw.size() && !bad) {
      char c = raw[i];
      if (c == ' ' || c == '\t') {
        ++i;
        continue;
      }
      if (c == '#') break;
      std::string word;
      if (c == '"') {
        ++i;
        bool closed = false;
        while (i < raw.size()) {
          char q = raw[i];
          if (q == '\\') {
            if (i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
              word += raw[i + 1];
              i += 2;
              continue;
            }
            out.errors.push_back(std::to_string(number) + ": unknown escape in a quoted string (only \\\" and \\\\)");
            bad = true;
            break;
          }
          if (q == '"') {
            closed = true;
            ++i;
            break;
          }
          word += q;
          ++i;
        }
        if (bad) break;
        if (!closed) {
          out.errors.push_back(std::to_string(number) + ": a quoted string is not closed");
          bad = true;
          break;
        }
        if (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '#') {
          out.errors.push_back(std::to_string(number) + ": a quoted string must be followed by a space");
          bad = true;
          break;
        }
      } else {
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') {
          if (raw[i] == '"') {
            out.errors.push_back(std::to_string(number) + ": a quote inside a word");
            bad = true;
            break;
          }
          word += raw[i++];
        }
        if (bad) break;
      }
      line.words.push_back(std::move(word));
    }
    if (!bad && !line.words.empty()) out.lines.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return out;
}
