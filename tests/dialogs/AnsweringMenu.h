#pragma once

// A page's pop-up menu ("New >>") answered by the test, one command per menu shown, in turn (0,
// nothing chosen, once they are used up); the menu in place before comes back when it goes.

#include <cstddef>
#include <utility>
#include <vector>

#include "ui/BaseDlp.h"

class AnsweringMenu : public PopupMenuService {
 public:
  explicit AnsweringMenu(std::vector<int> answers)
      : answers_(std::move(answers)), previous_(installPagePopupMenu(this)) {}
  ~AnsweringMenu() override { installPagePopupMenu(previous_); }
  AnsweringMenu(const AnsweringMenu&) = delete;
  AnsweringMenu& operator=(const AnsweringMenu&) = delete;
  int trackPopupMenu(const std::vector<Item>&, int, int) override {
    if (next_ >= answers_.size()) return 0;
    return answers_[next_++];
  }

 private:
  std::vector<int> answers_;
  std::size_t next_ = 0;
  PopupMenuService* previous_;
};
