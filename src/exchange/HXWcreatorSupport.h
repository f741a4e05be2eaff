#pragma once

#include <exception>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/TextUtils.h"

// Shared by the passes of HXWcreator: the one form of an import message, and the guard that
// keeps a refusing setter or compute from ending the import.
namespace hxw {

inline constexpr int kFieldCount = 30;

// "Line n, card ccc: what was wrong; what was done." with n counted from 1.
inline std::string cardMessage(int lineIndex, const std::string& code, const std::string& wrong,
                               const std::string& done) {
  return "Line " + intToString(lineIndex + 1) + ", card " + code + ": " + wrong + "; " + done + ".";
}

// Runs the card's work; whatever the model throws skips the card with a message. The work must
// insert its objects into the model only once they are complete.
template <class Work>
void guardCard(int lineIndex, const std::string& code, std::vector<std::string>& messages, Work&& work) {
  try {
    work();
  } catch (const MsgErrException& error) {
    messages.push_back(cardMessage(lineIndex, code, error.getText(), "the card is skipped"));
  } catch (const std::exception& error) {
    messages.push_back(cardMessage(lineIndex, code, error.what(), "the card is skipped"));
  }
}

}  // namespace hxw
