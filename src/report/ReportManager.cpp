#include "report/ReportManager.h"

ReportManager::~ReportManager() = default;
