/*
 * Runs the page on which the user picks how the back and ahead spans are connected. The
 * constructor sorts the model's stiffness sets into two position lists and binds the clicks;
 * activating the page fills the drop lists from them and then shows the stored indices. A clicked
 * radio is tested against the available springs before its index is stored, and updateControls
 * then enables what fits. updateControls and the getters read the controls themselves, not the
 * stored members, so the controls must be set first.
 */
#include "sheets/BaseDlpConnection.h"

#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/Stiffness.h"
#include "sheets/SpringRuleText.h"
#include "ui/DlgInformation.h"
#include "ui/MessageBoxService.h"

namespace {

// The order is the stored connection index and the offset from the first radio id: "Free" is 3,
// giving 21310 + 3 = 21313 for the back side, and "Springs" is 5, equal to kSpringConnection.
// Reordering the texts changes what a saved index means.
constexpr const char* kRadioTexts[] = {"Fix", "Pin", "Roller", "Free", "Slider", "Springs"};

void addGroup(std::vector<ControlTemplate>& controls, int groupId, int firstRadio, int translationId,
              int rotationId, int left, int top) {
  controls.push_back(controlAt(groupId, ControlKind::groupBox, "Connection Type ?", left, top, 135, 118));
  for (int i = 0; i < BaseDlpConnection::kRadioCount; ++i) {
    ControlTemplate radio = controlAt(firstRadio + i, ControlKind::radioButton, kRadioTexts[i], left + 10,
                                      top + 12 + 12 * i, 60, 10);
    // Marks only the first radio as the start of a set, so the six back choices and the six ahead
    // choices exclude one another separately.
    radio.groupStart = i == 0;
    controls.push_back(radio);
  }
  controls.push_back(controlAt(-1, ControlKind::staticText, "Translation", left + 10, top + 88, 40, 8));
  controls.push_back(controlAt(translationId, ControlKind::dropList, "", left + 52, top + 86, 76, 60));
  controls.push_back(controlAt(-1, ControlKind::staticText, "Rotation", left + 10, top + 102, 40, 8));
  controls.push_back(controlAt(rotationId, ControlKind::dropList, "", left + 52, top + 100, 76, 60));
}

DialogTemplate memberConnectionTemplate() {
  DialogTemplate page;
  page.id = 235;
  page.caption = "Connection to Span(s)";
  page.width = 290;
  page.height = 182;
  page.controls = BaseDlpConnection::connectionControls(6);
  return page;
}

}  // namespace

// With top at 6 the groups start at 20 and end at 138, and the button spans 142 to 156, inside the
// page height of 182. Across, the groups cover 7 to 142 and 148 to 283 of the width of 290.
std::vector<ControlTemplate> BaseDlpConnection::connectionControls(int top) {
  std::vector<ControlTemplate> controls;
  controls.push_back(controlAt(IDC_JOINTED, ControlKind::checkBox, "Jointed Connection", 10, top, 90, 10));
  addGroup(controls, IDC_BACK_GROUP, IDC_BACK_FIRST, IDC_BACK_TRANSLATION, IDC_BACK_ROTATION, 7, top + 14);
  addGroup(controls, IDC_AHEAD_GROUP, IDC_AHEAD_FIRST, IDC_AHEAD_TRANSLATION, IDC_AHEAD_ROTATION, 148,
           top + 14);
  controls.push_back(controlAt(IDC_MORE_INFO, ControlKind::pushButton, "More Info", 233, top + 136, 50, 14));
  return controls;
}

BaseDlpConnection::BaseDlpConnection(DialogTemplate pageTemplate, const BridgeModelInput* model)
    : BaseDlp(std::move(pageTemplate)), model_(model) {
  // Without a model both lists stay empty and the page offers no springs. The lists hold model
  // positions, not row numbers: sets of kind translation, rotation, translation give {0, 2} and
  // {1}, so row 1 of the translation list is model set 2.
  if (model_ != nullptr)
    for (int i = 0; i < model_->getNumStiffnesses(); ++i) {
      const int kind = model_->getStiffness(i)->getStiffnessType();
      if (kind == Stiffness::TRANSLATION) translationSprings.push_back(i);
      if (kind == Stiffness::ROTATION) rotationSprings.push_back(i);
    }
  bind(IDC_JOINTED, Notification::BN_CLICKED, [this] { updateControls(); });
  for (int i = 0; i < kRadioCount; ++i) {
    // The stored index is handed over by reference, which lets one handler serve both sides.
    bind(IDC_BACK_FIRST + i, Notification::BN_CLICKED,
         [this] { onConnectionClicked(IDC_BACK_FIRST, backConnectionIndex); });
    bind(IDC_AHEAD_FIRST + i, Notification::BN_CLICKED,
         [this] { onConnectionClicked(IDC_AHEAD_FIRST, aheadConnectionIndex); });
  }
  bind(IDC_MORE_INFO, Notification::BN_CLICKED, [] {
    DlgInformation information;
    information.setTopic(0);
    information.DoModal();
  });
}

BaseDlpConnection::~BaseDlpConnection() = default;

void BaseDlpConnection::DoDataExchange(PageExchange& exchange) {
  exchange.check(IDC_JOINTED, jointedState);
  std::vector<int> back, ahead;
  for (int i = 0; i < kRadioCount; ++i) {
    back.push_back(IDC_BACK_FIRST + i);
    ahead.push_back(IDC_AHEAD_FIRST + i);
  }
  exchange.radio(back, backConnectionIndex);
  exchange.radio(ahead, aheadConnectionIndex);
  exchange.comboIndex(IDC_BACK_TRANSLATION, backTranslationIndex);
  exchange.comboIndex(IDC_BACK_ROTATION, backRotationIndex);
  exchange.comboIndex(IDC_AHEAD_TRANSLATION, aheadTranslationIndex);
  exchange.comboIndex(IDC_AHEAD_ROTATION, aheadRotationIndex);
}

bool BaseDlpConnection::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // The rows must exist before showConnection selects among them.
  fillSpringLists();
  showConnection();
  return true;
}

void BaseDlpConnection::fillSpringList(const std::vector<int>& springs, int backId, int aheadId,
                                       int backIndex, int aheadIndex) {
  resetContent(backId);
  resetContent(aheadId);
  // The placeholder row is display only; getSpring returns null for an empty kind, so it is never
  // taken for a spring.
  if (springs.empty()) {
    addString(backId, "None Defined");
    addString(aheadId, "None Defined");
    setCurSel(backId, 0);
    setCurSel(aheadId, 0);
    return;
  }
  for (int position : springs) {
    // model_ needs no test here, because the constructor adds positions only when there is a
    // model.
    const std::string name = model_->getStiffness(position)->getName();
    addString(backId, name);
    addString(aheadId, name);
  }
  setCurSel(backId, backIndex);
  setCurSel(aheadId, aheadIndex);
}

void BaseDlpConnection::fillSpringLists() {
  fillSpringList(translationSprings, IDC_BACK_TRANSLATION, IDC_AHEAD_TRANSLATION, backTranslationIndex,
                 aheadTranslationIndex);
  fillSpringList(rotationSprings, IDC_BACK_ROTATION, IDC_AHEAD_ROTATION, backRotationIndex,
                 aheadRotationIndex);
}

// Copies the stored members to the controls. An index outside 0 to 5 leaves all radios of that
// side clear.
void BaseDlpConnection::showConnection() {
  setCheck(IDC_JOINTED, jointedState);
  for (int i = 0; i < kRadioCount; ++i) {
    setCheck(IDC_BACK_FIRST + i, i == backConnectionIndex ? 1 : 0);
    setCheck(IDC_AHEAD_FIRST + i, i == aheadConnectionIndex ? 1 : 0);
  }
  setCurSel(IDC_BACK_TRANSLATION, backTranslationIndex);
  setCurSel(IDC_BACK_ROTATION, backRotationIndex);
  setCurSel(IDC_AHEAD_TRANSLATION, aheadTranslationIndex);
  setCurSel(IDC_AHEAD_ROTATION, aheadRotationIndex);
}

void BaseDlpConnection::updateControls() {
  const bool freeAllowed = memberKind != "Bent";
  enable(IDC_JOINTED);
  // For a "Bent" only the radio at offset 3 is disabled; the other five stay available.
  for (int i = 0; i < kRadioCount; ++i)
    enable(IDC_BACK_FIRST + i, IDC_BACK_FIRST + i != IDC_BACK_FREE || freeAllowed);
  enable(IDC_BACK_GROUP);
  const bool backSprings = getCheck(IDC_BACK_SPRINGS) != 0;
  enable(IDC_BACK_TRANSLATION, backSprings);
  enable(IDC_BACK_ROTATION, backSprings);
  // Jointed spans need two connections. Continuous spans use the back group alone, so the ahead
  // side is disabled, but its checks and selections are kept and reappear when the box is ticked
  // again.
  if (getCheck(IDC_JOINTED) != 0) {
    for (int i = 0; i < kRadioCount; ++i)
      enable(IDC_AHEAD_FIRST + i, IDC_AHEAD_FIRST + i != IDC_AHEAD_FREE || freeAllowed);
    enable(IDC_AHEAD_GROUP);
    setText(IDC_BACK_GROUP, "Back Span Connection");
    setText(IDC_AHEAD_GROUP, "Ahead Span Connection");
    const bool aheadSprings = getCheck(IDC_AHEAD_SPRINGS) != 0;
    enable(IDC_AHEAD_TRANSLATION, aheadSprings);
    enable(IDC_AHEAD_ROTATION, aheadSprings);
  } else {
    for (int i = 0; i < kRadioCount; ++i) enable(IDC_AHEAD_FIRST + i, false);
    enable(IDC_AHEAD_GROUP, false);
    setText(IDC_BACK_GROUP, "Continuous Spans");
    setText(IDC_AHEAD_GROUP, "");
    enable(IDC_AHEAD_TRANSLATION, false);
    enable(IDC_AHEAD_ROTATION, false);
  }
}

// Leaves checks, selections and stored indices alone, so a later updateControls can bring back the
// captions and the enabled state.
void BaseDlpConnection::disableControls() {
  enable(IDC_JOINTED, false);
  for (int i = 0; i < kRadioCount; ++i) {
    enable(IDC_BACK_FIRST + i, false);
    enable(IDC_AHEAD_FIRST + i, false);
  }
  for (int id : {IDC_BACK_TRANSLATION, IDC_BACK_ROTATION, IDC_AHEAD_TRANSLATION, IDC_AHEAD_ROTATION,
                 IDC_BACK_GROUP, IDC_AHEAD_GROUP})
    enable(id, false);
  setText(IDC_BACK_GROUP, "");
  setText(IDC_AHEAD_GROUP, "");
}

int BaseDlpConnection::checkedIndex(int firstId) const {
  for (int i = 0; i < kRadioCount; ++i)
    if (getCheck(firstId + i) != 0) return i;
  return -1;
}

// The radio is already checked when this runs, so a refusal has to undo it. With Pin (1) stored
// and Springs clicked, any rule text returned is shown, Pin is checked again and the stored index
// stays 1.
void BaseDlpConnection::onConnectionClicked(int firstId, int& storedIndex) {
  const int checked = checkedIndex(firstId);
  if (const std::string words = field_rules::horizontalSprings(
          checked == kSpringConnection, !translationSprings.empty(), !rotationSprings.empty());
      !words.empty()) {
    dialogMessageBox().showMessage(springRuleMessage(words));
    for (int i = 0; i < kRadioCount; ++i) setCheck(firstId + i, i == storedIndex ? 1 : 0);
    return;
  }
  storedIndex = checked;
  // Through the virtual table, so a page with controls of its own keeps them in step.
  updateControls();
}

bool BaseDlpConnection::getJointed(std::string& error) const {
  error.clear();
  return getCheck(IDC_JOINTED) != 0;
}

int BaseDlpConnection::getConnectionType(char side, std::string& error) const {
  error.clear();
  // With no radio checked, checkedIndex gives -1, which toConnectionType turns into 0, the same as
  // Fix.
  return toConnectionType(side, checkedIndex(side == 'A' ? IDC_AHEAD_FIRST : IDC_BACK_FIRST));
}

Stiffness* BaseDlpConnection::getSpring(char side, char kind, std::string& error) const {
  error.clear();
  if (springList(kind).empty()) return nullptr;
  int id = 0;
  if (kind == 'T')
    id = side == 'A' ? IDC_AHEAD_TRANSLATION : IDC_BACK_TRANSLATION;
  else
    id = side == 'A' ? IDC_AHEAD_ROTATION : IDC_BACK_ROTATION;
  // A list without a selection gives a negative index, which getSpringAt answers with null.
  return getSpringAt(kind, getCurSel(id));
}

int BaseDlpConnection::toRadioIndex(char, int connectionType) {
  return connectionType >= 1 && connectionType <= 5 ? connectionType : 0;
}

int BaseDlpConnection::toConnectionType(char, int index) {
  return index >= 1 && index <= 5 ? index : 0;
}

// Compares addresses, so an equal copy of a set is not found. The result is the row in the drop
// list: with positions {0, 2}, model set 2 gives 1.
int BaseDlpConnection::findSpringIndex(char kind, const Stiffness* stiffness) const {
  const std::vector<int>& springs = springList(kind);
  for (std::size_t i = 0; i < springs.size(); ++i)
    if (model_ != nullptr && model_->getStiffness(springs[i]) == stiffness) return static_cast<int>(i);
  return -1;
}

Stiffness* BaseDlpConnection::getSpringAt(char kind, int index) const {
  const std::vector<int>& springs = springList(kind);
  if (model_ == nullptr || index < 0 || index >= static_cast<int>(springs.size())) return nullptr;
  return model_->getStiffness(springs[static_cast<std::size_t>(index)]);
}

DlpMemberConnection::DlpMemberConnection(const BridgeModelInput* model)
    : BaseDlpConnection(memberConnectionTemplate(), model) {
  // Set after the base constructor has run, which is early enough because updateControls reads it
  // only when called later.
  memberKind = "Bent";
}
