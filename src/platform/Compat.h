#pragma once

// The C++20 pieces the game uses that some C++ libraries it is built with still lack: the browser
// build's library has coroutines only under <experimental/coroutine> and no floating-point
// from_chars. Everything else is written against the standard as it is.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace pp::compat {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace pp::compat
#else
#include <experimental/coroutine>
namespace pp::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace pp::compat
#endif

namespace pp::compat {

// std::from_chars for a double in the general format: no leading space or '+', no hex prefix.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool digits = p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (!digits || hex) return {first, std::errc::invalid_argument};
    // NOTE: strtod reads the decimal point of LC_NUMERIC, which the game never changes from "C".
    std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc{}};
#endif
}

}  // namespace pp::compat
