#pragma once
// Numbers as text, the same on every platform and standard library: the
// shortest digits that read back to the same value (as std::to_chars gives
// them), in fixed or scientific notation, and strict reading back.
#include <string>
#include <string_view>

namespace engine {

enum class NumberNotation { Fixed, Scientific, Shortest };

/// The shortest round-trip text of `v` (finite). Shortest picks the shorter
/// of fixed and scientific, fixed on a tie, as std::to_chars without a format.
std::string shortestText(double v, NumberNotation notation);
std::string shortestText(float v, NumberNotation notation);

/// Reads the whole text as a decimal number: an optional '-', digits with
/// an optional point and exponent, or inf/nan; no spaces, no hex, no '+'.
bool readDecimal(std::string_view text, double& out);

}  // namespace engine
