#pragma once

#include <vector>

class BasicLoadSet;

// The equivalent loads of the prestress tendons, as the structural model applies them. The
// prestress loss manager that owns them lives above this layer: the application root fills the
// document context's slot with the source that answers for the current analysis; tests fill in
// their own.
class TendonLoadSource {
 public:
  static constexpr const char* kServiceName = "tendon load source";
  // No tendons, no loads.
  static TendonLoadSource& inertService();

  virtual ~TendonLoadSource() = default;

  // Indexed by load-set id, two per tendon: a tendon's immediate-force set, then its
  // reduced-force set; frames in the loss manager's order, tendons in frame order. A null entry
  // stands for a set without loads. The sets stay owned by the source and live at least until
  // the structural model has applied them.
  virtual std::vector<BasicLoadSet*> getTendonLoadSets() = 0;
};
