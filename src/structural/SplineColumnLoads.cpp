#include "structural/SplineColumn.h"

void SplineColumn::applyLoad(FE_LoadCase& loadCase, const BasicLoad& load) {
  (void)loadCase;
  (void)load;
}

void SplineColumn::provideData(DataTransport& record) { (void)record; }
