#pragma once

#include <string>

// The bounds of the temperature and creep loads while they are switched on, which Analyze and the
// loads' dialogs keep in the same words. Each gives the refusal, or empty.
namespace load_value_checks {

// The median temperature and the median raised by the rise and lowered by the fall (the stored
// TemperatureLoad1, TemperatureLoad and TemperatureLoad2), internal degrees: each a temperature a
// bridge can meet.
std::string temperatureProblem(double median, double rise, double fall);
// The stored creep and shrinkage strain (CreepLoad, negative for a shortening).
std::string creepProblem(double strain);

}  // namespace load_value_checks
