#include "app/window/GlDriverWarmUp.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <limits.h>
#endif

#include <cstdlib>
#include <filesystem>

namespace {
#ifndef __EMSCRIPTEN__
// Opened as their later users open them (SDL its GL library, Mesa's GLX its
// driver), so the later opens only count up; the handles are kept for the
// run, as the window's are.
void* loaded[3] = {};

// `mesa` and `driversPath` as the environment had them at the start.
void LoadAhead(bool mesa, const std::string& driversPath) {
  loaded[0] = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!mesa) return;
  loaded[1] = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!loaded[1]) return;  // no Mesa: another vendor's GL brings its own driver
  char folder[PATH_MAX] = "";
  if (dlinfo(loaded[1], RTLD_DI_ORIGIN, folder) != 0) return;
  const std::string driver = GlDriverWarmUp::DriverFile(folder, driversPath.c_str());
  std::error_code ec;
  if (!driver.empty() && std::filesystem::is_regular_file(driver, ec))
    loaded[2] = dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
}
#endif
}  // namespace

bool GlDriverWarmUp::MesaMayDraw(const char* vendorName) {
  return !vendorName || !*vendorName || std::string(vendorName) == "mesa";
}

std::string GlDriverWarmUp::DriverFile(const std::string& libraryFolder, const char* driversPath) {
  const std::string name = "swrast_dri.so";
  if (driversPath && *driversPath) {
    std::string first = driversPath;
    first = first.substr(0, first.find(':'));
    if (!first.empty()) return (std::filesystem::path(first) / name).string();
  }
  if (libraryFolder.empty()) return "";
  return (std::filesystem::path(libraryFolder) / "dri" / name).string();
}

void GlDriverWarmUp::Start() {
  if (started_) return;
  started_ = true;
#ifndef __EMSCRIPTEN__
  // Read here: the environment is not for reading beside a thread that sets it.
  const char* vendor = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
  const char* path = std::getenv("LIBGL_DRIVERS_PATH");
  loader_ = std::thread(LoadAhead, MesaMayDraw(vendor), std::string(path ? path : ""));
#endif
}

void GlDriverWarmUp::Wait() {
  if (loader_.joinable()) loader_.join();
}
