// The callbacks a settings object carries from the program into its
// plug-in: a plain pair of a function and the object it is called on, so it
// has the same two-pointer layout in every deliverable and copies no heap
// state across a module boundary. The program binds one with a static
// trampoline into its window (BindCallback); a plug-in calls it only when
// its code is set.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/Text.h"

class CZadaniePacjenta;

template <class Signature>
struct TParamsCallback;

template <class R, class... Args>
struct TParamsCallback<R(Args...)> {
  R (*code)(void* object, Args... args) = nullptr;
  void* object = nullptr;

  bool IsSet() const { return code != nullptr; }
  R operator()(Args... args) const { return code(object, args...); }
};

// Task added: the plug-in hands over the record it created and saved; the
// program owns it from then on and frees it through its virtual destructor.
using TTaskAddedCallback = TParamsCallback<void(CZadaniePacjenta*)>;
// Save the selection as a template (name, kind): the new template's id, -1
// on any failure; it never throws.
using TSaveTemplateCallback = TParamsCallback<int32_t(const UnicodeString&, int32_t)>;
// The panel re-reads its controls.
using TRefreshCallback = TParamsCallback<void()>;

static_assert(sizeof(TTaskAddedCallback) == 2 * sizeof(void*));
static_assert(sizeof(TSaveTemplateCallback) == 2 * sizeof(void*));
static_assert(sizeof(TRefreshCallback) == 2 * sizeof(void*));
static_assert(std::is_trivially_copyable_v<TTaskAddedCallback> && std::is_standard_layout_v<TTaskAddedCallback>);
static_assert(std::is_trivially_copyable_v<TSaveTemplateCallback> && std::is_standard_layout_v<TSaveTemplateCallback>);
static_assert(std::is_trivially_copyable_v<TRefreshCallback> && std::is_standard_layout_v<TRefreshCallback>);

namespace params {

template <class Method>
struct MethodTraits;

template <class T, class R, class... Args>
struct MethodTraits<R (T::*)(Args...)> {
  using Class = T;
  using Callback = TParamsCallback<R(Args...)>;
  template <auto Method>
  static R Call(void* object, Args... args) {
    return (static_cast<T*>(object)->*Method)(args...);
  }
  // A result of -1 in place of any exception, for callbacks whose callers
  // expect no exception.
  template <auto Method>
  static R CallGuarded(void* object, Args... args) noexcept {
    try {
      return (static_cast<T*>(object)->*Method)(args...);
    } catch (...) {
      return R(-1);
    }
  }
};

// A method that cannot throw binds as one that can.
template <class T, class R, class... Args>
struct MethodTraits<R (T::*)(Args...) noexcept> : MethodTraits<R (T::*)(Args...)> {};

// The callback that calls object->*Method.
template <auto Method>
typename MethodTraits<decltype(Method)>::Callback BindCallback(typename MethodTraits<decltype(Method)>::Class* object) {
  using Traits = MethodTraits<decltype(Method)>;
  typename Traits::Callback callback;
  callback.code = &Traits::template Call<Method>;
  callback.object = object;
  return callback;
}

// The save-selection-as-template callback: -1 whenever the method throws.
template <auto Method>
TSaveTemplateCallback BindSaveTemplate(typename MethodTraits<decltype(Method)>::Class* object) {
  using Traits = MethodTraits<decltype(Method)>;
  static_assert(std::is_same_v<typename Traits::Callback, TSaveTemplateCallback>);
  TSaveTemplateCallback callback;
  callback.code = &Traits::template CallGuarded<Method>;
  callback.object = object;
  return callback;
}

}  // namespace params
