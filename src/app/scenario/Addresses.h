#pragma once
// Scenario addresses: tag:NAME, name:PATH, class:Class, field:Class.member
// and field:Class.member[i].
#include <string>

class Component;
class GameObject;
struct ClassDesc;
struct FieldDesc;

// The first component of the class, in scene order, whose object is active
// in the hierarchy; when none is, the first at all; nullptr when none exists.
Component* FirstComponentOf(const ClassDesc& desc);

// "Class.member" -> the class description and the field; false with a
// message when either is unknown.
bool LookUpField(const std::string& classDotMember, const ClassDesc*& desc, const FieldDesc*& field,
                 std::string& error);

// The object at an address; nullptr with a message in `error` when the
// address finds nothing. `malformed` is set when the address itself is wrong
// (an unknown form, class or field), as opposed to finding nothing.
GameObject* ResolveAddress(const std::string& address, std::string& error, bool* malformed = nullptr);
