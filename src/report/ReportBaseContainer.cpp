/*
 * Keeps report parts in a tree in which each container owns its children, copies them deeply and
 * passes a writer through them in order. Documents and chapters hand themselves to the writer for
 * both output and measuring, while a header or footer is measured from its children. Copying
 * recurses, because clone() uses the copy constructor and that clones every child.
 */
#include "report/ReportBaseContainer.h"

#include <algorithm>

#include "report/ReportWriter.h"

ReportBaseContainer::ReportBaseContainer(const ReportBaseContainer& other) : ReportElement(other) {
  children_.reserve(other.children_.size());
  // Cloning through the virtual call keeps each child's real type, which a copy through the base
  // class would lose.
  for (const auto& child : other.children_) children_.push_back(child->clone());
}

ReportBaseContainer& ReportBaseContainer::operator=(const ReportBaseContainer& other) {
  if (this == &other) return *this;
  ReportElement::operator=(other);
  // Clone first: a child of other may be a descendant of this container.
  std::vector<std::unique_ptr<ReportElement>> copies;
  copies.reserve(other.children_.size());
  for (const auto& child : other.children_) copies.push_back(child->clone());
  // The old children are destroyed only now, so a clone that throws leaves them in place.
  children_ = std::move(copies);
  return *this;
}

ReportBaseContainer::~ReportBaseContainer() = default;

void ReportBaseContainer::add(const ReportElement& element) {
  children_.push_back(element.clone());
}

void ReportBaseContainer::add(std::unique_ptr<ReportElement> element) {
  if (element) children_.push_back(std::move(element));
}

void ReportBaseContainer::clear() {
  children_.clear();
}

// The pointers stay valid until clear(), assignment or destruction of the container; children
// added later are missing from a list already returned.
std::vector<ReportElement*> ReportBaseContainer::getChildren() const {
  std::vector<ReportElement*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

void ReportBaseContainer::acceptChildren(ReportWriter& writer) const {
  for (const auto& child : children_) child->accept(writer);
}

ReportSize ReportBaseContainer::measureChildren(ReportWriter& writer) const {
  ReportSize total;
  for (const auto& child : children_) {
    const ReportSize size = child->measure(writer);
    total.height += size.height;
    // Children stack vertically: sizes 10 high by 50 wide and 20 high by 30 wide give 30 by 50. An
    // empty container measures zero.
    total.width = std::max(total.width, size.width);
  }
  return total;
}

void ReportDoc::addChapter(std::unique_ptr<ReportChapter> chapter) {
  add(std::unique_ptr<ReportElement>(std::move(chapter)));
}

void ReportDoc::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportDoc::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportDoc::clone() const {
  return std::make_unique<ReportDoc>(*this);
}

void ReportChapter::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportChapter::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportChapter::clone() const {
  return std::make_unique<ReportChapter>(*this);
}

void ReportHeaderFooter::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportHeaderFooter::measure(ReportWriter& writer) const {
  return measureChildren(writer);
}

std::unique_ptr<ReportElement> ReportHeaderFooter::clone() const {
  return std::make_unique<ReportHeaderFooter>(*this);
}
