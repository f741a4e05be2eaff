/*
 * Lays out the dialog templates of section pages and handles their length and name fields. A
 * length is read from its text, or from the exact value kept when that text was shown, and then
 * tested against the field's rule. Edits reach the owning dialog as a refresh or a caption update.
 * The symmetric page first copies its left fields to the right, so the owner sees both sides
 * equal.
 */
#include "sheets/SectionPage.h"

#include "sheets/SectionPageOwner.h"
#include "sheets/ValueFields.h"
#include "units/UnitKeys.h"

namespace {


// Blanks, tabs and line ends: a name typed or pasted with any of them around it is the same name.
std::string trimSpace(const std::string& text) {
  constexpr const char* kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  // Blank text must leave here, because substr throws when its start is npos.
  if (first == std::string::npos) return "";
  // In " W8 \n" the first kept character is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters
  // remain. Blanks inside a name stay.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A NaN fails both comparisons and passes only under `any`.
bool passes(SectionPage::Rule rule, double value) {
  switch (rule) {
    case SectionPage::Rule::positive:
      return value > 0.0;
    case SectionPage::Rule::notNegative:
      return value >= 0.0;
    case SectionPage::Rule::any:
      break;
  }
  return true;
}

}  // namespace

// A labelWidth above 0 puts the label to the left of the combo, 2 units lower to line up with its
// text; 0 puts the label above and the combo 9 units below it. With x 13, y 42 and width 57 the
// combo lands at 70, 42; with x 13, y 18 and width 0 it lands at 13, 27.
void addValueRow(DialogTemplate& page, int id, const std::string& label, int x, int y, int labelWidth) {
  if (!label.empty())
    page.controls.push_back(controlAt(-1, ControlKind::staticText, label, x, y + (labelWidth > 0 ? 2 : 0),
                                      labelWidth > 0 ? labelWidth : 80, 8));
  const int comboX = labelWidth > 0 ? x + labelWidth : x;
  const int comboY = labelWidth > 0 ? y : y + 9;
  page.controls.push_back(controlAt(id, ControlKind::dropDown, "", comboX, comboY, 80, 80));
}

DialogTemplate sidesTemplate(int id, const std::string& caption, const std::string& leftGroup,
                             const std::string& rightGroup, const std::string& symmetricBox,
                             const std::vector<SideRow>& rows) {
  DialogTemplate page;
  page.id = id;
  page.caption = caption;
  page.width = 230;
  page.height = 140;
  // Each row takes 24 units. Four rows give a height of 110 and a check box at 123, which ends at
  // 133 within the page's 140; a fifth row would push the box to 147, off the page.
  const int groupHeight = 14 + 24 * static_cast<int>(rows.size());
  page.controls = {
      controlAt(SymmetricSectionPage::IDC_LEFT_GROUP, ControlKind::groupBox, leftGroup, 7, 7, 106,
                groupHeight),
      controlAt(SymmetricSectionPage::IDC_RIGHT_GROUP, ControlKind::groupBox, rightGroup, 117, 7, 106,
                groupHeight),
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = 18 + 24 * static_cast<int>(i);
    addValueRow(page, rows[i].leftId, rows[i].label, 13, y, 0);
    addValueRow(page, rows[i].rightId, rows[i].label, 123, y, 0);
  }
  page.controls.push_back(controlAt(SymmetricSectionPage::IDC_SYMMETRIC, ControlKind::checkBox, symmetricBox,
                                    9, groupHeight + 13, 150, 10));
  return page;
}

DialogTemplate overallPageTemplate(int id, const std::string& lowerGroup,
                                   const std::vector<std::pair<int, std::string>>& fields) {
  DialogTemplate page;
  page.id = id;
  page.caption = "Overall";
  page.width = 230;
  page.height = 140;
  page.controls = {
      controlAt(-1, ControlKind::staticText, "Label", 13, 12, 50, 8),
      controlAt(1101, ControlKind::edit, "", 70, 10, 140, 12),
      controlAt(-1, ControlKind::groupBox, "Overall Dimensions", 7, 30, 216, 46),
      controlAt(-1, ControlKind::groupBox, lowerGroup, 7, 82, 216, 46),
  };
  // The first two fields fall in the upper group and the next two in the lower one. The loop stops
  // at four, the size of this table, so further fields get no control.
  const int tops[] = {42, 58, 94, 110};
  for (std::size_t i = 0; i < fields.size() && i < 4; ++i)
    addValueRow(page, fields[i].first, fields[i].second, 13, tops[i], 57);
  return page;
}

// `text` must be exactly what the field shows, because readLength recognises an untouched field by
// comparing the two.
void SectionPage::keepShownValue(int id, const std::string& text, double value) {
  shownValues_[id] = {text, value};
}

bool SectionPage::readLength(int id, const std::string& text, double& value, std::string& error) const {
  const auto shown = shownValues_.find(id);
  // An untouched field gives back the stored value instead of its rounded text: 5.1234 shown as
  // 5.12 stays 5.1234. Typing something else and then the same text again also restores it.
  if (shown != shownValues_.end() && shown->second.text == text) {
    value = shown->second.value;
    return true;
  }
  return readValueText(text, unit_key::kMinorLength, value, error);
}

double SectionPage::readField(const Field& field, std::string& error) const {
  error.clear();
  double value = 0.0;
  // A reading error returns before the rule is tested, so the rule's message cannot replace the
  // converter's. The value counts only when `error` is empty.
  if (!readLength(field.id, getText(field.id), value, error)) return value;
  if (!passes(field.rule, value)) error = field.message;
  return value;
}

double SectionPage::exchangeField(PageExchange& exchange, const Field& field) {
  exchange.text(field.id, *field.member);
  // While loading there is no value to report, so callers may use the result only when saving.
  if (!exchange.isSaving()) return 0.0;
  double value = 0.0;
  std::string error;
  if (!readLength(field.id, *field.member, value, error)) failValidation(exchange, error);
  if (!passes(field.rule, value)) failValidation(exchange, field.message);
  return value;
}

void SectionPage::exchangeFields(PageExchange& exchange, const std::vector<Field>& fields) {
  for (const Field& field : fields) exchangeField(exchange, field);
}

void SectionPage::exchangeName(PageExchange& exchange, int id, std::string& member,
                               const std::string& message) {
  // Trimmed on both sides of the exchange: here so that loading shows the clean name, and again
  // below so that saving stores it.
  if (!exchange.isSaving()) member = trimSpace(member);
  exchange.text(id, member);
  member = trimSpace(member);
  if (member.empty()) failValidation(exchange, message);
}

std::string SectionPage::readTrimmedText(int id, const std::string& emptyMessage, std::string& error) const {
  std::string name = trimSpace(getText(id));
  error.clear();
  if (name.empty()) error = emptyMessage;
  return name;
}

void SectionPage::bindValueField(int id) {
  bind(id, Notification::CBN_DROPDOWN, [this, id] { fillUnitField(*this, id, unit_key::kMinorLength); });
  bind(id, Notification::CBN_EDITCHANGE, [this, id] { onTyped(id); });
  bind(id, Notification::CBN_SELCHANGE, [this, id] { onPicked(id); });
}

void SectionPage::bindNameField(int id) {
  // A name does not affect the section's dimensions, so only the captions are updated, without a
  // full refresh.
  bind(id, Notification::EN_CHANGE, [this] { updateOwnerCaptions(); });
}

void SectionPage::onTyped(int) {
  refreshOwner();
}

void SectionPage::refreshOwner() const {
  // A page without an owner can still be edited; its changes are simply not passed on.
  if (owner_ != nullptr) owner_->refresh();
}

void SectionPage::updateOwnerCaptions() const {
  if (owner_ != nullptr) owner_->updatePropertyCaptions();
}

// ---------------------------------------------------------------------------------------------

SymmetricSectionPage::SymmetricSectionPage(DialogTemplate pageTemplate, Symmetry symmetry)
    : SectionPage(std::move(pageTemplate)), symmetry_(std::move(symmetry)) {
  bind(IDC_SYMMETRIC, Notification::BN_CLICKED, [this] { onSymmetricClicked(); });
}

void SymmetricSectionPage::initSymmetric() {
  if (!hasControl(IDC_SYMMETRIC)) return;
  // The box is derived from the members, so these must be loaded first. The texts are compared,
  // not the lengths: "1 ft" against "12 in" counts as different, and one differing pair clears the
  // box.
  bool equal = true;
  for (const MirrorPair& pair : symmetry_.pairs) equal = equal && *pair.leftMember == *pair.rightMember;
  setCheck(IDC_SYMMETRIC, equal ? 1 : 0);
  updateSymmetric();
}

void SymmetricSectionPage::updateSymmetric() {
  if (!hasControl(IDC_SYMMETRIC)) return;
  const bool symmetric = isSymmetric();
  // In the symmetric state the left group speaks for both sides, so the right caption is blanked
  // and its group disabled.
  if (symmetry_.withCaptions) {
    setText(IDC_LEFT_GROUP, symmetric ? symmetry_.symmetricCaption : symmetry_.leftCaption);
    setText(IDC_RIGHT_GROUP, symmetric ? std::string() : symmetry_.rightCaption);
    enable(IDC_RIGHT_GROUP, !symmetric);
  }
  for (const MirrorPair& pair : symmetry_.pairs) enable(pair.right, !symmetric);
}

void SymmetricSectionPage::mirror() {
  if (!isSymmetric()) return;
  // Copies left to right only, and only between controls; the right members follow at the next
  // saving exchange.
  for (const MirrorPair& pair : symmetry_.pairs) setText(pair.right, getText(pair.left));
}

void SymmetricSectionPage::onTyped(int id) {
  // Mirroring comes before the base call, whose refresh would otherwise reach the owner while the
  // right side still held the old text.
  mirror();
  SectionPage::onTyped(id);
}

// The picked entry is already the left field's text, so the right side follows a unit change made
// on the left. Any other pair copies its current text, never an entry picked earlier and typed
// over since.
void SymmetricSectionPage::onPicked(int) {
  // No refresh follows, since a picked entry states the same length in another unit.
  mirror();
}

void SymmetricSectionPage::onSymmetricClicked() {
  // Ticking the box overwrites the right side before the owner refreshes. Clearing it copies
  // nothing, so the right fields keep the mirrored texts and become editable again in
  // updateSymmetric.
  mirror();
  refreshOwner();
  updateSymmetric();
}
