#pragma once

// The defaults of the model's quantities follow the document's unit system: a value-with-unit
// text for SI and one for US, the unit written in the text deciding the conversion.

inline constexpr int kUnitSystemSI = 0;
inline constexpr int kUnitSystemUS = 1;

// The user unit system of the open document (0 SI, 1 US); US when no application manager exists,
// as the manager itself starts in US.
int userUnitSystem();

// The internal value of the SI text under an SI user, of the US text under a US user. The texts
// are fixed by the program: one that does not parse is a programming error (std::logic_error).
double defaultValue(const char* siText, const char* usText);
