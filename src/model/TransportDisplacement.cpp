/*
 * Checks the index first, as loadKey_ is empty until setLoadKey.
 */
#include "model/TransportDisplacement.h"

int TransportDisplacement::getLoadKey(int index) const {
  checkTransportIndex("TransportDisplacement", "load key", index, loadKey_.size());
  return loadKey_[index];
}
