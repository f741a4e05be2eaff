#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "loads/MemberKind.h"
#include "ui/BaseDlp.h"

class BridgeModel;
class BridgeObject;

// The pages' templates: all titled "Graph Attributes", with labels and check lists.
DialogTemplate graphPageTemplate(int id, std::vector<ControlTemplate> controls);
ControlTemplate graphLabel(const char* text, int x, int y);
ControlTemplate graphCheckList(int id, int x, int y, int width, int height);

// The base of the graph details sheet's pages: check lists whose check states live here and change
// only by the user's clicks or the page's own refills, and the lists' attachment to their window,
// made on the first activation after the page entered the sheet.
class GraphAttributePage : public BaseDlp {
 public:
  enum : int {
    IDC_COMPONENTS = 1265,
    IDC_DOFS = 1268,
    IDC_LINK = 1155,
    IDC_LOAD_CASES = 1269,
    IDC_VEHICLES = 1410,
    IDC_COMBS = 1270,
    IDC_LOAD_TYPES = 1135,
  };

  ~GraphAttributePage() override;

  bool OnSetActive() override;
  // The page left the sheet: its window is gone, its choices stay.
  void resetControls() { attached_ = false; }
  bool isAttached() const { return attached_; }

  // 0 clear, 1 checked; 0 for a line that does not exist or shows a placeholder.
  int getItemCheck(int id, int line) const;
  bool isPlaceholder(int id) const;
  // The user's click on a line's box: nothing on a disabled list or a placeholder; else the box
  // toggles to the state and the list's handler runs.
  void checkItem(int id, int line, bool checked);
  // The check lists of the page, for its window.
  std::vector<int> checkListIds() const;
  // The window follows every change of a list's checks.
  void setCheckListener(std::function<void(int)> listener) { checkListener_ = std::move(listener); }

 protected:
  explicit GraphAttributePage(DialogTemplate pageTemplate);

  virtual void refresh() = 0;
  void onCheckChange(int id, std::function<void()> handler) { checkHandlers_[id] = std::move(handler); }
  void emptyList(int id, bool enabled = true);
  void addItem(int id, const std::string& text, bool checked);
  // The single line of a list with nothing to offer, which is disabled.
  void showPlaceholder(int id, const std::string& text);
  // The positions of the checked lines, in order.
  std::vector<int> checkedLines(int id) const;
  // The first checked line other than `except`, from the top; -1 for none.
  int firstCheckedExcept(int id, int except) const;
  // Six lines checked by the flags.
  void fillFlags(int id, const std::vector<std::string>& texts, const std::vector<int>& flags);
  std::vector<int> readFlags(int id) const;

 private:
  // Changes of checks made while a batch is open (a refill, a click and what it refills) are told
  // to the window once per list when the outermost batch closes, not once per line: the window
  // mirrors the whole list at every notice.
  class ChecksBatch {
   public:
    explicit ChecksBatch(const GraphAttributePage& page);
    ~ChecksBatch();
    ChecksBatch(const ChecksBatch&) = delete;
    ChecksBatch& operator=(const ChecksBatch&) = delete;

   private:
    const GraphAttributePage& page_;
  };

  void checksChanged(int id) const;

  mutable int openBatches_ = 0;
  mutable std::set<int> pendingChanges_;
  bool attached_ = false;
  std::map<int, std::vector<int>> checks_;
  std::map<int, bool> placeholders_;
  std::map<int, std::function<void()>> checkHandlers_;
  std::function<void(int)> checkListener_;
};

// What a page with a component list shares: the members it offers (spans in connectivity order,
// then on the pages that offer them the bents' columns), the chosen members, and whether several
// spans are linked into one graph.
class GraphMemberPage : public GraphAttributePage {
 public:
  ~GraphMemberPage() override;

  void setSelectedMembers(const std::vector<BridgeObject*>& members);
  std::vector<BridgeObject*> getSelectedMembers();

  // `any` (spans and columns), span or column (the pages listing columns).
  MemberKind componentType = MemberKind::any;
  bool linkFlag = false;
  std::vector<BridgeObject*> chosenMembers;
  std::vector<BridgeObject*> members;
  int numberOfSpans = 0;

 protected:
  // `columns`: the bents' columns follow the spans; `linkable`: the page has "Link Spans".
  GraphMemberPage(DialogTemplate pageTemplate, const BridgeModel* model, bool columns, bool linkable);

  // Pages listing spans and columns.
  void fillComponents();
  void refreshLinkButton();
  // Pages listing spans only; `single`: not linked, a check shows only a single chosen span.
  void fillSpans(const std::string& emptyText, bool single);
  void onComponentsCheck();
  void onLinkSpans();
  int memberOffset() const { return componentType == MemberKind::column ? numberOfSpans : 0; }
  bool listsColumns() const { return columns_; }

 private:
  void fillColumns();
  void fillMembers(int first, int last, const std::string& emptyText, bool single);

  bool columns_;
  bool linkable_;
};
