#pragma once

#include <array>
#include <string>
#include <vector>

#include "units/ArchiBearing.h"

class BaseMaterial;
class BaseShape;
class Span;
class Stiffness;

// One in-span hinge in model form, as the span sheet shows it and reads it back.
struct SpanHingeValues {
  double distance = 0.0;
  int skewType = 0;
  double skewAngle = 0.0;
  ArchiBearing bearing;
  int connectionType = 0;
  // The user's spring sets of a spring connection; null otherwise.
  Stiffness* translationSpring = nullptr;
  Stiffness* rotationSpring = nullptr;
};

// What the six pages of the span sheet hold of a span, in model form (internal units). The
// distances of the section and material layouts hold -1.0 for their begin and end entries.
struct SpanValues {
  std::vector<const BaseShape*> shapes;
  std::vector<double> sectionDistances;
  std::vector<const BaseMaterial*> materials;
  std::vector<double> materialDistances;
  double rigidBegin = 0.0;
  double rigidEnd = 0.0;
  bool rigidLink = true;
  int evenResults = 10;
  std::vector<double> userResults;
  int evenNodes = 10;
  std::vector<double> userNodes;
  int numHinges = 0;
  std::array<SpanHingeValues, 2> hinges;
};

SpanValues spanValuesOf(const Span& span);
// Writes the values into the span; its length and label stay.
void applySpanValues(const SpanValues& values, Span& span);

// The side codes of a layout loaded from its distances: the two ends 0; an inner entry -1 when the
// next inner entry lies at its distance, +1 when the previous inner one does (+1 winning), else 0.
// A step is thus two entries at one distance, the begin side's first.
std::vector<int> loadedLayoutSides(const std::vector<double>& distances);
