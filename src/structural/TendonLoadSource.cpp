/*
 * Reaches the tendon load source through the document context and supplies one that has no loads.
 */
#include "structural/TendonLoadSource.h"

#include "core/DocumentContext.h"

namespace {
class NoTendonLoads : public TendonLoadSource {
 public:
  std::vector<BasicLoadSet*> getTendonLoadSets() override { return {}; }
};
}  // namespace

TendonLoadSource& TendonLoadSource::inertService() {
  // Built on the first call and shared by later ones, so the returned reference outlives the call.
  static NoTendonLoads none;
  return none;
}

void installTendonLoadSource(TendonLoadSource* source) {
  mutableDocumentContext().set<TendonLoadSource>(source);
}

TendonLoadSource* getTendonLoadSource() {
  return documentContext().find<TendonLoadSource>();
}
