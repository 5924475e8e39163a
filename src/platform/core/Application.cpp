/*
 * Keeps the quit flag and takes web addresses out of the game: OpenURL checks an address, records
 * it, then hands it to the installed opener, if there is one. The state is file-wide, so it
 * outlasts any scene.
 */
#include "platform/core/Application.h"

#include <cctype>

#include "platform/core/Log.h"

namespace {
bool quit = false;
std::function<bool(const std::string&)> opener;
std::vector<std::string> opened;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

void Application::Quit() { quit = true; }
bool Application::quitRequested() { return quit; }
void Application::ResetQuit() { quit = false; }

bool Application::IsAllowedUrl(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
  std::string lower;
  for (unsigned char c : url) lower += static_cast<char>(std::tolower(c));
  const char* schemes[] = {"https://", "http://", "market://", "itms-apps://"};
  for (const char* s : schemes)
    if (StartsWith(lower, s) && lower.size() > std::char_traits<char>::length(s)) return true;
  return false;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsAllowedUrl(url)) {
    Debug::LogError("Refused to open address \"" + url + "\": only http, https and store addresses");
    return false;
  }
  // Recorded before the opener runs, so an address it fails to open is listed too.
  opened.push_back(url);
  if (opener) return opener(url);
  return true;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> o) { opener = std::move(o); }
const std::vector<std::string>& Application::openedUrls() { return opened; }
void Application::ClearOpenedUrls() { opened.clear(); }
