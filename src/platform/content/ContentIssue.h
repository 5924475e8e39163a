#pragma once
// One problem found in a content file: which file, where in it (a JSON
// pointer such as "/objects/2/components/0/levelPanel") and what is wrong.
#include <string>
#include <vector>

struct ContentIssue {
  std::string file;
  std::string jsonPath;
  std::string message;
  std::string Text() const { return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message; }
};

// Collects issues; when `logEach` is set every issue is also written as an
// error line as soon as it is found.
class ContentIssues {
 public:
  explicit ContentIssues(bool logEach) : logEach_(logEach) {}
  // Set by the content check: also run the checks of ComponentChecks.
  bool checkComponents = false;
  void Add(ContentIssue issue);
  const std::vector<ContentIssue>& all() const { return issues_; }
  bool empty() const { return issues_.empty(); }

 private:
  bool logEach_;
  std::vector<ContentIssue> issues_;
};
