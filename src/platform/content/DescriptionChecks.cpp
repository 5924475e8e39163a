/*
 * Looks up each key in the allowed list and throws at the first stranger, so one call reports at
 * most one key.
 */
#include "platform/content/DescriptionChecks.h"

#include "platform/core/FieldTraits.h"

void DescriptionChecks::OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys,
                                 const std::string& what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) throw FieldValueError(what + ": unknown key '" + it.key() + "'");
  }
}
