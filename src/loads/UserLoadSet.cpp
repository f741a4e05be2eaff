/*
 * The factory hands out a fresh heap object by raw pointer and keeps no hold on it.
 */
#include "loads/UserLoadSet.h"

PersistentObject* UserLoadSetFactory::create(const std::string& /*className*/) {
  return new UserLoadSet();
}
