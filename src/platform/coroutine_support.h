#pragma once
// The C++20 coroutine library under its standard names. Standard libraries that still keep
// it in <experimental/coroutine> (libc++ 13, used by the browser build) get the same names
// in std, so routine code is written once against std::coroutine_handle and friends.
// Include this instead of <coroutine>.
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
