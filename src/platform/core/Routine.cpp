/*
 * Each co_await suspends the coroutine and leaves on its promise what it waits for and the frame
 * it stopped in; seconds become a deadline on the Time::time clock.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  suspendFrame = Time::frameCount;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  suspendFrame = Time::frameCount;
  resumeAt = Time::time + static_cast<double>(w.seconds);
  return {};
}
