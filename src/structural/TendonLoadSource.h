#pragma once

#include <vector>

class BasicLoadSet;

// The equivalent loads of the prestress tendons, as the structural model applies them. The
// prestress loss manager that owns them lives above this layer: the application root installs
// the source that answers for the current analysis; tests install their own.
class TendonLoadSource {
 public:
  static constexpr const char* kServiceName = "tendon load source";
  // No tendons, no loads.
  static TendonLoadSource& inertService();

  virtual ~TendonLoadSource() = default;

  // One set per tendon: frames in the loss manager's order, tendons in frame order; a null
  // entry stands for a tendon without loads. The sets stay owned by the source and live at
  // least until the structural model has applied them.
  virtual std::vector<BasicLoadSet*> getTendonLoadSets() = 0;
};

// Installs the process-wide source, or removes it with null. Not owned.
void installTendonLoadSource(TendonLoadSource* source);
// The installed source, or null when there is none (the model then applies no tendon loads).
TendonLoadSource* getTendonLoadSource();
