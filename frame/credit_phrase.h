// The hidden credit line: the characters typed on the form are collected, at most
// 50; typing the phrase's first letter starts the collection afresh before that
// letter is added; the credit line shows exactly while the collection is the
// phrase.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frame {

inline constexpr char kCreditPhrase[] = "Qui fut ici?";
inline constexpr std::size_t kTypedKeysMax = 50;

class TypedKeys {
 public:
  explicit TypedKeys(std::string_view phrase = kCreditPhrase) : phrase_(phrase) {}

  // Takes one typed character (control characters too, as typed); true when the
  // credit line shows afterwards.
  bool Type(char c);
  bool showsCredit() const { return keys_ == phrase_; }
  const std::string& keys() const { return keys_; }

 private:
  std::string phrase_;
  std::string keys_;
};

}  // namespace frame
