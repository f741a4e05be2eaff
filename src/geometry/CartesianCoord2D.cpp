/*
 * Transfers both coordinates by key and instantiates the class for double.
 */
#include "geometry/CartesianCoord2D.h"

#include "core/Persistence.h"

template <>
void CartesianCoord2D<double>::persist(Persistence& persistence) {
  persistence.transferReal("X", x_);
  persistence.transferReal("Y", y_);
}

template class CartesianCoord2D<double>;
