#pragma once
// A stand-in for <coroutine> where the standard library has only <experimental/coroutine>
// (libc++ 13, which the browser build's compiler brings): the experimental names are taken into
// std, so the routines read the same everywhere. Elsewhere this is <coroutine> itself.
//
//   #include "Engine/StandIn/Coroutine.h"   // instead of <coroutine>
//   std::coroutine_handle<> handle;
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
