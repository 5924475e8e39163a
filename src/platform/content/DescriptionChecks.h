#pragma once
// Checks shared by the readers of asset descriptions: a misspelt key is
// reported instead of silently ignored. Both throw FieldValueError.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace DescriptionChecks {
// Every key of `j` is one of `keys`; `what` names the description in the message.
void OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& what);
}  // namespace DescriptionChecks
