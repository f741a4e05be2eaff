/*
 * Gives the printed name of a type code by one switch; a code without a case, such as 9, gives
 * text with its number rather than an error.
 */
#include "fe/FE_ElementType.h"

std::string elementTypeName(int type) {
  switch (type) {
    case kFrameElement:
      return "FRAME";
    case kTrussElement:
      return "TRUSS";
    case kPenLinkElement:
      return "PENLINK Element";
    case kSpringElement:
      return "SPRING Element";
    case kPlateElement:
      return "PLATE Element";
    case kBaseElement:
      return "Base Element Class";
    case kDiscreteElement:
      return "Discrete Element Class";
    default:
      return "Unknown Element Type : " + std::to_string(type);
  }
}
