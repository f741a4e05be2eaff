#pragma once

class Persistence;

// Skew options: the skew angle of the shear design's skew factor, whether that factor is used,
// and whether the supports' physical skew enters the analytical model. Its keys go straight into
// the model input's element.
class GeneralDataMisc {
 public:
  GeneralDataMisc();
  GeneralDataMisc(const GeneralDataMisc&) = default;
  GeneralDataMisc& operator=(const GeneralDataMisc&) = default;
  virtual ~GeneralDataMisc() = default;

  void persist(Persistence& persistence);

  double getSpecSkewAngle() const { return specSkewAngle_; }
  void setSpecSkewAngle(double angle) { specSkewAngle_ = angle; }
  int getSpecSkew() const { return specSkew_; }
  void setSpecSkew(int skew) { specSkew_ = skew; }
  int getSpecStraight() const { return specStraight_; }
  void setSpecStraight(int straight) { specStraight_ = straight; }

 private:
  double specSkewAngle_ = 0.0;
  int specSkew_ = 0;
  int specStraight_ = 0;
};
