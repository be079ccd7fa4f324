// A control array whose elements lie in different containers (Picture5(0) on the
// form, Picture5(4) in a picture box): each element is added with its own container.
// Its elements are addressed by index like those of a ControlArray.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/types.h"

namespace forms {

template <class T>
class PlacedArray {
 public:
  explicit PlacedArray(std::string name) : name_(std::move(name)) {}
  PlacedArray(const PlacedArray&) = delete;
  PlacedArray& operator=(const PlacedArray&) = delete;

  T& add(Container& parent, std::int16_t index, const typename T::Props& props) {
    if (index < 0 || items_.count(index)) throw Error(kErrInvalidCall, "index already in use");
    auto element = std::make_unique<T>(parent, name_, index, props);
    T& ref = *element;
    items_.emplace(index, std::move(element));
    return ref;
  }

  T& operator()(std::int16_t index) const {
    auto it = items_.find(index);
    if (it == items_.end()) throw Error(kErrSubscript, "Control array element does not exist");
    return *it->second;
  }

 private:
  std::string name_;
  std::map<std::int16_t, std::unique_ptr<T>> items_;
};

}  // namespace forms
