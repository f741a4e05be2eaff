#include "exchange/BentExport.h"

#include <algorithm>
#include <cmath>

#include "core/LineFileWriter.h"
#include "core/PersistentTextEncoding.h"
#include "loads/LoadManager.h"
#include "sections/BaseShape.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace bent_export {

namespace {

template <class T>
void appendOnce(std::vector<T*>& list, T* object) {
  if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

}  // namespace

LiveLoadData collectLiveLoadData(const LoadManager* loads, const Specification* specification) {
  LiveLoadData data;
  if (loads == nullptr || !loads->isLoadTypeActive(2, -1)) return data;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads->getVehicles(vehicles, active);
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    if (i >= active.size() || active[i] == 0 || vehicles[i] == nullptr) continue;
    data.vehicles.push_back(vehicles[i]);
    data.vehicleIndices.push_back(static_cast<int>(i));
  }
  for (const LiveLoadVehicle* vehicle : data.vehicles) {
    for (int c = 0; c < vehicle->getNumEnvelopeVehicles(); ++c) {
      LongTruck* truck = vehicle->getLongTruck(c);
      if (truck != nullptr && (specification == nullptr || !specification->isSpecTruck(truck)))
        appendOnce(data.userTrucks, truck);
      LaneLoad* lane = vehicle->getLaneLoad(c);
      if (lane != nullptr && (specification == nullptr || !specification->isSpecLane(lane)))
        appendOnce(data.userLanes, lane);
    }
  }
  return data;
}

void rotatePair(double& x, double& y, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double rx = c * x - s * y;
  const double ry = s * x + c * y;
  x = rx;
  y = ry;
}

void rotateComponents6(std::vector<double>& values, double angle) {
  if (values.size() != 6) return;
  rotatePair(values[1], values[2], angle);
  rotatePair(values[4], values[5], angle);
}

Rectangle equivalentRectangle(const BaseShape& shape) {
  const SectionProperties p = shape.getSectionProperties(true);
  if (!(p.Area > 0.0 && p.Ixx > 0.0 && p.Iyy > 0.0)) return {};
  const double w0 = std::pow(144.0 * p.Iyy * p.Iyy * p.Iyy / p.Ixx, 0.125);
  const double h0 = std::pow(144.0 * p.Ixx * p.Ixx * p.Ixx / p.Iyy, 0.125);
  const double k = std::sqrt(p.Area / (w0 * h0));
  return {w0 * k, h0 * k};
}

std::string toWindows1252(std::string_view text, bool& replaced) {
  replaced = false;
  std::string bytes;
  bytes.reserve(text.size());
  while (!text.empty()) {
    char32_t codePoint = 0;
    const int length = decodeUtf8(text, codePoint);
    if (length == 0) {
      bytes += '?';
      replaced = true;
      text.remove_prefix(1);
      continue;
    }
    if (const auto byte = unicodeToWindows1252(codePoint)) {
      bytes += static_cast<char>(*byte);
    } else {
      bytes += '?';
      replaced = true;
    }
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return bytes;
}

void saveBentFile(const std::string& path, const std::vector<std::string>& lines, FileEncoding encoding) {
  if (encoding == FileEncoding::utf8) {
    saveLines(path, lines);
    return;
  }
  std::vector<std::string> encoded;
  encoded.reserve(lines.size());
  bool replaced = false;
  for (const std::string& line : lines) encoded.push_back(toWindows1252(line, replaced));
  saveLines(path, encoded);
}

}  // namespace bent_export
