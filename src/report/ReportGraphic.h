#pragma once

#include <memory>
#include <vector>

#include "report/ReportElement.h"

class GraphicElement;

// Drawable graphic elements placed in a report; each is a copy made by its own clone.
class ReportGraphic : public ReportElement {
 public:
  ReportGraphic();
  ReportGraphic(const ReportGraphic& other);
  ReportGraphic& operator=(const ReportGraphic& other);
  ~ReportGraphic() override;

  void add(const GraphicElement& element);
  // A null element is ignored.
  void add(std::unique_ptr<GraphicElement> element);
  // The elements stay owned by the graphic.
  std::vector<const GraphicElement*> getElements() const;

  void accept(ReportWriter& writer) const override;
  ReportSize measure(ReportWriter& writer) const override;
  std::unique_ptr<ReportElement> clone() const override;

 private:
  std::vector<std::unique_ptr<GraphicElement>> elements_;
};
