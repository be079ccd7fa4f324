// A control array: like controls that share a name and are addressed by a 16-bit index
// (Label10(0) .. Label10(34)). Their event handlers get the index first:
//
//   ControlArray<Label> Label8{*this, "Label8"};
//   ...
//   for (std::int16_t i = 0; i < 4; ++i)
//     Label8.add(i, {.left = 6945.0 + 375 * i, .top = 450, .caption = kBases[i], ...});
//   Label8.on(&Label::onClick, [this](std::int16_t index) { Label8_Click(index); });
//   Image1.on(&Image::onDragDrop,
//             [this](std::int16_t index, Control& source, double x, double y) { ... });
//
// A handler set with on() also reaches elements added or loaded later.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/types.h"

namespace forms {

template <class T>
class ControlArray {
 public:
  ControlArray(Container& parent, std::string name) : parent_(parent), name_(std::move(name)) {}
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Adds the element of this index (as the form description declares it).
  T& add(std::int16_t index, const typename T::Props& props) {
    if (index < 0 || items_.count(index)) throw Error(kErrInvalidCall, "index already in use");
    auto element = std::make_unique<T>(parent_, name_, index, props);
    T& ref = *element;
    items_.emplace(index, std::move(element));
    for (auto& bind : binders_) bind(ref);
    return ref;
  }
  // Load: a new element with the properties given, at run time.
  T& load(std::int16_t index, const typename T::Props& props) { return add(index, props); }
  // Unload: removes an element (not from inside its own handler).
  void unload(std::int16_t index) { items_.erase(index); }

  // The element of an index; throws Error(kErrSubscript) when there is none.
  T& operator()(std::int16_t index) const {
    auto it = items_.find(index);
    if (it == items_.end()) throw Error(kErrSubscript, "Control array element does not exist");
    return *it->second;
  }
  T& operator[](std::int16_t index) const { return (*this)(index); }
  bool exists(std::int16_t index) const { return items_.count(index) != 0; }
  std::int16_t lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
  std::int16_t ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  std::int16_t count() const { return static_cast<std::int16_t>(items_.size()); }
  const std::string& name() const { return name_; }

  // Sets the event `event` of every element, present and to come, to call handler with
  // the element's index followed by the event's own arguments.
  template <class Event, class Base, class Handler>
  requires std::is_base_of_v<Base, T>
  void on(Event Base::*event, Handler handler) {
    auto bind = [event, handler](T& element) {
      std::int16_t index = element.index();
      element.*event = [handler, index](auto&&... args) {
        handler(index, std::forward<decltype(args)>(args)...);
      };
    };
    for (auto& [index, element] : items_) bind(*element);
    binders_.push_back(bind);
  }

  // Iteration over the elements in index order.
  class iterator {
   public:
    using Inner = typename std::map<std::int16_t, std::unique_ptr<T>>::const_iterator;
    explicit iterator(Inner it) : it_(it) {}
    T& operator*() const { return *it_->second; }
    T* operator->() const { return it_->second.get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it_ != o.it_; }
    bool operator==(const iterator& o) const { return it_ == o.it_; }

   private:
    Inner it_;
  };
  iterator begin() const { return iterator(items_.begin()); }
  iterator end() const { return iterator(items_.end()); }

 private:
  Container& parent_;
  std::string name_{};
  std::map<std::int16_t, std::unique_ptr<T>> items_;
  std::vector<std::function<void(T&)>> binders_;
};

}  // namespace forms
