#pragma once

#include <gtest/gtest.h>

#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

// Installs a preset as the user's unit configuration and restores the process-wide unit state
// (configuration hook, converter error and masks, precision table) afterwards.
class UserUnitsTest : public ::testing::Test {
 protected:
  void useSI() { setUserUnitsCfg(&si_); }
  void useUS() { setUserUnitsCfg(&us_); }

  void SetUp() override { useUS(); }
  void TearDown() override {
    resetUserUnitsCfg();
    unitConverter.reset();
    resetUnitPrecisions();
  }

  UnitsCfg si_{UnitsCfg::kPresetSI};
  UnitsCfg us_{UnitsCfg::kPresetUS};
};
