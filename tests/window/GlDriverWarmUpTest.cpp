// The GL driver is loaded ahead of the window: the file Mesa would load, and
// nothing when the X server's GL is another vendor's.
#include "app/window/GlDriverWarmUp.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>

#include <filesystem>

namespace {
TEST(GlDriverWarmUp, FindsTheDriverWhereMesaLooks) {
  struct Case {
    const char* folder;
    const char* driversPath;
    const char* file;
  };
  // Only the first entry of the drivers path counts. When it is missing or empty, the dri folder
  // beside the library is used, so ":/opt/b" does not lead to /opt/b. With no folder either, the
  // answer is an empty name.
  const Case cases[] = {
      {"/usr/lib/x86_64-linux-gnu", nullptr, "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"},
      {"/usr/lib64", "", "/usr/lib64/dri/swrast_dri.so"},
      {"/usr/lib", "/opt/mesa/dri", "/opt/mesa/dri/swrast_dri.so"},
      {"/usr/lib", "/opt/a:/opt/b", "/opt/a/swrast_dri.so"},
      {"/usr/lib", ":/opt/b", "/usr/lib/dri/swrast_dri.so"},
      {"", nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlDriverWarmUp::DriverFile(c.folder, c.driversPath), c.file)
        << c.folder << " with " << (c.driversPath ? c.driversPath : "no LIBGL_DRIVERS_PATH");
}

// A vendor variable that is unset or empty counts as Mesa.
TEST(GlDriverWarmUp, LeavesAnotherVendorsGlAlone) {
  EXPECT_TRUE(GlDriverWarmUp::MesaMayDraw(nullptr));
  EXPECT_TRUE(GlDriverWarmUp::MesaMayDraw(""));
  EXPECT_TRUE(GlDriverWarmUp::MesaMayDraw("mesa"));
  EXPECT_FALSE(GlDriverWarmUp::MesaMayDraw("nvidia"));
}

TEST(GlDriverWarmUp, TheDriverIsLoadedOnceItWaits) {
  void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!glx) GTEST_SKIP() << "no Mesa GL on this machine";
  char folder[PATH_MAX] = "";
  // Writes the directory the library was loaded from into folder.
  ASSERT_EQ(dlinfo(glx, RTLD_DI_ORIGIN, folder), 0);
  const std::string driver = GlDriverWarmUp::DriverFile(folder, std::getenv("LIBGL_DRIVERS_PATH"));
  if (!std::filesystem::is_regular_file(driver)) GTEST_SKIP() << "no " << driver;
  // RTLD_NOLOAD returns a handle only for a library already in the process. This has to be asked
  // before Start, or the final check would pass whatever the warm-up did.
  if (dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD)) GTEST_SKIP() << "the driver was loaded before";
  if (!GlDriverWarmUp::MesaMayDraw(std::getenv("__GLX_VENDOR_LIBRARY_NAME"))) GTEST_SKIP() << "GL of another vendor";

  GlDriverWarmUp warmUp;
  warmUp.Start();
  // The checks below rely on the loading being over, so Wait comes first.
  warmUp.Wait();
  EXPECT_NE(dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << driver << " is not loaded";
  EXPECT_NE(dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD), nullptr);
}
}  // namespace
