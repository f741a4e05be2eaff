/*
 * Gives elements without their own page split an empty result.
 */
#include "report/ReportElement.h"

ReportPieces ReportElement::splitForPage(ReportWriter&, double, bool) const {
  return {};
}
