#pragma once
// The developer log. Lines go out exactly as the game writes them, to every
// sink: stderr, a file (--log FILE) and memory (tests and scenarios).
//
// Every line has a level. Diagnostics are what the rules write every frame
// or at every ad moment: memory keeps them (so the scenario runner's
// expectations see them), while the console and the log file show them only
// when asked (--log-level diagnostic). What a person reads has the colour
// markup of the lines (<color=green> ... </color>) taken out.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class LogLevel { Diagnostic, Info, Warning, Error };

// "diagnostic", "info", "warning", "error".
const char* LogLevelName(LogLevel level);
std::optional<LogLevel> LogLevelFromName(const std::string& name);
// The text without the markup tags <color=...>, </color>, <b>, </b>, <i>,
// </i>, <size=...> and </size>; any other text is kept as it is.
std::string WithoutMarkup(const std::string& text);

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// The console: stderr, or in a web page the browser's console, each level
// to its own call (console.debug, info, warn, error).
class StderrSink : public LogSink {
 public:
  explicit StderrSink(LogLevel shown = LogLevel::Info) : shown_(shown) {}
  void Write(const LogLine& line) override;

 private:
  LogLevel shown_;
};

class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path, LogLevel shown = LogLevel::Info);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  // A line that could not be written (a full disk): the run says so at its end.
  bool writeFailed() const { return writeFailed_; }
  void Write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
  LogLevel shown_;
  bool writeFailed_ = false;
};

class MemorySink : public LogSink {
 public:
  void Write(const LogLine& line) override { lines.push_back(line); }
  std::vector<LogLine> lines;
  size_t mark = 0;  // scenarios look only at lines after the mark
  void Mark() { mark = lines.size(); }
  void Clear() {
    lines.clear();
    mark = 0;
  }
};

class Log {
 public:
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void ClearSinks();
  static void Write(LogLevel level, const std::string& text);
};

struct Debug {
  static void LogDiagnostic(const std::string& text) { ::Log::Write(LogLevel::Diagnostic, text); }
  static void Log(const std::string& text) { ::Log::Write(LogLevel::Info, text); }
  static void LogWarning(const std::string& text) { ::Log::Write(LogLevel::Warning, text); }
  static void LogError(const std::string& text) { ::Log::Write(LogLevel::Error, text); }
};
