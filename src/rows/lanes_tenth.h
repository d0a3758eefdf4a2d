// The one division the vector rows' digits need, shared by every back end
// of lanes.h and by the AVX2 rows: by ten, as a multiply and a shift, or,
// for the smaller quotients past a number's last digit, a multiply alone.
#ifndef ZONEDUMP_ROWS_LANES_TENTH_H_
#define ZONEDUMP_ROWS_LANES_TENTH_H_

#include <cstdint>

namespace zonedump {
namespace lanes {

// With m = ceil(2^19 / 10) = 52429 and e = 10 * m - 2^19 = 2 (what rounding
// up added), x * m / 2^19 = x / 10 + x * e / (10 * 2^19). Write x / 10 as
// q + r / 10 with r at most 9: the floor of the sum stays q as long as
// x * e / 2^19 <= 1, which holds for every x below 2^16 when 2^16 * e <= 2^19.
// So x / 10 == (x * m) >> 19 in every 16-bit lane: the high half of the
// 32-bit product (a shift by 16), shifted by 3 more.
inline constexpr uint32_t kTenthShift = 19;
inline constexpr uint32_t kTenthMultiplier = ((uint32_t{1} << kTenthShift) + 9) / 10;
static_assert(kTenthMultiplier == 52429, "ceil(2^19 / 10)");
static_assert(kTenthMultiplier < (uint32_t{1} << 16), "fits a 16-bit lane");
static_assert((kTenthMultiplier * 10 - (uint32_t{1} << kTenthShift)) * (uint32_t{1} << 16) <=
                  (uint32_t{1} << kTenthShift),
              "2^16 * e <= 2^19: exact for every 16-bit lane");

// Past a number's last digit, its quotient by ten is at most 65535 / 10,
// and a smaller multiplier needs no shift. With m = ceil(2^16 / 10) = 6554
// and e = 10 * m - 2^16 = 4, x * m / 2^16 = x / 10 + x * e / (10 * 2^16):
// the floor stays x / 10 (whose fraction is at most 9 / 10) as long as
// x * e / (10 * 2^16) < 1 / 10, that is x * e < 2^16. So x / 10 is the high
// half of x * m for every x up to kLargestSmallTenth.
inline constexpr uint32_t kSmallTenthMultiplier = (uint32_t{1} << 16) / 10 + 1;
inline constexpr uint32_t kLargestSmallTenth = 65535 / 10;
static_assert(kSmallTenthMultiplier == 6554, "ceil(2^16 / 10)");
static_assert((kSmallTenthMultiplier * 10 - (uint32_t{1} << 16)) * kLargestSmallTenth <
                  (uint32_t{1} << 16),
              "exact for every quotient past the last digit");

}  // namespace lanes
}  // namespace zonedump

#endif  // ZONEDUMP_ROWS_LANES_TENTH_H_
