/*
 * Keeps the check states of list boxes apart from the controls that show them, and builds on that
 * a component list of spans and columns. Refills and clicks both end in checksChanged, which tells
 * the window's listener at once or, while a batch is open, notes the list for one notice at the
 * end. A click then runs the list's handler; the component handlers turn checked lines back into
 * chosen members and may refill the list. Line numbers become positions in members by adding
 * memberOffset, so spans must stay ahead of columns there.
 */
#include "sheets/GraphAttributePage.h"

#include <algorithm>

#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/Substructure.h"

namespace {

bool containsMember(const std::vector<BridgeObject*>& items, const BridgeObject* item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

DialogTemplate graphPageTemplate(int id, std::vector<ControlTemplate> controls) {
  DialogTemplate page;
  page.id = id;
  page.caption = "Graph Attributes";
  page.width = 240;
  page.height = 190;
  page.controls = std::move(controls);
  return page;
}

ControlTemplate graphLabel(const char* text, int x, int y) {
  return controlAt(-1, ControlKind::staticText, text, x, y, 110, 8);
}

ControlTemplate graphCheckList(int id, int x, int y, int width, int height) {
  return controlAt(id, ControlKind::checkListBox, "", x, y, width, height);
}

// Each check list of the template gets an empty state entry here; checkItem refuses ids without
// one, and checkListIds reports the ids that have one.
GraphAttributePage::GraphAttributePage(DialogTemplate pageTemplate) : BaseDlp(std::move(pageTemplate)) {
  for (int id : controlIds())
    if (control(id).kind == ControlKind::checkListBox) checks_[id];
}

GraphAttributePage::~GraphAttributePage() = default;

bool GraphAttributePage::OnSetActive() {
  if (!BaseDlp::OnSetActive()) return false;
  // Set ahead of the refill, because getSelectedMembers reads the lines only of an attached page.
  // A refused activation returns earlier and fills nothing.
  attached_ = true;
  const ChecksBatch batch(*this);
  refresh();
  return true;
}

GraphAttributePage::ChecksBatch::ChecksBatch(const GraphAttributePage& page) : page_(page) {
  ++page_.openBatches_;
}

GraphAttributePage::ChecksBatch::~ChecksBatch() {
  if (--page_.openBatches_ > 0) return;
  // Moved out and cleared before anyone is told: a listener that opens a batch of its own then
  // notes its changes in a fresh set, not in the one being walked.
  const std::set<int> changed = std::move(page_.pendingChanges_);
  page_.pendingChanges_.clear();
  for (int id : changed) page_.checksChanged(id);
}

int GraphAttributePage::getItemCheck(int id, int line) const {
  const auto at = checks_.find(id);
  if (at == checks_.end() || isPlaceholder(id) || line < 0 || line >= static_cast<int>(at->second.size()))
    return 0;
  return at->second[static_cast<std::size_t>(line)];
}

bool GraphAttributePage::isPlaceholder(int id) const {
  const auto at = placeholders_.find(id);
  return at != placeholders_.end() && at->second;
}

void GraphAttributePage::checkItem(int id, int line, bool checked) {
  const auto at = checks_.find(id);
  if (at == checks_.end() || !isEnabled(id) || isPlaceholder(id) || line < 0 ||
      line >= static_cast<int>(at->second.size()))
    return;
  // Stays open until the handler has returned, so the click and a refill made by the handler reach
  // the window as one notice. The new state is stored before the handler runs, since handlers read
  // the checks.
  const ChecksBatch batch(*this);
  at->second[static_cast<std::size_t>(line)] = checked ? 1 : 0;
  checksChanged(id);
  if (const auto handler = checkHandlers_.find(id); handler != checkHandlers_.end() && handler->second)
    handler->second();
}

std::vector<int> GraphAttributePage::checkListIds() const {
  std::vector<int> ids;
  for (const auto& [id, states] : checks_) ids.push_back(id);
  return ids;
}

void GraphAttributePage::emptyList(int id, bool enabled) {
  resetContent(id);
  checks_[id].clear();
  placeholders_[id] = false;
  enable(id, enabled);
  checksChanged(id);
}

// The text and its state are appended together: line n of the control must match entry n of the
// states.
void GraphAttributePage::addItem(int id, const std::string& text, bool checked) {
  addString(id, text);
  checks_[id].push_back(checked ? 1 : 0);
  checksChanged(id);
}

void GraphAttributePage::showPlaceholder(int id, const std::string& text) {
  // Must come first, as it also resets the placeholder mark that is set again below. The state
  // pushed for the text keeps the line count and the state count equal.
  emptyList(id, false);
  addString(id, text);
  checks_[id].push_back(0);
  placeholders_[id] = true;
  checksChanged(id);
}

std::vector<int> GraphAttributePage::checkedLines(int id) const {
  std::vector<int> lines;
  for (int line = 0; line < getCount(id); ++line)
    if (getItemCheck(id, line) != 0) lines.push_back(line);
  return lines;
}

int GraphAttributePage::firstCheckedExcept(int id, int except) const {
  for (int line = 0; line < getCount(id); ++line)
    if (line != except && getItemCheck(id, line) != 0) return line;
  return -1;
}

void GraphAttributePage::fillFlags(int id, const std::vector<std::string>& texts,
                                   const std::vector<int>& flags) {
  emptyList(id);
  // Texts beyond the end of the flags start unchecked: six texts with flags {1, 0} check the first
  // line alone.
  for (std::size_t i = 0; i < texts.size(); ++i) addItem(id, texts[i], i < flags.size() && flags[i] != 0);
}

std::vector<int> GraphAttributePage::readFlags(int id) const {
  std::vector<int> flags;
  // The result has six entries even for a shorter list, because getItemCheck gives 0 for a missing
  // line.
  for (int line = 0; line < 6; ++line) flags.push_back(getItemCheck(id, line) != 0 ? 1 : 0);
  return flags;
}

void GraphAttributePage::checksChanged(int id) const {
  if (openBatches_ > 0) {
    // The set folds repeats: a refill of ten lines reports eleven times, once for emptying and ten
    // times for adding, and leaves one entry.
    pendingChanges_.insert(id);
    return;
  }
  if (checkListener_) checkListener_(id);
}

// ---------------------------------------------------------------------------------------------

GraphMemberPage::GraphMemberPage(DialogTemplate pageTemplate, const BridgeModel* model, bool columns,
                                 bool linkable)
    : GraphAttributePage(std::move(pageTemplate)), columns_(columns), linkable_(linkable) {
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // Without a connectivity the members stay empty, and the component list shows its placeholder.
  if (links == nullptr) return;
  for (Span* span : links->spansInOrder()) members.push_back(span);
  // Counted before the columns are appended, so it is also the position of the first column: three
  // spans and two columns give spans at 0 to 2 and columns at 3 and 4.
  numberOfSpans = static_cast<int>(members.size());
  if (!columns_) return;
  for (Substructure* sub : links->substructuresInOrder()) {
    // The static_cast below checks nothing itself and rests on this test.
    if (sub->getSubstructureType() != 1) continue;
    for (Column* column : static_cast<Bent*>(sub)->getColumns()) members.push_back(column);
  }
}

GraphMemberPage::~GraphMemberPage() = default;

void GraphMemberPage::setSelectedMembers(const std::vector<BridgeObject*>& chosen) {
  chosenMembers = chosen;
  // On a linkable page the link follows the size of the choice: two or more members switch it on,
  // fewer switch it off. The list is not refilled here.
  if (linkable_) linkFlag = chosen.size() >= 2;
}

std::vector<BridgeObject*> GraphMemberPage::getSelectedMembers() {
  if (members.empty()) return {};
  // Without its window the page shows nothing to read: its choice stands.
  if (!isAttached()) return chosenMembers;
  std::vector<BridgeObject*> result;
  const int offset = memberOffset();
  for (int line : checkedLines(IDC_COMPONENTS)) {
    const int at = line + offset;
    if (at >= 0 && at < static_cast<int>(members.size()))
      result.push_back(members[static_cast<std::size_t>(at)]);
  }
  // Reading also stores: with no line checked, the stored choice becomes empty.
  chosenMembers = result;
  return result;
}

void GraphMemberPage::fillComponents() {
  if (members.empty()) {
    showPlaceholder(IDC_COMPONENTS, "No components available");
    return;
  }
  if (componentType == MemberKind::column) return fillColumns();
  // A linked graph takes spans only, so the link hides the columns even when the type is `any`.
  if (linkFlag || componentType == MemberKind::span)
    return fillMembers(0, numberOfSpans, "No spans available", false);
  fillMembers(0, static_cast<int>(members.size()), "No components available", false);
}

void GraphMemberPage::fillColumns() {
  // Just the front of the choice is marked. If that is a span, no column is checked.
  const BridgeObject* first = chosenMembers.empty() ? nullptr : chosenMembers.front();
  if (numberOfSpans >= static_cast<int>(members.size())) {
    showPlaceholder(IDC_COMPONENTS, "No columns available");
    return;
  }
  emptyList(IDC_COMPONENTS);
  for (int i = numberOfSpans; i < static_cast<int>(members.size()); ++i)
    addItem(IDC_COMPONENTS, members[static_cast<std::size_t>(i)]->getName(),
            members[static_cast<std::size_t>(i)] == first);
}

void GraphMemberPage::fillSpans(const std::string& emptyText, bool single) {
  fillMembers(0, numberOfSpans, emptyText, single);
}

void GraphMemberPage::fillMembers(int first, int last, const std::string& emptyText, bool single) {
  if (last <= first) {
    showPlaceholder(IDC_COMPONENTS, emptyText);
    return;
  }
  emptyList(IDC_COMPONENTS);
  for (int i = first; i < last; ++i) {
    BridgeObject* member = members[static_cast<std::size_t>(i)];
    // In single mode a choice of two or more members leaves the boxes clear instead of marking one
    // of them.
    const bool checked = single ? chosenMembers.size() == 1 && chosenMembers.front() == member
                                : containsMember(chosenMembers, member);
    addItem(IDC_COMPONENTS, member->getName(), checked);
  }
}

void GraphMemberPage::refreshLinkButton() {
  if (componentType == MemberKind::column) {
    // Columns cannot be linked, so a link left from another type is dropped along with the
    // button's check.
    linkFlag = false;
    setCheck(IDC_LINK, 0);
    enable(IDC_LINK, false);
    return;
  }
  setCheck(IDC_LINK, linkFlag ? 1 : 0);
  enable(IDC_LINK);
}

void GraphMemberPage::onComponentsCheck() {
  // Linked pages and pages without a link take the checked lines as they stand. The rest of the
  // method makes the list behave like radio buttons.
  if (linkFlag || !linkable_) {
    getSelectedMembers();
    return;
  }
  int current = -1;
  if (!chosenMembers.empty()) {
    const auto at = std::find(members.begin(), members.end(), chosenMembers.front());
    // In column mode a chosen span gives a negative line here, such as 0 - 3 = -3 with three
    // spans, which excludes no line from the search below.
    if (at != members.end()) current = static_cast<int>(at - members.begin()) - memberOffset();
  }
  const int line = firstCheckedExcept(IDC_COMPONENTS, current);
  const int at = line + memberOffset();
  if (line >= 0 && at < static_cast<int>(members.size()))
    chosenMembers = {members[static_cast<std::size_t>(at)]};
  if (listsColumns())
    fillComponents();
  else
    fillSpans("No components available", true);
}

void GraphMemberPage::onLinkSpans() {
  if (getCheck(IDC_LINK) != 0) {
    if (listsColumns() && componentType == MemberKind::column) {
      // The link is refused for columns, and the button is set back to match.
      linkFlag = false;
      setCheck(IDC_LINK, 0);
    } else {
      linkFlag = true;
    }
  } else {
    linkFlag = false;
    // Unlinking keeps the first chosen member, as an unlinked graph shows one.
    if (chosenMembers.size() > 1) chosenMembers.resize(1);
    if (listsColumns() && (componentType == MemberKind::span || componentType == MemberKind::column)) {
      const bool spans = componentType == MemberKind::span;
      const BridgeObject* front = chosenMembers.empty() ? nullptr : chosenMembers.front();
      const bool sameKind =
          spans ? dynamic_cast<const Span*>(front) != nullptr : dynamic_cast<const Column*>(front) != nullptr;
      // A front member of the wrong kind is replaced by the first member of the listed kind. With
      // three spans and type column, a chosen span gives way to members[3]; if there are no
      // columns, the choice stays empty.
      if (!chosenMembers.empty() && !sameKind) chosenMembers.clear();
      const int first = spans ? 0 : numberOfSpans;
      const int last = spans ? numberOfSpans : static_cast<int>(members.size());
      if (chosenMembers.empty() && first < last) chosenMembers = {members[static_cast<std::size_t>(first)]};
    }
  }
  if (listsColumns())
    fillComponents();
  else
    fillSpans("No components available", !linkFlag);
}
