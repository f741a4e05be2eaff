#pragma once

#include <array>
#include <string>
#include <vector>

#include "sections/BridgeObject.h"

class Span;

// The profile of a prestress cable within one span: the tendon's depth below the top of the
// superstructure as a chain of up to four parabolas through its two ends and a low point, each
// horizontal at its anchor point. Where a slope letter is N the neighbouring point is mirrored
// beyond the end, so the tendon passes that end with an inflection. Depths grow downward; the
// percentages are of the span length (LRT from the span's end).
class ParabolicPath : public BridgeObject {
 public:
  enum SpanType { SINGLE = 0, BEGIN = 1, MIDDLE = 2, END = 3 };
  enum KnownSlope { YYY = 0, NYN = 1, NYY = 2, YYN = 3, NNY = 4, YNN = 5 };

  // One parabola a x^2 + b x + c on [from, to]; an unusable one gives no depth.
  struct Piece {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double from = 0.0;
    double to = 0.0;
    bool usable = false;
  };

  // The depths follow the document's unit system.
  ParabolicPath();
  ParabolicPath(const ParabolicPath&) = default;
  // Takes every field but keeps this path's name.
  ParabolicPath& operator=(const ParabolicPath& other);
  ~ParabolicPath() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "ParabolicPath"; }
  ParabolicPath* clone() const override { return new ParabolicPath(*this); }

  void setSpan(Span* span) { span_ = span; }
  Span* getSpan() const { return span_; }
  // The pointer a document's Span was read into.
  const Span* const* spanReference() const { return &span_; }
  void setSpanType(int type) { spanType_ = type; }
  int getSpanType() const { return spanType_; }
  void setKnownSlope(int slope) { knownSlope_ = slope; }
  int getKnownSlope() const { return knownSlope_; }
  void setXLT(double value) { xlt_ = value; }
  double getXLT() const { return xlt_; }
  void setXRT(double value) { xrt_ = value; }
  double getXRT() const { return xrt_; }
  void setLLT(double value) { llt_ = value; }
  double getLLT() const { return llt_; }
  void setLLP(double value) { llp_ = value; }
  double getLLP() const { return llp_; }
  void setLRT(double value) { lrt_ = value; }
  double getLRT() const { return lrt_; }
  void setYLT(double value) { ylt_ = value; }
  double getYLT() const { return ylt_; }
  void setYLP(double value) { ylp_ = value; }
  double getYLP() const { return ylp_; }
  void setYRT(double value) { yrt_ = value; }
  double getYRT() const { return yrt_; }

  // XLT, whatever the span type.
  double getBeginDistance() const { return xlt_; }
  // The span length less XRT, whatever the span type. Needs the span.
  double getEndDistance() const;
  // The depth at each distance along the span, 0 where no usable piece holds it. Needs the span.
  std::vector<double> getDepths(const std::vector<double>& distances) const;
  // The four pieces for the current fields. Needs the span.
  std::array<Piece, 4> solvePieces() const;

 private:
  double spanLength() const;

  Span* span_ = nullptr;
  int spanType_ = MIDDLE;
  int knownSlope_ = YYY;
  double xlt_ = 0.0;
  double xrt_ = 0.0;
  double llt_ = 10.0;
  double llp_ = 50.0;
  double lrt_ = 10.0;
  double ylt_ = 0.0;
  double ylp_ = 0.0;
  double yrt_ = 0.0;
};
