#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"

// One way of driving a member's forces to an extreme: the force component whose maximum or
// minimum is sought, followed by the components that accompany it. The result envelopes act on
// the first component and its sign; the dead-load qualifier tells the factoring of dead loads
// which factor to take for the case ("MIN" under LRFD, the kind of member under LFD).
class LoadCase : public AppObject {
 public:
  // Force components of a member, in the order of the member results.
  static constexpr int kAX = 0;
  static constexpr int kVY = 1;
  static constexpr int kVZ = 2;
  static constexpr int kTX = 3;
  static constexpr int kMY = 4;
  static constexpr int kMZ = 5;

  // The first component always, the second (with its own sign) and the third (unsigned) only
  // when they are not negative; each is tested by itself.
  LoadCase(int first, char sign, int second, char secondSign, int third);
  // Exactly five components, only the first signed.
  LoadCase(int first, char sign, int c2, int c3, int c4, int c5);
  // Exactly three components, only the first signed.
  LoadCase(int first, char sign, int c2, int c3);
  // The case a document reader starts from for a new place of a list: the single component -1
  // without a sign, until the stored values replace it.
  LoadCase() : LoadCase(-1, ' ', -1, ' ', -1) {}
  LoadCase(const LoadCase&) = default;
  LoadCase& operator=(const LoadCase&) = default;
  ~LoadCase() override = default;

  std::string getClassName() const override { return "LoadCase"; }
  LoadCase* clone() const override { return new LoadCase(*this); }
  void persist(Persistence& persistence) override;

  // Component numbers 0-5, the sought one first.
  std::vector<int> getDOFpriority() const { return dofPriority_; }
  // One per component: '+' seek the maximum, '-' the minimum, ' ' no direction.
  std::vector<char> getDOFmaximize() const { return dofMaximize_; }
  std::string getDLqualifier() const { return dlQualifier_; }
  // The same without a copy, for the factoring repeated at every result point.
  const std::vector<int>& dofPriority() const { return dofPriority_; }
  const std::vector<char>& dofMaximize() const { return dofMaximize_; }
  const std::string& dlQualifier() const { return dlQualifier_; }
  void setDLqualifier(const std::string& qualifier) { dlQualifier_ = qualifier; }

  // The components as shown to the user, e.g. "MZ+  VY": two blanks between components, the
  // sign after a signed one.
  std::string getPriorityText() const;

 private:
  void add(int component, char sign);

  std::vector<int> dofPriority_;
  std::vector<char> dofMaximize_;
  std::string dlQualifier_;
};
