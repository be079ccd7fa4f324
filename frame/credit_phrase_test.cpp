/*
 * Tests that the credit shows only while the collected keys equal the phrase, and that the
 * collection stops at fifty keys until the phrase's first letter clears it.
 */
#include "frame/credit_phrase.h"

#include <gtest/gtest.h>

#include <string>

namespace frame {
namespace {

// Gives the result of the last key only, that is, whether the credit shows once the whole text is
// typed.
bool TypeAll(TypedKeys& keys, const std::string& text) {
  bool shows = false;
  for (char c : text) shows = keys.Type(c);
  return shows;
}

TEST(TypedKeys, ShowsTheCreditExactlyWhileTheCollectionIsThePhrase) {
  struct Case {
    const char* typed;
    bool shows;
  } cases[] = {
      {"Qui fut ici?", true},   {"abcQxyQui fut ici?", true},  // the capital Q starts afresh
      {"Qui fut ici?!", false},                                // a further key hides it again
      {"qui fut ici?", false},                                 // the small letter starts nothing
      {"Qui fut ici", false},
  };
  for (const Case& c : cases) {
    TypedKeys keys;
    EXPECT_EQ(TypeAll(keys, c.typed), c.shows) << c.typed;
  }
}

TEST(TypedKeys, KeepsFiftyCharactersUntilTheFirstLetterComes) {
  TypedKeys keys;
  // Sixty 'a's fill the collection to fifty; the other ten are dropped.
  TypeAll(keys, std::string(60, 'a'));
  EXPECT_EQ(keys.keys(), std::string(50, 'a'));
  EXPECT_FALSE(TypeAll(keys, "ui fut ici?"));
  EXPECT_EQ(keys.keys(), std::string(50, 'a'));
  EXPECT_TRUE(TypeAll(keys, kCreditPhrase));
  EXPECT_FALSE(keys.Type('\b'));
  EXPECT_EQ(keys.keys().back(), '\b');
}

}  // namespace
}  // namespace frame
