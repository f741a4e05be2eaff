/*
 * Transfers an object's name under one key, saving or loading.
 */
#include "core/AppObject.h"

#include "core/Persistence.h"

void AppObject::persist(Persistence& persistence) {
  persistence.transferString("Name", name_);
}
