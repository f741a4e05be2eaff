/*
 * Translates typeface codes into font face names, with Arial for codes outside 0 to 3.
 */
#include "graphics/TextStyle.h"

std::string TextStyle::faceName(int typeface) {
  switch (typeface) {
    case 0:
      return "Roman";
    case 1:
      return "Courier New";
    case 2:
      return "Times New Roman";
    case 3:
      return "Lucida Sans Unicode";
    default:
      return "Arial";
  }
}
