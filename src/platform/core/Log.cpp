/*
 * Hands each log line to the registered sinks in the order they were added. The line travels with
 * its level and its markup intact; the console and file sinks then drop levels below their own
 * threshold and strip the markup before printing. The sinks sit in one list for the whole program,
 * which shares their ownership with whoever added them.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {
std::vector<std::shared_ptr<LogSink>>& Sinks() {
  // Made on first use, so a sink can be added during static initialisation, whatever the order.
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}

// Indexed by the value of LogLevel in both directions, so the order must stay that of the
// enumeration.
constexpr std::array<const char*, 4> kLevelNames = {"diagnostic", "info", "warning", "error"};

// The tag that starts at `at` if it is one of the markup tags, else 0.
size_t MarkupTagLength(const std::string& text, size_t at) {
  static const std::array<const char*, 8> kTags = {"<color=", "</color>", "<b>", "</b>",
                                                   "<i>",     "</i>",     "<size=", "</size>"};
  for (const char* tag : kTags) {
    const std::string t = tag;
    if (text.compare(at, t.size(), t) != 0) continue;
    if (t.back() == '>') return t.size();
    // For "<color=green>" the prefix is 7 long and '>' is at 12, so the length is 13. In
    // "<color=a<b>" another '<' comes at 8, before the '>' at 10, so the opening is kept as plain
    // text.
    const size_t end = text.find('>', at + t.size());
    // A value runs to the next '>' and holds no other tag.
    if (end != std::string::npos && text.find('<', at + 1) > end) return end + 1 - at;
  }
  return 0;
}

// Relies on the levels rising in severity: a threshold of Info passes Info, Warning and Error.
bool Shown(LogLevel level, LogLevel threshold) { return static_cast<int>(level) >= static_cast<int>(threshold); }
}  // namespace

const char* LogLevelName(LogLevel level) { return kLevelNames[static_cast<size_t>(level)]; }

std::optional<LogLevel> LogLevelFromName(const std::string& name) {
  for (size_t i = 0; i < kLevelNames.size(); ++i)
    if (name == kLevelNames[i]) return static_cast<LogLevel>(i);
  return std::nullopt;
}

std::string WithoutMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t tag = text[i] == '<' ? MarkupTagLength(text, i) : 0;
    if (tag) {
      i += tag;
    } else {
      // A '<' that opens no known tag is copied like any other character.
      out += text[i++];
    }
  }
  return out;
}

#ifdef __EMSCRIPTEN__
// The numbers are the values of LogLevel. Returns 0 where there is no document, which sends the
// caller on to stderr.
EM_JS(int, PageConsoleWrite, (int level, const char* line), {
  if (typeof document === 'undefined') return 0;
  var text = UTF8ToString(line);
  if (level == 0) console.debug(text);
  else if (level == 1) console.info(text);
  else if (level == 2) console.warn(text);
  else console.error(text);
  return 1;
});
#endif

void StderrSink::Write(const LogLine& line) {
  if (!Shown(line.level, shown_)) return;
  const std::string text = WithoutMarkup(line.text);
#ifdef __EMSCRIPTEN__
  // In a page each level goes to its own console call; under node (the tests)
  // the lines stay on stderr.
  if (PageConsoleWrite(static_cast<int>(line.level), text.c_str())) return;
#endif
  std::fprintf(stderr, "%s\n", text.c_str());
}

// Appends, so earlier content of the file stays. If opening fails, file_ is null, ok() is false
// and Write does nothing.
FileSink::FileSink(const std::string& path, LogLevel shown) : file_(std::fopen(path.c_str(), "a")), shown_(shown) {}
FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}
void FileSink::Write(const LogLine& line) {
  if (!file_ || !Shown(line.level, shown_)) return;
  // Flushed after each line, because a full disk may show only when the buffer is written out. The
  // flag stays set once a write has failed.
  if (std::fprintf(file_, "%s\n", WithoutMarkup(line.text).c_str()) < 0 || std::fflush(file_) != 0) writeFailed_ = true;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) { Sinks().push_back(std::move(sink)); }
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& s = Sinks();
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
void Log::ClearSinks() { Sinks().clear(); }
void Log::Write(LogLevel level, const std::string& text) {
  LogLine line{level, text};
  // Loops over the list itself, so a sink must not add or remove sinks from its Write.
  for (auto& s : Sinks()) s->Write(line);
}
