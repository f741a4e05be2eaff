#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "structural/FrameInput.h"
#include "structural/StructuralModel.h"

class DataTransport;
class FE_CrossSectionBeam;
class FE_Node;
class ME_Element;
class ME_Frame;
class SAPinput;
class SplineBent;
class SplineColumn;
class SplineSpan;
class SplineSupport;

// The FE frame model of the bridge: one member generator per span, bent, column and support,
// joined by rigid links and six-component springs.
class SplineModel : public StructuralModel {
 public:
  // Reads the whole bridge into records; raises the bridge model's errors unchanged.
  using BridgeReader = std::function<FrameInput()>;

  // Without a reader the model reads the application's bridge model (an empty bridge when there
  // is none).
  explicit SplineModel(std::unique_ptr<FE_DriverInterface> driver, BridgeReader reader = {});
  ~SplineModel() override;

  void buildModel() override;
  // Builds from records read beforehand: they are checked and every member is laid out before
  // the first FE object is made, so a refused bridge leaves the analysis empty.
  void buildModel(FrameInput input);
  void clearModel() override;
  void solve() override;
  std::string getClassName() const override { return "SplineModel"; }
  void provideData(DataTransport& record) override;
  virtual void applyLoads() {}

  // The analysis stands in for these in its tests.
  virtual void writeInputAndResults(const std::string& path);
  virtual void writeInput(const std::string& path);
  virtual void writeSAPInput(const std::string& path, const SAPinput& parameters);

  SplineSpan* findSplineSpan(const void* span) const;
  SplineBent* findSplineBent(const void* bent) const;
  SplineColumn* findSplineColumn(const void* column) const;
  SplineSupport* findSplineSupport(const void* support) const;
  SplineSupport* findColumnSupport(const void* column) const;

  // The section callback the analysis calls while it meshes a frame.
  void computeSectionProps(ME_Frame* frame, double position, FE_CrossSectionBeam* section) const;

  const std::vector<std::unique_ptr<SplineSpan>>& getSpans() const { return spans_; }
  const std::vector<std::unique_ptr<SplineBent>>& getBents() const { return bents_; }
  const std::vector<std::unique_ptr<SplineColumn>>& getColumns() const { return columns_; }
  const std::vector<std::unique_ptr<SplineSupport>>& getSupports() const { return supports_; }
  const std::vector<FE_Node*>& getExtraNodes() const { return extraNodes_; }
  const std::vector<ME_Element*>& getLinks() const { return links_; }
  const std::vector<ME_Element*>& getSprings() const { return springs_; }

 private:
  void connectMembers();
  void connectSide(FE_Node*& spanNode, FE_Node* subNode, const std::array<FrameSpring, 2>& connection);
  FE_Node* copyNode(const FE_Node* node);
  void addLink(FE_Node* first, FE_Node* second);
  void addSpring(FE_Node* first, FE_Node* second, const FrameSpring& spring);
  FE_Node* spanEndNode(int span, bool end, const std::string& at) const;

  BridgeReader reader_;
  std::unique_ptr<FrameInput> input_;
  std::vector<std::unique_ptr<SplineSpan>> spans_;
  std::vector<std::unique_ptr<SplineBent>> bents_;
  std::vector<std::unique_ptr<SplineColumn>> columns_;
  std::vector<std::unique_ptr<SplineSupport>> supports_;
  std::vector<FE_Node*> extraNodes_;
  std::vector<ME_Element*> links_;
  std::vector<ME_Element*> springs_;
};
