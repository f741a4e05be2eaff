#include "structural/SplineSpan.h"

void SplineSpan::addUnitLoadCases(double step, std::vector<int>& caseNumbers, std::vector<double>& positions) {
  (void)step;
  (void)caseNumbers;
  (void)positions;
}

void SplineSpan::applyLoad(FE_LoadCase& loadCase, const BasicLoad& load) {
  (void)loadCase;
  (void)load;
}

void SplineSpan::provideData(DataTransport& record) { (void)record; }
