#pragma once
// The paid value of one ad impression as the direct ad SDK reports it.

#include <cstdint>
#include <string>

namespace monetization {

/// Value in micro-units of the currency (1,000,000 = one unit) and the ISO currency code.
struct AdmobAdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
};

} // namespace monetization
