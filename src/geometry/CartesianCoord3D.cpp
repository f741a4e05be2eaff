/*
 * Persists a double triple by handing each coordinate, under its key, to the persistence object.
 */
#include "geometry/CartesianCoord3D.h"

#include "core/Persistence.h"

template <>
void CartesianCoord3D<double>::persist(Persistence& persistence) {
  persistence.transferReal("X", x_);
  persistence.transferReal("Y", y_);
  persistence.transferReal("Z", z_);
}

template class CartesianCoord3D<double>;
