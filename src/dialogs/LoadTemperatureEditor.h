#pragma once

#include <string>

class LoadManager;
class ModelChangeNotice;

// The uniform temperature load: high, median and low temperatures shown in the user's unit
// system, stored as the median with the rise and the fall relative to it. Every value, the median
// too, is converted as a temperature difference (k = 5/9 from the internal Fahrenheit-sized degree
// to SI, no offset), as the input summary prints them; the analysis uses only the rise and fall.
class LoadTemperatureEditor {
 public:
  // unitSystem: the user's, 0 SI, 1 US; symbol: the user's unit symbol of "temperature".
  LoadTemperatureEditor(LoadManager& loads, ModelChangeNotice& notice, int unitSystem, std::string symbol);

  // The working copies: the texts as shown, the values as last read back from them, the flag.
  std::string highText;
  std::string medianText;
  std::string lowText;
  double rise = 0.0;
  double median = 0.0;
  double fall = 0.0;
  int active = 0;

  // Takes the leading number of each text in the user's unit (0 without one) into the values.
  void readTexts();
  // "OK" or "Temperature Rise be positive", whether the load is active or not.
  std::string check() const;
  bool isChanged() const;
  // Writes and tells the document when something changed; then the warning of a rise or a drop
  // under 35 degrees F, shown at once, whatever the flag and whether anything changed.
  void commit();

 private:
  std::string format(double internal) const;

  LoadManager& loads_;
  ModelChangeNotice& notice_;
  double k_;
  std::string symbol_;
};
