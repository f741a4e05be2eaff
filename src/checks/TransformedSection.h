#pragma once

class FlexureSection;

// The elastic transformed section of a flexure section, cracked (kinds 0, 1, 2) or uncracked
// (any other kind), with the moduli that turn a moment into the stress of the concrete
// compression face and of each kind of steel (the modular ratio is inside each modulus): a
// moment over a modulus gives that stress. The cracked analysis leaves the tendons out of the
// neutral axis and the inertia but still gives their modulus.
class TransformedSection {
 public:
  TransformedSection() = default;
  explicit TransformedSection(int kind) : kind_(kind) {}

  int getKind() const { return kind_; }
  void setKind(int kind) { kind_ = kind; }
  bool isCracked() const { return kind_ == 0 || kind_ == 1 || kind_ == 2; }

  // Stores the kind and the modular ratios of the compression bars, the tension bars and the
  // tendons, then analyses the section.
  void compute(const FlexureSection& section, int kind, double nCompression, double nTension,
               double nPrestress);
  void analyse(const FlexureSection& section);

  double getI() const { return I_; }
  double getX() const { return x_; }
  double getS() const { return S_; }
  double getNCompression() const { return nCompression_; }
  double getSCompression() const { return SCompression_; }
  double getNTension() const { return nTension_; }
  double getSTension() const { return STension_; }
  double getNPrestress() const { return nPrestress_; }
  double getSPrestress() const { return SPrestress_; }

 private:
  void analyseCracked(const FlexureSection& section);
  void analyseUncracked(const FlexureSection& section);
  void computeModuli(double ds, double dsc, double dp);

  int kind_ = 2;
  double I_ = 0.0;
  double x_ = 0.0;
  double S_ = 0.0;
  double nCompression_ = 0.0;
  double SCompression_ = 0.0;
  double nTension_ = 0.0;
  double STension_ = 0.0;
  double nPrestress_ = 0.0;
  double SPrestress_ = 0.0;
};
