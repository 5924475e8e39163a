#pragma once
// The keys of everything the game remembers between runs. All values are
// integers; an absent key reads as 0.
namespace PrefKeys {
// The level being played or about to be played, 0-based (0 to 24).
inline constexpr const char* kLevel = "Level";
// The highest level the level grid lets the player choose (0 to 25).
inline constexpr const char* kULockLevel = "ULockLevel";
// Music setting: 1 on, anything else off.
inline constexpr const char* kMusic = "Music";
// Sound setting: 1 on, anything else off.
inline constexpr const char* kSound = "Sound";
// Which information text the information panel is showing.
inline constexpr const char* kInter = "Inter";
// The best stars earned in a level, 0 to 3: "Stars" followed by the level
// index ("Stars0" ... "Stars24"). A store without them reads as no stars yet.
inline constexpr const char* kStarsPrefix = "Stars";
// The route on the floor to her next task: 0 hidden, 1 shown. A store that
// has never held it shows the route.
inline constexpr const char* kRoute = "Route";
}  // namespace PrefKeys
