#pragma once

class BridgeModelInput;

// The structural model solves creep and shrinkage as a unit temperature change that strains every
// member by this one coefficient, whatever the member's material (structural/BridgeFrameReader
// repeats the rule below). Results of that case times creepStrain / coefficient are those of the
// creep strain in every member. Every reader of creep results (the unfactored results, the creep
// reports and graphs) takes the coefficient from here, so they agree.

// The first coefficient above 1e-6 among the concrete materials of the model input, in stored
// order; 1.0 when there is none (no concrete, or none with a coefficient). A material whose
// derived values are not computed raises its not-computed error.
double creepExpansionCoefficient(const BridgeModelInput* input);

// creepStrain divided by that coefficient.
double creepFactor(double creepStrain, const BridgeModelInput* input);
