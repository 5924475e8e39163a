/*
 * Records an issue, building its log line before it is moved away.
 */
#include "platform/content/ContentIssue.h"

#include "platform/core/Log.h"

void ContentIssues::Add(ContentIssue issue) {
  if (logEach_) Debug::LogError(issue.Text());
  issues_.push_back(std::move(issue));
}
