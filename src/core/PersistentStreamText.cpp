#include "core/PersistentStreamText.h"

#include <istream>

std::string readWholeStream(std::istream& in) {
  std::string text;
  char block[4096];
  while (in) {
    in.read(block, sizeof block);
    text.append(block, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}
