#pragma once
/// The text of a floating-point number, as written in JSON and in messages.
///
/// The digits are the shortest that read back as the same value of the
/// number's own width, so a 32-bit 0.1 is "0.1", not the digits of its 64-bit
/// widening. With value = 0.d1..dn x 10^k they are laid out as:
///   0 < k <= 16:   positional, whole numbers keep ".0"   1.0  2.5  1000000000000000.0
///   -5 < k <= 0:   leading zeros                         0.0001  0.00001
///   otherwise:     exponent, no "+" and no padding       1e16  1.5e-7  1e21
/// A negative value starts with "-" (also -0.0).

#include <string>

namespace brevane::json {

/// Appends the text of a finite 64-bit value; a value that is not finite
/// appends "null".
void append_f64(std::string& out, double value);

/// Appends the text of a finite 32-bit value (its own shortest digits); a
/// value that is not finite appends "null".
void append_f32(std::string& out, float value);

/// The text of `append_f64`.
std::string format_f64(double value);

/// The text of `append_f32`.
std::string format_f32(float value);

}  // namespace brevane::json
