#pragma once
// One problem found in a content file: which file, where in it (a JSON
// pointer such as "/objects/2/components/0/levelPanel") and what is wrong.
#include <set>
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
  // What the loads read, for the content check's look at what nothing uses:
  // every scene or included file (as messages show it), every template the
  // files declare and every one an object is built from.
  std::set<std::string> filesRead;
  std::set<std::string> templatesDeclared;
  std::set<std::string> templatesUsed;
  void Add(ContentIssue issue);
  const std::vector<ContentIssue>& all() const { return issues_; }
  bool empty() const { return issues_.empty(); }

 private:
  bool logEach_;
  std::vector<ContentIssue> issues_;
};
