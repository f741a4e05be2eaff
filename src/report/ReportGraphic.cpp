/*
 * Holds an ordered list of owned drawing elements as one report part, and leaves output and
 * measuring to the writer. Copies are deep, so the same graphic can be added to a chapter twice as
 * two independent parts.
 */
#include "report/ReportGraphic.h"

#include "graphics/GraphicElement.h"
#include "report/ReportWriter.h"

ReportGraphic::ReportGraphic() = default;

ReportGraphic::ReportGraphic(const ReportGraphic& other) : ReportElement(other) {
  elements_.reserve(other.elements_.size());
  for (const auto& element : other.elements_) elements_.push_back(element->clone());
}

ReportGraphic& ReportGraphic::operator=(const ReportGraphic& other) {
  if (this == &other) return *this;
  ReportElement::operator=(other);
  std::vector<std::unique_ptr<GraphicElement>> copies;
  copies.reserve(other.elements_.size());
  for (const auto& element : other.elements_) copies.push_back(element->clone());
  elements_ = std::move(copies);
  return *this;
}

// Defined here because the header only forward-declares GraphicElement, and destroying the owned
// elements needs the complete type.
ReportGraphic::~ReportGraphic() = default;

void ReportGraphic::add(const GraphicElement& element) {
  elements_.push_back(element.clone());
}

void ReportGraphic::add(std::unique_ptr<GraphicElement> element) {
  // Keeping null out of the list matters because the copy operations call clone() on each element
  // without a check.
  if (element) elements_.push_back(std::move(element));
}

std::vector<const GraphicElement*> ReportGraphic::getElements() const {
  std::vector<const GraphicElement*> elements;
  elements.reserve(elements_.size());
  for (const auto& element : elements_) elements.push_back(element.get());
  return elements;
}

void ReportGraphic::accept(ReportWriter& writer) const {
  writer.visit(*this);
}

ReportSize ReportGraphic::measure(ReportWriter& writer) const {
  return writer.measure(*this);
}

std::unique_ptr<ReportElement> ReportGraphic::clone() const {
  return std::make_unique<ReportGraphic>(*this);
}
