/*
 * Returns a new heap ColumnType and keeps no pointer to it.
 */
#include "model/ColumnTypeFactory.h"

#include "model/ColumnType.h"

PersistentObject* ColumnTypeFactory::create(const std::string&) {
  return new ColumnType();
}
