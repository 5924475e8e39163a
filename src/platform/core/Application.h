#pragma once
// Quitting and opening web addresses. Addresses are opened by the front end
// (SDL, never a shell) and only when they are http, https or store addresses.
#include <functional>
#include <string>
#include <vector>

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // Returns false (and logs why) for an address that is refused.
  static bool OpenURL(const std::string& url);
  static bool IsAllowedUrl(const std::string& url);
  // The front end installs the real opener; headless, addresses are only recorded.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static const std::vector<std::string>& openedUrls();
  static void ClearOpenedUrls();

  static inline int screenWidth = 1280;
  static inline int screenHeight = 720;
  static inline float pixelsPerDp = 1.0f;  // density of the screen (ad banners are sized in dp)
  static inline bool headless = true;
};
