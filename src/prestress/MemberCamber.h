#pragma once

#include <array>
#include <vector>

#include "loads/LoadAnalysisParts.h"

// The camber of one span or bent column: the long-term displacements along it under dead load,
// added dead load and prestress after all losses, the total multiplied by 3.0 with prestress
// (4.0 without), and the table of the five positions the load manager answers from.
class MemberCamber : public Camber {
 public:
  static constexpr int kComponents = 6;
  static constexpr int kPositions = 5;
  static constexpr int kTableColumns = 20;
  static constexpr double kMultiplierWithPrestress = 3.0;
  static constexpr double kMultiplierWithoutPrestress = 4.0;

  using Components = std::array<std::vector<double>, kComponents>;

  explicit MemberCamber(BridgeObject* member) : Camber(member) {}

  void compute() override;
  std::vector<double> getPositions() const override { return positions_; }
  std::vector<double> getTableRow(int row) const override;

  std::vector<double> getDistances() const { return distances_; }
  // One component of the total along the member; empty outside 0 to 5.
  std::vector<double> getTotal(int component) const;

 private:
  // Adds one load's displacements over the points it shares with the first load that gave any;
  // the first sets the points up.
  void addLoad(const std::vector<double>& distances, const Components& values, Components& kind);
  void fillTable(bool addedDead, bool prestress);

  std::vector<double> distances_;
  Components total_;
  Components deadLoad_;
  Components addedDeadLoad_;
  Components prestress_;
  std::vector<double> positions_;
  std::array<std::vector<double>, 24> table_;
};
