// Which web addresses the game may open.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "support/TestWorld.h"

// Checks the address filter on its own with a table of accepted and refused strings, then checks
// that OpenURL applies it before handing anything to the installed opener. The scheme match
// ignores case, and an address with nothing after the scheme, or with spaces or control
// characters, is refused.
TEST(ApplicationUrls, OnlyWebAndStoreAddressesAreAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/busy-house", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example.busyhouse", true},
      {"itms-apps://itunes.example.com/app/id123", true},
      // Characters a shell would care about are harmless: nothing is run through a shell.
      {"https://example.com/?a=1&b=2;c=$(x)|`y`", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"mailto:mum@example.com", false},
      {"", false},
      {"https://", false},
      {"http:/example.com", false},
      {"example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
      {"https://example.com && rm -rf /", false},
  };
  // The quotes in the failure message make an empty address or a leading space visible.
  for (const Case& c : cases) EXPECT_EQ(Application::IsAllowedUrl(c.url), c.allowed) << "\"" << c.url << "\"";
}

// The opener and the list of opened addresses are static state, so they are reset after each test
// to keep one from affecting the next.
class OpenUrlTest : public TestWorld {
 protected:
  void TearDown() override {
    // The test's opener captures a local vector by reference, which no longer exists once the test
    // body ends.
    Application::SetUrlOpener(nullptr);
    Application::ClearOpenedUrls();
    TestWorld::TearDown();
  }
};

TEST_F(OpenUrlTest, RefusedAddressIsLoggedAndNeverOpened) {
  std::vector<std::string> handed;
  Application::ClearOpenedUrls();
  Application::SetUrlOpener([&](const std::string& u) {
    handed.push_back(u);
    return true;
  });
  EXPECT_FALSE(Application::OpenURL("file:///home"));
  EXPECT_TRUE(Logged("Refused to open address \"file:///home\": only http, https and store addresses"));
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  // Only the accepted address reached the opener, and the application's own record agrees with it.
  EXPECT_EQ(handed, std::vector<std::string>{"https://example.com"});
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://example.com"});
}
