// The scenario language's table and the check of a line's shape against it.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioRunner.h"

namespace {
// A word as messages quote it: a long one is cut, so one bad line cannot
// flood the output.
std::string Quoted(const std::string& word) {
  if (word.size() <= kScenarioQuoteLimit) return "\"" + word + "\"";
  return "\"" + word.substr(0, kScenarioQuoteLimit) + "...\" (" + std::to_string(word.size()) + " characters)";
}

// "" when `word` is a count from 0 to 2^31-1, else what is wrong with it.
std::string CountProblem(const std::string& word, const char* what) {
  // Digits only means that signs and spaces, which strtoll would accept, are refused. The length
  // limit keeps the value within long long: ten digits reach at most 9999999999, and 2147483648 is
  // then refused by its value.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 10 ||
      std::strtoll(word.c_str(), nullptr, 10) > 2147483647)
    return std::string(what) + " " + Quoted(word) + " is not a count from 0 to 2147483647";
  return "";
}

// "" when `word` is a number from 0 to `max`, else what is wrong with it.
std::string RangeProblem(const std::string& word, double max, const std::string& what) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // spoil the test below.
  errno = 0;
  double v = word.empty() ? NAN : std::strtod(word.c_str(), &end);
  // The empty test has to come first, since `end` is still null for an empty word. Text left after
  // the number, as in 5m, is refused, and so are nan and inf, which strtod itself reads.
  if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > max)
    return what + " " + Quoted(word) + " is not a number from 0 to " + std::to_string(static_cast<long long>(max));
  return "";
}

std::vector<ScenarioCommand> BuildCommandTable() {
  std::vector<ScenarioCommand> rows;
  // This order is the one that All and MarkdownTable show, so a new part has to be added here to
  // become known to the language.
  for (auto part : {CoreScenarioCommands, UiInputScenarioCommands, PhysicsScenarioCommands, AnimAudioScenarioCommands,
                    AdsScenarioCommands, ExpectScenarioCommands})
    for (ScenarioCommand& row : part()) rows.push_back(std::move(row));
  // Commands before expectations; each part keeps its own order.
  std::stable_partition(rows.begin(), rows.end(), [](const ScenarioCommand& r) { return !r.expectation(); });
  return rows;
}

size_t WordCount(const std::string& name) { return static_cast<size_t>(std::count(name.begin(), name.end(), ' ')) + 1; }

// Only as many words as the name has are joined and compared, so words after the name do not
// matter. A line that is too short gives a shorter text and does not match.
bool Spells(const std::vector<std::string>& words, const std::string& name) {
  std::string joined;
  for (size_t i = 0; i < words.size() && i < WordCount(name); ++i) joined += (i ? " " : "") + words[i];
  return joined == name;
}
}  // namespace

ScenarioCommand MakeScenarioCommand(std::string name, std::string usage, std::string effect, size_t minArgs,
                                    size_t maxArgs, ScenarioHandler handler, ScenarioShape shape) {
  // This has to be worked out before `name` is moved into the row at the end. The action keeps the
  // result, because a handler's plain false does not say whether it should stop the file.
  const bool expectation = name.rfind("expect ", 0) == 0;
  ScenarioAction run = [handler = std::move(handler), expectation](ScenarioContext& ctx, const ScenarioArgs& args,
                                                                   std::string& message) {
    if (handler(ctx, args, message)) return ScenarioVerdict::Ok;
    return expectation ? ScenarioVerdict::Failed : ScenarioVerdict::Error;
  };
  return {std::move(name), std::move(usage), std::move(effect), minArgs, maxArgs, std::move(shape), std::move(run)};
}

std::string ScenarioCommand::Check(const ScenarioArgs& args) const {
  // The counts are tested before the shape, so actions and shapes can index up to minArgs words
  // without testing the size again.
  if (args.size() < minArgs || args.size() > maxArgs) return ScenarioShapes::Usage(usage);
  return shape ? shape(args, usage) : "";
}

bool ScenarioCommand::operator()(ScenarioContext& ctx, const ScenarioArgs& args, std::string& message) const {
  // Check returns an empty text when the words fit, which also clears an old message before the
  // action runs. Failed and Error both come out as false here; only `run` tells them apart.
  message = Check(args);
  return message.empty() && run(ctx, args, message) == ScenarioVerdict::Ok;
}

namespace ScenarioShapes {
std::string Usage(const std::string& usage) { return "usage: " + usage; }

ScenarioShape OneOf(size_t index, std::vector<std::string> allowed) {
  return [index, allowed = std::move(allowed)](const ScenarioArgs& args, const std::string& usage) {
    // A missing word is refused as well, unlike in CountAt and RangeAt, which let an absent word
    // pass.
    if (index < args.size() && std::find(allowed.begin(), allowed.end(), args[index]) != allowed.end())
      return std::string();
    return Usage(usage);
  };
}

ScenarioShape Both(ScenarioShape first, ScenarioShape second) {
  return [first = std::move(first), second = std::move(second)](const ScenarioArgs& args, const std::string& usage) {
    // The second shape is not asked once the first has found a problem. Both have to be set, since
    // calling an empty std::function throws.
    std::string problem = first(args, usage);
    return problem.empty() ? second(args, usage) : problem;
  };
}

ScenarioShape CountAt(size_t count) {
  return [count](const ScenarioArgs& args, const std::string&) {
    // Any other number of words passes here, because the row's own limits deal with that.
    return args.size() == count ? CountProblem(args.back(), "the count") : std::string();
  };
}

ScenarioShape RangeAt(size_t index, double max, std::string what) {
  return [index, max, what = std::move(what)](const ScenarioArgs& args, const std::string&) {
    return index < args.size() ? RangeProblem(args[index], max, what) : std::string();
  };
}
}  // namespace ScenarioShapes

namespace ScenarioCommands {
const std::vector<ScenarioCommand>& All() {
  // The table is built on the first call and not changed afterwards, so the row pointers that Find
  // and ForLine hand out stay valid.
  static const std::vector<ScenarioCommand> table = BuildCommandTable();
  return table;
}

const ScenarioCommand* Find(const std::string& name) {
  for (const ScenarioCommand& row : All())
    if (row.name == name) return &row;
  return nullptr;
}

const ScenarioCommand* ForLine(const std::vector<std::string>& words) {
  const ScenarioCommand* best = nullptr;
  for (const ScenarioCommand& row : All())
    if (Spells(words, row.name) && (!best || WordCount(row.name) > WordCount(best->name))) best = &row;
  return best;
}

ScenarioArgs ArgsAfterName(const ScenarioCommand& row, const std::vector<std::string>& words) {
  // The limit keeps the start iterator inside `words` when a line is shorter than the name. For
  // `prefs set KEY 5` two words are skipped and {KEY, 5} remains.
  const size_t skip = std::min(WordCount(row.name), words.size());
  return ScenarioArgs(words.begin() + static_cast<std::ptrdiff_t>(skip), words.end());
}

std::string MarkdownTable() {
  std::string out = "| command | effect |\n|---|---|\n";
  for (const ScenarioCommand& row : All()) {
    std::string usage;
    // A bar divides the cells of a Markdown table, so one inside a usage line is escaped:
    // true|false is written as true\|false.
    for (char c : row.usage) usage += c == '|' ? std::string("\\|") : std::string(1, c);
    out += "| `" + usage + "` | " + row.effect + " |\n";
  }
  return out;
}
}  // namespace ScenarioCommands

// Nothing is run here: the result is empty when the line fits a row, and otherwise the text of the
// first problem found.
std::string CheckScenarioLine(const std::vector<std::string>& w) {
  if (w.empty()) return "empty line";
  const ScenarioCommand* row = ScenarioCommands::ForLine(w);
  if (!row) {
    if (w[0] == "expect")
      return w.size() == 1 ? "usage: expect WHAT ..." : "unknown expectation " + Quoted("expect " + w[1]);
    // A known first word with a wrong second one: every form of it.
    std::string forms;
    for (const ScenarioCommand& r : ScenarioCommands::All())
      if (r.name == w[0] || r.name.rfind(w[0] + " ", 0) == 0) forms += (forms.empty() ? "" : " | ") + r.usage;
    return forms.empty() ? "unknown command " + Quoted(w[0]) : "usage: " + forms;
  }
  return row->Check(ScenarioCommands::ArgsAfterName(*row, w));
}
