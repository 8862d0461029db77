#pragma once

// The coroutine names the routines use, from <coroutine> where the standard library has
// it, else from <experimental/coroutine> (older libc++, as in the WebAssembly build).

#if __has_include(<coroutine>)
#include <coroutine>
namespace sip::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace sip::co
#else
#include <experimental/coroutine>
namespace sip::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace sip::co
#endif
