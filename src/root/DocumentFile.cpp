#include "root/DocumentFile.h"

#include "core/AppManager.h"
#include "core/Persistence.h"
#include "core/PersistenceVersionTable.h"
#include "core/ProgramVersion.h"
#include "core/XMLFilePersistence.h"

namespace {

constexpr const char* kApplicationName = "Orvale";

// Runs one step of a load or save; a persistence failure in it leaves tagged with the step.
template <class Step>
void atCheckPoint(DocumentCheckPoint point, bool saving, Step&& step) {
  try {
    step();
  } catch (const DocumentFileException&) {
    throw;
  } catch (const PersistenceException& error) {
    throw DocumentFileException(error.what(), point, saving);
  }
}

// The keys of the document's root content, saved or loaded the same way.
void transferContent(Persistence& persistence, AppManager& manager, DocumentHeader header, bool saving) {
  atCheckPoint(DocumentCheckPoint::versionStrings, saving, [&] {
    persistence.transferString("ProductName", header.productName);
    persistence.transferString("ProductVersion", header.productVersion);
    persistence.transferString("SpecialBuild", header.specialBuild);
  });
  atCheckPoint(DocumentCheckPoint::appManager, saving,
               [&] { persistence.transferObject("AppManager", manager); });
}

}  // namespace

// On a failure before the close the storage goes out of scope unclosed: its destructor abandons
// the write (the previous file stays) or releases the file being read. Closing it instead would
// write the incomplete document over the previous one.
void saveDocument(AppManager& manager, const std::string& path, const DocumentHeader& header) {
  constexpr bool saving = true;
  DocumentHeader written = header;
  if (written.productVersion.empty()) written.productVersion = ProgramVersion().getVersion();
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence(kApplicationName, &storage, &versions);
  atCheckPoint(DocumentCheckPoint::open, saving, [&] { persistence.openForSave(path); });
  transferContent(persistence, manager, written, saving);
  atCheckPoint(DocumentCheckPoint::close, saving, [&] { persistence.close(); });
}

void loadDocument(AppManager& manager, const std::string& path) {
  constexpr bool saving = false;
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence(kApplicationName, &storage, &versions);
  atCheckPoint(DocumentCheckPoint::open, saving, [&] { persistence.openForLoad(path); });
  transferContent(persistence, manager, DocumentHeader{}, saving);
  atCheckPoint(DocumentCheckPoint::close, saving, [&] { persistence.close(); });
  atCheckPoint(DocumentCheckPoint::afterLoad, saving, [&] { manager.afterLoad(); });
}
