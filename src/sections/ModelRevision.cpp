#include "sections/ModelRevision.h"

namespace {
std::uint64_t revision = 1;
}

std::uint64_t modelRevision() {
  return revision;
}

void bumpModelRevision() {
  ++revision;
}
