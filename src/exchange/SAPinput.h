#pragma once

#include <string>
#include <vector>

// The export parameters of the structural-program table file, filled by the export dialog and
// handed unchanged to the structural model: whether a response-spectrum analysis is wanted,
// where its spectrum comes from (a built-in curve or a site file), the modal combination, the
// scale factor and the spectrum's points. The table file itself carries none of it yet.
class SAPinput {
 public:
  SAPinput() = default;
  SAPinput(const SAPinput&) = default;
  SAPinput& operator=(const SAPinput&) = default;
  virtual ~SAPinput() = default;

  // The dialog's initial values: spectrum on, from the built-in curve of soil "B", magnitude
  // "6.5" and "0.2g", file "Unknown", "CQC", scale factor 0.3, and that curve's points as far as
  // they are bundled. The export command uses them without making a dialog.
  static SAPinput exportDefaults();

  // The dialog passes its check box and radio buttons as 0 or 1.
  void setResponseSpectrum(int on) { responseSpectrum_ = on != 0; }
  bool getResponseSpectrum() const { return responseSpectrum_; }
  void setUseCurve(int on) { useCurve_ = on != 0; }
  bool getUseCurve() const { return useCurve_; }
  void setUseFile(int on) { useFile_ = on != 0; }
  bool getUseFile() const { return useFile_; }

  // Also derives the spectrum's name: the file name without folder and without any extension
  // ("C:\sites\bay.ars.txt" and "/srv/sites/bay.ars.txt" give "bay").
  void setSpectrumFile(std::string path);
  std::string getSpectrumFile() const { return spectrumFile_; }
  std::string getSpectrumName() const { return spectrumName_; }

  void setSoilType(std::string soil) { soilType_ = std::move(soil); }
  std::string getSoilType() const { return soilType_; }
  void setMagnitude(std::string magnitude) { magnitude_ = std::move(magnitude); }
  std::string getMagnitude() const { return magnitude_; }
  void setAcceleration(std::string acceleration) { acceleration_ = std::move(acceleration); }
  std::string getAcceleration() const { return acceleration_; }
  void setModalCombination(std::string combination) { modalCombination_ = std::move(combination); }
  std::string getModalCombination() const { return modalCombination_; }
  void setScaleFactor(double factor) { scaleFactor_ = factor; }
  double getScaleFactor() const { return scaleFactor_; }

  void setCurve(std::vector<double> periods, std::vector<double> accelerations) {
    periods_ = std::move(periods);
    accelerations_ = std::move(accelerations);
  }
  std::vector<double> getPeriods() const { return periods_; }
  std::vector<double> getAccelerations() const { return accelerations_; }

 private:
  bool responseSpectrum_ = false;
  bool useCurve_ = false;
  bool useFile_ = false;
  std::string spectrumFile_;
  std::string spectrumName_;
  std::string soilType_;
  std::string magnitude_;
  std::string acceleration_;
  std::string modalCombination_;
  double scaleFactor_ = 0.0;
  std::vector<double> periods_;
  std::vector<double> accelerations_;
};
