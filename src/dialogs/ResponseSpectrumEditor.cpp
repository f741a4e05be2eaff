/*
 * Holds the export's spectrum choices as list positions and turns them into texts and curve
 * points. The constructor reads the defaults from a SAPinput, loadSpectrum replaces the points
 * from the chosen source, and copyTo writes everything into a SAPinput again. Changing a choice
 * does not refresh the points, so loadSpectrum has to run before checkCurve and copyTo can reflect
 * it.
 */
#include "dialogs/ResponseSpectrumEditor.h"

#include <algorithm>
#include <fstream>

#include "core/TextUtils.h"
#include "exchange/ATC32curve.h"
#include "exchange/SAPinput.h"

namespace {

// Only an exact text match counts; a text that is not listed gives the fallback position.
int indexInList(const std::vector<std::string>& list, const std::string& text, int fallback) {
  const auto found = std::find(list.begin(), list.end(), text);
  return found == list.end() ? fallback : static_cast<int>(found - list.begin());
}

double spectrumNumber(const std::string& word) {
  std::size_t consumed = 0;
  return readLeadingNumber(word, false, consumed);
}

}  // namespace

ResponseSpectrumEditor::ResponseSpectrumEditor() {
  const SAPinput defaults = SAPinput::exportDefaults();
  include = defaults.getResponseSpectrum() ? 1 : 0;
  kind = defaults.getUseFile() ? 1 : 0;
  fileName = defaults.getSpectrumFile();
  soil = indexInList(soils(), defaults.getSoilType(), 0);
  magnitude = indexInList(magnitudes(), defaults.getMagnitude(), 0);
  acceleration = indexInList(accelerations(), defaults.getAcceleration(), 1);
  // A default other than "SRSS" is taken as CQC.
  modalCombination = defaults.getModalCombination() == "SRSS" ? 1 : 0;
  scaleFactor = defaults.getScaleFactor();
  periods = defaults.getPeriods();
  values = defaults.getAccelerations();
}

const std::vector<std::string>& ResponseSpectrumEditor::soils() {
  static const std::vector<std::string> list = {"B", "C", "D", "E"};
  return list;
}

const std::vector<std::string>& ResponseSpectrumEditor::magnitudes() {
  static const std::vector<std::string> list = {"6.5", "7.25", "8.0"};
  return list;
}

const std::vector<std::string>& ResponseSpectrumEditor::accelerations() {
  static const std::vector<std::string> list = {"0.1g", "0.2g", "0.3g", "0.4g", "0.5g", "0.6g", "0.7g"};
  return list;
}

// The texts are not checked against the lists: a soil other than "E" with a magnitude other than
// "6.5" gives 6.
int ResponseSpectrumEditor::highestAcceleration(const std::string& soil, const std::string& magnitude) {
  if (soil == "E") return 3;
  return magnitude == "6.5" ? 5 : 6;
}

// Soil "C", magnitude "7.25" and acceleration "0.3g" give "M7C3.ars.txt".
std::string ResponseSpectrumEditor::spectrumFileName(const std::string& soil, const std::string& magnitude,
                                                     const std::string& acceleration) {
  std::string name = "M";
  if (!magnitude.empty()) name += magnitude[0];
  name += soil;
  if (acceleration.size() > 2) name += acceleration[2];
  return name + ".ars.txt";
}

bool ResponseSpectrumEditor::readSpectrumFile(const std::string& path, std::vector<double>& periods,
                                              std::vector<double>& values) {
  periods.clear();
  values.clear();
  // Binary mode leaves line breaks untranslated, so the carriage return of a Windows line is
  // removed below.
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // Every line whole, however long, up to the end of the file; the last one without its break too.
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '\t', ' ');
    // Words after the second play no part. An empty line still adds a point, 0 and 0, so both
    // lists keep one entry per line.
    const std::vector<std::string> words = splitWords(line, 2);
    periods.push_back(spectrumNumber(words[0]));
    values.push_back(spectrumNumber(words[1]));
  }
  return true;
}

// A position outside the list, such as -1, gives an empty text, which loadSpectrum takes as no
// choice.
std::string ResponseSpectrumEditor::entry(const std::vector<std::string>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : std::string();
}

std::string ResponseSpectrumEditor::getSoilProfile() const {
  return entry(soils(), soil);
}

std::string ResponseSpectrumEditor::getMagnitude() const {
  return entry(magnitudes(), magnitude);
}

std::string ResponseSpectrumEditor::getAcceleration() const {
  return entry(accelerations(), acceleration);
}

std::string ResponseSpectrumEditor::getModalCombination() const {
  return modalCombination == 0 ? "CQC" : modalCombination == 1 ? "SRSS" : "?";
}

// The old points go first, so a choice out of range leaves both lists empty and checkCurve then
// answers kNoCurve.
void ResponseSpectrumEditor::loadSpectrum() {
  periods.clear();
  values.clear();
  if (kind == 1) {
    // The result can be ignored, because a file that does not open leaves both lists empty.
    readSpectrumFile(fileName, periods, values);
    return;
  }
  const std::string soilText = getSoilProfile();
  const std::string magnitudeText = getMagnitude();
  const std::string accelerationText = getAcceleration();
  if (soilText.empty() || magnitudeText.empty() || accelerationText.empty()) return;
  ATC32curve().getCurve(soilText, magnitudeText, accelerationText, periods, values);
}

std::string ResponseSpectrumEditor::checkFileName() const {
  return fileName.empty() ? kNoFileName : "OK";
}

std::string ResponseSpectrumEditor::checkCurve() const {
  return periods.size() < 2 || values.size() < 2 ? kNoCurve : "OK";
}

// The soil, magnitude and acceleration are written for a site file too, and the file name for an
// ATC-32 curve; the two flags tell which source applies. A kind other than 0 or 1 sets both flags
// to 0.
void ResponseSpectrumEditor::copyTo(SAPinput& options) const {
  options.setResponseSpectrum(includeResponseSpectrum() ? 1 : 0);
  options.setUseCurve(isATC32() ? 1 : 0);
  options.setUseFile(isSiteSpecific() ? 1 : 0);
  options.setSpectrumFile(getFileName());
  options.setSoilType(getSoilProfile());
  options.setMagnitude(getMagnitude());
  options.setAcceleration(getAcceleration());
  options.setModalCombination(getModalCombination());
  options.setScaleFactor(getScaleFactor());
  options.setCurve(getPeriods(), getSpectrumValues());
}
