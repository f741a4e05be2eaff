/*
 * Runs several commands as one step, handing each the bridge model just before it executes, and
 * keeps the model whole if one fails.
 */
#include "app/JoinedCmd.h"

#include <cstdint>
#include <utility>

namespace joined_cmd {

std::int32_t combinedMask(const std::vector<std::unique_ptr<BridgeCmd>>& parts) {
  std::int32_t mask = 0;
  for (const auto& part : parts)
    if (part) mask |= part->getUpdateMask();
  return mask;
}

}  // namespace joined_cmd

JoinedCmd::JoinedCmd(std::vector<std::unique_ptr<BridgeCmd>> parts)
    : BridgeCmd(joined_cmd::combinedMask(parts)), parts_(std::move(parts)) {
  // Null parts are dropped here, so the other methods can dereference every entry.
  std::erase(parts_, nullptr);
}

std::string JoinedCmd::getDescription() const {
  return parts_.empty() ? std::string() : parts_.back()->getDescription();
}

void JoinedCmd::execute() {
  // Counts finished parts only; if the third throws, the second and first are undone, not the
  // third.
  std::size_t done = 0;
  try {
    for (; done < parts_.size(); ++done) {
      parts_[done]->setBridgeModel(getBridgeModel());
      parts_[done]->execute();
    }
  } catch (...) {
    // The history drops a step whose execute throws: the parts already done must not stay.
    while (done > 0) parts_[--done]->undo();
    throw;
  }
}

void JoinedCmd::undo() {
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) (*part)->undo();
}
