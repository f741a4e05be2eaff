/*
 * Allocates a new cable on each call, leaving the name unread.
 */
#include "model/PrestressCableFactory.h"

#include "model/PrestressCable.h"

PersistentObject* PrestressCableFactory::create(const std::string&) {
  return new PrestressCable();
}
