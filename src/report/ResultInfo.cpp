#include "report/ResultInfo.h"

void ResultInfo::build() {}

void ResultInfo::copyStateFrom(const ResultInfo& old) {
  (void)old;
}
