#pragma once

#include <cstdint>

// One counter for the content of the bridge model: every change of a model object (its setters,
// a shape or material invalidated, inserts and removals, connectivity edits, loading) bumps it.
// Derived values cached for speed are kept with the revision they were made at and dropped when
// it moves on, so a cache may be rebuilt too often but is never read stale.
std::uint64_t modelRevision();
void bumpModelRevision();
