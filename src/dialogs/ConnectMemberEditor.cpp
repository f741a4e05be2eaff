/*
 * Words the places where a member can join the chain of spans, and turns the chosen line back into
 * a span index. The line numbers of lines() and the value of chosenLine must keep the same order.
 */
#include "dialogs/ConnectMemberEditor.h"

void ConnectMemberEditor::setPlacement(std::vector<std::string> spanNames, Member member,
                                       std::string memberName) {
  spanNames_ = std::move(spanNames);
  member_ = member;
  memberName_ = std::move(memberName);
}

std::string ConnectMemberEditor::heading() const {
  switch (member_) {
    case Member::span:
      return "Insert Span " + memberName_;
    case Member::bent:
      return "Insert Bent " + memberName_;
    case Member::support:
      return "Insert Support " + memberName_;
    default:
      return {};
  }
}

std::string ConnectMemberEditor::caption() const {
  switch (member_) {
    case Member::span:
      return "Span to Span Attachment";
    case Member::bent:
      return "Bent to Span Attachment";
    case Member::support:
      return "Support to Span Attachment";
    default:
      return {};
  }
}

std::vector<std::string> ConnectMemberEditor::lines() const {
  if (spanNames_.empty()) return {"No spans to attach to"};
  std::vector<std::string> places = {"Before " + spanNames_.front()};
  // Spans S1, S2 and S3 give two lines here, "Between S1 and S2" and "Between S2 and S3", four in
  // all.
  for (std::size_t i = 1; i < spanNames_.size(); ++i)
    places.push_back("Between " + spanNames_[i - 1] + " and " + spanNames_[i]);
  places.push_back("After " + spanNames_.back());
  return places;
}

int ConnectMemberEditor::getSpanAfter() const {
  return chosenLine < static_cast<int>(spanNames_.size()) ? chosenLine : -1;
}
