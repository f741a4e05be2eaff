/*
 * Hands the whole data set to the parser or formatter; with a null one the call does nothing.
 */
#include "core/PersistentStorage.h"

#include "core/PersistentDataFormatter.h"
#include "core/PersistentDataParser.h"

void PersistentStorage::read(PersistentData& data) {
  if (parser_) parser_->parse(getInputStream(), data);
}

void PersistentStorage::write(const PersistentData& data) {
  if (formatter_) formatter_->format(data, getOutputStream());
}
