/*
 * Imports a deck of cards into the document by running several passes over the same lines, each
 * handed the same message list. The passes shown here pick their cards by the code in the last
 * three columns and ignore lines without a valid one. The split functions turn a card into its
 * field texts through the layouts of HXWcardFields. The passes share state through members such as
 * spanCardCount_, so their order in read matters.
 */
#include "exchange/HXWcreator.h"

#include <stdexcept>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreatorSupport.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "sections/BaseMaterial.h"

HXWcreator::HXWcreator(AppManager* manager) : manager_(manager ? manager : documentContext().document()) {
  // model and loads dereference manager_ without a test, so construction fails here when neither
  // the argument nor the document context supplies one.
  if (manager_ == nullptr) throw std::logic_error("HXWcreator: no document to import into");
}

HXWcreator::~HXWcreator() = default;

void HXWcreator::read(const Lines& lines, Messages& messages) {
  // Runs first, so that its messages about misread columns stand ahead of those of the later
  // passes.
  checkNumberColumns(lines, messages);
  readMaterialCards(lines, messages);
  readSectionCards(lines, messages);
  countMemberCards(lines, messages);
  readStructureCards(lines, messages);
  readTrialCards(lines, messages);
  readLiveLoadCards(lines, messages);
  readPrestressCards(lines, messages);
}

// The text for an invalid line equals no card code, so callers can compare the result directly and
// such a line drops out.
std::string HXWcreator::getCardCode(const std::string& line) {
  // At most 80 bytes, all below 0x80: as many characters as bytes.
  if (line.size() < 80) return "not a valid line";
  std::size_t plain = 0;
  while (plain < 80 && static_cast<unsigned char>(line[plain]) < 0x80) ++plain;
  if (plain == 80) return line.substr(77, 3);
  // Eighty bytes can be fewer than eighty characters: a line of 79 with one two-byte character
  // gets this far and is rejected here.
  if (cardLength(line) < 80) return "not a valid line";
  return cardColumns(line, 78, 3);
}

// Reports only; the lines stay as they are, and the later passes read the same fields again.
void HXWcreator::checkNumberColumns(const Lines& lines, Messages& messages) {
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::string code = getCardCode(line);
    CardLayout layout;
    CardNumberFields numbers;
    if (!cardNumberFieldsOf(code, line, layout, numbers)) continue;
    const CardNumberProblem problem = cardNumberProblem(line, layout, numbers);
    if (!problem.wrong.empty()) messages.push_back(hxw::cardMessage(i, code, problem.wrong, problem.done));
  }
}

void HXWcreator::countMemberCards(const Lines& lines, Messages&) {
  // Reset here so that a second read with the same object does not add to the old count.
  spanCardCount_ = 0;
  Fields fields(hxw::kFieldCount);
  for (const std::string& line : lines) {
    if (getCardCode(line) != "100") continue;
    splitMemberCard(line, fields);
    // Field 5 is column 17, which its layout leaves without unit or point, so it can be compared
    // as a single letter.
    const std::string& kind = fields[5];
    if (kind == "H" || kind == "h" || kind == "G" || kind == "g") ++spanCardCount_;
  }
}

void HXWcreator::splitMemberCard(const std::string& line, Fields& fields) {
  splitCardFields(line, memberCardLayout(), fields);
}

void HXWcreator::splitBoxGirderCard(const std::string& line, Fields& fields) {
  splitCardFields(line, boxGirderCardLayout(), fields);
}

void HXWcreator::splitSectionCard(const std::string& line, Fields& fields) {
  splitCardFields(line, sectionCardLayout(), fields);
}

void HXWcreator::splitPrestressCard(const std::string& line, Fields& fields) {
  splitCardFields(line, prestressCardLayout(), fields);
}

void HXWcreator::splitTrialCard(const std::string& line, Fields& fields) {
  // Only the upper-case letter makes the magnitude a force; kip and kip/ft are the same number
  // (cardNumberFieldsOf chooses alike).
  const bool point = cardColumns(line, 20, 1) == "P";
  splitCardFields(line, trialCardLayout(point), fields);
}

void HXWcreator::splitDesignLiveLoadCard(const std::string& line, Fields& fields) {
  splitCardFields(line, designLiveLoadCardLayout(), fields);
}

void HXWcreator::splitPermitTruckCard(const std::string& line, Fields& fields) {
  splitCardFields(line, permitTruckCardLayout(), fields);
}

BaseMaterial* HXWcreator::findMaterialByName(const std::string& name) const {
  const auto found = materialsByName_.find(name);
  return found != materialsByName_.end() ? found->second : nullptr;
}

std::string HXWcreator::NameList::makeUnique(const std::string& base) {
  // A reference into the list, so the number reached is kept and the next call for the same base
  // resumes there. A new base starts at 1. The number does not move past the returned name, so
  // that name must be added to the list before the next call can give a different one.
  int& k = next_[base];
  if (k < 1) k = 1;
  while (contains(base + " " + intToString(k))) ++k;
  return base + " " + intToString(k);
}

// The model is fetched from the manager at each call and must exist by then, as the pointer is not
// tested.
BridgeModel& HXWcreator::model() const {
  return *manager_->getBridgeModel();
}

LoadManager& HXWcreator::loads() const {
  return *manager_->getLoadManager();
}
