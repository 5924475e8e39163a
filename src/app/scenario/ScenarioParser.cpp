/*
 * Reads a script in one pass, line by line, and turns each line into words. The first problem in a
 * line ends that line: it yields one error and no command, and reading goes on with the next line.
 * Each finished word passes the NUL and UTF-8 checks before it joins its line.
 */
#include "app/scenario/ScenarioParser.h"

namespace {
// Whether `word` is UTF-8 text: no stray, overlong or cut-short sequence, no
// surrogate, nothing past U+10FFFF.
bool IsUtf8(const std::string& word) {
  for (size_t i = 0; i < word.size();) {
    const auto b = static_cast<unsigned char>(word[i]);
    // The lead byte tells how many continuation bytes follow; 4 marks a byte that cannot lead,
    // such as a lone 0x80.
    size_t extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 4;
    if (extra == 4 || i + extra >= word.size()) return false;
    unsigned long code = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(word[i + k]);
      if ((c >> 6) != 0x2) return false;
      code = (code << 6) | (c & 0x3Fu);
    }
    // The smallest code that needs each length, to catch overlong forms: C0 80 decodes to 0, below
    // 0x80, and is refused, while E2 82 AC gives 0x20AC, above 0x800, and passes.
    static const unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// "" when a word can be used as written; else why not. A NUL byte would cut
// the word short where the game reads it, stray bytes would name nothing.
std::string WordProblem(const std::string& word) {
  if (word.find('\0') != std::string::npos) return "a NUL byte in a word";
  if (!IsUtf8(word)) return "a word that is not UTF-8 text";
  return "";
}
}  // namespace

ScenarioParse ParseScenario(const std::string& text) {
  ScenarioParse out;
  int number = 0;
  // An editor's UTF-8 byte-order mark is not part of the first command.
  size_t pos = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // An empty text, or one ending in a newline, still goes through a last empty line; the break at
  // the bottom then ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // With CRLF line ends the \r would otherwise become part of the last word.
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
      // Reached only between words: in a#b the # stays in the word, while right after a closing
      // quote it starts a comment.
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
      if (std::string problem = WordProblem(word); !problem.empty()) {
        out.errors.push_back(std::to_string(number) + ": " + problem);
        bad = true;
        break;
      }
      // A quoted "" arrives here as an empty word and is kept, so a command can be given an empty
      // text.
      line.words.push_back(std::move(word));
    }
    if (!bad && !line.words.empty()) out.lines.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return out;
}
