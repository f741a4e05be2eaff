#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class LiveLoadVehicle;
class LoadType;
class ReportChapter;
class Substructure;

// The unfactored live-load reactions of one lane without dynamic load allowance at the bottoms
// and tops of every bent's columns: per vehicle the entry that controls each column load case,
// or entry by entry with the truck placement behind each value.
class RGenLLbentReac : public ReportGenBase {
 public:
  explicit RGenLLbentReac(ResultInfo* item);

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenLLbentReac"; }

  // envelopeIndex -1 writes the controlling entries.
  void writeReactionTable(ReportChapter& chapter, Substructure& bent, const LoadType& load,
                          const LiveLoadVehicle& vehicle, int envelopeIndex) const;
};
