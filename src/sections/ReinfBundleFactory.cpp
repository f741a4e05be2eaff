/*
 * Hands out a new default bundle, already computed by its constructor.
 */
#include "sections/ReinfBundleFactory.h"

#include "sections/ReinfBundle.h"

PersistentObject* ReinfBundleFactory::create(const std::string& /*className*/) {
  return new ReinfBundle();
}
