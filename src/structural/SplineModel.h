#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "structural/FrameInput.h"
#include "structural/StructuralModel.h"

class BasicLoad;
class BasicLoadSet;
class BridgeObject;
class FE_CrossSectionBeam;
class FE_LoadCase;
class FE_Node;
class FE_SingularError;
class ME_Element;
class ME_Frame;
class SAPinput;
class SplineBent;
class SplineColumn;
class SplineSpan;
class SplineSupport;
class Transport6DOF;
class TransportDisplacement;
class TransportInfluence;
class TransportLine;
class TransportPoint;
class TransportTmatrix;

// The FE frame model of the bridge: one member generator per span, bent, column and support,
// joined by rigid links and six-component springs.
class SplineModel : public StructuralModel {
 public:
  // Reads the whole bridge into records; raises the bridge model's errors unchanged.
  using BridgeReader = std::function<FrameInput()>;

  // Without a reader the model reads the bridge of the sources it is built from (an empty bridge
  // when there is none).
  explicit SplineModel(std::unique_ptr<FE_DriverInterface> driver, BridgeReader reader = {});
  ~SplineModel() override;

  void buildModel(const StructuralSources& sources) override;
  // Builds from records read beforehand: they are checked and every member is laid out before
  // the first FE object is made, so a refused bridge leaves the analysis empty. The loads and
  // settings of the sources are applied (their bridge is not read).
  void buildModel(FrameInput input, const StructuralSources& sources = {});
  void clearModel() override;
  // Applies the loads and solves. A structure that cannot be solved raises MsgErrException
  // naming the member, the distance along it and the direction, then the FE node and equation.
  // A cancel asked for while it solves returns with no results at all.
  void solve() override;
  std::string getClassName() const override { return "SplineModel"; }
  // The finite-element requests (SplineModelResults.cpp), registered under
  // ProviderKind::structuralModel: displacements, six components, influence lines and
  // transformations at points (the FE load case chosen here, the values filled by the span or
  // column of the request's member), FE nodes and element lines. None changes the model.
  void answerRequests(ResultRouter& router) override;
  void provideData(TransportDisplacement& request) const;
  void provideData(Transport6DOF& request) const;
  void provideData(TransportInfluence& request) const;
  void provideData(TransportTmatrix& request) const;
  void provideData(TransportPoint& request) const { providePoints(request); }
  void provideData(TransportLine& request) const { provideLines(request); }

  // Load keys of caseKeys: the kind of load an FE load case stands for.
  enum LoadKey {
    UNIT_LOAD = 0,
    INITIAL_DEAD_LOAD = 1,
    DEAD_LOAD = 2,
    ADDED_DEAD_LOAD = 3,
    TEMPERATURE = 4,
    CREEP = 5,
    FIRST_INFLUENCE = 6,
    LAST_INFLUENCE = 7,
    FIRST_PRESTRESS = 8,
    LAST_PRESTRESS = 9,
    FIRST_USER = 10,
    LAST_USER = 11
  };
  // What the solve of the built model would keep for the active loads, counted before any load
  // case is made. The counts are at least what the solve makes; the factors are an estimate.
  struct AnalysisSize {
    double cases = 0.0;
    double equations = 0.0;       // meshing nodes included
    double resultPoints = 0.0;    // resultant requests of the spans and columns
    double solutionBytes = 0.0;   // the kept rows and the unit loads' scratch blocks of the solve
    double resultantBytes = 0.0;  // six values per load case at every result point, in memory
    double scratchBytes = 0.0;    // the unit loads' resultants kept in a scratch file instead
    bool scratchInMemory = false; // that file lies on a file system held in memory: it counts
    double lineCacheBytes = 0.0;  // the live loads' influence lines of the points searched at once
    double searchBytes = 0.0;     // the tables each live search builds over the line it searches
    double factorBytes = 0.0;     // the sparse factors of the stiffness matrix
    double caseBytes = 0.0;       // each load case's own objects and the live searches' per case
    double stageBytes = 0.0;      // what the later stages keep per result point (see below)
    double totalBytes() const {
      return solutionBytes + resultantBytes + lineCacheBytes + searchBytes + factorBytes + caseBytes + stageBytes +
             (scratchInMemory ? scratchBytes : 0.0);
    }
  };
  // Bytes the stages after the solve take, measured as the growth of the resident memory of batch
  // runs (the example with 10 to 1,240 even result points per span and influence steps of 2 to
  // 0.01 ft, generated bridges of 40 and 100 spans). Per unit load walking the bridge: 8.5 kB
  // kept to the end and about 12 kB at the live loads' peak, counted as 14 kB. Per result point
  // from the solve to the report (unfactored and factored loads, the checks, the report): 160 to
  // 175 kB without tendons, counted as 180 kB; with tendons (their losses, the prestress design,
  // the stress checks, more load cases to factor) about 300 kB, counted as 140 kB more.
  static constexpr double kBytesPerUnitLoad = 14.0 * 1024.0;
  static constexpr double kBytesPerResultPoint = 180.0 * 1024.0;
  static constexpr double kBytesPerPrestressedPoint = 140.0 * 1024.0;
  // The report lists each tendon load set's responses and displacements (a tendon has two: before
  // and after the long-term losses) at the result points of its frame: two rows per set and point,
  // so a frame of many tendons grows with their product. Measured with the text written (generated
  // bridges of 75 and 150 spans with a tendon in each: 260 and 490 bytes a row), counted as 600.
  static constexpr double kBytesPerTendonSetPoint = 2.0 * 600.0;
  // A live search keeps tables over the lines it searches (the ordinates read by each axle, their
  // extremes and slopes by block, for the few lines of one component it keeps): per unit load and
  // search running at once, 0.6 to 0.8 kB of resident memory (the example at influence steps of
  // 0.02 to 0.001 ft on two and on eight threads), counted as 1. The address space the worker
  // threads reserve beyond what they keep resident (their stacks and heaps) is not counted here:
  // an address-space ceiling leaves that much less room (see readMemoryCeiling).
  static constexpr double kSearchBytesPerUnitLoad = 1.0 * 1024.0;
  // Factor entries per 6 x 6 block entry of the stiffness matrix assumed by the estimate. The
  // sparse factors of bridge frames (two to twenty spans, up to 10,000 even nodes) held about 40 %
  // as many: most entries of a frame's blocks are zero.
  static constexpr double kFactorFill = 1.0;
  // An analysis that would keep more than the limit is refused. The limit is this share of the
  // lowest of the machine's memory, the ceiling of the process's memory group (or a parent's)
  // and the room its address-space limit leaves (see readMemoryCeiling), or the fallback where
  // none can be read; an analysis the size of the memory would only end in swapping or a kill.
  static constexpr double kMemoryShare = 0.5;
  static constexpr double kFallbackAnalysisBytes = 2147483648.0;
  // The unit loads' resultants of a large analysis go to a scratch file: at most this many times
  // the limit, and no more than the free space where it is made.
  static constexpr double kScratchShare = 4.0;
  static double machineAnalysisBytes();
  // The limit this model applies: the machine's share unless set (0 returns to that).
  double getAnalysisByteLimit() const;
  void setAnalysisByteLimit(double bytes) { analysisByteLimit_ = bytes > 0.0 ? bytes : 0.0; }
  // Infinite for an influence step that is not positive and finite while live load is active.
  AnalysisSize estimateAnalysisSize() const;

  // Loads as FE load cases (SplineModelLoads.cpp). Makes one FE load case per active load of
  // the load manager the model was built with, in a fixed order (unit load, dead, added dead, temperature,
  // creep, influence cases, tendons, user sets), and records each case under its key. Raises
  // MsgErrException before any case is made for an influence step that is not positive and
  // finite, for an analysis that would keep more than its byte limit, and for a distributed
  // load of no length whose two values differ.
  virtual void applyLoads();
  // The FE load-case number of the first entry of the key, -1 when there is none.
  int findLoadCase(int key) const;
  // Places every load of the set (only those of the special code when the filter is not empty)
  // on the spans and columns it lies on. Without a case, one is made at the first object that
  // reaches a member, and its number is written through caseNumber (when given).
  void applyLoadSet(const BasicLoadSet& set, FE_LoadCase* loadCase, int* caseNumber,
                    const std::string& filter);

  const std::vector<int>& getCaseKeys() const { return caseKeys_; }
  const std::vector<int>& getCaseNumbers() const { return caseNumbers_; }
  // The position along the bridge of the unit load of each influence case, first to last.
  const std::vector<double>& getInfluencePositions() const { return influencePositions_; }
  // The FE load case each user load set (by its index in the load manager's list) made, or -1.
  const std::vector<int>& getUserSetCases() const { return userSetCases_; }
  // The FE load case each tendon load set (by its index in the tendon source's list) made, or -1.
  const std::vector<int>& getTendonSetCases() const { return tendonSetCases_; }
  // The entry of the index, -1 outside the table.
  int findUserSetCase(int index) const;
  int findTendonSetCase(int index) const;

  // Finite-element geometry for drawing.
  void providePoints(TransportPoint& record) const;
  void addElementLines(const std::vector<ME_Element*>& elements, TransportLine& record) const;
  std::vector<ME_Element*> linksAtSpan(const SplineSpan& span) const;
  std::vector<ME_Element*> linksAtBent(const SplineBent& bent) const;
  std::vector<ME_Element*> linksAtColumn(const SplineColumn& column) const;
  std::vector<ME_Element*> linksAtSupport(const SplineSupport& support) const;

  // The analysis stands in for these in its tests.
  virtual void writeInputAndResults(const std::string& path);
  virtual void writeInput(const std::string& path);
  virtual void writeSAPInput(const std::string& path, const SAPinput& parameters);

  SplineSpan* findSplineSpan(const void* span) const;
  SplineBent* findSplineBent(const void* bent) const;
  SplineColumn* findSplineColumn(const void* column) const;
  SplineSupport* findSplineSupport(const void* support) const;
  SplineSupport* findColumnSupport(const void* column) const;

  // Where a node lies in the bridge's terms: the span, column, bent or support that made it and
  // the distance along it (in the user's length unit). Empty for a node the model did not make.
  std::string describeNode(const FE_Node* node) const;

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
  void connectSide(FE_Node*& spanNode, FE_Node* subNode, const std::array<FrameSpring, 2>& connection,
                   const SubstructureInput& sub, int span);
  // A node at the place of another; the place says where it is in the bridge's terms.
  FE_Node* copyNode(const FE_Node* node, const std::string& place);
  // The solver's complaint in the bridge's terms, with its own words after them.
  std::string describeInstability(const FE_SingularError& error) const;
  // The span or column with a piece of no length, where it lies; empty when there is none.
  std::string describeCoincidentNodes() const;
  void addLink(FE_Node* first, FE_Node* second);
  void addSpring(FE_Node* first, FE_Node* second, const FrameSpring& spring);
  FE_Node* spanEndNode(int span, bool end, const std::string& at) const;

  // SplineModelLoads.cpp
  FE_LoadCase* makeLoadCase(int& number);
  void enterKey(int key, int number);
  // The same load on every span (unit load, wearing surface).
  void applyToAllSpans(FE_LoadCase& loadCase, const BasicLoad& load);
  // What the active loads will make, read once from the load manager (SplineModelLoads.cpp).
  struct LoadPlan;
  LoadPlan planLoads() const;
  AnalysisSize estimateAnalysisSize(const LoadPlan& plan) const;
  void checkInfluenceStep(double step) const;
  void checkAnalysisSize(const LoadPlan& plan) const;
  void checkLoadSet(const BasicLoadSet& set, const std::string& setName) const;
  // SplineModelResults.cpp
  int selectLoadCase(int loadType, bool hasKey, int key) const;
  template <class Request>
  void fillByMember(const BridgeObject* member, Request& request) const;
  void provideLines(TransportLine& record) const;
  std::vector<ME_Element*> linksAt(std::vector<const FE_Node*> nodes) const;

  BridgeReader reader_;
  // Not owned; set by the last build.
  const LoadManager* loads_ = nullptr;
  const AppSettings* settings_ = nullptr;
  std::unique_ptr<FrameInput> input_;
  double analysisByteLimit_ = 0.0;
  std::vector<std::unique_ptr<SplineSpan>> spans_;
  std::vector<std::unique_ptr<SplineBent>> bents_;
  std::vector<std::unique_ptr<SplineColumn>> columns_;
  std::vector<std::unique_ptr<SplineSupport>> supports_;
  std::vector<FE_Node*> extraNodes_;
  std::vector<std::string> extraNodePlaces_;  // one for each of extraNodes_
  std::vector<ME_Element*> links_;
  std::vector<ME_Element*> springs_;
  std::vector<int> caseKeys_;
  std::vector<int> caseNumbers_;
  std::vector<double> influencePositions_;
  std::vector<int> userSetCases_;
  std::vector<int> tendonSetCases_;
};
