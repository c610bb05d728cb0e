#pragma once

// The C++20 pieces the game uses that some C++ libraries it is built with still lack: the browser
// build's library has coroutines only under <experimental/coroutine> and no floating-point
// from_chars. Everything else is written against the standard as it is.

#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <limits>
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

namespace detail {
// std::from_chars for a double in the general format, through strtod: no leading space or '+',
// and of a hex prefix only the "0" is read. The browser build's library has no other.
inline std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool number = p != last && ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    if (!number) return {first, std::errc::invalid_argument};
    std::string copy(first, last);
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) copy.resize(static_cast<size_t>(p - first) + 1);
    // NOTE: strtod reads the decimal point of LC_NUMERIC, which the game never changes from "C".
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0)) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc{}};
}

// The same for a float: read as a double, refused when out of a float's range.
inline std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value) {
    double wide = 0;
    std::from_chars_result r = StrtodFromChars(first, last, wide);
    if (r.ec != std::errc{}) return r;
    if (std::isfinite(wide) && std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
        return {r.ptr, std::errc::result_out_of_range};
    value = static_cast<float>(wide);
    return r;
}
}  // namespace detail

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return detail::StrtodFromChars(first, last, value);
#endif
}

inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return detail::StrtodFromChars(first, last, value);
#endif
}

}  // namespace pp::compat
