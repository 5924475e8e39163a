#pragma once
// Numbers as scenario lines write them: the whole word must be the number,
// and a value out of range or not finite is no number.
#include <string>

namespace ScenarioNumbers {
bool Whole(const std::string& word, long long& out);
bool Whole(const std::string& word, int& out);
bool Real(const std::string& word, double& out);
bool Real(const std::string& word, float& out);
bool Truth(const std::string& word, bool& out);  // "true" or "false"
// A number as messages print it ("%g").
std::string Print(double v);
}  // namespace ScenarioNumbers
