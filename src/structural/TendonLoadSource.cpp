#include "structural/TendonLoadSource.h"

namespace {
class NoTendonLoads : public TendonLoadSource {
 public:
  std::vector<BasicLoadSet*> getTendonLoadSets() override { return {}; }
};
}  // namespace

TendonLoadSource& TendonLoadSource::inertService() {
  static NoTendonLoads none;
  return none;
}
