#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sheets/PageEditOwner.h"

// The cable's path within one span: the path type (which of the left end, low point and right end
// have a known, horizontal slope), the three locations in percent of the span and the three
// vertical offsets. Each type enables only the parameters its shape uses; every field is tested on
// leaving, the disabled ones included.
class DlpPSparabolic : public NotifyingPage {
 public:
  enum : int {
    IDC_PATH_TYPE = 1364,
    IDC_LLT = 1342,
    IDC_LLP = 1343,
    IDC_LRT = 1345,
    IDC_YLT = 1339,
    IDC_YLP = 1340,
    IDC_YRT = 1341,
  };

  DlpPSparabolic();
  ~DlpPSparabolic() override;

  void DoDataExchange(PageExchange& exchange) override;
  bool OnSetActive() override;

  void showPath();
  void updateControls();
  void disableControls();

  // A known-slope code's position in the list, -1 when absent; a position's code, 0 out of range.
  int toPathTypeIndex(int knownSlope) const;
  int toKnownSlope(int index) const;

  int getPathType() const;
  double getLLT() const;
  double getLLP() const;
  double getLRT() const;
  std::string getYLT() const { return getText(IDC_YLT); }
  std::string getYLP() const { return getText(IDC_YLP); }
  std::string getYRT() const { return getText(IDC_YRT); }

  // Whether the path type's pictures were prepared; that happens on the first activation only.
  bool isListAttached() const { return listAttached_; }
  // The window's picture list follows the first activation.
  void setListAttachment(std::function<void()> attach) { attachList_ = std::move(attach); }

  int pathTypeIndex = 0;
  double llt = 0.0;
  double llp = 0.0;
  double lrt = 0.0;
  std::string yltText;
  std::string ylpText;
  std::string yrtText;
  std::vector<int> pathTypeCodes;

 private:
  void onPathTypeChanged();

  bool listAttached_ = false;
  std::function<void()> attachList_;
};

// The six path types' texts, in list order.
std::vector<std::string> pathTypeTexts();
