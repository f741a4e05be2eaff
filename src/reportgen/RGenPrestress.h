#pragma once

#include <memory>
#include <string>
#include <vector>

#include "report/ReportGenBase.h"

class BridgeFrame;
class BridgeObject;
class BridgeModel;
class BridgePoint;
class FramePrestressLoss;
class PrestressCable;
class ReportChapter;
class ReportTable;
class Span;
class Specification;
class TendonPrestressLoss;
class Transport6DOF;
class TransportPrestress;
struct TendonPointRecord;

// The prestress summary (what the losses, the design and the FE run made of each cable, frame by
// frame) and the prestress details (the tendons' geometry and FE input), one class in two modes.
// The builders append to the chapter under construction; each table reads the model and the
// analysis objects afresh. A builder whose cable or frame has no loss object writes nothing for
// it. The builders are split over source files by the kind of table they write.
class RGenPrestress : public ReportGenBase {
 public:
  // The title alignment of the builders' tables (left).
  static constexpr int tableTitleAlignment = 0;

  explicit RGenPrestress(ResultInfo* item);
  ~RGenPrestress() override;

  std::unique_ptr<ReportChapter> generate() override;
  std::string getClassName() const override { return "RGenPrestress"; }

  // "Summary" or "Details"; any other text leaves the mode as it was.
  void setMode(const std::string& mode);
  const std::string& getMode() const { return mode_; }

  void writeDesignSummary();
  // The design summary table with its line feed; nothing (false) without a designer. The design
  // history report opens with the same table.
  static bool appendDesignSummary(ReportChapter& chapter);
  void writeSummary();
  void writeDetails();

  // ---- The builders the two bodies call in order. Phase 0 is before the long-term losses,
  // 1 after; scope 0 is a frame, 1 a cable, 2 all frames; coordinates 0 global, 1 local;
  // response 0 a cable's, 1 a frame's; data 0 the immediate load set, 1 the unit loss.
  virtual void writePrestressNotes(BridgeFrame* frame, PrestressCable* cable,
                                   const Specification* specification);
  virtual void writeInputCableProperties(BridgeFrame* frame, PrestressCable* cable);
  virtual void writeCalculatedCableProperties(BridgeFrame* frame, PrestressCable* cable);
  virtual void writeCablePathTable(BridgeFrame* frame, PrestressCable* cable, int offsets);
  virtual void writeForceCoefficients(BridgeFrame* frame, PrestressCable* cable);
  virtual void writeTendonStressCheck(BridgeFrame* frame, PrestressCable* cable);
  virtual void writePSDisplacements(BridgeFrame* frame, PrestressCable* cable, int phase);
  virtual void writePSResponse(BridgeFrame* frame, PrestressCable* cable, int phase, int scope);
  virtual void writeSecondaryEffects(BridgeFrame* frame, int scope);
  virtual void writeTimeDependentLosses(BridgeFrame* frame);
  virtual void writePrimaryResponse(BridgeFrame* frame, PrestressCable* cable, int response, int coordinates);
  virtual void writeCableGeometry(BridgeFrame* frame, PrestressCable* cable,
                                  const std::vector<TendonPointRecord>& points);
  virtual void writePathTangentVectors(BridgeFrame* frame, PrestressCable* cable,
                                       const std::vector<TendonPointRecord>& points);
  virtual void writeSectionForceCoefficients(BridgeFrame* frame, PrestressCable* cable,
                                             const std::vector<TendonPointRecord>& points);
  virtual void writeFEInputData(BridgeFrame* frame, PrestressCable* cable,
                                const std::vector<TendonPointRecord>& points, const TendonPointRecord& begin,
                                const TendonPointRecord& end, int data);
  virtual void writeAnchorSetCalculations(BridgeFrame* frame, PrestressCable* cable);
  virtual void writeTimeDependentLossDetail(BridgeFrame* frame, const Specification* specification);
  // A line feed of that many lines between the builders' tables.
  virtual void writeLineFeed(int lines);

  // One table per span of the frame that holds points of the cable.
  void writeCablePathRows(const std::string& title, const TransportPrestress& request);
  void writeForceCoefficientRows(const std::string& title, const TransportPrestress& request);
  // The displacements of an answered request along its member (positions and six components), the
  // two sides of a hinge marked as the force tables mark them.
  void writeDisplacementRows(const std::string& title, const BridgeObject& member,
                             const TransportPrestress& request);

  // ---- Response tables and lookups.
  // A 2-line line feed and a table of the six components (internal units) at the points; a
  // component list shorter than the points prints "---" in the missing cells.
  void writeResponseTable(const std::string& title, const std::vector<BridgePoint*>& points,
                          const std::vector<double>& c0, const std::vector<double>& c1,
                          const std::vector<double>& c2, const std::vector<double>& c3,
                          const std::vector<double>& c4, const std::vector<double>& c5);
  void writeForceResponseTable(const std::string& title, const Transport6DOF& request);
  void writePrestressResponseTable(const std::string& title, const TransportPrestress& request);

  // A table of the prestress reports: Arial 9 pt, the shared header and body styles and no grid
  // lines; the callers set its title.
  static std::unique_ptr<ReportTable> newTable(int rows, int columns, int headerColumns, int headerRows,
                                               double columnWidth);

  // The model's frames that hold a cable, in model order.
  static std::vector<BridgeFrame*> getPrestressedFrames();
  // The frame's first cable for none, else the cable after the given one; none after the last or
  // for a cable the frame does not hold.
  static PrestressCable* getNextCable(const BridgeFrame* frame, const PrestressCable* cable);
  static FramePrestressLoss* findFrameLoss(const BridgeFrame* frame);
  static TendonPrestressLoss* findTendonLoss(const PrestressCable* cable);
  // Whether the span is one of the frame's, walking the span order from the frame's begin span
  // (5000 steps at most).
  static bool isSpanInFrame(const BridgeFrame& frame, const Span* span, const BridgeModel& model);
  // The span's result points on the cable, in order; false (and the list emptied) for none.
  static bool getCablePointsInSpan(const Span& span, const PrestressCable& cable,
                                   std::vector<BridgePoint*>& points);

 protected:
  ReportChapter& chapter() { return *chapter_; }
  bool hasChapter() const { return chapter_ != nullptr; }
  // For each span of the frame, in span order, that holds points of the cable: the request of
  // that data kind at those points, answered, and the span.
  void forEachCableSpan(BridgeFrame* frame, PrestressCable* cable, int dataKind,
                        void (RGenPrestress::*write)(const std::string&, const TransportPrestress&),
                        const std::string& prefix);

 private:
  std::string mode_ = "Summary";
  // The chapter under construction; generate() hands it over.
  std::unique_ptr<ReportChapter> chapter_;
};
