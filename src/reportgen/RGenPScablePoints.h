#pragma once

#include <memory>
#include <string>

#include "report/ReportGenBase.h"

class BridgeFrame;
class PrestressCable;
class ReportChapter;
class TransportPrestress;

// A report of one value per result point of every span for the cable the item names (its
// parameter is the cable's index in the model): one table per span, in connectivity order, also
// for spans the cable does not reach. The two reports differ in the data they ask for and the
// table they write.
class RGenPScablePoints : public ReportGenBase {
 public:
  explicit RGenPScablePoints(ResultInfo* item);
  ~RGenPScablePoints() override;

  std::unique_ptr<ReportChapter> generate() override;

  void writeCableSpans(BridgeFrame& frame, PrestressCable& cable);

 protected:
  virtual int dataKind() const = 0;
  virtual void writeTable(const std::string& title, const TransportPrestress& request) = 0;
  ReportChapter* chapter() { return chapter_.get(); }

 private:
  std::unique_ptr<ReportChapter> chapter_;
};
