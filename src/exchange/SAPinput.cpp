/*
 * Fills the export parameters with their starting values and derives the spectrum's display name
 * from its path.
 */
#include "exchange/SAPinput.h"

#include "core/TextUtils.h"
#include "exchange/ATC32curve.h"

SAPinput SAPinput::exportDefaults() {
  SAPinput parameters;
  parameters.setResponseSpectrum(1);
  parameters.setUseCurve(1);
  parameters.setUseFile(0);
  parameters.setSpectrumFile("Unknown");
  parameters.setSoilType("B");
  parameters.setMagnitude("6.5");
  parameters.setAcceleration("0.2g");
  parameters.setModalCombination("CQC");
  parameters.setScaleFactor(0.3);
  std::vector<double> periods;
  std::vector<double> accelerations;
  // These three strings repeat the soil, magnitude and acceleration set above and must change with
  // them, or the points would belong to another curve.
  ATC32curve().getCurve("B", "6.5", "0.2g", periods, accelerations);
  parameters.setCurve(std::move(periods), std::move(accelerations));
  return parameters;
}

void SAPinput::setSpectrumFile(std::string path) {
  spectrumFile_ = std::move(path);
  // Folders go first, so a point in a folder name does not count as an extension.
  std::string name = fileNameOfPath(spectrumFile_);
  // A name whose only point leads it (".ars") keeps that point: removing stops when it no
  // longer shortens the name.
  while (name.find('.') != std::string::npos) {
    std::string shorter = removeFileExtension(name);
    if (shorter.size() >= name.size()) break;
    name = std::move(shorter);
  }
  spectrumName_ = std::move(name);
}
