/*
 * Provides the fallback factory, one shared object built on first use, which returns a null
 * generator for every item.
 */
#include "report/ReportGeneratorFactory.h"

#include "report/ReportGenBase.h"

namespace {

class NoGenerators : public ReportGeneratorFactory {
 public:
  std::unique_ptr<ReportGenBase> createGenerator(ResultInfo&) override { return nullptr; }
};

}  // namespace

ReportGeneratorFactory& ReportGeneratorFactory::inertService() {
  static NoGenerators none;
  return none;
}
