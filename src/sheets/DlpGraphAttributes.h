#pragma once

#include <string>
#include <vector>

#include "sheets/GraphAttributePage.h"

class BridgePoint;

// The graph pages without load choices: the spans of a prestress graph, the members and six
// components of a response graph, and the points and components of influence lines.

// Kind 0: any number of spans.
class DlpGraph0DOFspan : public GraphMemberPage {
 public:
  explicit DlpGraph0DOFspan(const BridgeModel* model);
  ~DlpGraph0DOFspan() override;

 protected:
  void refresh() override;
};

// Kind 1: the members, one or linked spans, and any of the six components.
class DlpGraph6DOF : public GraphMemberPage {
 public:
  explicit DlpGraph6DOF(const BridgeModel* model);
  ~DlpGraph6DOF() override;

  void setDOFflags(const std::vector<int>& flags) { dofFlags = flags; }
  std::vector<int> getDOFflags();
  // After the owning dialog set another component type on the shown page.
  void refreshComponents();

  std::vector<int> dofFlags = std::vector<int>(6, 0);

 protected:
  void refresh() override;
};

// Kind 5: any of the bridge points and any of the six force components.
class DlpGraphInfluence : public GraphAttributePage {
 public:
  explicit DlpGraphInfluence(const BridgeModel* model);
  ~DlpGraphInfluence() override;

  void setDOFflags(const std::vector<int>& flags) { dofFlags = flags; }
  std::vector<int> getDOFflags();
  void setSelectedPoints(const std::vector<BridgePoint*>& chosen) { chosenPoints = chosen; }
  std::vector<BridgePoint*> getSelectedPoints();

  std::vector<BridgePoint*> points;
  std::vector<BridgePoint*> chosenPoints;
  std::vector<int> dofFlags = std::vector<int>(6, 0);

 protected:
  void refresh() override;

 private:
  void fillPoints();
};

// The six force components in the order of the response codes 0 to 5.
const std::vector<std::string>& forceComponentTexts();
