/*
 * Passes the JSON flag straight through the owner's enable switch, so the field keeps no copy that
 * could disagree.
 */
#include "platform/physics/EnabledField.h"

#include <nlohmann/json.hpp>

void FieldTraits<EnabledField>::Read(EnabledField& out, const nlohmann::json& v, FieldResolver&, const std::string&) {
  if (!v.is_boolean()) throw FieldValueError("expected true or false");
  out.owner->SetEnabled(v.get<bool>());
}

nlohmann::json FieldTraits<EnabledField>::Write(const EnabledField& f) { return f.owner->enabled(); }
