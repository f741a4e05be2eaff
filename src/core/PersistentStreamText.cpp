#include "core/PersistentStreamText.h"

#include <istream>

std::string readWholeStream(std::istream& in) {
  std::string text;
  // A file says how much is left; growing the text block by block would copy a large document
  // many times over.
  if (in.good()) {
    const std::istream::pos_type here = in.tellg();
    if (here != std::istream::pos_type(-1)) {
      in.seekg(0, std::ios::end);
      const std::istream::pos_type end = in.tellg();
      // A stream that cannot seek is read as it comes.
      in.clear();
      in.seekg(here);
      if (end != std::istream::pos_type(-1) && end > here) text.reserve(static_cast<std::size_t>(end - here));
    }
  }
  char block[65536];
  while (in) {
    in.read(block, sizeof block);
    text.append(block, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}
