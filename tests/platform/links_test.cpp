/*
 * Checks which links count as openable, how link settings report bad entries, and what the system
 * opener answers when there is no display.
 */
#include "platform/links.h"

#include <gtest/gtest.h>

namespace {

TEST(Links, OnlyPlainLinksWithASchemeMayBeOpened) {
  // The refused cases lack a scheme, have an empty one, start it with a digit or a dash, have
  // nothing after the colon, or contain a space or line break.
  struct Case {
    const char* url;
    bool openable;
  };
  for (const Case& c :
       {Case{"https://www.patreon.com/gatebreaker", true}, Case{"twitter://user?user_id=42", true},
        Case{"mailto:a@b.org", true}, Case{"", false}, Case{"www.example.org", false},
        Case{"://nothing", false}, Case{"https:", false}, Case{"1http://x", false},
        Case{"https://a b", false}, Case{"https://a\nb", false}, Case{"-x:y", false}}) {
    std::string why;
    EXPECT_EQ(gb::IsOpenableLink(c.url, why), c.openable) << c.url;
    EXPECT_EQ(why.empty(), c.openable) << c.url;
  }
}

TEST(Links, SettingsNameABadLinkAndLeaveItEmpty) {
  std::vector<gb::LoadError> errors;
  const gb::LinkSettings s = gb::ReadLinkSettings(
      gb::Json::parse(R"({"twitter": "twitter://user?user_id=7", "patreon": "not a link",
                          "facebook": "https://x"})"),
      "settings.json", errors);
  EXPECT_EQ(s.twitter, "twitter://user?user_id=7");
  EXPECT_EQ(s.patreon, "");
  ASSERT_EQ(errors.size(), 2u);
  // The facebook entry comes first although it is last in the text, so these indexes rely on the
  // order in which errors are reported.
  EXPECT_EQ(errors[0].path, "links/facebook");
  EXPECT_EQ(errors[1].path, "links/patreon");
}

TEST(Links, WithoutADisplayNothingIsOpenedAndTheOpenerSaysSo) {
  gb::SystemLinks links;
  std::string error;
  // The link itself is well formed, so the refusal comes from the missing display.
  EXPECT_FALSE(links.Open("https://example.org", error));
  EXPECT_EQ(error, "no display to open it on");
}

}  // namespace
