#include "core/ResultRouter.h"

void ResultRouter::withdraw(ProviderKind kind) {
  for (auto it = answers_.begin(); it != answers_.end();) {
    if (it->first.first == kind)
      it = answers_.erase(it);
    else
      ++it;
  }
}

bool ResultRouter::ask(DataTransport& record) {
  const auto found = answers_.find(Key{record.getProvider(), std::type_index(typeid(record))});
  if (found != answers_.end()) {
    const std::shared_ptr<const Routed> answer = found->second;
    (*answer)(record);
    return true;
  }
  // The answer went by exact type above; what is left unanswered is only tallied, under the
  // record's class name that the tally reports.
  const std::string name = record.getClassName();
  for (Unanswered& entry : unanswered_) {
    if (entry.kind == record.getProvider() && entry.record == name) {
      ++entry.count;
      return false;
    }
  }
  unanswered_.push_back(Unanswered{record.getProvider(), name, 1});
  return false;
}
