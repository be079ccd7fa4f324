/*
 * Collects a typed key, restarting on the phrase's first letter, within the cap.
 */
#include "frame/credit_phrase.h"

namespace frame {

bool TypedKeys::Type(char c) {
  if (!phrase_.empty() && c == phrase_.front()) keys_.clear();
  if (keys_.size() < kTypedKeysMax) keys_ += c;
  return showsCredit();
}

}  // namespace frame
