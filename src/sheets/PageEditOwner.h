#pragma once

#include "ui/BaseDlp.h"

// The dialog that owns a sheet whose edits change its previews or derived values: the cable,
// stirrup and flexural row dialogs. It decides itself whether it is ready to redraw.
class PageEditOwner {
 public:
  virtual ~PageEditOwner() = default;
  virtual void onPageEdited() = 0;
};

// A page that tells its owning dialog of the user's edits. Values the page writes itself (loading
// its members, showing them) tell nothing: the dialog asked for them and redraws on its own.
class NotifyingPage : public BaseDlp {
 public:
  explicit NotifyingPage(DialogTemplate pageTemplate) : BaseDlp(std::move(pageTemplate)) {}

  void setEditOwner(PageEditOwner* owner) { owner_ = owner; }
  PageEditOwner* editOwner() const { return owner_; }

 protected:
  void notifyEdited() const {
    if (owner_ != nullptr && quiet_ == 0) owner_->onPageEdited();
  }

  // Silences the notifications while the page writes its own values.
  class Quiet {
   public:
    explicit Quiet(const NotifyingPage& page) : page_(page) { ++page_.quiet_; }
    ~Quiet() { --page_.quiet_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

   private:
    const NotifyingPage& page_;
  };

 private:
  PageEditOwner* owner_ = nullptr;
  mutable int quiet_ = 0;
};
