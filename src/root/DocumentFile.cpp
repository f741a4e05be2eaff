#include "root/DocumentFile.h"

#include "core/AppManager.h"
#include "core/Persistence.h"
#include "core/PersistenceVersionTable.h"
#include "core/ProgramVersion.h"
#include "core/XMLFilePersistence.h"

namespace {

constexpr const char* kApplicationName = "Orvale";

// The keys of the document's root content, saved or loaded the same way.
void transferContent(Persistence& persistence, AppManager& manager, DocumentHeader header) {
  persistence.transferString("ProductName", header.productName);
  persistence.transferString("ProductVersion", header.productVersion);
  persistence.transferString("SpecialBuild", header.specialBuild);
  persistence.transferObject("AppManager", manager);
}

}  // namespace

void saveDocument(AppManager& manager, const std::string& path, const DocumentHeader& header) {
  DocumentHeader written = header;
  if (written.productVersion.empty()) written.productVersion = ProgramVersion().getVersion();
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence(kApplicationName, &storage, &versions);
  persistence.openForSave(path);
  transferContent(persistence, manager, written);
  persistence.close();
}

void loadDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence(kApplicationName, &storage, &versions);
  persistence.openForLoad(path);
  transferContent(persistence, manager, DocumentHeader{});
  persistence.close();
  manager.afterLoad();
}
