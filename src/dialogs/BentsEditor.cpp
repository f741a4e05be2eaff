/*
 * Edits copies of the model's bents and columns and records each change as a command. Showing a
 * bent or column fills both the pages and a buffer of the same texts; commitBent reads the pages
 * back, compares them with the buffers and queues what differs. Attaching, detaching, adding and
 * deleting change the copies at once, so later indices count from the edited lists. Edits in
 * waiting_ reach queue_ through commitBent, and executeCommands hands queue_ to the sink as one
 * step.
 */
#include "dialogs/BentsEditor.h"

#include <algorithm>

#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "app/ObjectReferences.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "dialogs/CommandSink.h"
#include "loads/LoadMembers.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionVert.h"
#include "model/Span.h"
#include "model/SpanGeometry.h"
#include "sections/BaseShape.h"
#include "ui/MessageBoxService.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

constexpr UnitKey kLengthKey = unit_key::kMajorLength;
// The underside where no place gives one, in internal length units.
constexpr double kDefaultUnderside = 100.0;

// A missing shape counts as zero width, so in newBent it becomes the smallest width and brings the
// column spacing down to zero.
double shapeWidth(const BaseShape* shape) {
  if (shape == nullptr) return 0.0;
  const SectionProperties properties = shape->getSectionProperties(false);
  return properties.CG2left + properties.CG2right;
}

// Every column of the bridge as edited: a new column's name is unique across the bents (as the
// example numbers them 1 to 4), so that a list of columns tells them apart.
std::vector<std::string> columnNames(const std::vector<std::unique_ptr<Bent>>& bents) {
  std::vector<std::string> names;
  for (const auto& bent : bents)
    for (const Column* column : bent->getColumns()) names.push_back(column->getName());
  return names;
}

}  // namespace

namespace bents_editor {

// The name of one OK's step in the history: the bent's own edit where there is one (a detach
// then a delete is "Delete Bent 3", a new bent and its columns "New Bent 4"), else the first
// edit that is not an attach or detach, else the first.
std::string stepDescription(const std::vector<std::unique_ptr<BridgeCmd>>& commands) {
  for (const auto& command : commands)
    if (dynamic_cast<const BentCmd*>(command.get()) != nullptr) return command->getDescription();
  for (const auto& command : commands)
    if (dynamic_cast<const ConnectCmd*>(command.get()) == nullptr) return command->getDescription();
  // The list must not be empty, which executeCommands ensures before it asks for the name.
  return commands.front()->getDescription();
}

}  // namespace bents_editor

BentsEditor::BentsEditor(BridgeModel& model, CommandSink& sink, int userUnitSystem)
    : model_(model), sink_(sink), sheet_(model.getModelInput()), userUnitSystem_(userUnitSystem) {
  const BridgeModelInput& input = *model.getModelInput();
  // The working columns are made first and in model order, so the index of a model column also
  // finds its copy when the bents are linked below.
  for (int i = 0; i < input.getNumColumns(); ++i) {
    columns_.push_back(std::make_unique<Column>(*input.getColumn(i)));
    originals_.emplace_back(columns_.back().get(), input.getColumn(i));
  }
  // The page keeps a pointer to this editor, so the editor must stay at its address while the
  // sheet is in use.
  sheet_.columnPage.owner = this;
  for (int i = 0; i < input.getNumBents(); ++i) {
    const Bent& original = *input.getBent(i);
    auto copy = std::make_unique<Bent>(original);
    // The copy must list working columns and not the model's own, or an edit would reach the model
    // without a command. The raw pointers set here stay valid when the lists grow, because the
    // objects live on the heap and only their owners move.
    copy->clearColumns();
    for (const Column* column : original.getColumns()) {
      const int index = input.getColumnIndex(column);
      if (index < 0) continue;
      Column* working = columns_[static_cast<std::size_t>(index)].get();
      working->setBent(copy.get());
      copy->addColumn(working);
    }
    bents_.push_back(std::move(copy));
    bentOriginals_.push_back(&original);
  }
  const BridgeConnectivity& links = *model.getConnectivity();
  // With a stand-alone support there are no places between spans, so places_ stays empty and the
  // code below treats that as its own case.
  if (links.hasStandAloneSub()) {
    const Substructure* first = links.getFirstSubstructure();
    if (first != nullptr && first->getSubstructureType() == 1) standAloneBent_ = input.getBentIndex(first);
  } else {
    for (Substructure* sub : links.substructuresInOrder()) {
      const Span* back = links.getSpanBackOfSub(sub);
      const Span* ahead = links.getSpanAhedOfSub(sub);
      Place place;
      place.spanBack = back != nullptr ? input.getSpanIndex(back) : -1;
      place.spanAhead = ahead != nullptr ? input.getSpanIndex(ahead) : -1;
      // A code of 0 or more is a bent's index, -1 a generated support that a bent may replace, and
      // -2 some other support, which findFreePlace passes over.
      if (sub->getSubstructureType() == 1)
        place.code = input.getBentIndex(sub);
      else
        place.code = input.isDefaultSupport(sub) ? -1 : -2;
      place.profileElevation = profileGradeAt(back, ahead);
      // The lower of the two girder undersides counts: the end of the span behind and the start of
      // the span ahead. With 98.2 and 97.9 the result is 97.9. At a bridge end the single span
      // decides.
      if (back != nullptr && ahead != nullptr)
        place.undersideElevation =
            std::min(spanElevationAtEnd(*back, 1, "bot"), spanElevationAtEnd(*ahead, 0, "bot"));
      else if (back != nullptr)
        place.undersideElevation = spanElevationAtEnd(*back, 1, "bot");
      else if (ahead != nullptr)
        place.undersideElevation = spanElevationAtEnd(*ahead, 0, "bot");
      places_.push_back(place);
    }
  }
  currentColumn = -1;
  rebuildRowMap();
  showBent(false);
  newBentFlag = false;
}

BentsEditor::~BentsEditor() = default;

// ---------------------------------------------------------------------------------------------
// Rows and columns

void BentsEditor::rebuildRowMap() {
  // Rows follow the bridge: placed bents by place, then the stand-alone one, then the detached
  // ones by index. Three bents with place codes -2, 2, 0, -2 give the rows 2, 0, 1. A row and a
  // bent index are therefore different numbers, and rows must be looked up again after a placement
  // changes.
  rowMap_.clear();
  for (const Place& place : places_)
    if (place.code >= 0) rowMap_.push_back(place.code);
  if (standAloneBent_ >= 0) rowMap_.push_back(standAloneBent_);
  for (int i = 0; i < bentCount(); ++i)
    if (!isBentPlaced(i)) rowMap_.push_back(i);
}

bool BentsEditor::isBentPlaced(int bentIndex) const {
  if (bentIndex >= 0 && bentIndex == standAloneBent_) return true;
  return std::any_of(places_.begin(), places_.end(),
                     [bentIndex](const Place& place) { return place.code == bentIndex; });
}

int BentsEditor::getBentOfRow(int row) const {
  if (row < 0 || row >= static_cast<int>(rowMap_.size())) return -1;
  return rowMap_[static_cast<std::size_t>(row)];
}

int BentsEditor::getRowOfBent(int bentIndex) const {
  if (bentIndex < 0 || bentIndex >= static_cast<int>(rowMap_.size())) return -1;
  const auto at = std::find(rowMap_.begin(), rowMap_.end(), bentIndex);
  return at == rowMap_.end() ? -1 : static_cast<int>(at - rowMap_.begin());
}

// Compares addresses and not names, since two columns may carry the same name.
int BentsEditor::findColumn(const Column* column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].get() == column) return static_cast<int>(i);
  return -1;
}

Bent* BentsEditor::currentBent() const {
  const int index = getBentOfRow(currentBentRow);
  return index < 0 || index >= bentCount() ? nullptr : bents_[static_cast<std::size_t>(index)].get();
}

Column* BentsEditor::shownColumn() const {
  const Bent* bent = currentBent();
  if (bent == nullptr || currentColumn < 0 || currentColumn >= bent->getNumColumns()) return nullptr;
  return bent->getColumns()[static_cast<std::size_t>(currentColumn)];
}

// Moves the typed label and distance into the working column and restores the order by distance.
// With skip the page is not read, because it may still show another column. The result is true
// when a bent with at least two columns was processed, whether or not the order changed.
bool BentsEditor::storeSelectedColumn(bool skip) {
  if (!ready || currentBentRow < 0 || currentBentRow >= bentCount()) return false;
  Bent* bent = currentBent();
  if (bent == nullptr || bent->getNumColumns() == 0) return false;
  Column* current = shownColumn();
  if (current == nullptr) return false;
  double distance = current->getBentDistance();
  if (!skip) {
    std::string error;
    const std::string label = sheet_.columnPage.getLabel(error);
    // A field that cannot be read yet, as in the middle of typing, leaves the column as it was.
    if (!error.empty()) return false;
    distance = sheet_.columnPage.getDistance(error);
    if (!error.empty()) return false;
    current->setName(label);
    current->setBentDistance(distance);
  }
  const std::vector<Column*> columns = bent->getColumns();
  const std::vector<double> distances = bent->getColumnDistances();
  const int n = static_cast<int>(columns.size());
  if (n <= 1) return false;
  const auto at = [&distances](int i) { return distances[static_cast<std::size_t>(i)]; };
  const int s = currentColumn;
  bool inOrder = false;
  // Only the neighbours are compared, because the edit moved this column alone. An end column has
  // just one neighbour.
  if (s == 0)
    inOrder = at(0) <= at(1);
  else if (s == n - 1)
    inOrder = at(n - 1) >= at(n - 2);
  else
    inOrder = at(s) <= at(s + 1) && at(s) >= at(s - 1);
  if (!inOrder) {
    // The others keep their relative order and the edited column goes in between. With columns at
    // -10, 0 and 10 and the first moved to 5, before holds 0 and after holds 10, so currentColumn
    // becomes 1. A column at an equal distance lands after the edited one.
    std::vector<Column*> before, after;
    for (int i = 0; i < n; ++i) {
      if (i == s) continue;
      (at(i) < distance ? before : after).push_back(columns[static_cast<std::size_t>(i)]);
    }
    currentColumn = static_cast<int>(before.size());
    bent->clearColumns();
    for (Column* column : before) bent->addColumn(column);
    bent->addColumn(current);
    for (Column* column : after) bent->addColumn(column);
  }
  return true;
}

void BentsEditor::updateSelectedColumn(bool skip) {
  if (storeSelectedColumn(skip) && columnListChanged) columnListChanged();
}

// ---------------------------------------------------------------------------------------------
// Lists and showing

std::string BentsEditor::lineText(int bentIndex, const std::string& name) const {
  if (bentIndex >= 0 && bentIndex == standAloneBent_) return name + "\tStand Alone";
  return isBentPlaced(bentIndex) ? name : name + "\tDetached";
}

std::vector<std::string> BentsEditor::fillBentList() {
  rebuildRowMap();
  // The placeholder line stands for no bent: the row map is empty, so row 0 leads to no bent
  // either.
  if (bents_.empty()) return {"No bents yet"};
  std::vector<std::string> lines;
  for (int index : rowMap_) lines.push_back(lineText(index, bent(index).getName()));
  // An invalid selection falls back to the first row, so after this call a filled list has a
  // current bent.
  if (currentBentRow < 0 || currentBentRow >= bentCount()) currentBentRow = 0;
  return lines;
}

std::vector<std::string> BentsEditor::fillColumnList() {
  std::vector<std::string> lines;
  if (const Bent* shown = currentBent()) {
    for (const Column* column : shown->getColumns())
      lines.push_back(column->getName() + "\t" +
                      unitConverter.formatValue(column->getBentDistance(), kLengthKey, true));
    if (currentColumn < 0 || currentColumn >= shown->getNumColumns()) currentColumn = 0;
  }
  if (lines.empty()) lines.push_back("No columns yet");
  return lines;
}

void BentsEditor::showBent(bool fromList) {
  // Without a selection from the list, the pages show a blank bent named "Unknown" and the
  // kDefaultUnderside elevation.
  if (!fromList) currentBentRow = -1;
  double underside = kDefaultUnderside;
  Bent unknown;
  unknown.setName("Unknown");
  const Bent* shown = currentBent();
  if (shown != nullptr) {
    const int index = getBentOfRow(currentBentRow);
    if (standAloneBent_ < 0)
      if (const int place = placeOfBent(index); place >= 0)
        underside = places_[static_cast<std::size_t>(place)].undersideElevation;
  } else {
    shown = &unknown;
  }
  // bentBuffer receives the shown state here, and isBentChanged and buildBent later measure the
  // pages against it.
  showSubstructure(*shown, bentBuffer, sheet_.geometryPage.skew, sheet_.connectionPage);
  labelText = bentBuffer.name;
  sheet_.columnPage.bentBottomElevation = underside;
  showColumn(fromList);
}

void BentsEditor::showColumn(bool fromList) {
  if (!fromList) currentColumn = -1;
  DlpColumn& page = sheet_.columnPage;
  const BridgeModelInput& input = *model_.getModelInput();
  Column unknown;
  unknown.setName("Unknown");
  if (input.getNumColumnTypes() > 0) unknown.setColumnType(input.getColumnType(0));
  const Column* shown = shownColumn();
  // A snapshot taken before any typing. It supplies the old state for the undo command and the
  // unrounded numbers for fields left untouched.
  shownColumnCopy_ = shown != nullptr ? std::make_unique<Column>(*shown) : nullptr;
  if (shown == nullptr) shown = &unknown;
  const ConnectionVert bottom = shown->getConnectionBottom();
  // The same texts go to the buffer and then to the page. isColumnChanged compares the two, so a
  // field filled here in just one of them would look edited at once.
  columnBuffer.name = shown->getName();
  columnBuffer.typeIndex = std::max(0, page.findColumnTypeIndex(shown->getColumnType()));
  columnBuffer.distanceText = unitConverter.formatValue(shown->getBentDistance(), kLengthKey, true);
  columnBuffer.rotationText = unitConverter.formatValue(shown->getRotation(), unit_key::kAngle, true);
  columnBuffer.useBentElevation = DlpColumn::toCheckState(shown->getUseBentElev());
  columnBuffer.heightIndex = DlpColumn::toHeightIndex(shown->getDefineHeight());
  columnBuffer.topText = unitConverter.formatValue(shown->getTopElevation(), kLengthKey, true);
  columnBuffer.bottomText = unitConverter.formatValue(shown->getBotElevation(), kLengthKey, true);
  columnBuffer.heightText = unitConverter.formatValue(shown->getHeight(), kLengthKey, true);
  columnBuffer.connectionIndex = page.toConnectionIndex(bottom.getConnectionType());
  columnBuffer.springIndex = std::max(0, page.findSpringIndex(bottom.getSpring()));

  page.label = columnBuffer.name;
  page.columnTypeIndex = columnBuffer.typeIndex;
  page.distanceText = columnBuffer.distanceText;
  page.rotationText = columnBuffer.rotationText;
  page.topAtBentState = columnBuffer.useBentElevation;
  page.heightDefinitionIndex = columnBuffer.heightIndex;
  page.topElevationText = columnBuffer.topText;
  page.bottomElevationText = columnBuffer.bottomText;
  page.lengthText = columnBuffer.heightText;
  page.bottomConnectionIndex = columnBuffer.connectionIndex;
  page.springIndex = columnBuffer.springIndex;
  // The other columns' labels only: a column keeps its own.
  page.usedLabels.clear();
  if (const Bent* bent = currentBent())
    for (const Column* other : bent->getColumns())
      if (other != shownColumn()) page.usedLabels.push_back(other->getName());
}

void BentsEditor::showControls() {
  sheet_.geometryPage.showSkew();
  sheet_.connectionPage.fillSpringLists();
  sheet_.connectionPage.showConnection();
  const bool wasReady = ready;
  // Filling the controls can raise change notifications, and storeSelectedColumn ignores them
  // while ready is false. The former value is restored instead of true, so a call made before the
  // dialog is ready does not switch it on early.
  ready = false;
  DlpColumn& page = sheet_.columnPage;
  page.fillColumnTypes();
  page.fillConnectionTypes();
  page.fillSprings();
  page.showColumn();
  ready = wasReady;
}

BentsEditor::Buttons BentsEditor::updateButtons() {
  Buttons buttons;
  const int index = getBentOfRow(currentBentRow);
  const bool valid = index >= 0 && index < bentCount();
  if (valid) {
    buttons.copyBent = true;
    if (isBentPlaced(index)) {
      buttons.attachText = "Detach";
      buttons.attach = true;
      // Without a stand-alone bent, a placed bent has an entry in places_, so the lookup below
      // cannot give -1.
      if (standAloneBent_ < 0)
        buttons.note =
            "Profile grade elevation at this bent is " +
            unitConverter.formatValue(places_[static_cast<std::size_t>(placeOfBent(index))].profileElevation,
                                      kLengthKey, true);
    } else {
      // Only a detached bent can be deleted. It can be attached only while no bent stands alone,
      // since a stand-alone bent leaves no other place.
      buttons.deleteBent = true;
      buttons.attach = standAloneBent_ < 0;
    }
    const Bent& shown = bent(index);
    const bool columnValid = currentColumn >= 0 && currentColumn < shown.getNumColumns();
    buttons.columnList = true;
    buttons.newColumn = true;
    buttons.copyColumn = columnValid;
    // The last column of a bent stays; deleteColumn applies the same limit.
    buttons.deleteColumn = columnValid && shown.getNumColumns() >= 2;
  }
  buttons.anyBent = !bents_.empty();
  if (buttons.anyBent) {
    sheet_.geometryPage.updateControls();
    sheet_.columnPage.updateControls();
    sheet_.connectionPage.updateControls();
  } else {
    sheet_.geometryPage.disableControls();
    sheet_.columnPage.disableControls();
    sheet_.connectionPage.disableControls();
  }
  return buttons;
}

// ---------------------------------------------------------------------------------------------
// Reading and committing

std::vector<std::string> BentsEditor::bentNames() const {
  std::vector<std::string> names;
  for (const auto& working : bents_) names.push_back(working->getName());
  return names;
}

std::string BentsEditor::checkLabel(std::string& label) const {
  // Trimmed in place, so the caller gets the shortened name back even when it is refused.
  label = trim(label);
  if (label.empty()) return "Please enter a name";
  if (findInStringList(label, bentNames(), getBentOfRow(currentBentRow)) >= 0)
    return "This name has already been used";
  return "OK";
}

// Reads the column page into target and answers "OK" or the first problem found. Nothing is set on
// target until the checks have passed, so a refused column is left untouched.
std::string BentsEditor::buildColumn(Column& target) const {
  const DlpColumn& page = sheet_.columnPage;
  std::string error;
  const std::string label = page.getLabel(error);
  if (!error.empty()) return error;
  ColumnType* type = page.getColumnType(error);
  const double distance = page.getDistance(error);
  if (!error.empty()) return error;
  const double rotation = page.getRotation(error);
  if (!error.empty()) return error;
  const bool topAtBent = page.getTopAtBent(error);
  const std::string definition = page.getHeightDefinition(error);
  if (!error.empty()) return error;
  const double top = page.getTopElevation(error);
  if (!error.empty()) return error;
  const double bottom = page.getBottomElevation(error);
  if (!error.empty()) return error;
  page.getLength(error);
  if (!error.empty()) return error;
  const int connectionType = page.getConnectionType(error);
  Stiffness* spring = page.getSpring(error);
  // Applies only when the column states its own top elevation. Equal elevations are refused too,
  // as is a value that is not a number.
  if (!topAtBent && !(top > bottom)) return "Elevation top is less than elevation bottom";

  // A field still showing the text it was shown with keeps the column's own number: the text is
  // rounded to the shown decimals.
  const Column* before = shownColumnCopy_.get();
  // A stored 12.3456 shown as 12.35 stays 12.3456 while the field still reads 12.35; any other
  // text gives the value read. Without this, confirming an untouched column would round its
  // numbers.
  const auto kept = [&page, before](int id, const std::string& shownText, double read, double stored) {
    return before != nullptr && page.getText(id) == shownText ? stored : read;
  };
  target.setName(label);
  target.setColumnType(type);
  target.setBentDistance(kept(DlpColumn::IDC_DISTANCE, columnBuffer.distanceText, distance,
                              before ? before->getBentDistance() : 0.0));
  target.setRotation(kept(DlpColumn::IDC_ROTATION, columnBuffer.rotationText, rotation,
                          before ? before->getRotation() : 0.0));
  target.setUseBentElev(topAtBent);
  target.setDefineHeight(definition);
  target.setTopElevation(kept(DlpColumn::IDC_TOP_ELEVATION, columnBuffer.topText, top,
                              before ? before->getTopElevation() : 0.0));
  target.setBotElevation(kept(DlpColumn::IDC_BOTTOM_ELEVATION, columnBuffer.bottomText, bottom,
                              before ? before->getBotElevation() : 0.0));
  ConnectionVert connection;
  connection.setConnectionType(connectionType);
  if (connectionType == ConnectionVert::SPRING) connection.setStiffness(spring);
  target.setConnectionBottom(connection);
  if (Bent* bent = currentBent()) target.setBent(bent);
  return "OK";
}

std::string BentsEditor::buildBent(Bent& target) const {
  // The shown column is built into a scratch object just to check it, so a bent is not accepted
  // beside a faulty column.
  if (const Bent* bent = currentBent(); bent != nullptr && shownColumn() != nullptr) {
    Column scratch;
    if (const std::string problem = buildColumn(scratch); problem != "OK") return problem;
  }
  const std::string label = trim(labelText);
  if (label.empty()) return "Bent name is empty";
  if (const std::string problem =
          readSubstructure(sheet_.geometryPage.skew, sheet_.connectionPage, target, &bentBuffer);
      problem != "OK")
    return problem;
  target.setName(label);
  // The columns come from the working bent, in its present order, whatever target held before.
  target.clearColumns();
  if (const Bent* bent = currentBent())
    for (Column* column : bent->getColumns()) target.addColumn(column);
  return "OK";
}

bool BentsEditor::isColumnChanged() const {
  const DlpColumn& page = sheet_.columnPage;
  std::string error;
  // Gives the ticked box in the buffer's numbering: 1 for the length, 0 for the bottom elevation,
  // and -1 when neither is ticked.
  const int checkedHeight = page.getCheck(DlpColumn::IDC_DEFINE_LENGTH) != 0   ? 1
                            : page.getCheck(DlpColumn::IDC_DEFINE_BOTTOM) != 0 ? 0
                                                                               : -1;
  return page.getLabel(error) != columnBuffer.name ||
         page.getCurSel(DlpColumn::IDC_COLUMN_TYPE) != columnBuffer.typeIndex ||
         page.getText(DlpColumn::IDC_DISTANCE) != columnBuffer.distanceText ||
         page.getText(DlpColumn::IDC_ROTATION) != columnBuffer.rotationText ||
         page.getCheck(DlpColumn::IDC_TOP_AT_BENT) != columnBuffer.useBentElevation ||
         checkedHeight != columnBuffer.heightIndex ||
         page.getText(DlpColumn::IDC_TOP_ELEVATION) != columnBuffer.topText ||
         page.getText(DlpColumn::IDC_BOTTOM_ELEVATION) != columnBuffer.bottomText ||
         page.getText(DlpColumn::IDC_LENGTH) != columnBuffer.heightText ||
         page.getCurSel(DlpColumn::IDC_BOTTOM_CONNECTION) != columnBuffer.connectionIndex ||
         page.getCurSel(DlpColumn::IDC_SPRING) != columnBuffer.springIndex;
}

bool BentsEditor::isBentChanged() const {
  // A column's own edit is the column's command: an edit of the bent beside it would make one OK
  // two undo steps, the second changing nothing.
  return newBentFlag || trim(labelText) != bentBuffer.name ||
         substructureChanged(bentBuffer, sheet_.geometryPage.skew, sheet_.connectionPage);
}

bool BentsEditor::commitBent() {
  // The active page may hold typed text it has not yet checked. If it refuses, nothing is built or
  // queued.
  if (BaseDlp* active = sheet_.getActivePage(); active != nullptr && !active->UpdateData(true)) return false;
  // Both are built before anything is queued: a problem of either cancels the whole commit. Each
  // is built over a copy of its working object, so what the pages do not show (the effective length
  // factors, the bent's type) is kept.
  Column* column = shownColumn();
  Column builtColumn = column != nullptr ? *column : Column();
  if (const std::string problem = buildColumn(builtColumn); problem != "OK") {
    dialogMessageBox().showMessage(problem);
    return false;
  }
  Bent* bent = currentBent();
  Bent builtBent = bent != nullptr ? *bent : Bent();
  if (const std::string problem = buildBent(builtBent); problem != "OK") {
    dialogMessageBox().showMessage(problem);
    return false;
  }
  const int bentIndex = getBentOfRow(currentBentRow);
  const bool columnChanged = column != nullptr && isColumnChanged();
  const bool bentChanged = bent != nullptr && isBentChanged();
  if (columnChanged) {
    // The old state is the column as shown: typing has already moved the label and distance in.
    auto oldState =
        shownColumnCopy_ ? std::make_unique<Column>(*shownColumnCopy_) : std::make_unique<Column>(*column);
    *column = builtColumn;
    // The command gets copies of both states, so later edits of the working column do not change
    // what is already queued. For a new column this edit follows its creation in waiting_.
    waiting_.push_back(std::make_unique<ColumnCmd>(std::move(oldState), std::make_unique<Column>(builtColumn),
                                                   bentIndex, findColumn(column)));
  }
  if (bentChanged) {
    auto newState = std::make_unique<Bent>(builtBent);
    std::unique_ptr<Bent> oldState;
    // A null old state marks a bent being created, as a null new state marks one being deleted in
    // deleteBent.
    if (!newBentFlag) oldState = std::make_unique<Bent>(*bent);
    *bent = builtBent;
    std::vector<std::int32_t> columnIndices;
    // A new bent is queued without columns, because the creation commands in waiting_ name its
    // index and add them. An existing bent lists its columns by their positions in the working
    // list.
    if (newBentFlag)
      newState->clearColumns();
    else
      for (const Column* member : newState->getColumns()) columnIndices.push_back(findColumn(member));
    queue_.push_back(
        std::make_unique<BentCmd>(std::move(oldState), std::move(newState), columnIndices, bentIndex));
    // appendBent may already have given the new bent a place. The connection is queued after the
    // bent itself, which must exist before it can be attached.
    if (newBentFlag)
      if (const int place = placeOfBent(bentIndex); place >= 0) {
        const Place& at = places_[static_cast<std::size_t>(place)];
        queue_.push_back(std::make_unique<ConnectBentCmd>(true, bentIndex, at.spanBack, at.spanAhead));
      }
  }
  // The waiting column edits come last, because the columns of a new bent need the bent queued
  // above. The flag is cleared only now, since the steps before depend on it.
  for (auto& command : waiting_) queue_.push_back(std::move(command));
  waiting_.clear();
  newBentFlag = false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Bents

bool BentsEditor::hasColumnTypes() const {
  return model_.getModelInput()->getNumColumnTypes() > 0;
}

int BentsEditor::findFreePlace() const {
  // A free place lies between two spans and holds a generated support, so the two bridge ends are
  // left out. With four places only 1 and 2 are looked at, and with fewer than three there is
  // none.
  if (places_.size() < 3) return -1;
  for (std::size_t i = 1; i + 1 < places_.size(); ++i)
    if (places_[i].code == -1) return static_cast<int>(i);
  return -1;
}

void BentsEditor::placeBent(int bentIndex, int spanBack, int spanAhead) {
  // A place is identified by the spans on its two sides. When no place matches, as when places_ is
  // empty, the bent becomes the stand-alone one.
  for (std::size_t i = places_.size(); i-- > 0;)
    if (places_[i].spanBack == spanBack && places_[i].spanAhead == spanAhead) {
      places_[i].code = bentIndex;
      return;
    }
  standAloneBent_ = bentIndex;
}

void BentsEditor::removeBentFromPlace(int bentIndex) {
  if (bentIndex == standAloneBent_) {
    standAloneBent_ = -1;
    return;
  }
  // The place is marked -1, which makes it free for the next new bent.
  if (const int place = placeOfBent(bentIndex); place >= 0)
    places_[static_cast<std::size_t>(place)].code = -1;
}

int BentsEditor::placeOfBent(int bentIndex) const {
  for (std::size_t i = places_.size(); i-- > 0;)
    if (places_[i].code == bentIndex) return static_cast<int>(i);
  return -1;
}

void BentsEditor::addWorkingColumn(std::unique_ptr<Column> made, int bentIndex, bool waiting) {
  // The count before the insertion is the index the new column will have. The command owns a copy,
  // so editing the working column afterwards does not change the queued creation.
  const int columnIndex = columnCount();
  auto command =
      std::make_unique<ColumnCmd>(nullptr, std::make_unique<Column>(*made), bentIndex, columnIndex);
  (waiting ? waiting_ : queue_).push_back(std::move(command));
  columns_.push_back(std::move(made));
}

void BentsEditor::appendBent(std::unique_ptr<Bent> made) {
  const int index = bentCount();
  bents_.push_back(std::move(made));
  // A new bent has no counterpart in the model. The null entry keeps this list parallel to bents_,
  // which deleteRefusal relies on when it uses one index for both.
  bentOriginals_.push_back(nullptr);
  if (const int place = findFreePlace(); place >= 0)
    placeBent(index, places_[static_cast<std::size_t>(place)].spanBack,
              places_[static_cast<std::size_t>(place)].spanAhead);
  // The placement above decides the row, so the map is rebuilt before the row is looked up.
  rebuildRowMap();
  currentBentRow = getRowOfBent(index);
  currentColumn = 0;
  newBentFlag = true;
}

void BentsEditor::newBent(int columns) {
  const BridgeModelInput& input = *model_.getModelInput();
  std::vector<std::string> names = bentNames();
  // Counts "Bent 1" as taken even when no bent bears that name.
  names.insert(names.begin(), "Bent 1");
  auto made = std::make_unique<Bent>();
  made->setName(makeUniqueName("Bent", names));

  double width = 0.0;
  bool topKnown = false;
  double top = 0.0;
  // The new bent is fitted to the place appendBent will choose: both ask findFreePlace, and
  // nothing in between changes the places. Without a free place the width stays 0, so the columns
  // start at distance 0 with their default elevations.
  if (const int place = findFreePlace(); place >= 0) {
    const Place& at = places_[static_cast<std::size_t>(place)];
    const Span* back = at.spanBack >= 0 ? input.getSpan(at.spanBack) : nullptr;
    const Span* ahead = at.spanAhead >= 0 ? input.getSpan(at.spanAhead) : nullptr;
    std::vector<double> widths, tops;
    if (back != nullptr) {
      const std::vector<BaseShape*> shapes = back->getSectionShapes();
      widths.push_back(shapeWidth(shapes.empty() ? nullptr : shapes.back()));
      tops.push_back(spanElevationAtEnd(*back, 1, "bot"));
    }
    if (ahead != nullptr) {
      const std::vector<BaseShape*> shapes = ahead->getSectionShapes();
      widths.push_back(shapeWidth(shapes.empty() ? nullptr : shapes.front()));
      tops.push_back(spanElevationAtEnd(*ahead, 0, "bot"));
    }
    if (!widths.empty()) {
      // The narrower section limits the width and the lower underside sets the column tops; the
      // two may come from different spans.
      width = *std::min_element(widths.begin(), widths.end());
      top = *std::min_element(tops.begin(), tops.end());
      topKnown = true;
    }
  }
  double spacing = unitConverter.parseValue(userUnitSystem_ == 0 ? "7.4 m" : "24.0 ft");
  const int n = std::max(columns, 1);
  // The default spacing gives way when the columns would not fit. Three columns under a width of
  // 36, with a default of 24, get 36 / 3 = 12; half is then 12, and they stand at -12, 0 and 12.
  if (width / n < spacing) spacing = width / n;
  const double half = (n - 1) * spacing / 2.0;
  const int bentIndex = bentCount();
  ColumnType* type = input.getNumColumnTypes() > 0 ? input.getColumnType(0) : nullptr;
  std::vector<std::string> given = columnNames(bents_);
  double distance = -half;
  for (int i = 0; i < n; ++i) {
    auto column = std::make_unique<Column>();
    column->setName(makeUniqueName("Column", given));
    // The new columns are not in bents_ yet, so each name is added here to keep the next one
    // different.
    given.push_back(column->getName());
    column->setBent(made.get());
    // The last column takes half directly, so rounding in the repeated additions cannot spoil the
    // symmetry. A single column gets exactly 0.
    column->setBentDistance(i == n - 1 ? half : distance);
    column->setColumnType(type);
    if (topKnown) {
      column->setBotElevation(top - column->getHeight());
      column->setTopElevation(top);
    }
    made->addColumn(column.get());
    addWorkingColumn(std::move(column), bentIndex, true);
    distance += spacing;
  }
  appendBent(std::move(made));
}

void BentsEditor::copyBent() {
  const Bent* source = currentBent();
  if (source == nullptr) return;
  std::vector<std::string> names = bentNames();
  names.insert(names.begin(), "Bent 1");
  auto made = std::make_unique<Bent>(*source);
  made->setName(makeUniqueName(stripTrailingNumber(source->getName(), "Bent"), names));
  // The copied bent still lists the source's columns. They are replaced by copies, or both bents
  // would share the same working objects.
  made->clearColumns();
  const int bentIndex = bentCount();
  for (const Column* column : source->getColumns()) {
    auto copy = std::make_unique<Column>(*column);
    copy->setBent(made.get());
    made->addColumn(copy.get());
    addWorkingColumn(std::move(copy), bentIndex, true);
  }
  appendBent(std::move(made));
}

std::string BentsEditor::loadOnlyOnColumns(const std::vector<Column*>& doomed, const Bent* withBent) const {
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return {};
  // The loads refer to the model's columns, so the working ones are translated first. A column
  // added in this dialog has no original and is left out.
  std::vector<const BridgeObject*> models;
  for (const Column* column : doomed)
    for (const auto& [working, original] : originals_)
      if (working == column) models.push_back(original);
  const std::string load = load_members::findLoadStandingOnlyOn(*loads, models);
  if (load.empty()) return {};
  // The user deleting a bent was never asked about a column: the refusal names the bent.
  if (withBent != nullptr)
    return "The columns of " + withBent->getName() + " are the only members of " + load +
           ".  Put that load on another span or column, or delete it, in its load dialog before deleting " +
           withBent->getName() + ".";
  return std::string(doomed.size() == 1 ? "This column is the only member"
                                        : "These columns are the only members") +
         " of " + load +
         ".  Put that load on another span or column, or delete it, in its load dialog before " +
         "deleting " + (doomed.size() == 1 ? "the column." : "them.");
}

const Column* BentsEditor::originalOf(const Column* working) const {
  for (const auto& [copy, original] : originals_)
    if (copy == working) return original;
  return nullptr;
}

std::string BentsEditor::columnDeleteRefusal(const Column& column) const {
  return object_references::deleteRefusal(*model_.getModelInput(), documentContext().loadManager(),
                                          originalOf(&column), column.getName());
}

std::string BentsEditor::deleteRefusal(const Bent& bent, int index) const {
  const BridgeModelInput& input = *model_.getModelInput();
  const LoadManager* loads = documentContext().loadManager();
  // The bent is asked about before its columns, and the first refusal is returned.
  if (std::string refusal = object_references::deleteRefusal(
          input, loads, bentOriginals_.at(static_cast<std::size_t>(index)), bent.getName());
      !refusal.empty())
    return refusal;
  for (const Column* column : bent.getColumns())
    if (std::string refusal = columnDeleteRefusal(*column); !refusal.empty()) return refusal;
  return {};
}

void BentsEditor::deleteBent() {
  const int index = getBentOfRow(currentBentRow);
  // A bent standing somewhere stays: its place would lose its occupant.
  if (index < 0 || isBentPlaced(index)) return;
  Bent& doomed = *bents_[static_cast<std::size_t>(index)];
  // A load standing on its columns alone would stand on nothing.
  if (const std::string refusal = loadOnlyOnColumns(doomed.getColumns(), &doomed); !refusal.empty()) {
    dialogMessageBox().showMessage(refusal);
    return;
  }
  // Whatever else names the bent or one of its columns (a row of the lane layout) keeps them.
  if (const std::string refusal = deleteRefusal(doomed, index); !refusal.empty()) {
    dialogMessageBox().showMessage(refusal);
    return;
  }
  for (Column* column : doomed.getColumns()) {
    // Looked up anew for each column, because the erase below shifts the later ones. Columns at 3
    // and 4 are both queued with index 3, which is correct when the commands run one after the
    // other.
    const int columnIndex = findColumn(column);
    queue_.push_back(
        std::make_unique<ColumnCmd>(std::make_unique<Column>(*column), nullptr, index, columnIndex));
    columns_.erase(columns_.begin() + columnIndex);
  }
  // The bent is recorded without columns, since each has its own command above and its working
  // object is already gone.
  auto oldState = std::make_unique<Bent>(doomed);
  oldState->clearColumns();
  queue_.push_back(
      std::make_unique<BentCmd>(std::move(oldState), nullptr, std::vector<std::int32_t>{}, index));
  // Later bents move down by one, and so must the codes that name them: after deleting bent 1, the
  // codes 0, 2, 3 become 0, 1, 2. The markers -1 and -2 are below any index and stay. No code
  // equals index, because the bent is detached.
  for (Place& place : places_)
    if (place.code > index) --place.code;
  if (standAloneBent_ > index) --standAloneBent_;
  bents_.erase(bents_.begin() + index);
  bentOriginals_.erase(bentOriginals_.begin() + index);
  rebuildRowMap();
  // Deleting the bent in the last row selects the one above, and deleting the only bent leaves -1.
  if (currentBentRow >= bentCount()) --currentBentRow;
}

void BentsEditor::detachBent() {
  const int index = getBentOfRow(currentBentRow);
  if (index < 0 || !isBentPlaced(index)) return;
  int back = -1, ahead = -1;
  // The spans are read before the bent leaves its place, since placeOfBent would no longer find it
  // afterwards. A stand-alone bent has none and is detached with -1 on both sides.
  if (index != standAloneBent_) {
    const Place& at = places_[static_cast<std::size_t>(placeOfBent(index))];
    back = at.spanBack;
    ahead = at.spanAhead;
  }
  queue_.push_back(std::make_unique<ConnectBentCmd>(false, index, back, ahead));
  removeBentFromPlace(index);
  rebuildRowMap();
  // The bent now belongs to the detached group at the end of the list, so its row is looked up
  // again to keep it selected.
  currentBentRow = getRowOfBent(index);
}

std::vector<Span*> BentsEditor::spansInOrder() const {
  return spansInBridgeOrder(model_);
}

void BentsEditor::attachBent(int pickedPlace, int spanBefore, int spanAfter) {
  const int index = getBentOfRow(currentBentRow);
  if (index < 0 || isBentPlaced(index)) return;
  int back = -1, ahead = -1;
  if (pickedPlace >= 0 && pickedPlace < static_cast<int>(places_.size())) {
    back = places_[static_cast<std::size_t>(pickedPlace)].spanBack;
    ahead = places_[static_cast<std::size_t>(pickedPlace)].spanAhead;
  } else {
    // No places of our own (a stand-alone support leaves none): the picker's spans, as the model
    // numbers them.
    back = modelSpanIndex(model_, spanBefore);
    ahead = modelSpanIndex(model_, spanAfter);
  }
  queue_.push_back(std::make_unique<ConnectBentCmd>(true, index, back, ahead));
  placeBent(index, back, ahead);
  rebuildRowMap();
  currentBentRow = getRowOfBent(index);
}

// ---------------------------------------------------------------------------------------------
// Columns

void BentsEditor::newColumn() {
  Bent* bent = currentBent();
  if (bent == nullptr) return;
  const BridgeModelInput& input = *model_.getModelInput();
  auto made = std::make_unique<Column>();
  made->setName(makeUniqueName("Column", columnNames(bents_)));
  made->setColumnType(input.getNumColumnTypes() > 0 ? input.getColumnType(0) : nullptr);
  made->setBent(bent);
  // The bent holds a plain pointer, while ownership passes to columns_ in addWorkingColumn. The
  // creation goes straight to queue_, because the bent has its own command or already exists in
  // the model.
  bent->addColumn(made.get());
  currentColumn = bent->getColumnIndex(made.get());
  addWorkingColumn(std::move(made), getBentOfRow(currentBentRow), false);
  // The page still shows the former column, so it is skipped and the new column is sorted in by
  // its own distance.
  storeSelectedColumn(true);
}

void BentsEditor::copyColumn() {
  Bent* bent = currentBent();
  const Column* source = shownColumn();
  if (bent == nullptr || source == nullptr) return;
  auto made = std::make_unique<Column>(*source);
  made->setName(makeUniqueName(stripTrailingNumber(source->getName(), "Column"), columnNames(bents_)));
  bent->addColumn(made.get());
  currentColumn = bent->getColumnIndex(made.get());
  addWorkingColumn(std::move(made), getBentOfRow(currentBentRow), false);
  // The copy has its source's distance. If it has to be moved, it goes in front of the source,
  // because equal distances count as after.
  storeSelectedColumn(true);
}

void BentsEditor::deleteColumn() {
  Bent* bent = currentBent();
  Column* column = shownColumn();
  if (bent == nullptr || column == nullptr || bent->getNumColumns() < 2) return;
  if (const std::string refusal = loadOnlyOnColumns({column}); !refusal.empty()) {
    dialogMessageBox().showMessage(refusal);
    return;
  }
  if (const std::string refusal = columnDeleteRefusal(*column); !refusal.empty()) {
    dialogMessageBox().showMessage(refusal);
    return;
  }
  const int columnIndex = findColumn(column);
  // The old state is copied, and the bent releases its pointer, before the erase destroys the
  // working column. The command waits for commitBent.
  waiting_.push_back(std::make_unique<ColumnCmd>(std::make_unique<Column>(*column), nullptr,
                                                 getBentOfRow(currentBentRow), columnIndex));
  bent->removeColumn(column);
  columns_.erase(columns_.begin() + columnIndex);
  // After the last column in the list is deleted, the selection moves to the one before it.
  if (currentColumn >= bent->getNumColumns()) --currentColumn;
}

void BentsEditor::executeCommands() {
  // Commands still in waiting_ are not handed over, so commitBent has to run first for them to
  // count. An empty queue adds no step to the history.
  if (queue_.empty()) return;
  // One OK is one step of the history: a detach and a delete undone one at a time would leave
  // the bent back but standing nowhere, its place taken by a generated support.
  std::string description = bents_editor::stepDescription(queue_);
  handOverAsOneStep(sink_, queue_, std::move(description));
}

std::vector<std::string> BentsEditor::queuedDescriptions() const {
  return descriptionsOf(queue_);
}

std::vector<std::string> BentsEditor::waitingDescriptions() const {
  return descriptionsOf(waiting_);
}
