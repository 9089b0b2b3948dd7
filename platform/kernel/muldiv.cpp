#include <winbase.h>

#include <cstdint>
#include <limits>

// The product is taken in 64 bits and the quotient rounded half away from zero; a zero divisor
// or a quotient beyond 32 bits gives -1, as on Windows.
extern "C" int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    const int64_t divisor = nDenominator;
    const bool negative = (product < 0) != (divisor < 0);
    const uint64_t p = product < 0 ? -static_cast<uint64_t>(product) : product;
    const uint64_t d = divisor < 0 ? -static_cast<uint64_t>(divisor) : divisor;
    const uint64_t rounded = (p + d / 2) / d;
    const int64_t result = negative ? -static_cast<int64_t>(rounded) : static_cast<int64_t>(rounded);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(result);
}
