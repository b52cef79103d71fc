/*
 * Parses small JSON texts into purchase settings and checks both the values taken and the errors
 * collected. A bad value adds an error named by its path while reading goes on, so one text can
 * test many faults at once. The remaining tests cover the names of failure reasons, product lookup
 * by id, and the platform a PlatformInfo reports with and without a pretended one.
 */
#include "platform/purchases.h"

#include <gtest/gtest.h>

#include "platform/platform_info.h"

namespace {

// Json::parse throws on malformed text, so the texts passed here must be valid JSON; only their
// values may be wrong.
gb::PurchaseSettings Read(const char* text, std::vector<gb::LoadError>& errors) {
  return gb::ReadPurchaseSettings(gb::Json::parse(text), "settings.json", errors);
}

TEST(PurchaseSettings, ReadsTheShopsOffersDelayAndFailures) {
  std::vector<gb::LoadError> errors;
  const gb::PurchaseSettings s = Read(R"({
    "initDelay": 0.5,
    "products": {"moonstone100": {"price": "0,99 €", "title": "100 moonstones"}},
    "failInitialization": "NoProductsAvailable",
    "failPurchases": "UserCancelled",
    "pretendPlatform": "AppleDesktop"})",
                                      errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_FLOAT_EQ(s.initDelay, 0.5f);
  // Must stop the test on failure, because the next lines index the first product.
  ASSERT_EQ(s.products.size(), 1u);
  EXPECT_EQ(s.products[0].price, "0,99 €");
  EXPECT_EQ(s.products[0].title, "100 moonstones");
  EXPECT_EQ(s.failInitialization, gb::InitializationFailureReason::NoProductsAvailable);
  EXPECT_EQ(s.failPurchases, gb::PurchaseFailureReason::UserCancelled);
  EXPECT_EQ(s.pretendPlatform, "AppleDesktop");
}

TEST(PurchaseSettings, NamesEveryBadValueAndKeepsItsDefault) {
  std::vector<gb::LoadError> errors;
  const gb::PurchaseSettings s = Read(R"({
    "initDelay": -1,
    "products": {"moonstone100": {"price": ""}, "moonstone500": "$1"},
    "failInitialization": "Broken",
    "failPurchases": 3,
    "pretendPlatform": "Amiga",
    "currency": "EUR"})",
                                      errors);
  std::vector<std::string> paths;
  for (const gb::LoadError& e : errors)
    paths.push_back(e.path);
  // In the order of the keys' names.
  EXPECT_EQ(paths,
            (std::vector<std::string>{
                "purchases/currency", "purchases/failInitialization", "purchases/failPurchases",
                "purchases/initDelay", "purchases/pretendPlatform",
                "purchases/products/moonstone100", "purchases/products/moonstone500"}));
  // The -1 in the text is refused rather than clamped to 0, so the default of 1.5 stands.
  EXPECT_FLOAT_EQ(s.initDelay, 1.5f);
  // One product has an empty price and the other is a string instead of an object; each is dropped
  // whole.
  EXPECT_TRUE(s.products.empty());
  EXPECT_FALSE(s.failInitialization);
  EXPECT_FALSE(s.failPurchases);
}

TEST(PurchaseSettings, ReasonsHaveTheShopsNames) {
  EXPECT_EQ(gb::ReasonName(gb::PurchaseFailureReason::UserCancelled), "UserCancelled");
  EXPECT_EQ(gb::ReasonName(gb::InitializationFailureReason::PurchasingUnavailable),
            "PurchasingUnavailable");
}

TEST(Products, AreFoundByTheirExactId) {
  gb::ProductCollection products;
  products.Add({{"moonstone100", "moonstone100"}, {"$1", "100"}, true, {}});
  EXPECT_NE(products.WithID("moonstone100"), nullptr);
  // A change of case must not match, and neither must a shorter id that is only the beginning of a
  // real one.
  EXPECT_EQ(products.WithID("Moonstone100"), nullptr);
  EXPECT_EQ(products.WithID("moonstone10"), nullptr);
}

TEST(Platform, CanPretendToBeAnAppleOneWithItsName) {
  EXPECT_EQ(gb::PlatformInfo("ApplePhone").kind(), gb::PlatformKind::ApplePhone);
  EXPECT_EQ(gb::PlatformInfo("ApplePhone").name(), "iPhonePlayer");
  EXPECT_EQ(gb::PlatformInfo("AppleDesktop").name(), "OSXPlayer");
  const gb::PlatformInfo real;
  EXPECT_FALSE(real.isApple()) << "these tests run on Linux";
  EXPECT_EQ(real.name(), "Linux");
}

}  // namespace
