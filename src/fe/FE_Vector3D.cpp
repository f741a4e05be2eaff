/*
 * Writes a vector's three components as one parenthesised text line.
 */
#include "fe/FE_Vector3D.h"

#include <ostream>

std::ostream& operator<<(std::ostream& os, const FE_Vector3D& v) {
  return os << " ( " << v.x << ",  " << v.y << ",  " << v.z << " )\n";
}
