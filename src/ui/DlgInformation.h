#pragma once

#include <string>
#include <vector>

#include "ui/BaseDlg.h"

// The program's read-only text window: a heading and a body of paragraphs, shown modally. The
// "More Info" buttons (id 1327) show one of its four help topics; other callers give a caption,
// a heading and paragraphs of their own (batch messages, import errors, the version history).
// The setters take effect when the dialog opens.
class DlgInformation : public BaseDlg {
 public:
  static constexpr int kTemplateId = 255;
  static constexpr int kTitleId = 1197;
  static constexpr int kBodyId = 1102;

  explicit DlgInformation(QWidget* parent = nullptr);
  ~DlgInformation() override;

  static DialogTemplate dialogTemplate();

  // Empty texts leave the template's caption and heading.
  void setCaption(std::string text) { caption_ = std::move(text); }
  void setTitle(std::string text) { title_ = std::move(text); }
  void addParagraph(std::string text) { paragraphs_.push_back(std::move(text)); }
  void setParagraphs(std::vector<std::string> paragraphs) { paragraphs_ = std::move(paragraphs); }
  // 0 connections, 1 effective dimensions, 2 loads, 3 live load distribution: the heading and one
  // paragraph of the topic. Any other number changes nothing.
  void setTopic(int topic);

  bool OnInitDialog() override;

  // The body as the dialog shows it: the paragraphs joined by a blank line ("\r\n\r\n").
  std::string bodyText() const;

 private:
  std::string caption_;
  std::string title_;
  std::vector<std::string> paragraphs_;
};

// A help topic's heading and its paragraph (the pieces of its text joined), or empty texts for a
// number outside 0 to 3.
struct HelpTopic {
  std::string heading;
  std::string paragraph;
};
HelpTopic helpTopic(int topic);
