#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlp.h"

class BridgeModelInput;
class Stiffness;

// How the spans meet a bent or a support: continuous or jointed, and for the span behind and, when
// jointed, the span ahead a connection type (its radio index is the ConnectionHorz type itself)
// with a translation and a rotation spring for "Springs". The spring lists are the model's
// TRANSLATION and ROTATION sets, read once when the page is made: a set defined while the dialog
// is open is offered the next time it opens.
class BaseDlpConnection : public BaseDlp {
 public:
  static constexpr int IDC_JOINTED = 1324;
  static constexpr int IDC_BACK_GROUP = 1326;
  static constexpr int IDC_BACK_FIRST = 21310;
  static constexpr int IDC_BACK_FREE = 21313;
  static constexpr int IDC_BACK_SPRINGS = 21315;
  static constexpr int IDC_BACK_TRANSLATION = 1320;
  static constexpr int IDC_BACK_ROTATION = 1321;
  static constexpr int IDC_AHEAD_GROUP = 1325;
  static constexpr int IDC_AHEAD_FIRST = 31315;
  static constexpr int IDC_AHEAD_FREE = 31318;
  static constexpr int IDC_AHEAD_SPRINGS = 31320;
  static constexpr int IDC_AHEAD_TRANSLATION = 1322;
  static constexpr int IDC_AHEAD_ROTATION = 1323;
  static constexpr int IDC_MORE_INFO = 1327;
  static constexpr int kRadioCount = 6;
  static constexpr int kSpringConnection = 5;

  BaseDlpConnection(DialogTemplate pageTemplate, const BridgeModelInput* model);
  ~BaseDlpConnection() override;

  // The connection controls of both templates, their top edge at `top` in dialog units.
  static std::vector<ControlTemplate> connectionControls(int top);

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void fillSpringLists();
  virtual void showConnection();
  virtual void updateControls();
  virtual void disableControls();

  // The collecting operations report no error; the texts are cleared for the caller's check.
  bool getJointed(std::string& error) const;
  // Side 'A' the ahead group, any other the back group; a disabled radio is read like the others.
  int getConnectionType(char side, std::string& error) const;
  // Kind 'T' translation, any other rotation; none when that kind has no sets.
  Stiffness* getSpring(char side, char kind, std::string& error) const;

  static int toCheckState(bool value) { return value ? 1 : 0; }
  static bool fromCheckState(int state) { return state == 1; }
  // 1 to 5 stand for themselves and every other value for FIX (0); the side does not matter.
  static int toRadioIndex(char side, int connectionType);
  static int toConnectionType(char side, int index);
  // The position in the kind's list, -1 when the set is not there.
  int findSpringIndex(char kind, const Stiffness* stiffness) const;
  Stiffness* getSpringAt(char kind, int index) const;

  int jointedState = 0;
  int backConnectionIndex = 0;
  int backTranslationIndex = 0;
  int backRotationIndex = 0;
  int aheadConnectionIndex = 0;
  int aheadTranslationIndex = 0;
  int aheadRotationIndex = 0;
  // Positions in the model's stiffness collection, in collection order.
  std::vector<int> translationSprings;
  std::vector<int> rotationSprings;
  // "Bent" offers no free connection.
  std::string memberKind;

 protected:
  const BridgeModelInput* model() const { return model_; }

 private:
  const std::vector<int>& springList(char kind) const {
    return kind == 'T' ? translationSprings : rotationSprings;
  }
  int checkedIndex(int firstId) const;
  void fillSpringList(const std::vector<int>& springs, int backId, int aheadId, int backIndex,
                      int aheadIndex);
  void onConnectionClicked(int firstId, int& storedIndex);

  const BridgeModelInput* model_;
};

// The bent's "Connection to Span(s)" page: the base with the member kind "Bent".
class DlpMemberConnection : public BaseDlpConnection {
 public:
  explicit DlpMemberConnection(const BridgeModelInput* model);
};
