#pragma once

#include <memory>
#include <vector>

class FactoredResponse;
class LoadCase;
class LoadComb;
class LoadStage;

// The factored responses of one combination at one stage, one per load case of the point in the
// point's order. Owns them.
class CombTypeResponse {
 public:
  CombTypeResponse(const LoadComb& combination, std::vector<std::unique_ptr<FactoredResponse>> responses,
                   const LoadStage& stage);
  virtual ~CombTypeResponse();
  // Copies are deep.
  CombTypeResponse(const CombTypeResponse& other);
  CombTypeResponse& operator=(const CombTypeResponse& other);

  const LoadComb& getLoadComb() const { return *combination_; }
  const LoadStage& getLoadStage() const { return *stage_; }
  // The first response of that case (by identity); null when the case is not among them.
  FactoredResponse* findResponse(const LoadCase* loadCase) const;
  // Appends every response, in order; they stay owned here.
  void appendResponses(std::vector<FactoredResponse*>& out) const;
  // FactoredResponse::recomputeLoadType of every response, in order.
  void recomputeLoadType(int loadTypeCode);

 private:
  const LoadComb* combination_;
  std::vector<std::unique_ptr<FactoredResponse>> responses_;
  const LoadStage* stage_;
};
