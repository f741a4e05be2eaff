#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sheets/SpanValues.h"

class BaseMaterial;
class BaseShape;
class BridgeCmd;
class BridgeModelInput;
class CommandSink;
class Span;

// The six pages of the span sheet as the spans editor meets them: the values of the span on show
// go in as one record and come back as one record with the first page error in the reading order.
// The dialog hands over the real sheet; tests hand over records of their own.
class SpanPages {
 public:
  virtual ~SpanPages() = default;
  virtual void show(const SpanValues& values) = 0;
  virtual void enable(bool anySpan) = 0;
  // The first error text of the reading order, or empty.
  virtual std::string read(SpanValues& values) const = 0;
  // What the pages show, as texts; equal states mean the user changed nothing.
  virtual std::vector<std::string> state() const = 0;
  // The active page's own checks (its exchange); false keeps the dialog where it is.
  virtual bool validateActivePage() = 0;
};

// The spans as the spans dialog edits them. The model is never touched while the user works: the
// editor holds copies of every span and of their order along the bridge (the chain), turns each
// committed change into an undoable command (a span created, changed or deleted; a span attached
// or detached) and hands the queue over on Apply or OK. The list shows the attached spans in
// chain order, then the detached ones by index.
class SpansEditor {
 public:
  // Where a detached span goes: from the attached spans' names in chain order and the span's own
  // name, the chain positions behind and ahead of the chosen place (-1 for none); false when the
  // user declines.
  using AttachPicker =
      std::function<bool(const std::vector<Span*>& chain, Span& span, int& behind, int& ahead)>;

  SpansEditor(const BridgeModelInput& input, SpanPages& pages, CommandSink& sink);
  ~SpansEditor();
  SpansEditor(const SpansEditor&) = delete;
  SpansEditor& operator=(const SpansEditor&) = delete;

  // ---- The list.
  int spanCount() const { return static_cast<int>(spans_.size()); }
  const Span& span(int index) const { return *spans_.at(static_cast<std::size_t>(index)); }
  bool isAttached(int index) const;
  int firstIndex() const { return first_; }
  int behindOf(int index) const { return behind_.at(static_cast<std::size_t>(index)); }
  int aheadOf(int index) const { return ahead_.at(static_cast<std::size_t>(index)); }
  // The attached spans' indices from the first.
  std::vector<int> chain() const;
  int spanIndexAt(int position) const;
  int listPositionOf(int index) const;
  // The lines of the list: "No spans yet" without spans; detached spans end in "\tDetached".
  std::vector<std::string> listLines() const;
  // Before the dialog opens: the span shown first.
  void setInitialSpan(int index);
  // An invalid current position becomes 0.
  void clampCurrent();
  int currentPosition() const { return current_; }
  int currentIndex() const { return spanIndexAt(current_); }

  // ---- Showing a span: the one at the position, or a default span for an invalid one; the
  // label and length texts, the pages and the change buffer follow.
  void showSpan(int position);
  // The line of the span on show as the label is typed.
  std::string labelLine(const std::string& typedLabel) const;

  // ---- Checks and commit.
  // The dialog's own field checks in order: "OK" or the message; failedId the control.
  std::string checkFields(int& failedId) const;
  // Reads the label, the length and the pages into the span and checks them against the length:
  // "OK" or the first error text.
  std::string buildSpan(Span& span) const;
  bool isSpanChanged() const;
  // The field exchange, the active page's exchange, the build (a failure shown in a warning box)
  // and, when the span changed, its commands. false keeps the user where they are.
  bool commitSpan();
  // What the dialog runs as its field exchange; without one the field checks show their message
  // in a box.
  std::function<bool()> fieldExchange;

  // ---- The user's actions. Each commits the span on show first; false when that, or the action's
  // own check, refused.
  bool selectSpan(int position);
  bool newSpan();
  bool copySpan();
  bool deleteSpan();
  // Detaches an attached span, or attaches a detached one through the picker.
  bool attachOrDetach(const AttachPicker& picker);
  bool apply();
  bool ok();
  // Hands the queue over as one command, one step of the history whatever it holds, named after
  // its first edit of a span (its first command when it only connects).
  void executeCommands();
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  const BridgeCmd& pending(int i) const { return *pending_.at(static_cast<std::size_t>(i)); }

  // ---- The buttons: Copy and Attach/Detach need a span on show, Delete a detached one.
  bool canCopy() const;
  bool canDelete() const;
  bool canAttachOrDetach() const;
  // "Detach" for an attached span, else "Attach...".
  std::string attachCaption() const;

  std::string labelText;
  std::string lengthText;
  bool newSpanFlag = false;

 private:
  BaseShape* defaultShape() const;
  BaseMaterial* defaultMaterial() const;
  std::vector<std::string> names() const;
  void rebuildListOrder();
  void linkSpan(int index, int behind, int ahead);
  void unlinkSpan(int index);
  // Appends the span at the end of the chain, shows it and flags it new.
  void appendNew(std::unique_ptr<Span> span);
  void queue(std::unique_ptr<BridgeCmd> command);

  const BridgeModelInput& input_;
  SpanPages& pages_;
  CommandSink& sink_;
  std::vector<std::unique_ptr<Span>> spans_;
  std::vector<int> used_;
  // The model's span each working copy stands for; null for a span made in the dialog.
  std::vector<const Span*> originals_;
  std::vector<int> behind_;
  std::vector<int> ahead_;
  int first_ = -1;
  std::vector<int> listOrder_;
  int current_ = -1;
  int previous_ = -1;
  // The span on show as it was shown.
  std::string shownName_;
  std::string shownLength_;
  std::vector<std::string> shownState_;
  std::vector<std::unique_ptr<BridgeCmd>> pending_;
};

// The refusal of New without a shape or a material; empty when both exist.
std::string missingForNewSpan(bool haveShape, bool haveMaterial);
// The refusal to delete or detach a span that reinforcement refers to.
std::string spanUsedMessage();
// The refusal to delete a span that is the only member of a placed load, named as
// LoadManager::findLoadStandingOnlyOn names it.
std::string spanCarriesLoadMessage(const std::string& load);
