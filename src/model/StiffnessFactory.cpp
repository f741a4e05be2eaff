/*
 * Makes a new Stiffness on each call and keeps no pointer to it.
 */
#include "model/StiffnessFactory.h"

#include "model/Stiffness.h"

PersistentObject* StiffnessFactory::create(const std::string&) {
  return new Stiffness();
}
