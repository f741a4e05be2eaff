/*
 * Makes a new Span on each call and keeps no pointer to it.
 */
#include "model/SpanFactory.h"

#include "model/Span.h"

PersistentObject* SpanFactory::create(const std::string&) {
  return new Span();
}
