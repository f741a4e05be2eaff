#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/BaseDlp.h"

class SectionPageOwner;

// A template row of the section pages: a label and a value combo to its right (`labelWidth` > 0),
// or under it (`labelWidth` 0). No label when the text is empty (a field the variant hides).
void addValueRow(DialogTemplate& page, int id, const std::string& label, int x, int y, int labelWidth);

// The pages with a left and a right group of the same fields: two groups side by side (1331 and
// 1332), each label over its field, and the symmetry box 1330 under them.
struct SideRow {
  int leftId;
  int rightId;
  std::string label;
};
DialogTemplate sidesTemplate(int id, const std::string& caption, const std::string& leftGroup,
                             const std::string& rightGroup, const std::string& symmetricBox,
                             const std::vector<SideRow>& rows);
// The "Overall" pages: "Label" and the name field 1101 above two groups of two value rows each,
// the four fields (id and label) in order from the top.
DialogTemplate overallPageTemplate(int id, const std::string& lowerGroup,
                                   const std::vector<std::pair<int, std::string>>& fields);

// What every page of the girder section sheets shares: value-with-unit fields of "minor_length",
// read operations that parse the field's current text (the converter's error first, then the
// field's own test), a name field that is trimmed both ways, and the call back to the hosting
// dialog on every typed change. A page knows nothing of the shape.
class SectionPage : public BaseDlp {
 public:
  // `any` parses the text but tests no range: a field the user cannot see must not block the page.
  enum class Rule { positive, notNegative, any };

  // One dimension field: its control, the member holding its text, its test and its message.
  struct Field {
    int id = 0;
    std::string* member = nullptr;
    Rule rule = Rule::any;
    std::string message;
  };

  explicit SectionPage(DialogTemplate pageTemplate) : BaseDlp(std::move(pageTemplate)) {}

  void setOwner(SectionPageOwner* owner) { owner_ = owner; }
  SectionPageOwner* owner() const { return owner_; }

  // The current text of the field parsed; the error text is the converter's, else the field's
  // message when the value fails the test, else empty. The value is returned in every case.
  double readField(const Field& field, std::string& error) const;

  // The stored value a field was first shown with, and the text it was shown as. While the field
  // still holds that text, reads and the page test take the stored value instead of the text parsed
  // again, so a field the user did not touch keeps every decimal of the document, not only the
  // displayed ones.
  void keepShownValue(int id, const std::string& text, double value);

 protected:
  // The field's member and control exchanged as text; when saving, the converter's error and then
  // the field's test end the exchange.
  double exchangeField(PageExchange& exchange, const Field& field);
  void exchangeFields(PageExchange& exchange, const std::vector<Field>& fields);
  // The name trimmed in both directions; a blank one fails with the message.
  static void exchangeName(PageExchange& exchange, int id, std::string& member, const std::string& message);
  std::string readTrimmedText(int id, const std::string& emptyMessage, std::string& error) const;

  // Drop-down fills the unit list; typing runs onTyped, picking an entry onPicked.
  void bindValueField(int id);
  void bindNameField(int id);
  virtual void onTyped(int id);
  virtual void onPicked(int) {}

  void refreshOwner() const;
  void updateOwnerCaptions() const;

 private:
  struct ShownValue {
    std::string text;
    double value = 0.0;
  };
  // The text parsed, or the kept value while the text is the one shown.
  bool readLength(int id, const std::string& text, double& value, std::string& error) const;

  SectionPageOwner* owner_ = nullptr;
  std::map<int, ShownValue> shownValues_;
};

// A section page whose right side can follow its left: check box 1330 ("Symmetric ...") mirrors
// each left field into its right twin. The box is not stored; the owner sets it after embedding
// from the member texts. Typing mirrors then refreshes; picking a unit mirrors without a refresh.
class SymmetricSectionPage : public SectionPage {
 public:
  static constexpr int IDC_SYMMETRIC = 1330;
  static constexpr int IDC_LEFT_GROUP = 1331;
  static constexpr int IDC_RIGHT_GROUP = 1332;

  struct MirrorPair {
    int left = 0;
    int right = 0;
    const std::string* leftMember = nullptr;
    const std::string* rightMember = nullptr;
  };
  // The captions of the two groups with the box set and clear; no captions change when
  // `withCaptions` is false.
  struct Symmetry {
    std::vector<MirrorPair> pairs;
    bool withCaptions = true;
    std::string symmetricCaption, leftCaption, rightCaption;
  };

  SymmetricSectionPage(DialogTemplate pageTemplate, Symmetry symmetry);

  // Set exactly when every left member text equals its right one.
  void initSymmetric();
  // Captions and the right fields' enabling from the box.
  void updateSymmetric();
  bool isSymmetric() const { return hasControl(IDC_SYMMETRIC) && getCheck(IDC_SYMMETRIC) != 0; }

 protected:
  void onTyped(int id) override;
  void onPicked(int id) override;
  // Copies every left text into its right twin while the box is set; the writes start no handler.
  void mirror();

 private:
  void onSymmetricClicked();

  Symmetry symmetry_;
};
