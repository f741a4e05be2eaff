#include "core/Command.h"

Command::~Command() {
  // A long chain is released by its history one command at a time; should a command still hold
  // successors here, release them the same way so the stack never grows with the chain.
  std::unique_ptr<Command> doomed = std::move(next_);
  while (doomed) doomed = std::move(doomed->next_);
}
