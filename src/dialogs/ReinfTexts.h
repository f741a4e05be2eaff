#pragma once

#include <initializer_list>
#include <string>

#include "units/UnitKeys.h"

// The reals of one table entry of a reinforcement group as the editors read them from its texts.
struct ReinfEntryValues {
  double length = 0.0;
  double cover = 0.0;
  double spacing = 0.0;
  double width = 0.0;
  double offset = 0.0;
};

// One text to read in the user's unit of its quantity key, and where the value goes.
struct ReinfTextField {
  const std::string& text;
  UnitKey key;
  double* value;
};

// Reads the texts in order; the converter's message for the first that does not read, else empty.
std::string parseEntryTexts(std::initializer_list<ReinfTextField> fields);
