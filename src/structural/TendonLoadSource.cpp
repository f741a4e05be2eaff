#include "structural/TendonLoadSource.h"

namespace {
TendonLoadSource* installedSource = nullptr;
}  // namespace

void installTendonLoadSource(TendonLoadSource* source) {
  installedSource = source;
}

TendonLoadSource* getTendonLoadSource() {
  return installedSource;
}
