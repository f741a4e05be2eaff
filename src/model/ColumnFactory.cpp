/*
 * Returns a new heap Column and keeps no pointer to it.
 */
#include "model/ColumnFactory.h"

#include "model/Column.h"

PersistentObject* ColumnFactory::create(const std::string&) {
  return new Column();
}
