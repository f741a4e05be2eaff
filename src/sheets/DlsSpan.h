#pragma once

#include <array>
#include <string>
#include <vector>

#include "sheets/DlpMemberDistance.h"
#include "sheets/DlpMemberMaterial.h"
#include "sheets/DlpMemberShape.h"
#include "sheets/DlpSpanGeometry.h"
#include "sheets/DlpSpanHinge.h"
#include "sheets/SpanValues.h"
#include "ui/PageSheet.h"

class BridgeModelInput;

// The six tabs of the spans dialog, in tab order: cross sections, materials, geometry, hinges,
// result points and FE nodes. The sheet writes nothing to the model: the dialog loads a span's
// values into the pages and reads them back on commit.
class DlsSpan : public PageSheet {
 public:
  explicit DlsSpan(const BridgeModelInput* model);
  ~DlsSpan() override;

  // Puts the values into the pages' members in display form (the user's units with their symbols)
  // and shows them.
  void showSpan(const SpanValues& values);
  // With no span to edit every control of the six pages is disabled.
  void enablePages(bool anySpan);
  // Reads every page in the dialog's fixed order; the first error text ends the reading and is
  // returned (empty when all read).
  std::string readSpan(SpanValues& values) const;
  // Everything the pages show, as texts: two states compare equal exactly when the user changed
  // nothing (a value retyped in another form counts as a change).
  std::vector<std::string> shownState() const;

  DlpMemberShape shapePage;
  DlpMemberMaterial materialPage;
  DlpSpanGeometry geometryPage;
  DlpSpanHinge hingePage;
  DlpMemberResult resultPage;
  DlpMemberFE nodePage;

 private:
  // A value whose text is still the one shown reads back as the value it was shown from: the
  // texts are rounded to the display precision, and looking at a span must not change it.
  void keepUntouched(SpanValues& values) const;

  SpanValues loaded_;
  struct ShownTexts {
    std::string begin, end;
    std::array<std::string, 2> hingeDistance, hingeAngle;
    std::vector<std::string> sections, materials, results, nodes;
  } shown_;
};
