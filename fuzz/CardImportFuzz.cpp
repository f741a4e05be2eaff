// Reads arbitrary bytes as a card-image file the way the import command does: decoded and split
// into lines, then read into a new LFD/US document with the real model. No input may make the
// import throw, crash or raise a sanitizer report; the imported document must save, and its saved
// form must load and save again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWimport.h"
#include "root/RootParts.h"

namespace {

std::string save(AppManager& manager) {
  MemoryStorage storage;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("fuzz");
  for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
    std::string text = key;
    persistence.transferString(key, text);
  }
  persistence.transferObject("AppManager", manager);
  persistence.close();
  return storage.document();
}

void load(const std::string& document, AppManager& manager) {
  MemoryStorage storage;
  storage.setDocument(document);
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForLoad("fuzz");
  for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
    std::string ignored;
    persistence.transferString(key, ignored);
  }
  persistence.transferObject("AppManager", manager);
  persistence.close();
  manager.afterLoad();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool filled = (fillProgramContext(programContext()), true);
  (void)filled;
  const std::vector<std::string> lines =
      splitCardFile(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string saved;
  {
    AppManager manager;
    manager.reset();
    switchToImportSpecification(manager);
    std::vector<std::string> messages;
    HXWcreator creator(&manager);
    creator.read(lines, messages);
    saved = save(manager);
  }
  AppManager again;
  again.reset();
  load(saved, again);
  if (save(again) != saved) std::abort();
  return 0;
}
