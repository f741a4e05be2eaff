#pragma once

#include <memory>

class ReportGenBase;
class ResultInfo;

// Makes the generator of a selected catalogue item, or none: for an item without a generator, a
// group node, or an item whose analysis stage has not been reached yet. The generators live in a
// folder above this one; the application root fills the document context's slot with their
// table, and without it no item gets a generator.
class ReportGeneratorFactory {
 public:
  static constexpr const char* kServiceName = "report generator factory";
  static ReportGeneratorFactory& inertService();

  virtual ~ReportGeneratorFactory() = default;
  // The generator keeps the item, which must outlive it; null when the item gets none. Never
  // shows or writes a message.
  virtual std::unique_ptr<ReportGenBase> createGenerator(ResultInfo& item) = 0;
};
