#pragma once
// What the random word gives from a generator seeded with 1, written out from
// the generator's known sequence (16838, then 5758), not computed by it.

namespace randomdraws {

// The first and second value form (uniform in 0..1).
inline constexpr double kFirst = 16838 / 32767.0;
inline constexpr double kSecond = 5758 / 32767.0;
// 10 within 0.5 of the first draw: 10 + 2 s 0.5 with s = (16838 - 16383) / 32767.
inline constexpr double kTenWithinHalf = 10.0 + 2.0 * ((16838 - 16383) / 32767.0) * 0.5;

} // namespace randomdraws
