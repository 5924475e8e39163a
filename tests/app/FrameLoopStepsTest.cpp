// The steps before the window's frames (one a frame of the page in the
// browser): on the desktop they run in turn, the first that fails ends the
// run with its code, and what follows them runs only when all went through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/FrameLoop.h"

TEST(FrameLoopSteps, RunInTurnAndTheFirstFailureEndsTheRunWithItsCode) {
  struct Case {
    std::vector<int> codes;  // what each step returns
    std::string ran;         // the steps (a, b, c) and the rest (r) that ran
    int result;
  };
  const Case cases[] = {
      {{0, 0, 0}, "abcr", 7},
      {{0, 2, 0}, "ab", 2},
      {{1, 0, 0}, "a", 1},
      {{}, "r", 7},
  };
  for (const Case& c : cases) {
    std::string ran;
    std::vector<std::function<int()>> steps;
    for (size_t i = 0; i < c.codes.size(); ++i)
      steps.push_back([&ran, i, code = c.codes[i]] {
        ran += static_cast<char>('a' + i);
        return code;
      });
    const int result = FrameLoop::StepsThen(std::move(steps), [&ran] {
      ran += 'r';
      return 7;
    });
    EXPECT_EQ(ran, c.ran) << c.ran;
    EXPECT_EQ(result, c.result) << c.ran;
  }
}
