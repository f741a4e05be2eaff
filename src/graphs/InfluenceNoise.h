#pragma once

#include <vector>

// What of an influence line is the solver's round-off rather than a response. A point where a
// component cannot respond (the moment at a hinge or at an end on a roller) still gets ordinates
// from the solve, some 1e-10 of the line's own scale; drawn, they make a line of noise with a
// multiplier of 1.0e-10, and a truck on them a maximum of 0.001. Each component's round-off is
// measured against its own scale: force ordinates are ratios of the unit load, moment and torsion
// ordinates are lengths, of the order of the spans the line runs over.
namespace influence_noise {

// The solver's noise relative to a component's scale, far below any ordinate a structure gives
// (a millionth of the unit load, a millionth of the line's length) and far above the round-off of
// the solve in double precision.
inline constexpr double kRelativeNoise = 1e-6;

// The size (internal units) below which an ordinate of the component (0..5: axial, shear Y, shear
// Z, torsion, moment Y, moment Z) is noise, for a line over these positions.
double noiseLevel(int component, const std::vector<double>& positions);

// Ordinates below the noise of their component become zero; lines are indexed by component.
void clearNoise(std::vector<std::vector<double>>& lines, const std::vector<double>& positions);
// The same for one line of the component.
void clearNoise(std::vector<double>& line, int component, const std::vector<double>& positions);

}  // namespace influence_noise
