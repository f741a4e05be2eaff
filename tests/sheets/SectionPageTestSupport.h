#pragma once

// What the girder section page tests share: an owner that counts the pages' calls and a valid
// section to fill a sheet with.

#include "sheets/DlsBoxGirder.h"
#include "sheets/SectionPageOwner.h"

namespace page_test {

class RecordingOwner : public SectionPageOwner {
 public:
  void refresh() override { ++refreshes; }
  void updatePropertyCaptions() override { ++captionUpdates; }
  int refreshes = 0;
  int captionUpdates = 0;
};

// Every page of a box or T girder sheet holding a valid section, as its dialog fills it.
template <class Sheet>
void fillGirder(Sheet& sheet) {
  sheet.overallPage.nameText = "Box Girder 1";
  sheet.overallPage.widthText = "40.00 ft";
  sheet.overallPage.depthText = "72.00 in";
  sheet.overallPage.topSlabText = "8.00 in";
  sheet.overallPage.bottomSlabText = "6.00 in";
  sheet.exteriorPage.leftThickText = sheet.exteriorPage.rightThickText = "12.00 in";
  sheet.exteriorPage.leftOffsetText = sheet.exteriorPage.rightOffsetText = "0.00 in";
  sheet.overhangPage.leftWidthText = "36.00 in";
  sheet.overhangPage.rightWidthText = "42.00 in";
  sheet.overhangPage.leftInsideText = sheet.overhangPage.rightInsideText = "12.00 in";
  sheet.overhangPage.leftOutsideText = sheet.overhangPage.rightOutsideText = "7.00 in";
  sheet.interiorPage.distributionChoice = DlpBoxInterior::kIndividual;
  sheet.interiorPage.webCount = 2;
  sheet.interiorPage.equalThickText = "10.00 in";
  sheet.interiorPage.equalDistText = "120.00 in";
  sheet.interiorPage.webThickTexts = {"10.00 in", "12.00 in"};
  sheet.interiorPage.webDistTexts = {"160.00 in", "150.00 in"};
  sheet.filletPage.topWidthText = "6.00 in";
  sheet.filletPage.topDepthText = "4.00 in";
  sheet.filletPage.bottomWidthText = sheet.filletPage.bottomDepthText = "0.00 in";
}

}  // namespace page_test
