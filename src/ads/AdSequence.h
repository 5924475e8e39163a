#pragma once
// One rotation of ad networks that the ad manager walks through, one network
// per request, with a failover tried once when the network whose turn it is
// shows nothing. Designers configure the public fields; the rotation index
// and the first-request flag live for the run only.
#include "ads/AdNetwork.h"
#include "platform/core/Ref.h"

class AdSequence {
 private:
  int count = 0;  // position of the network whose turn comes next

 public:
  Array<AdNetwork> adSequence;
  AdNetwork failOver = AdNetwork::EMPTY;
  bool skipFirst = true;  // the first request of a run shows nothing

 private:
  bool isFirst = true;

 public:
  int Count() const { return count; }
  void Count(int value) { count = value; }
  // True until the first read; every read clears it.
  bool IsFirst() {
    bool was = isFirst;
    isFirst = false;
    return was;
  }
  bool PeekIsFirst() const { return isFirst; }
};
