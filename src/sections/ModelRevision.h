#pragma once

#include <cstdint>

// One counter for the content of the bridge model: every change of a model object (its setters,
// a shape or material invalidated, inserts and removals, connectivity edits, loading) bumps it.
// Derived values cached for speed are kept with the revision they were made at and dropped when
// it moves on, so a cache may be rebuilt too often but is never read stale.
std::uint64_t modelRevision();
void bumpModelRevision();

// While one lives, bumps are ignored: for working objects made from the model (an interpolated
// shape at a point) whose setters would otherwise drop every cache they are made for. The
// model itself must not change inside.
class ModelRevisionFreeze {
 public:
  ModelRevisionFreeze();
  ~ModelRevisionFreeze();
  ModelRevisionFreeze(const ModelRevisionFreeze&) = delete;
  ModelRevisionFreeze& operator=(const ModelRevisionFreeze&) = delete;
};
