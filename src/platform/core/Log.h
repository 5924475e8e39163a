#pragma once
// The developer log. Lines go out exactly as the game writes them, to every
// sink: stderr, a file (--log FILE) and memory (tests and scenarios).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

class StderrSink : public LogSink {
 public:
  void Write(const LogLine& line) override;
};

class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  // A line that could not be written (a full disk): the run says so at its end.
  bool writeFailed() const { return writeFailed_; }
  void Write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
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
  static void Log(const std::string& text) { ::Log::Write(LogLevel::Info, text); }
  static void LogWarning(const std::string& text) { ::Log::Write(LogLevel::Warning, text); }
  static void LogError(const std::string& text) { ::Log::Write(LogLevel::Error, text); }
};
