#include <set>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
// A word as messages quote it: a long one is cut, so one bad line cannot
// flood the output.
std::string Quoted(const std::string& word) {
  if (word.size() <= kScenarioQuoteLimit) return "\"" + word + "\"";
  return "\"" + word.substr(0, kScenarioQuoteLimit) + "...\" (" + std::to_string(word.size()) + " characters)";
}

// "" when `word` is a count from 0 to 2^31-1, else what is wrong with it.
std::string CountProblem(const std::string& word, const char* what) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 10 ||
      std::strtoll(word.c_str(), nullptr, 10) > 2147483647)
    return std::string(what) + " " + Quoted(word) + " is not a count from 0 to 2147483647";
  return "";
}

// "" when `word` is a number from 0 to `max`, else what is wrong with it.
std::string RangeProblem(const std::string& word, double max, const char* what) {
  char* end = nullptr;
  errno = 0;
  double v = word.empty() ? NAN : std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0 || v > max)
    return std::string(what) + " " + Quoted(word) + " is not a number from 0 to " +
           std::to_string(static_cast<long long>(max));
  return "";
}
}  // namespace

// The shape of every command of the language: how many words follow it.
std::string CheckScenarioLine(const std::vector<std::string>& w) {
  if (w.empty()) return "empty line";
  const std::string& c = w[0];
  size_t n = w.size() - 1;  // words after the command
  auto need = [&](size_t lo, size_t hi, const char* usage) -> std::string {
    if (n < lo || n > hi) return std::string("usage: ") + usage;
    return "";
  };
  if (c == "prefs") {
    if (n >= 1 && w[1] == "clear") return need(1, 1, "prefs clear");
    if (n >= 1 && w[1] == "set") return need(3, 3, "prefs set KEY INT");
    if (n >= 1 && w[1] == "unset") return need(2, 2, "prefs unset KEY");
    return "usage: prefs clear | prefs set KEY INT | prefs unset KEY";
  }
  if (c == "seed") return need(1, 1, "seed N");
  if (c == "date") return need(2, 2, "date YYYY-MM-DD HH:MM");
  if (c == "start") return need(0, 0, "start");
  if (c == "load") return need(1, 1, "load SCENE");
  if (c == "frames") return need(1, 1, "frames N");
  if (c == "wait") return need(1, 1, "wait SECONDS");
  if (c == "call") return need(1, 2, "call Class.Method [INT]");
  if (c == "click") return need(1, 1, "click OBJECT");
  if (c == "enter" || c == "leave") {
    if (n == 1) return "";
    if (n == 3 && w[2] == "by") return "";
    return "usage: " + c + " OBJECT [by OBJECT2]";
  }
  if (c == "key") {
    if (n == 2 && (w[1] == "down" || w[1] == "up")) return "";
    return "usage: key down NAME | key up NAME";
  }
  if (c == "axis") return need(2, 2, "axis NAME VALUE");
  if (c == "anim") return need(3, 3, "anim OBJECT PARAM VALUE");
  if (c == "ads") {
    if (n == 1 && w[1] == "close") return "";
    if (n == 2 && (w[2] == "fill" || w[2] == "nofill")) return "";
    if (n == 3 && w[2] == "fail") return "";
    return "usage: ads SDK.FORMAT fill | nofill | fail \"MESSAGE\" | ads close";
  }
  if (c == "log") {
    if (n == 1 && w[1] == "mark") return "";
    return "usage: log mark";
  }
  if (c == "sound") {
    if (n == 2 && w[1] == "mark") return "";
    return "usage: sound mark NAME";
  }
  if (c == "dump") return need(0, 1, "dump [FILE]");
  if (c == "expect") {
    if (n == 0) return "usage: expect WHAT ...";
    const std::string& e = w[1];
    size_t m = n - 1;  // words after "expect WHAT"
    auto needE = [&](size_t lo, size_t hi, const char* usage) -> std::string {
      if (m < lo || m > hi) return std::string("usage: expect ") + usage;
      return "";
    };
    if (e == "active") {
      if (m == 2 && (w[3] == "true" || w[3] == "false")) return "";
      return "usage: expect active OBJECT true|false";
    }
    if (e == "missing") return needE(1, 1, "missing OBJECT");
    if (e == "timescale") return needE(1, 1, "timescale NUMBER");
    if (e == "field") return needE(2, 2, "field Class.member VALUE");
    if (e == "prefs") return needE(2, 2, "prefs KEY INT | prefs KEY absent");
    if (e == "log" || e == "nolog") return needE(1, 1, "log \"LINE\"");
    if (e == "logcount") {
      if (m == 2) return CountProblem(w[3], "the count");
      return needE(2, 2, "logcount \"LINE\" N");
    }
    if (e == "text") return needE(2, 2, "text OBJECT \"TEXT\"");
    if (e == "scene") return needE(1, 1, "scene NAME");
    if (e == "position") {
      if (m == 5) return RangeProblem(w[6], 1e6, "the tolerance");
      return needE(4, 5, "position OBJECT X Y Z [TOLERANCE]");
    }
    if (e == "near") {
      if (m == 3) return RangeProblem(w[4], 1e6, "the tolerance");
      return needE(2, 3, "near OBJECT OTHER [TOLERANCE]");
    }
    if (e == "facing") {
      if (m == 3) return RangeProblem(w[4], 180, "the tolerance in degrees");
      return needE(2, 3, "facing OBJECT TARGET [DEGREES]");
    }
    if (e == "controller") return needE(2, 2, "controller OBJECT NAME");
    if (e == "param") return needE(3, 3, "param OBJECT PARAM VALUE");
    if (e == "fired") return needE(2, 2, "fired OBJECT TRIGGER");
    if (e == "shown") {
      if (m == 2) return CountProblem(w[3], "the count");
      return needE(2, 2, "shown SDK.FORMAT N");
    }
    if (e == "banner") {
      static const std::set<std::string> which = {"main", "second", "rectangle"};
      static const std::set<std::string> state = {"visible", "hidden", "none"};
      if (m == 2 && which.count(w[2]) && state.count(w[3])) return "";
      return "usage: expect banner main|second|rectangle visible|hidden|none";
    }
    if (e == "played") {
      if (m == 2) return CountProblem(w[3], "the count");
      return needE(2, 2, "played CLIP N");
    }
    return "unknown expectation " + Quoted("expect " + e);
  }
  return "unknown command " + Quoted(c);
}
