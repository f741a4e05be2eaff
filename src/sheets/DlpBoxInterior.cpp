/*
 * Lets the user set how many interior webs there are and how they are spread, with one thickness
 * and distance for all or a pair for each web. The same two fields serve both cases: in the
 * Individual distribution they show and edit the selected web's entries, otherwise the equal
 * texts. A change of count or distribution therefore first brings lists and fields into line and
 * only then calls OnWebEdited, which stores the fields and refreshes the owner. While
 * DoDataExchange fills the page, a flag stops that storing.
 */
#include "sheets/DlpBoxInterior.h"

#include <algorithm>

#include "sheets/ValueFields.h"
#include "ui/DlgInformation.h"
#include "units/UnitKeys.h"

namespace {


DialogTemplate interiorTemplate(int id) {
  using Self = DlpBoxInterior;
  DialogTemplate page;
  page.id = id;
  page.caption = "Interior Girders";
  page.width = 230;
  page.height = 140;
  page.controls = {
      controlAt(-1, ControlKind::groupBox, "Web Distribution", 7, 5, 80, 54),
      controlAt(Self::IDC_EQUAL, ControlKind::radioButton, "Equal", 13, 17, 64, 10),
      controlAt(Self::IDC_SYMMETRICAL, ControlKind::radioButton, "Symmetrical", 13, 30, 64, 10),
      controlAt(Self::IDC_INDIVIDUAL, ControlKind::radioButton, "Individual", 13, 43, 64, 10),
      controlAt(-1, ControlKind::staticText, "Number of Interior Webs", 95, 9, 80, 8),
      controlAt(Self::IDC_WEB_COUNT, ControlKind::edit, "", 95, 19, 40, 12),
      controlAt(Self::IDC_MORE_INFO, ControlKind::pushButton, "More Info", 173, 17, 50, 14),
      controlAt(Self::IDC_THICK_LABEL, ControlKind::staticText, "Web Thickness", 95, 36, 62, 8),
      controlAt(Self::IDC_THICK, ControlKind::dropDown, "", 95, 45, 62, 80),
      controlAt(Self::IDC_DIST_LABEL, ControlKind::staticText, "Web Distance", 161, 36, 62, 8),
      controlAt(Self::IDC_DIST, ControlKind::dropDown, "", 161, 45, 62, 80),
      controlAt(Self::IDC_WEB_LIST, ControlKind::listBox, "", 7, 64, 216, 70),
  };
  // Index 1 is the Equal button, right after the frame, and the web list below is found as the
  // last control, so a change in the order above must be matched here.
  page.controls[1].groupStart = true;
  // Each list line holds two tabs, before the distance and before the thickness, hence two stops.
  page.controls.back().tabStops = {40, 80};
  return page;
}

}  // namespace

const char* const DlpBoxInterior::kInfoText =
    "Webs may be distributed equally, symmetrically, or individually.  When "
    "distributing equally, the distance "
    "between the midpoints of the exterior webs is calculated at the level of "
    "the cell tops.  The webs are then "
    "divided equally across this length without regard to the web distance "
    "value.  When distributing "
    "symmetrically, the webs are distributed symmetrically from the middle of "
    "the soffit, using the web distance "
    "for the interior cells, and dividing any remaining cell width between the "
    "exterior cells.  Individual web "
    "distribution allows the user to define any distribution from the left "
    "edge of the soffit.  In this way, "
    "the user may place interior girders anywhere within the box.\r\n\r\nWeb "
    "distance is the distance between "
    "the current web centerline and the previous web centerline.  In the case "
    "of the first web, it is the "
    "distance between the first web centerline and the left bottom corner of "
    "the soffit.";

DlpBoxInterior::DlpBoxInterior() : DlpBoxInterior(216, true) {}

DlpBoxInterior::DlpBoxInterior(int templateId, bool zeroCountNeedsEqual)
    : SectionPage(interiorTemplate(templateId)), zeroCountNeedsEqual_(zeroCountNeedsEqual) {
  for (int id : {IDC_EQUAL, IDC_SYMMETRICAL, IDC_INDIVIDUAL})
    bind(id, Notification::BN_CLICKED, [this] { OnDistributionClicked(); });
  bind(IDC_WEB_COUNT, Notification::EN_CHANGE, [this] { OnWebCountChanged(); });
  bind(IDC_WEB_LIST, Notification::LBN_SELCHANGE, [this] { OnWebSelected(); });
  for (int id : {IDC_THICK, IDC_DIST}) bindValueField(id);
  bind(IDC_MORE_INFO, Notification::BN_CLICKED, [this] { OnMoreInfo(); });
}

DlpBoxInterior::~DlpBoxInterior() = default;

// Rebuilds the list from the typed count, treating a negative one as 0, and makes sure each web
// has its texts. The stored texts only ever grow here: lowering the count from 5 to 3 keeps the
// last two entries, and raising it again brings them back.
void DlpBoxInterior::fillWebList() {
  const int count = std::max(leadingInteger(getText(IDC_WEB_COUNT)), 0);
  resetContent(IDC_WEB_LIST);
  std::string distance = equalDistText;
  std::string thickness = equalThickText;
  // New webs copy the last stored web, or the equal texts when none is stored yet. Going from 2
  // stored webs to 4 gives webs 3 and 4 the texts of web 2.
  if (!webDistTexts.empty() && !webThickTexts.empty()) {
    distance = webDistTexts.back();
    thickness = webThickTexts.back();
  }
  const auto n = static_cast<std::size_t>(count);
  if (webDistTexts.size() < n) webDistTexts.resize(n, distance);
  if (webThickTexts.size() < n) webThickTexts.resize(n, thickness);
  if (count == 0) {
    selectedWeb = 0;
    addString(IDC_WEB_LIST, "Number of webs is 0");
    setCurSel(IDC_WEB_LIST, 0);
    return;
  }
  if (selectedWeb >= count || selectedWeb < 0) {
    // The selected web went with the lowered count: its neighbour takes over,
    // fields included.
    selectedWeb = count - 1;
    // With web 5 selected and the count lowered to 3, web 3 is selected and its texts go into the
    // fields. OnWebCountChanged next stores the fields into the selected web, so without this web
    // 3 would take over the values of web 5.
    if (individual()) showWebTexts(webThickTexts[n - 1], webDistTexts[n - 1]);
  }
  for (std::size_t i = 0; i < n; ++i)
    addString(IDC_WEB_LIST,
              "Web " + std::to_string(i + 1) + "\t" + webDistTexts[i] + "\t" + webThickTexts[i]);
  setCurSel(IDC_WEB_LIST, selectedWeb);
}

// With no webs, everything but the count field and the More Info button is disabled. Otherwise
// Equal turns off the list and the distance, Symmetrical turns off only the list, and Individual
// leaves all usable.
void DlpBoxInterior::updateControls() {
  std::string ignored;
  const int count = readNumberOfInteriorWebs(ignored);
  const std::vector<int> all = {IDC_EQUAL, IDC_SYMMETRICAL, IDC_INDIVIDUAL,  IDC_DIST,
                                IDC_THICK, IDC_DIST_LABEL,  IDC_THICK_LABEL, IDC_WEB_LIST};
  if (count <= 0) {
    for (int id : all) enable(id, false);
    return;
  }
  for (int id : {IDC_EQUAL, IDC_SYMMETRICAL, IDC_INDIVIDUAL, IDC_THICK, IDC_THICK_LABEL}) enable(id);
  const int type = getCheck(IDC_EQUAL) != 0         ? kEqual
                   : getCheck(IDC_SYMMETRICAL) != 0 ? kSymmetrical
                   : individual()                   ? kIndividual
                                                    : -1;
  // With no distribution checked, the list and the distance keep the state they had.
  if (type < 0) return;
  enable(IDC_WEB_LIST, type == kIndividual);
  enable(IDC_DIST, type != kEqual);
  enable(IDC_DIST_LABEL, type != kEqual);
}

bool DlpBoxInterior::OnSetActive() {
  if (!SectionPage::OnSetActive()) return false;
  // The list comes first because it may move the selection and reload the fields.
  fillWebList();
  updateControls();
  return true;
}

void DlpBoxInterior::DoDataExchange(PageExchange& exchange) {
  BaseDlp::DoDataExchange(exchange);
  // Raises the flag only while the page is being filled and drops it on each way out. Filling the
  // controls can set off the change handlers, and OnWebEdited would then store half-filled fields
  // as web values.
  struct Loading {
    bool& flag;
    explicit Loading(bool& f, bool on) : flag(f) { flag = on; }
    ~Loading() { flag = false; }
  } loading(loading_, !exchange.isSaving());
  exchange.radio({IDC_EQUAL, IDC_SYMMETRICAL, IDC_INDIVIDUAL}, distributionChoice);
  exchange.integer(IDC_WEB_COUNT, webCount);
  if (webCount < 0) failValidation(exchange, "Number of interior webs is negative");
  // Applies only to pages built with the flag on; there a count of 0 is accepted with the Equal
  // distribution alone.
  if (zeroCountNeedsEqual_ && webCount == 0 && distributionChoice != kEqual)
    failValidation(exchange, "Web Distribution need to be Equal");
  // In the Individual distribution the fields stand for the selected web, so its texts are the
  // ones to show. The exchange works on local copies, which leaves the stored entries untouched.
  const bool perWeb = distributionChoice == kIndividual && selectedIsWeb();
  // The selection may be negative, and casting that would give a huge index. The result is used
  // only when perWeb holds.
  const auto web = static_cast<std::size_t>(std::max(selectedWeb, 0));
  std::string thickness = perWeb ? webThickTexts[web] : equalThickText;
  std::string distance = perWeb ? webDistTexts[web] : equalDistText;
  // Both fields must always hold positive values, even while disabled.
  exchangeField(exchange, {IDC_THICK, &thickness, Rule::positive, "Web thickness must be positive"});
  exchangeField(exchange, {IDC_DIST, &distance, Rule::positive, "Web distance must be positive"});
  // In the Individual distribution the fields already live in the selected
  // web's entries, and the equal texts stay what a switch back to Equal shows.
  if (exchange.isSaving() && distributionChoice != kIndividual) {
    equalThickText = thickness;
    equalDistText = distance;
  }
}

// Falls back to Equal when no button is checked, unlike updateControls, which treats that case on
// its own.
int DlpBoxInterior::getCheckedWebType() const {
  if (getCheck(IDC_SYMMETRICAL) != 0) return kSymmetrical;
  if (individual()) return kIndividual;
  return kEqual;
}

// The count is returned even when an error is set, so callers that care must look at the error. If
// both problems occur, the negative count is reported, as it is assigned last.
int DlpBoxInterior::readNumberOfInteriorWebs(std::string& error) const {
  error.clear();
  bool trailing = false;
  const int count = leadingInteger(getText(IDC_WEB_COUNT), &trailing);
  if (trailing) error = "Unknown character in Number of Interior Webs";
  if (count < 0) error = "Number of interior webs is negative";
  return count;
}

// Reads whatever the field shows now. In the Individual distribution that is the selected web's
// thickness, which OnWebSelected uses to test the fields before leaving a web.
double DlpBoxInterior::readInteriorWebThickEqual(std::string& error) const {
  return readField({IDC_THICK, nullptr, Rule::positive, "Equal web thickness must be positive"}, error);
}

double DlpBoxInterior::readInteriorWebDistEqual(std::string& error) const {
  return readField({IDC_DIST, nullptr, Rule::positive, "Equal web distance must be positive"}, error);
}

// Converts the first texts, one for each web in the count, and stops at the first bad one. The
// result is then shorter than the count: texts of 8, 0 and 8 give one value and the message. A
// count of 0 or less gives an empty result and no error.
std::vector<double> DlpBoxInterior::readWebTexts(const std::vector<std::string>& texts,
                                                 const std::string& message, std::string& error) const {
  std::string ignored;
  const int count = readNumberOfInteriorWebs(ignored);
  error.clear();
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    double value = 0.0;
    // A web the lists do not hold yet reads as no value at all.
    if (i >= static_cast<int>(texts.size())) {
      error = message;
      break;
    }
    if (!readValueText(texts[static_cast<std::size_t>(i)], unit_key::kMinorLength, value, error)) break;
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(value > 0.0)) {
      error = message;
      break;
    }
    values.push_back(value);
  }
  return values;
}

std::vector<double> DlpBoxInterior::readInteriorWebThicks(std::string& error) const {
  return readWebTexts(webThickTexts, "Individual web thickness must be positive", error);
}

std::vector<double> DlpBoxInterior::readInteriorWebDists(std::string& error) const {
  return readWebTexts(webDistTexts, "Individual web distances must be positive", error);
}

void DlpBoxInterior::showWebTexts(const std::string& thick, const std::string& dist) {
  setText(IDC_THICK, thick);
  setText(IDC_DIST, dist);
}

// The fields must show the texts of the new distribution before OnWebEdited runs. On a switch to
// Individual it stores the fields into the selected web, which would otherwise receive the equal
// values.
void DlpBoxInterior::OnDistributionClicked() {
  if (individual() && selectedIsWeb()) {
    const auto web = static_cast<std::size_t>(selectedWeb);
    showWebTexts(webThickTexts[web], webDistTexts[web]);
  } else {
    showWebTexts(equalThickText, equalDistText);
  }
  updateControls();
  OnWebEdited();
}

// The list is filled first so that the selected web has an entry by the time OnWebEdited writes to
// it.
void DlpBoxInterior::OnWebCountChanged() {
  fillWebList();
  updateControls();
  OnWebEdited();
}

void DlpBoxInterior::OnWebSelected() {
  std::string thickError, distError;
  readInteriorWebThickEqual(thickError);
  readInteriorWebDistEqual(distError);
  const int line = getCurSel(IDC_WEB_LIST);
  const bool isWeb =
      line >= 0 && line < static_cast<int>(std::min(webThickTexts.size(), webDistTexts.size()));
  // A web cannot be left while its thickness or distance is invalid: the highlight goes back to
  // the web being edited. A line without stored texts is refused in the same way.
  if (!thickError.empty() || !distError.empty() || !isWeb) {
    setCurSel(IDC_WEB_LIST, selectedWeb);
    return;
  }
  selectedWeb = line;
  showWebTexts(webThickTexts[static_cast<std::size_t>(line)], webDistTexts[static_cast<std::size_t>(line)]);
}

// Stores both fields into the selected web in the Individual distribution and redraws the list to
// show them. The owner is refreshed in each distribution, but not while the page is being filled.
void DlpBoxInterior::OnWebEdited() {
  if (loading_) return;
  if (individual() && selectedIsWeb()) {
    const auto web = static_cast<std::size_t>(selectedWeb);
    webThickTexts[web] = getText(IDC_THICK);
    webDistTexts[web] = getText(IDC_DIST);
    fillWebList();
  }
  refreshOwner();
}

// A pick has already put the entry's text into its field: storing the fields'
// texts keeps both entries current, never an entry picked earlier and typed
// over since.
void DlpBoxInterior::OnWebUnitPicked() {
  // Outside the Individual distribution the fields belong to no single web, so there is no entry
  // to update.
  if (!individual() || !selectedIsWeb()) return;
  const auto web = static_cast<std::size_t>(selectedWeb);
  webThickTexts[web] = getText(IDC_THICK);
  webDistTexts[web] = getText(IDC_DIST);
  fillWebList();
}

void DlpBoxInterior::OnMoreInfo() {
  DlgInformation information;
  information.setTitle(kInfoTitle);
  information.addParagraph(kInfoText);
  information.DoModal();
}
