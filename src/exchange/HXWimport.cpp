/*
 * Loads a text card file into the bridge document in one pass. importHXWFile reads the whole file
 * as bytes, splitCardFile turns them into UTF-8 lines, switchToImportSpecification sets the
 * document's specification and units, and an HXWcreator then takes the lines and fills the
 * messages that go back to the caller. Reading comes before the switch, so a failed read throws
 * while the document is still as it was.
 */
#include "exchange/HXWimport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/PersistentTextEncoding.h"
#include "exchange/HXWcreator.h"
#include "spec/Specification.h"
#include "units/UnitsCfg.h"

std::vector<std::string> splitCardFile(std::string_view bytes) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (bytes.substr(0, bom.size()) == bom) bytes.remove_prefix(bom.size());
  const std::string text = isValidUtf8(bytes) ? std::string(bytes) : windows1252ToUtf8(bytes);
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    const bool lastLine = end == std::string::npos;
    if (lastLine) end = text.size();
    std::size_t stop = end;
    // "a\r\nb\r" gives "a" and "b\r": the return goes only where a line feed follows it, so an
    // unterminated last line keeps its own.
    if (!lastLine && stop > begin && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(begin, stop - begin));
    begin = end + 1;
  }
  return lines;
}

void switchToImportSpecification(AppManager& manager) {
  Specification* specification = manager.getSpecification();
  if (specification != nullptr && (specification->getSpecType() != Specification::kLFD ||
                                   specification->getSpecUnit() != Specification::kUS)) {
    // The dependants hear of the change twice: before it (the old standard vehicles go) and
    // after it (the new ones come).
    specification->markChangePending(specification->getSpecType() != Specification::kLFD);
    manager.applySpecificationChange();
    specification->applyChange(Specification::kLFD, Specification::kUS);
    manager.applySpecificationChange();
    specification->resetChange();
  }
  // Tested apart from the block above, since a document already in LFD and US may still have other
  // user units.
  if (manager.getUserUnitSystem() != Specification::kUS) {
    manager.setUnitsCfg(UnitsCfg(UnitsCfg::kPresetUS));
    manager.setUserUnitSystem(Specification::kUS);
  }
}

std::vector<std::string> importHXWFile(AppManager& manager, const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, error)) in.open(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The iterators read the stream buffer directly and set no end-of-file flag, so an empty file
  // passes this test and gives no lines.
  if (!in.is_open() || !in || in.bad()) throw MsgErrException(UserMessage{"Unable to read HXW file", true});
  const std::vector<std::string> lines = splitCardFile(bytes);
  switchToImportSpecification(manager);
  std::vector<std::string> messages;
  HXWcreator creator(&manager);
  creator.read(lines, messages);
  return messages;
}
