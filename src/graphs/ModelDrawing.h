#pragma once

#include <map>
#include <memory>
#include <vector>

#include "graphics/ModelBaseDrawing.h"
#include "graphs/ModelDrawingLabels.h"

class BridgeObject;
class Color;
class GraphicElement;
class GraphicGroup;
class GraphicText;
class ModelViewActions;
class TransportLine;

// The model view's drawing of the bridge: members with their names, section outlines and
// interiors, cables, reinforcement rows and stirrups, and after an analysis the finite-element
// lines and nodes, as fourteen switches choose. Each model object drawn becomes one selectable
// group, which a double click or a right click on it maps back to the object. Geometry comes by
// request from the bridge model and the finite-element model; the drawing holds no copy of it.
// Once everything is drawn, the members' names are moved clear of every line and of every other
// text (ModelDrawingLabels.h), each as near to its member as that leaves room for, for the smallest
// scale a window of ordinary size draws the model at; a window drawing it smaller has them placed
// anew for its own scale (placeNamesForScale).
class ModelDrawing : public ModelBaseDrawing {
 public:
  ModelDrawing();
  ~ModelDrawing() override;

  const std::vector<GraphicElement*>* build() override;
  void onDoubleClick(GraphicElement* element) override;
  void onContextMenu(GraphicElement* element, const Point2D& screenPoint) override;

  // Not owned; null: clicks do nothing.
  void setActions(ModelViewActions* actions) { actions_ = actions; }

  // The object a group of the last build shows; null for any other element.
  BridgeObject* objectOf(const GraphicElement* element) const;

  // The members' names for a picture drawn at a scale, in pixels per drawing unit. A name placed
  // for one scale stands clear at every larger one, so at or above the scale the build placed them
  // for they stand where the build put them; below it they are placed anew for this scale, from
  // the same starting points against the same lines and texts. The names stay the same elements
  // (a picked name stays picked); nothing is placed again while the scale they are placed for does
  // not change. True when they moved.
  bool placeNamesForScale(double scale);
  // The scale the members' names stand clear at (and at every larger one): the build's, or the
  // last one they were placed for below it; 0 with no names.
  double getNamesScale() const { return namesScale_; }

  void setShowBridgeLabels(bool show) { showBridgeLabels_ = show; }
  bool isShowBridgeLabels() const { return showBridgeLabels_; }
  void setShowBridgeMembers(bool show) { showBridgeMembers_ = show; }
  bool isShowBridgeMembers() const { return showBridgeMembers_; }
  void setShowSectionOutlines(bool show) { showSectionOutlines_ = show; }
  bool isShowSectionOutlines() const { return showSectionOutlines_; }
  void setShowSectionInteriors(bool show) { showSectionInteriors_ = show; }
  bool isShowSectionInteriors() const { return showSectionInteriors_; }
  void setShowCables(bool show) { showCables_ = show; }
  bool isShowCables() const { return showCables_; }
  void setShowCableLabels(bool show) { showCableLabels_ = show; }
  bool isShowCableLabels() const { return showCableLabels_; }
  void setShowFlexureReinforcement(bool show) { showFlexureReinforcement_ = show; }
  bool isShowFlexureReinforcement() const { return showFlexureReinforcement_; }
  void setShowFlexureLabels(bool show) { showFlexureLabels_ = show; }
  bool isShowFlexureLabels() const { return showFlexureLabels_; }
  void setShowShearReinforcement(bool show) { showShearReinforcement_ = show; }
  bool isShowShearReinforcement() const { return showShearReinforcement_; }
  void setShowShearLabels(bool show) { showShearLabels_ = show; }
  bool isShowShearLabels() const { return showShearLabels_; }
  void setShowElements(bool show) { showElements_ = show; }
  bool isShowElements() const { return showElements_; }
  void setShowElementLabels(bool show) { showElementLabels_ = show; }
  bool isShowElementLabels() const { return showElementLabels_; }
  void setShowNodes(bool show) { showNodes_ = show; }
  bool isShowNodes() const { return showNodes_; }
  void setShowNodeLabels(bool show) { showNodeLabels_ = show; }
  bool isShowNodeLabels() const { return showNodeLabels_; }

  // The colours of the cable, flexural row and stirrup at that index of their model lists.
  static const Color& cableColor(int index);
  static const Color& flexureColor(int index);
  static const Color& shearColor(int index);

 private:
  // The group that the requests of one object fill, made by the first that answers a segment.
  struct ObjectGroup {
    std::unique_ptr<GraphicGroup> group;
    BridgeObject* object = nullptr;
  };

  void drawUndefinedModel();
  void drawBridge();
  void drawObject(BridgeObject& object);
  void drawFiniteElements();
  void drawNodes();
  // Asks the request as it is set up and adds what it answers to the object's group.
  void answer(TransportLine& request, bool showLines, bool showLabels, ObjectGroup& target);
  void appendGroup(ObjectGroup& target);
  // Where a column's and a bent's names start from: under a column's foot, on a bent's top.
  void placeClearOfGlyph(GraphicGroup& group, const BridgeObject& object) const;
  // Where the spans' and the supports' names start from: on the girder's top edge.
  void placeSupportLabels();
  void placeOverTheGirder(GraphicText& label, const std::vector<const GraphicGroup*>& girder) const;
  // Moves every member's name to the nearest place clear of all the drawing's lines and texts.
  void placeMemberLabels();
  void applyPlacements(const std::vector<model_labels::Placement>& placements);
  // The lines of an element (a circle as the square around it), and its texts other than the
  // members' names.
  void collectForLabels(const GraphicElement& element, std::vector<model_labels::Line>& lines,
                        std::vector<model_labels::FixedText>& fixed) const;
  // Spans, then bents and supports, then the columns of each bent, in the bridge's order.
  std::vector<BridgeObject*> members() const;

  ModelViewActions* actions_ = nullptr;
  // Group of the last build -> the object it shows. Owns neither.
  std::map<const GraphicElement*, BridgeObject*> objects_;
  // The members' names of the last build, in drawing order. Owns none.
  std::vector<GraphicText*> memberNames_;
  // What the names of the last build were placed against and from, kept for placing them anew at
  // another scale; the build's own placement and the scale it was made for.
  struct NamesToPlace {
    std::vector<model_labels::Line> lines;
    std::vector<model_labels::Label> labels;
    std::vector<model_labels::FixedText> fixed;
    std::vector<model_labels::Placement> built;
    double builtScale = 0.0;
  } namesToPlace_;
  double namesScale_ = 0.0;

  bool showBridgeLabels_ = true;
  bool showBridgeMembers_ = true;
  bool showSectionOutlines_ = true;
  bool showSectionInteriors_ = false;
  bool showCables_ = false;
  bool showCableLabels_ = false;
  bool showFlexureReinforcement_ = false;
  bool showFlexureLabels_ = false;
  bool showShearReinforcement_ = false;
  bool showShearLabels_ = false;
  bool showElements_ = false;
  bool showElementLabels_ = false;
  bool showNodes_ = false;
  bool showNodeLabels_ = false;
};
