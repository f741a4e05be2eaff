/*
 * Moves the bridge's names, location and notes between the model's record and the page. The calls
 * run loadFromModel, fillLists, showValues, and later readValues and storeToModel. District and
 * county are held as positions in the districts and counties vectors, which also fill the two
 * lists, so vectors and list lines must stay in step. The model holds the texts, not the
 * positions; a stored text outside the standard lists is appended at loading so that it survives a
 * store.
 */
#include "sheets/DlpGeneralID.h"

#include <memory>

#include "model/BridgeModelInput.h"
#include "model/GeneralID.h"

namespace {

// The id -1 marks frames and labels that no code here addresses.
DialogTemplate identificationTemplate() {
  using Self = DlpGeneralID;
  DialogTemplate page;
  page.id = 289;
  page.caption = "Identification";
  page.width = 290;
  page.height = 200;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Bridge Identification", 7, 4, 276, 56),
      controlAt(-1, ControlKind::staticText, "Bridge Name:", 14, 17, 70, 8),
      controlAt(Self::IDC_NAME, ControlKind::edit, "", 90, 15, 186, 12),
      controlAt(-1, ControlKind::staticText, "Bridge Description:", 14, 31, 70, 8),
      controlAt(Self::IDC_DESCRIPTION, ControlKind::edit, "", 90, 29, 186, 12),
      controlAt(-1, ControlKind::staticText, "Bridge Number:", 14, 45, 70, 8),
      controlAt(Self::IDC_NUMBER, ControlKind::edit, "", 90, 43, 80, 12),
      controlAt(-1, ControlKind::groupBox, "Bridge Location", 7, 62, 276, 56),
      controlAt(-1, ControlKind::staticText, "District:", 14, 75, 40, 8),
      controlAt(Self::IDC_DISTRICT, ControlKind::dropList, "", 56, 73, 40, 120),
      controlAt(-1, ControlKind::staticText, "County:", 110, 75, 30, 8),
      controlAt(Self::IDC_COUNTY, ControlKind::dropList, "", 142, 73, 134, 120),
      controlAt(-1, ControlKind::staticText, "Route:", 14, 95, 40, 8),
      controlAt(Self::IDC_ROUTE, ControlKind::edit, "", 56, 93, 48, 12),
      controlAt(-1, ControlKind::staticText, "Post Miles/Meters:", 110, 95, 64, 8),
      controlAt(Self::IDC_POST_MILE, ControlKind::edit, "", 176, 93, 100, 12),
      controlAt(-1, ControlKind::groupBox, "User Data", 7, 120, 276, 74),
      controlAt(-1, ControlKind::staticText, "Engineer's Name:", 14, 133, 70, 8),
      controlAt(Self::IDC_ENGINEER, ControlKind::edit, "", 90, 131, 186, 12),
      controlAt(-1, ControlKind::staticText, "Remarks:", 14, 149, 70, 8),
      controlAt(Self::IDC_REMARKS, ControlKind::editableMultiLineEdit, "", 90, 147, 186, 42),
  };
  return page;
}

// Pads to two places: 7 gives "07", 12 stays "12". The result is stored in the model as the
// district and as the start of the county text, so the width is part of the stored data.
std::string twoDigits(int number) {
  return (number < 10 ? "0" : "") + std::to_string(number);
}

// The last entry equal to the text; -1 when none is.
int lastIndexOf(const std::vector<std::string>& list, const std::string& text) {
  // Runs from the end, so a duplicate resolves to its last entry. The counter is signed because
  // the loop ends by reaching -1.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[static_cast<std::size_t>(i)] == text) return i;
  return -1;
}

// An index outside the list gives an empty text, so a list without a selection (-1) is stored as
// empty.
std::string entryAt(const std::vector<std::string>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : "";
}

}  // namespace

const std::vector<CountyRecord>& countyTable() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<CountyRecord> table = [] {
    std::vector<CountyRecord> records;
    for (int code = 1; code <= 58; ++code)
      records.push_back({code, "County " + std::to_string(code), "C" + twoDigits(code)});
    return records;
  }();
  return table;
}

namespace {

std::vector<std::string> listedDistricts() {
  std::vector<std::string> districts;
  for (int district = 1; district <= 12; ++district) districts.push_back(twoDigits(district));
  return districts;
}

// The whole line, such as "07  County 7" with two spaces, is what the model stores. With another
// format the stored counties would no longer match, and entryShowing would append them as extra
// entries.
std::vector<std::string> listedCounties() {
  std::vector<std::string> counties;
  for (const CountyRecord& county : countyTable())
    counties.push_back(twoDigits(county.code) + "  " + county.name);
  return counties;
}

// The entry of the list that shows the stored text. A text the list does not hold (a county
// from another table, typed by an older version) joins the list as its own entry, so that it
// shows and is written back as it was unless the user picks another.
int entryShowing(std::vector<std::string>& list, const std::string& stored) {
  // No standard entry is empty, so an empty text answers -1 and adds no blank line.
  if (stored.empty()) return lastIndexOf(list, stored);
  if (const int index = lastIndexOf(list, stored); index >= 0) return index;
  // With the 12 standard districts at 0 to 11, an unknown one becomes entry 12.
  list.push_back(stored);
  return static_cast<int>(list.size()) - 1;
}

}  // namespace

DlpGeneralID::DlpGeneralID(BridgeModelInput* model)
    : BaseDlp(identificationTemplate()),
      districts(listedDistricts()),
      counties(listedCounties()),
      model_(model) {}

DlpGeneralID::~DlpGeneralID() = default;

void DlpGeneralID::loadFromModel() {
  const GeneralID* record = model_ != nullptr ? model_->getGeneralID() : nullptr;
  // Stands in for a missing record. It is a named local because the reference below may point to
  // it until the function ends.
  const GeneralID empty;
  const GeneralID& general = record != nullptr ? *record : empty;
  const BridgeIdentity identity = general.getIdentity();
  const BridgeLocation location = general.getLocation();
  name = identity.Name;
  description = identity.Description;
  number = identity.Number;
  route = location.Route;
  postMile = location.PostMile;
  engineer = general.getUserName();
  remarks = general.getUserRemarks();
  // Rebuilt on every load, because entryShowing may have appended a text last time and such
  // entries would pile up.
  districts = listedDistricts();
  counties = listedCounties();
  districtIndex = entryShowing(districts, location.District);
  countyIndex = entryShowing(counties, location.County);
}

// Adds the entries in vector order, since readValues takes the selected line directly as an index.
// It has to run before showValues, which selects a line.
void DlpGeneralID::fillLists() {
  resetContent(IDC_DISTRICT);
  for (const std::string& district : districts) addString(IDC_DISTRICT, district);
  resetContent(IDC_COUNTY);
  for (const std::string& county : counties) addString(IDC_COUNTY, county);
}

void DlpGeneralID::showValues() {
  setText(IDC_NAME, name);
  setText(IDC_DESCRIPTION, description);
  setText(IDC_NUMBER, number);
  setText(IDC_ROUTE, route);
  setText(IDC_POST_MILE, postMile);
  setText(IDC_ENGINEER, engineer);
  setText(IDC_REMARKS, remarks);
  setCurSel(IDC_DISTRICT, districtIndex);
  setCurSel(IDC_COUNTY, countyIndex);
}

bool DlpGeneralID::readValues() {
  name = getText(IDC_NAME);
  description = getText(IDC_DESCRIPTION);
  number = getText(IDC_NUMBER);
  route = getText(IDC_ROUTE);
  postMile = getText(IDC_POST_MILE);
  engineer = getText(IDC_ENGINEER);
  remarks = getText(IDC_REMARKS);
  districtIndex = getCurSel(IDC_DISTRICT);
  countyIndex = getCurSel(IDC_COUNTY);
  return true;
}

bool DlpGeneralID::isModified() const {
  const GeneralID* record = model_ != nullptr ? model_->getGeneralID() : nullptr;
  // With no record the page is compared with a default one, so a page still at the defaults
  // creates no record.
  const GeneralID empty;
  const GeneralID& general = record != nullptr ? *record : empty;
  const BridgeIdentity identity = general.getIdentity();
  const BridgeLocation location = general.getLocation();
  // The positions are compared through the same search that entryShowing uses, so an untouched
  // list gives equal numbers: a stored "05" was loaded as 4 and is found at 4 again.
  return name != identity.Name || description != identity.Description || number != identity.Number ||
         route != location.Route || postMile != location.PostMile || engineer != general.getUserName() ||
         remarks != general.getUserRemarks() || districtIndex != lastIndexOf(districts, location.District) ||
         countyIndex != lastIndexOf(counties, location.County);
}

bool DlpGeneralID::storeToModel() {
  if (model_ == nullptr || !isModified()) return false;
  if (model_->getGeneralID() == nullptr) model_->setGeneralID(std::make_unique<GeneralID>());
  // Both structures start from their defaults and replace the stored ones whole, so a field added
  // to them later has to be filled here too.
  BridgeIdentity identity;
  identity.Name = name;
  identity.Description = description;
  identity.Number = number;
  BridgeLocation location;
  location.Route = route;
  location.PostMile = postMile;
  location.District = entryAt(districts, districtIndex);
  location.County = entryAt(counties, countyIndex);
  GeneralID& general = *model_->getGeneralID();
  general.setLocation(location);
  general.setIdentity(identity);
  general.setUserName(engineer);
  general.setUserRemarks(remarks);
  return true;
}
