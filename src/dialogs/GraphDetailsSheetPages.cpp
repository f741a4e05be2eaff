/*
 * Connects the dialog's page interface to the graph details sheet, and its store interface to the
 * graph manager. Records go to a page through setPageRecord and come back through getPageRecord,
 * each page number touching only the fields that page handles. showPage switches the sheet, embeds
 * its window when one is attached, and fits the page's lists to whole rows. The store half passes
 * values straight through, so checking them is left to the caller.
 */
#include "dialogs/GraphDetailsSheetPages.h"

#include <QListWidget>
#include <QVariant>

#include "graphs/GraphManager.h"
#include "sheets/GraphDetailsView.h"

namespace graph_details_sheet_pages {

// A list shows whole rows only, whatever it holds: each time its rows change (a page fills its
// load cases and degrees of freedom only once a component is ticked), its height comes down to
// the last whole row within the height it was first given.
void keepWholeRows(QListWidget& list) {
  // showPage calls this on every show. The property marks a list already handled; without it the
  // signals would be connected again and the base taken from a height already reduced.
  if (list.property("wholeRowsBase").isValid()) return;
  const int base = list.height();
  list.setProperty("wholeRowsBase", base);
  const auto snap = [&list, base] {
    // The first row's height stands for all rows; an empty list gives 0 and so goes back to its
    // base height.
    const int row = list.count() > 0 ? list.sizeHintForRow(0) : 0;
    const int frame = 2 * list.frameWidth();
    // With less room than one row the division below would give 0 rows and shrink the list to its
    // frame, so the base height is kept.
    if (row <= 0 || base - frame < row) {
      list.resize(list.width(), base);
      return;
    }
    // Integer division drops the partial row: base 100, frame 2 and row 16 give 98 / 16 = 6 rows,
    // so a height of 6 * 16 + 2 = 98.
    list.resize(list.width(), (base - frame) / row * row + frame);
  };
  QAbstractItemModel* model = list.model();
  // The list is the context object of each connection, so the lambda, which holds a reference to
  // it, is disconnected when the list is destroyed.
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &list, snap);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &list, snap);
  QObject::connect(model, &QAbstractItemModel::modelReset, &list, snap);
  // Fits the rows already present, for which no signal will come.
  snap();
}

}  // namespace graph_details_sheet_pages

GraphDetailsSheetPages::GraphDetailsSheetPages(const BridgeModel* model, const LoadManager* loads)
    : sheet_(model, loads) {}

// Defined here because the header only declares GraphDetailsView, and the unique_ptr needs the
// complete type to delete it. Members are destroyed in reverse order, so the view goes before the
// sheet it was built on.
GraphDetailsSheetPages::~GraphDetailsSheetPages() = default;

void GraphDetailsSheetPages::attachWindow(Dialog& dialog) {
  view_ = std::make_unique<GraphDetailsView>(sheet_, dialog);
}

void GraphDetailsSheetPages::showPage(int page) {
  // Compared before the sheet is told to switch, so it tells whether the page was already the
  // shown one.
  const bool shown = page == sheet_.shownKind();
  sheet_.showPage(page);
  // The page shown from the start needs its window once.
  if (shown && view_ != nullptr && view_->window() == nullptr) view_->embed();
  // Without a view there is nothing to embed, so a page that was already the shown one but is not
  // attached is activated directly.
  if (shown && view_ == nullptr && !sheet_.page(page).isAttached()) sheet_.setActivePage(0);
  if (view_ != nullptr && view_->pageView() != nullptr)
    for (QListWidget* list : view_->pageView()->findChildren<QListWidget*>())
      graph_details_sheet_pages::keepWholeRows(*list);
}

void GraphDetailsSheetPages::setPageRecord(int page, const GraphSelectionRecord& record) {
  switch (page) {
    case 0:
      sheet_.spanPage.setSelectedMembers(record.components);
      break;
    case 1:
      sheet_.componentPage.setSelectedMembers(record.components);
      sheet_.componentPage.setDOFflags(record.dofFlags);
      break;
    case 2:
      sheet_.livePage.setSelectedMembers(record.components);
      sheet_.livePage.setLoadCase(record.loadCase);
      sheet_.livePage.setDOFindex(record.dofIndex);
      sheet_.livePage.setVehicleTypes(record.vehicleTypes);
      break;
    case 3:
    case 4: {
      // The cast gives both branches the common base type, so the shared setters work on the
      // chosen page itself.
      GraphCombinationPage& combined =
          page == 3 ? static_cast<GraphCombinationPage&>(sheet_.combinedPage) : sheet_.factoredPage;
      combined.setSelectedMembers(record.components);
      combined.setSelectedCombs(record.loadCombinations);
      combined.setSelectedStages(record.loadStages);
      combined.setLoadCase(record.loadCase);
      combined.setDOFindex(record.dofIndex);
      combined.setPlotCapacity(record.plotCapacity);
      // Page 3 is given no load types, yet getPageRecord reads them from it, so leaving page 3
      // replaces the shared load types with the ones it reports.
      if (page == 4) sheet_.factoredPage.setSelectedLoadTypes(record.loadTypes);
      break;
    }
    case 5:
      sheet_.influencePage.setSelectedPoints(record.points);
      sheet_.influencePage.setDOFflags(record.dofFlags);
      break;
    default:
      break;
  }
}

// Fields the page does not show keep the record's defaults, such as six zero flags and a null load
// case. A caller must therefore pick fields by page, as the editor's readPage does; an unknown
// page gives a wholly default record.
GraphSelectionRecord GraphDetailsSheetPages::getPageRecord(int page) {
  GraphSelectionRecord record;
  switch (page) {
    case 0:
      record.components = sheet_.spanPage.getSelectedMembers();
      break;
    case 1:
      record.components = sheet_.componentPage.getSelectedMembers();
      record.dofFlags = sheet_.componentPage.getDOFflags();
      break;
    case 2:
      record.components = sheet_.livePage.getSelectedMembers();
      record.loadCase = sheet_.livePage.getLoadCase();
      record.dofIndex = sheet_.livePage.getDOFindex();
      record.vehicleTypes = sheet_.livePage.getVehicleTypes();
      break;
    case 3:
    case 4: {
      GraphCombinationPage& combined =
          page == 3 ? static_cast<GraphCombinationPage&>(sheet_.combinedPage) : sheet_.factoredPage;
      record.components = combined.getSelectedMembers();
      record.loadCombinations = combined.getSelectedCombs();
      record.loadStages = combined.getSelectedStages();
      record.loadCase = combined.getLoadCase();
      record.dofIndex = combined.getDOFindex();
      record.plotCapacity = combined.getPlotCapacity();
      record.loadTypes =
          page == 3 ? sheet_.combinedPage.getSelectedLoadTypes() : sheet_.factoredPage.getSelectedLoadTypes();
      break;
    }
    case 5:
      record.points = sheet_.influencePage.getSelectedPoints();
      record.dofFlags = sheet_.influencePage.getDOFflags();
      break;
    default:
      break;
  }
  return record;
}

// Only stores the filter on the page; refreshComponents is the separate step that renews a list
// already on show. Other page numbers are ignored.
void GraphDetailsSheetPages::setComponentFilter(int page, MemberKind filter) {
  if (page == 1) sheet_.componentPage.componentType = filter;
  if (page == 2) sheet_.livePage.componentType = filter;
}

void GraphDetailsSheetPages::refreshComponents(int page) {
  // A page that is not attached is left alone; its filter stays stored in componentType.
  if (page == 1 && sheet_.componentPage.isAttached()) sheet_.componentPage.refreshComponents();
  if (page == 2 && sheet_.livePage.isAttached()) sheet_.livePage.refreshComponents();
}

ResultInfo* GraphManagerStore::getSelectedItem() const {
  return manager_.getSelectedItem();
}

GraphSelectionRecord GraphManagerStore::getSelection() const {
  GraphSelectionRecord record;
  record.components = manager_.getComponents();
  record.dofFlags = manager_.getDofFlags();
  record.points = manager_.getBridgePoints();
  record.loadCombinations = manager_.getLoadCombinations();
  record.loadStages = manager_.getLoadStages();
  record.loadCase = manager_.getLoadCase();
  record.dofIndex = manager_.getDofIndex();
  record.plotCapacity = manager_.getPlotCapacity();
  record.loadTypes = manager_.getLoadTypes();
  record.vehicleTypes = manager_.getVehicleTypes();
  return record;
}

// The item is null when the editor commits without a current graph kind.
void GraphManagerStore::setSelectedItem(ResultInfo* item) {
  manager_.setSelectedItem(item);
}

void GraphManagerStore::setComponents(const std::vector<BridgeObject*>& components) {
  manager_.setComponents(components);
}

void GraphManagerStore::setDofFlags(const std::vector<int>& flags) {
  manager_.setDofFlags(flags);
}

void GraphManagerStore::setBridgePoints(const std::vector<BridgePoint*>& points) {
  manager_.setBridgePoints(points);
}

// Combinations and stages are parallel lists set by two calls, so a caller that changes one has to
// set the other to match.
void GraphManagerStore::setLoadCombinations(const std::vector<LoadComb*>& combinations) {
  manager_.setLoadCombinations(combinations);
}

void GraphManagerStore::setLoadStages(const std::vector<LoadStage*>& stages) {
  manager_.setLoadStages(stages);
}

void GraphManagerStore::setLoadCase(LoadCase* loadCase) {
  manager_.setLoadCase(loadCase);
}

// Passes on -1 as well: the editor refuses a negative index only for the kinds that use it.
void GraphManagerStore::setDofIndex(int index) {
  manager_.setDofIndex(index);
}

void GraphManagerStore::setPlotCapacity(bool plot) {
  manager_.setPlotCapacity(plot);
}

void GraphManagerStore::setLoadTypes(const std::vector<LoadType*>& loadTypes) {
  manager_.setLoadTypes(loadTypes);
}

void GraphManagerStore::setVehicleTypes(const std::string& letters) {
  manager_.setVehicleTypes(letters);
}
