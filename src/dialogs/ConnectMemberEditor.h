#pragma once

#include <string>
#include <vector>

// Where a span, a bent or a support is attached to the chain of spans: before the first span,
// between two neighbours, or after the last. With n spans there are n + 1 places, numbered in
// bridge order like the picker's lines. It only answers; the caller attaches.
class ConnectMemberEditor {
 public:
  enum class Member { none, span, bent, support };

  // The names of the spans in bridge order, and the object to place.
  void setPlacement(std::vector<std::string> spanNames, Member member, std::string memberName);

  // "Insert Span S4" and the like; empty while nothing is placed (the template's texts stay).
  std::string heading() const;
  std::string caption() const;
  // "Before S1", "Between S1 and S2", ..., "After Sn"; or the one line "No spans to attach to".
  std::vector<std::string> lines() const;
  bool hasSpans() const { return !spanNames_.empty(); }
  // The line chosen first: the last place.
  int initialLine() const { return static_cast<int>(spanNames_.size()); }

  int chosenLine = 0;

  int getPlace() const { return chosenLine; }
  // The span behind the chosen place; -1 before the first.
  int getSpanBefore() const { return chosenLine - 1; }
  // The span ahead of the chosen place; -1 after the last.
  int getSpanAfter() const;

 private:
  std::vector<std::string> spanNames_;
  Member member_ = Member::none;
  std::string memberName_;
};
