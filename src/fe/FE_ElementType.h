#pragma once

#include <string>

// Type codes shared by FE elements and meta-elements.
enum FE_ElementType : int {
  kFrameElement = 0,
  kTrussElement = 1,
  kPenLinkElement = 2,
  kSpringElement = 3,
  kPlateElement = 4,
  kBaseElement = 5,
  kDiscreteElement = 6,
};

// The printed name of a type code, or "Unknown Element Type : " and the code.
std::string elementTypeName(int type);
