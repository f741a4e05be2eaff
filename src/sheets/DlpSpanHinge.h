#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/BaseDlp.h"

class ArchiBearing;
class BridgeModelInput;
class Stiffness;

// Up to two in-span hinges: for each, its distance from the span begin, the skew of the joint (an
// angle or a bearing) and its connection across the joint (a keyword type, or a translation and a
// rotation spring set of the model). Checks against the span length and between the hinges belong
// to the span dialog; the page checks single fields only, also those of hinges the count leaves
// unused, since the dialog stores both hinges.
class DlpSpanHinge : public BaseDlp {
 public:
  enum : int {
    IDC_COUNT = 1187,
    IDC_MORE_INFO = 1327,
  };

  // The controls of one hinge.
  struct HingeIds {
    int distance, angleRadio, bearingRadio, angle, bearing, type, translation, rotation;
  };
  static constexpr std::array<HingeIds, 2> kIds = {{
      {1132, 1204, 1205, 1208, 1227, 1155, 1320, 1321},
      {1134, 1206, 1207, 1209, 1229, 1157, 1322, 1323},
  }};

  // One hinge's working copy in display form.
  struct HingeFields {
    std::string distanceText;
    int skewChoice = 0;
    std::string angleText;
    std::string bearingText = "N 90 00 00 E";
    int connectionIndex = 0;
    int translationIndex = 0;
    int rotationIndex = 0;
  };

  // The spring lists are built once, from the model's stiffness sets at this moment.
  explicit DlpSpanHinge(const BridgeModelInput* model);
  ~DlpSpanHinge() override;

  void fillHingeCount();
  void fillConnectionTypes();
  void fillSpringLists();
  void showHinges();
  void updateControls();
  void disableControls();

  // The read operations of the owning dialog (hinge 1 or 2), each with an error text cleared first,
  // except getSkewType, which leaves it as it is.
  int getNumHinges(std::string& error) const;
  double getHingeDistance(int hinge, std::string& error) const;
  int getSkewType(int hinge, std::string& error) const;
  double getSkewAngle(int hinge, std::string& error) const;
  void getSkewBearing(int hinge, ArchiBearing& bearing, std::string& error) const;
  int getConnectionType(int hinge, std::string& error) const;
  // kind 'T' translation or 'R' rotation; null when the list is empty or nothing in it is chosen.
  Stiffness* getSpring(int hinge, char kind, std::string& error) const;

  // Between the model's codes and the controls' positions.
  static int skewTypeToChoice(int hinge, int skewType);
  static int choiceToSkewType(int choice);
  // A type's position in the offered list; 0 (the first type) when it is not offered.
  int connectionTypeIndex(int type) const;
  int connectionTypeAt(int index) const;
  int springIndex(char kind, const Stiffness* stiffness) const;
  Stiffness* springAt(char kind, int index) const;

  // A span whose hinge slides must keep that type: the lists then offer "Slider" after "Free".
  // Changes the meaning of the connection indices; set it before they are computed.
  void offerSlider(bool offered);
  bool sliderOffered() const;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  int numHingesIndex = 0;
  std::array<HingeFields, 2> hinges;
  std::vector<int> connectionTypes;
  std::vector<int> translationSprings;
  std::vector<int> rotationSprings;

 private:
  const HingeIds& ids(int hinge) const { return kIds[hinge == 2 ? 1 : 0]; }
  const std::vector<int>& springs(char kind) const {
    return kind == 'R' ? rotationSprings : translationSprings;
  }
  void fillSpringList(const std::vector<int>& springs, int firstId, int secondId, int firstIndex,
                      int secondIndex);
  void onTypeChosen(int hinge);

  const BridgeModelInput* model_;
};

// The text a spring connection chosen without both kinds of spring sets is refused with: the
// shared rule's words (field_rules::horizontalSprings), which a document is refused in too.
std::string springsMissingMessage();
