#pragma once

#include <string>
#include <vector>

class SAPinput;

// The response-spectrum options of the SAP2000 / CSiBridge export: whether the file carries them,
// an ATC-32 curve chosen by soil, magnitude and acceleration or a site curve read from a file,
// the modal combination and the scale factor, with the spectrum's points.
class ResponseSpectrumEditor {
 public:
  static constexpr const char* kNoCurve = "Response spectrum curve is not defined";
  static constexpr const char* kNoFileName = "File name must exist for a SAP response spectrum analaysis";

  // The export's defaults.
  ResponseSpectrumEditor();

  static const std::vector<std::string>& soils();          // "B", "C", "D", "E"
  static const std::vector<std::string>& magnitudes();     // "6.5", "7.25", "8.0"
  static const std::vector<std::string>& accelerations();  // "0.1g" to "0.7g"
  // The last acceleration position with a curve: soil "E" goes to "0.4g", magnitude "6.5" to
  // "0.6g", the others to "0.7g".
  static int highestAcceleration(const std::string& soil, const std::string& magnitude);
  // "M", the magnitude's first character, the soil, the acceleration's tenths digit, ".ars.txt".
  static std::string spectrumFileName(const std::string& soil, const std::string& magnitude,
                                      const std::string& acceleration);
  // The points of a site file, one a line: the period and the value, separated by blanks or tabs;
  // a word without a leading number reads 0, a missing word is 0. Read to the end of the file,
  // the last line too when it has no line break. False (both lists empty) when the file cannot
  // be opened.
  static bool readSpectrumFile(const std::string& path, std::vector<double>& periods,
                               std::vector<double>& values);

  // The working copies.
  int include = 1;
  // 0 ATC-32, 1 site file.
  int kind = 0;
  int soil = 0;
  int magnitude = 0;
  int acceleration = 1;
  std::string fileName;
  // 0 CQC, 1 SRSS.
  int modalCombination = 0;
  double scaleFactor = 0.3;
  std::vector<double> periods;
  std::vector<double> values;

  // The curve of the chosen soil, magnitude and acceleration (none when a choice is out of
  // range), or the site file's points.
  void loadSpectrum();
  // "OK" or kNoFileName.
  std::string checkFileName() const;
  // kNoCurve while fewer than two points are known, else "OK".
  std::string checkCurve() const;

  bool includeResponseSpectrum() const { return include == 1; }
  bool isATC32() const { return kind == 0; }
  bool isSiteSpecific() const { return kind == 1; }
  std::string getFileName() const { return fileName; }
  std::string getSoilProfile() const;
  std::string getMagnitude() const;
  std::string getAcceleration() const;
  // "CQC", "SRSS" or "?".
  std::string getModalCombination() const;
  double getScaleFactor() const { return scaleFactor; }
  std::vector<double> getPeriods() const { return periods; }
  std::vector<double> getSpectrumValues() const { return values; }

  // Into the export's record, in the order the export reads the options.
  void copyTo(SAPinput& options) const;

 private:
  static std::string entry(const std::vector<std::string>& list, int index);
};
