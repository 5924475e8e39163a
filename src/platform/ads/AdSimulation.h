#pragma once
// The clock of the three simulated ad networks. They count real time, not
// game time: an ad loads while the game is paused. Each frame the runtime
// advances it once, before any step of the game:
//   1. the countdown of the full-screen ad on top;
//   2. the networks' due work (answers to loads, callbacks of the second and
//      video networks, which run here on the main thread); the main network's
//      answers go to its own thread, which raises their events;
//   3. waiting for that thread to finish what it was given;
//   4. the events it raised, handed to the main thread in arrival order.
#include <cstdint>
#include <exception>
#include <functional>

class AdNetworkThread;
class EventHandOver;

namespace AdSimulation {
using ErrorReport = std::function<void(const std::exception&)>;

// Main thread: runs `task` once `seconds` of real time have passed; with 0,
// at the next Advance. Tasks due together run in the order they were asked for.
void After(double seconds, std::function<void()> task);
void Advance(double seconds, const ErrorReport& onError = {});
double Now();

EventHandOver& HandOver();
AdNetworkThread& MainNetworkThread();

// A fresh start for all three networks (tests, each scenario file): no ads,
// no pending work, default answers.
void Reset(uint32_t seed = 1);
}  // namespace AdSimulation
