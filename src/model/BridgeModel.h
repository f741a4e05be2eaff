#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/Point3D.h"
#include "model/BridgeGeometry.h"
#include "sections/BridgeObject.h"
#include "sections/SectionProperties.h"

class Bent;
class BridgeConnectivity;
class BridgeFrame;
class BridgePoint;
class BridgeModelInput;
class ResultRouter;
class ModelSpanOrder;
class PrestressCable;
class Span;
class Substructure;
class TransportLine;
class TransportReinfFlex;
class TransportReinfShear;

// The root of the structure of one document, owned by the AppManager and stored under
// "BridgeModel": the input container with every input object and the connectivity record with
// their order along the bridge. It answers the geometry along the bridge for the objects in it.
// The application root makes the open document's model its context's bridge geometry.
class BridgeModel : public BridgeObject, public BridgeGeometry {
 public:
  // A new, empty bridge in the document's unit system.
  BridgeModel();
  BridgeModel(const BridgeModel&) = delete;
  BridgeModel& operator=(const BridgeModel&) = delete;
  ~BridgeModel() override;

  std::string getClassName() const override { return "Bridge"; }
  // The bridge's name on its identification record (the stored "Name" stays the model's own).
  std::string getName() const override;
  // A deep copy, made by writing the model to a document in memory and reading it back.
  BridgeModel* clone() const override;
  void persist(Persistence& persistence) override;
  // The references written in its own block are the connectivity's: insert and remove keep them
  // in step.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  // Refuses a document whose links leave the model (PersistenceException naming the key).
  void postLoad() override;

  BridgeModelInput* getModelInput() const { return input_.get(); }
  BridgeConnectivity* getConnectivity() const { return connectivity_.get(); }
  // The connectivity's orders (BridgeConnectivity::spansInOrder); empty without a connectivity.
  std::vector<Span*> spansInOrder() const;
  std::vector<Substructure*> substructuresInOrder() const;
  // The span order that the reinforcement walks when this is the open document's model (the
  // application root puts it in the document's context).
  ModelSpanOrder* getSpanOrder() const { return spanOrder_.get(); }

  // Geometry along the bridge. Distances from the bridge begin; angles in the internal unit.
  double getSpanBeginDistance(const Span* span) const override;
  double getSubstructureDistance(const Substructure* sub) const;
  double getTangentBearing(double distance) const override;
  double getNormalBearing(double distance) const override;
  Point3D getOrigin() const { return Point3D(); }
  Point3D getSpanPoint(const Span* span, double distance, const std::string& location) const;
  // Where the superstructure meets the substructure: the mean of the centroid points of the span
  // ends there, or the one that exists; the origin without spans.
  Point3D getSubstructurePoint(const Substructure* sub) const;
  Point3D getSubstructurePointAt(const Substructure* sub, double offset, double fraction) const;
  // The lower of the bottoms of the spans meeting at the bent (the one ahead when equal); 0.0
  // without spans.
  double getSoffitElevation(const Bent* bent) const;
  // The shortest span; 0.0 without spans.
  double getShortestSpanLength() const;

  // Walks that keep derived values in step after edits.
  void updateBentColumns();
  // Only while a specification change is being applied.
  void recomputeMaterials();
  void recomputeReinforcement();

  // The operations the analysis calls are virtual, so its tests can stand in for the model.
  virtual void assignCablesToFrames();
  virtual void buildFrames();
  // Points of list 1 (spans and columns) or 0 (superstructure only); all points for a null member.
  virtual int getNumBridgePoints(const BridgeObject* member, int list) const;
  virtual bool hasPrestressCables() const;
  // Some cable is to be designed for its jacking force.
  virtual bool hasCableDesignForPjack() const;
  // Refuses (reportError) the input values findValueProblem names before anything is computed.
  virtual void prepareForAnalysis();
  // The first input value an analysis cannot take -- a length that is not positive, a hinge or
  // change distance outside its span, a property factor or strength that is not positive -- named
  // with its object and field; empty when there is none.
  std::string findValueProblem() const;
  // Registers the requests the model answers (drawing lines, flexural and shear reinforcement at
  // a point) under ProviderKind::bridgeModel.
  void answerRequests(ResultRouter& router);
  // Each true when the model filled the request.
  bool provideData(TransportLine& request);
  bool provideData(TransportReinfFlex& request) const;
  bool provideData(TransportReinfShear& request) const;

  // Prestress cables.
  // The cables of the model input, in order, that belong to the extent.
  std::vector<PrestressCable*> getCablesWithin(Span* begSpan, double begDist, char begBrak, Span* endSpan,
                                               double endDist, char endBrak) const;
  // Every cable has paths in consecutive attached spans, typed SINGLE or BEGIN, MIDDLE..., END, each
  // beginning before it ends. Otherwise false, with the cable and path named in the problem text.
  bool areCablePathsValid(std::string* problem = nullptr) const;

  // The frames of the last buildFrames, in bridge order; owned by the model.
  std::vector<BridgeFrame*> getFrames() const;
  int getNumFrames() const { return static_cast<int>(frames_.size()); }

  // Result points. List 1 holds the points of every span and column (owned here), list 0 the
  // same span points only. They stay valid until the next analysis preparation.
  void computeBridgePoints();
  // Appends a member's run of points to list 1 (which takes ownership) or list 0.
  void registerBridgePoints(const std::vector<BridgePoint*>& points, const BridgeObject* member, int list);
  // Null member: the whole list; a frame or cable: the runs of every span; else the member's own run
  // (empty for a member not registered).
  std::vector<BridgePoint*> getBridgePoints(const BridgeObject* member, int list) const;
  // Changes whenever a point list is cleared or added to, and differs between models: a value
  // derived from the points and kept with the stamp it was made at is current while they match.
  std::uint64_t getPointListStamp() const { return pointListStamp_; }
  // The drivers of the effective-length and point-of-no-movement calculators.
  void computeEffectiveLengthFactors();
  void computePointOfNoMovement();
  void getPointOfNoMovement(std::vector<Span*>& spans, std::vector<double>& distances) const;

  // Factored section properties at a result point, kept for the current model revision; false
  // when none is kept.
  bool findPointProperties(const BridgePoint& point, SectionProperties& properties) const;
  void keepPointProperties(const BridgePoint& point, const SectionProperties& properties) const;

 private:
  // One of the two point lists: the points, the member of each run and the index of its last point.
  struct PointList {
    std::vector<BridgePoint*> points;
    std::vector<const BridgeObject*> members;
    std::vector<int> lastIndexes;
    std::unordered_map<const BridgeObject*, int> memberIndex;
  };
  struct KeptProperties {
    const BridgeObject* member;
    double distance;
    int side;
    SectionProperties properties;
  };
  void clearBridgePoints();
  void warnBeforeAnalysis() const;

  std::unique_ptr<BridgeModelInput> input_;
  std::unique_ptr<BridgeConnectivity> connectivity_;
  std::unique_ptr<ModelSpanOrder> spanOrder_;
  std::vector<std::unique_ptr<BridgeFrame>> frames_;
  std::vector<std::unique_ptr<BridgePoint>> ownedPoints_;
  PointList pointLists_[2];
  std::uint64_t pointListStamp_ = 0;
  std::vector<Span*> noMovementSpans_;
  std::vector<double> noMovementDistances_;
  // Caches for the walks along the bridge, valid for one model revision.
  mutable std::unordered_map<const Span*, double> beginDistances_;
  mutable std::uint64_t beginDistanceRevision_ = 0;
  mutable std::unordered_map<const BridgePoint*, KeptProperties> pointProperties_;
  mutable std::uint64_t pointPropertiesRevision_ = 0;
  // Set while a clone reads the document its original wrote, whatever the open file's version.
  bool readingOwnCopy_ = false;
};
