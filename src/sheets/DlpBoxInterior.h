#pragma once

#include <string>
#include <vector>

#include "sheets/SectionPage.h"

// "Interior Girders": how many interior webs there are, how they are
// distributed (Equal, Symmetrical or Individual), and one thickness and spacing
// for all or a thickness and a distance per web. The per-web lists grow with
// the count and never shrink, so webs dropped by a lower count come back with
// their own texts when it rises again.
class DlpBoxInterior : public SectionPage {
 public:
  enum : int {
    IDC_WEB_LIST = 1050,
    IDC_WEB_COUNT = 1125,
    IDC_THICK_LABEL = 1126,
    IDC_DIST_LABEL = 1127,
    IDC_EQUAL = 1128,
    IDC_SYMMETRICAL = 1129,
    IDC_INDIVIDUAL = 1130,
    IDC_DIST = 1132,
    IDC_THICK = 1133,
    IDC_MORE_INFO = 1327,
  };
  // The shape's interior web types, which are also the radio indices.
  enum : int { kEqual = 0, kSymmetrical = 1, kIndividual = 2 };

  static constexpr const char* kInfoTitle = "Information about Web Distribution";
  static const char* const kInfoText;

  DlpBoxInterior();
  ~DlpBoxInterior() override;

  void fillWebList();
  void updateControls();
  bool OnSetActive() override;
  void DoDataExchange(PageExchange& exchange) override;

  static int webTypeToChoice(int webType) { return webType >= 0 && webType <= 2 ? webType : -1; }
  static int choiceToWebType(int choice) { return choice == 2 || choice == 1 ? choice : 0; }
  // The web type of the radio that is set now.
  int getCheckedWebType() const;

  // The count as strtol reads it; characters after the number (a blank
  // included) are an error, and so is a negative count. An empty text is 0.
  int readNumberOfInteriorWebs(std::string& error) const;
  double readInteriorWebThickEqual(std::string& error) const;
  double readInteriorWebDistEqual(std::string& error) const;
  // Per web up to the count; at the first bad entry its error and the values
  // before it.
  std::vector<double> readInteriorWebThicks(std::string& error) const;
  std::vector<double> readInteriorWebDists(std::string& error) const;

  void OnDistributionClicked();
  void OnWebCountChanged();
  void OnWebSelected();
  void OnWebEdited();
  void OnWebUnitPicked();
  void OnMoreInfo();

  int selectedWeb = 0;
  int distributionChoice = 0;
  int webCount = 0;
  std::string equalThickText;
  std::string equalDistText;
  std::vector<std::string> webThickTexts;
  std::vector<std::string> webDistTexts;

 protected:
  // The T girder's twin: its template, and any distribution allowed with no
  // webs.
  DlpBoxInterior(int templateId, bool zeroCountNeedsEqual);

 private:
  void onTyped(int) override { OnWebEdited(); }
  void onPicked(int) override { OnWebUnitPicked(); }
  bool individual() const { return getCheck(IDC_INDIVIDUAL) != 0; }
  bool selectedIsWeb() const {
    return selectedWeb >= 0 && selectedWeb < static_cast<int>(webThickTexts.size()) &&
           selectedWeb < static_cast<int>(webDistTexts.size());
  }
  void showWebTexts(const std::string& thick, const std::string& dist);
  std::vector<double> readWebTexts(const std::vector<std::string>& texts, const std::string& message,
                                   std::string& error) const;

  bool zeroCountNeedsEqual_;
  // Set while the members are loaded into the controls: the count's change
  // handler then must not take the fields for the user's typing.
  bool loading_ = false;
};
