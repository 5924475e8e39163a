#include "platform/core/Log.h"

#include <algorithm>

namespace {
std::vector<std::shared_ptr<LogSink>>& Sinks() {
  static std::vector<std::shared_ptr<LogSink>> sinks;
  return sinks;
}
}  // namespace

void StderrSink::Write(const LogLine& line) {
  std::fprintf(stderr, "%s\n", line.text.c_str());
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}
void FileSink::Write(const LogLine& line) {
  if (!file_) return;
  if (std::fprintf(file_, "%s\n", line.text.c_str()) < 0 || std::fflush(file_) != 0) writeFailed_ = true;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) { Sinks().push_back(std::move(sink)); }
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& s = Sinks();
  s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
void Log::ClearSinks() { Sinks().clear(); }
void Log::Write(LogLevel level, const std::string& text) {
  LogLine line{level, text};
  for (auto& s : Sinks()) s->Write(line);
}
