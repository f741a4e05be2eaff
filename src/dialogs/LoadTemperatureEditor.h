#pragma once

#include <string>

class LoadManager;
class ModelChangeNotice;

// The uniform temperature load: high, median and low temperatures shown in the user's unit,
// stored as the median with the rise and the fall relative to it. The three fields are
// temperatures, converted with the unit's offset (80 °F shows as 26.7 °C); the rise and the fall
// are their differences. A field whose text is still the one it was shown with keeps the stored
// temperature it stands for, so an OK on untouched fields writes nothing, whatever the decimals.
class LoadTemperatureEditor {
 public:
  // symbol: the user's unit symbol of "temperature", in which the texts are shown and read.
  LoadTemperatureEditor(LoadManager& loads, ModelChangeNotice& notice, std::string symbol);

  // The working copies: the texts as shown, the values as last read back from them, the flag.
  std::string highText;
  std::string medianText;
  std::string lowText;
  double rise = 0.0;
  double median = 0.0;
  double fall = 0.0;
  int active = 0;

  // Takes the leading number of each text in the user's unit (0 without one) into the values;
  // an untouched text gives the stored value back.
  void readTexts();
  // "OK" or "Temperature Rise be positive", whether the load is active or not; then, while it is
  // active, the refusal Analyze would give of a temperature no bridge meets.
  std::string check() const;
  bool isChanged() const;
  // Writes and tells the document when something changed; then the warning of a rise or a drop
  // under 35 degrees F, shown at once, whatever the flag and whether anything changed.
  void commit();

 private:
  std::string format(double internal) const;
  double read(const std::string& text) const;

  LoadManager& loads_;
  ModelChangeNotice& notice_;
  std::string symbol_;
  std::string shownHigh_, shownMedian_, shownLow_;
};
