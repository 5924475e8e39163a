#pragma once
// Key codes of the keyboard and mouse buttons, and their names as the game
// and scenario scripts write them ("w", "left shift", "mouse1").
#include <string>

struct KeyCode {
  static constexpr int None = 0;
  static constexpr int Backspace = 8;
  static constexpr int Tab = 9;
  static constexpr int Return = 13;
  static constexpr int Escape = 27;
  static constexpr int Space = 32;
  static constexpr int Alpha0 = 48;  // digits 48..57
  static constexpr int A = 97;       // letters 97..122, as their lower-case characters
  static constexpr int D = 100;
  static constexpr int E = 101;
  static constexpr int P = 112;
  static constexpr int S = 115;
  static constexpr int W = 119;
  static constexpr int UpArrow = 273;
  static constexpr int DownArrow = 274;
  static constexpr int RightArrow = 275;
  static constexpr int LeftArrow = 276;
  static constexpr int RightShift = 303;
  static constexpr int LeftShift = 304;
  static constexpr int RightControl = 305;
  static constexpr int LeftControl = 306;
  static constexpr int RightAlt = 307;
  static constexpr int LeftAlt = 308;
  static constexpr int Mouse0 = 323;  // primary button
  static constexpr int Mouse1 = 324;  // secondary button
  static constexpr int Mouse2 = 325;  // middle button

  // The code of a key name (case-insensitive), or None when unknown.
  // "shift" is the left shift key.
  static int FromName(const std::string& name);
  // The usual name of a code ("left shift"), or an empty string when unknown.
  static std::string Name(int code);
};
