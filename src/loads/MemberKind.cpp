/*
 * Sorts a model object into its member kind by trying dynamic casts in turn; null and other
 * classes fall through to `any`.
 */
#include "loads/MemberKind.h"

#include "model/Bent.h"
#include "model/Column.h"
#include "model/Span.h"

MemberKind memberKindOf(const BridgeObject* member) {
  if (dynamic_cast<const Span*>(member) != nullptr) return MemberKind::span;
  if (dynamic_cast<const Bent*>(member) != nullptr) return MemberKind::bent;
  if (dynamic_cast<const Column*>(member) != nullptr) return MemberKind::column;
  return MemberKind::any;
}
