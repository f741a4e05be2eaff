#include "report/ReportManager.h"

#include "core/DocumentContext.h"
#include "report/ReportGenBase.h"
#include "report/ReportGeneratorFactory.h"

ReportManager::~ReportManager() = default;

std::unique_ptr<ReportGenBase> ReportManager::createGenerator(ResultInfo& item) const {
  return documentContext().get<ReportGeneratorFactory>().createGenerator(item);
}
