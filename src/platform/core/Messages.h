#pragma once
// Sending a message by name to an object: every component on it whose class
// lists a callable method of that name runs it; an object without one
// ignores the message. Errors of a method reach the caller's step.
#include <string>

class GameObject;

// Returns how many components ran the method.
int SendMessage(GameObject& target, const std::string& method);
