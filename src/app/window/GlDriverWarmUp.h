#pragma once
// Loads the OpenGL libraries and Mesa's driver on a thread of its own while
// the start goes on. Under software rendering the driver brings in a compiler
// (tens of megabytes to map and relocate): loaded on the window's way, that is
// a fifth of the time to the first frame; loaded ahead, the window's own load
// of the same files finds them in place. Only the libraries are loaded, no
// display is opened and no GL call made, so what the window then does (its
// GL context, the fall back to headless when it fails) is as before; a driver
// that is not there is simply not loaded ahead. On a machine whose X server
// hands GL to another vendor, Mesa's driver is loaded for nothing, on the
// side. The libraries stay loaded for the run, as the window's would. Does
// nothing in the web build.
#include <string>
#include <thread>

class GlDriverWarmUp {
 public:
  GlDriverWarmUp() = default;
  GlDriverWarmUp(const GlDriverWarmUp&) = delete;
  GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;
  ~GlDriverWarmUp() { Wait(); }

  // Starts the loading; a second call does nothing.
  void Start();
  // Returns once the loading is over.
  void Wait();

  // Whether Mesa may be the GL that draws, given __GLX_VENDOR_LIBRARY_NAME
  // (null when unset): unless the variable names another vendor.
  static bool MesaMayDraw(const char* vendorName);
  // The Mesa driver file to load, given the folder the GL libraries came from
  // and the value of LIBGL_DRIVERS_PATH (null when unset): the software
  // driver, whose code (the compiler with it) Mesa's other drivers share (a
  // driver folder named by the variable comes first, as Mesa looks there
  // first). Empty when there is no folder to look in.
  static std::string DriverFile(const std::string& libraryFolder, const char* driversPath);

 private:
  std::thread loader_;
  bool started_ = false;
};
