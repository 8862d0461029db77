#include "platform/float_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sip {

namespace {

// A float's decimal digits (no trailing zeros) and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool readsBackAs(const Decimal& d, float value) {
    const std::string text = d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == value;
}

// The `count`-digit decimal nearest to `value`, as printf rounds it.
Decimal nearest(float value, int count) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", count - 1, static_cast<double>(value));
    Decimal d;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

// `d` moved by one unit in its last digit, keeping its digit count.
Decimal step(Decimal d, int by) {
    std::string& s = d.digits;
    if (by > 0) {
        int i = static_cast<int>(s.size()) - 1;
        for (; i >= 0 && s[i] == '9'; --i) s[i] = '0';
        if (i >= 0) {
            ++s[i];
        } else {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        }
    } else {
        int i = static_cast<int>(s.size()) - 1;
        for (; i >= 0 && s[i] == '0'; --i) s[i] = '9';
        if (i < 0) return d;  // never reached: a nearest decimal is never zero
        --s[i];
        if (s[0] == '0' && s.size() > 1) {
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

// The shortest decimal that reads back as `value` (positive, finite); of several, the
// nearest to it.
Decimal shortest(float value) {
    for (int count = 1; count < 9; ++count) {
        const Decimal d = nearest(value, count);
        if (readsBackAs(d, value)) return d;
        // The nearest misses when the float's neighbours are not evenly spaced around it
        // (a power of two); the one on the wider side may still read back.
        for (int by : {1, -1}) {
            const Decimal e = step(d, by);
            if (e.digits.size() == d.digits.size() && e.digits[0] != '0' && readsBackAs(e, value)) return e;
        }
    }
    return nearest(value, 9);  // nine digits always read back
}

std::string scientific(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

std::string fixed(const Decimal& d, float value) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        // A whole number prints as its exact value, every digit of it.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
        return buf;
    }
    if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(-d.exponent - 1, '0') + d.digits;
}

bool caseless(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// True when the whole of `text` is one decimal number: an optional minus, digits with
// an optional point, an optional exponent; or inf, infinity, nan.
bool decimalForm(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::string_view rest = text.substr(i);
    if (caseless(rest, "inf") || caseless(rest, "infinity") || caseless(rest, "nan")) return true;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - from;
    };
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

template <typename T, typename Read>
bool readWith(std::string_view text, T& value, Read read) {
    if (!decimalForm(text)) return false;
    const std::string copy(text);
    errno = 0;
    const T v = read(copy.c_str(), nullptr);
    // Too large, or too small for anything but zero; a subnormal result is fine.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    value = v;
    return true;
}

}  // namespace

std::string floatText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const std::string sign = value < 0 ? "-" : "";
    const float magnitude = std::fabs(value);
    const Decimal d = shortest(magnitude);
    const std::string f = fixed(d, magnitude), s = scientific(d);
    return sign + (f.size() <= s.size() ? f : s);
}

bool readNumber(std::string_view text, double& value) { return readWith(text, value, std::strtod); }
bool readNumber(std::string_view text, float& value) { return readWith(text, value, std::strtof); }

}  // namespace sip
