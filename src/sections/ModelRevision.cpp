/*
 * Keeps the revision count; counting live freezes, rather than flagging one, lets them nest until
 * the last ends.
 */
#include "sections/ModelRevision.h"

namespace {
std::uint64_t revision = 1;
int frozen = 0;
}  // namespace

std::uint64_t modelRevision() {
  return revision;
}

void bumpModelRevision() {
  if (frozen == 0) ++revision;
}

ModelRevisionFreeze::ModelRevisionFreeze() {
  ++frozen;
}

ModelRevisionFreeze::~ModelRevisionFreeze() {
  --frozen;
}
