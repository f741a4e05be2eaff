#pragma once

// The prestress losses of the current analysis; exists only for a bridge with cables.
class PrestressLossManager {
 public:
  PrestressLossManager() = default;
  PrestressLossManager(const PrestressLossManager&) = delete;
  PrestressLossManager& operator=(const PrestressLossManager&) = delete;
  virtual ~PrestressLossManager() = default;

  void checkStresses();
  // First pass, before the finite-element solution.
  virtual void computeInitialLosses();
  virtual void computeLossesWithFE();
};
