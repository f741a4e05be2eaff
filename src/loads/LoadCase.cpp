/*
 * Builds, stores and prints a load case held as two lists matched by index, components and signs.
 * The constructors fill both through add, which keeps them equally long, while persist transfers
 * each list separately.
 */
#include "loads/LoadCase.h"

#include "core/Persistence.h"

LoadCase::LoadCase(int first, char sign, int second, char secondSign, int third) {
  add(first, sign);
  // A skipped second does not stop the third: (3, '+', -1, ' ', 5) holds components 3 and 5.
  if (second >= 0) add(second, secondSign);
  if (third >= 0) add(third, ' ');
}

LoadCase::LoadCase(int first, char sign, int c2, int c3, int c4, int c5) {
  add(first, sign);
  for (int component : {c2, c3, c4, c5}) add(component, ' ');
}

LoadCase::LoadCase(int first, char sign, int c2, int c3) {
  add(first, sign);
  add(c2, ' ');
  add(c3, ' ');
}

void LoadCase::add(int component, char sign) {
  dofPriority_.push_back(component);
  dofMaximize_.push_back(sign);
}

void LoadCase::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferIntList("DOFpriority", dofPriority_);
  persistence.transferCharList("DOFmaximize", dofMaximize_);
  persistence.transferString("DLqualifier", dlQualifier_);
}

std::string LoadCase::getPriorityText() const {
  static const char* const kCodes[] = {"AX", "VY", "VZ", "TX", "MY", "MZ"};
  std::string text;
  for (std::size_t i = 0; i < dofPriority_.size(); ++i) {
    if (i > 0) text += "  ";
    const int component = dofPriority_[i];
    // A number outside 0 to 5 adds no code, which keeps the table index in range; the default
    // case's -1 thus gives an empty text.
    if (component >= 0 && component <= 5) text += kCodes[component];
    // A case read from a document may carry fewer signs than components.
    const char sign = i < dofMaximize_.size() ? dofMaximize_[i] : ' ';
    if (sign != ' ') text += sign;
  }
  return text;
}
