/*
 * Runs the general information pages through load, show, read and store, in page order. Reading
 * and storing are separate passes: storeModifiedPages belongs after readAllPages has answered
 * true.
 */
#include "sheets/DlsGeneralInfo.h"

DlsGeneralInfo::DlsGeneralInfo(BridgeModelInput* model)
    : PageSheet("General"), identificationPage(model), bridgeDataPage(model), skewPage(model) {
  addPage(identificationPage);
  addPage(bridgeDataPage);
  addPage(skewPage);
}

DlsGeneralInfo::~DlsGeneralInfo() = default;

void DlsGeneralInfo::loadFromModel() {
  identificationPage.loadFromModel();
  bridgeDataPage.loadFromModel();
  skewPage.loadFromModel();
}

void DlsGeneralInfo::fillAndShow() {
  identificationPage.fillLists();
  identificationPage.showValues();
  bridgeDataPage.fillLists();
  bridgeDataPage.showValues();
  skewPage.fillLists();
  skewPage.showValues();
}

bool DlsGeneralInfo::readAllPages() {
  return storePageByPage({kIdentification, kBridgeData, kSkew}, [this](BaseDlp& page) {
    // The callback receives only the base type, so the page's address tells which readValues to
    // call.
    if (&page == &identificationPage) return identificationPage.readValues();
    if (&page == &bridgeDataPage) return bridgeDataPage.readValues();
    return skewPage.readValues();
  });
}

bool DlsGeneralInfo::storeModifiedPages() {
  bool wrote = identificationPage.storeToModel();
  // The call stands left of || so that it runs even when an earlier page has already written.
  wrote = bridgeDataPage.storeToModel() || wrote;
  wrote = skewPage.storeToModel() || wrote;
  return wrote;
}
