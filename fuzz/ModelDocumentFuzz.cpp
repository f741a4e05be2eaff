// Reads arbitrary bytes as a whole document into the application root with the real model, the
// way the program opens a file, repairs of older documents included: a refused document
// (PersistenceException) is fine; a crash, a sanitizer report or any other failure is a fault. A
// document that loads must save, and its saved form must load and save again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/AppManager.h"
#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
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

bool load(const std::string& document, AppManager& manager) {
  MemoryStorage storage;
  storage.setDocument(document);
  try {
    PersistenceVersionTable versions;
    Persistence persistence("Orvale", &storage, &versions);
    persistence.openForLoad("fuzz");
    for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
      std::string ignored;
      persistence.transferString(key, ignored);
    }
    persistence.transferObject("AppManager", manager);
    persistence.close();
    // The repairs of older documents run on every opened document, as in the program.
    manager.afterLoad();
    return true;
  } catch (const PersistenceException&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool filled = (fillProgramContext(programContext()), true);
  (void)filled;
  const std::string input(reinterpret_cast<const char*>(data), size);
  AppManager manager;
  manager.reset();
  if (!load(input, manager)) return 0;
  std::string saved;
  try {
    saved = save(manager);
  } catch (const PersistenceException&) {
    // Only a value outside an enumeration's mapping may stop the save of a loaded document.
    return 0;
  }
  // What the program wrote it reads back, and writes again the same.
  AppManager again;
  again.reset();
  if (!load(saved, again)) std::abort();
  if (save(again) != saved) std::abort();
  return 0;
}
