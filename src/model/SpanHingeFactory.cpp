/*
 * Makes a new SpanHinge on each call and keeps no pointer to it.
 */
#include "model/SpanHingeFactory.h"

#include "model/SpanHinge.h"

PersistentObject* SpanHingeFactory::create(const std::string&) {
  return new SpanHinge();
}
