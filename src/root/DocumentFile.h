#pragma once

#include <string>

#include "core/PersistenceException.h"

class AppManager;

// The three informational strings a document carries before the application root. They are
// written as given and ignored on reading: a document of another program version loads normally.
struct DocumentHeader {
  std::string productName = "Orvale";
  std::string productVersion;  // the program version when empty
  std::string specialBuild;
};

// Where a document load or save failed, as the user is told it:
//   1 opening (load: reading and parsing the file; save: creating the file)
//   2 the three version strings
//   4 the "AppManager" object tree
//   5 closing (load: resolving references; save: formatting and writing the file)
//   6 after a load, the update of older data
// Step 3 has nothing that can fail; its number is kept so the numbers users report stay stable.
enum class DocumentCheckPoint { open = 1, versionStrings = 2, appManager = 4, close = 5, afterLoad = 6 };

// A PersistenceException of a whole-document load or save, with the step it failed at and the
// direction, which the user's message names (userMessageOf in root/ErrorMessage.h).
class DocumentFileException : public PersistenceException {
 public:
  DocumentFileException(const std::string& text, DocumentCheckPoint checkPoint, bool saving)
      : PersistenceException(text), checkPoint_(checkPoint), saving_(saving) {}
  int getCheckPoint() const { return static_cast<int>(checkPoint_); }
  bool isSaving() const { return saving_; }

 private:
  DocumentCheckPoint checkPoint_;
  bool saving_;
};

// The document file (".orv"): the root element "Orvale", the keys "ProductName",
// "ProductVersion" and "SpecialBuild", then the application root under "AppManager". Every load
// and save of a whole document goes through these two (batch run, shell, tests). A
// PersistenceException raised on the way comes out as a DocumentFileException; other exceptions
// pass unchanged.
//
// A failed save leaves the file on disk as it was: nothing reaches it before the complete new
// document replaces it, and a write abandoned at any check point is discarded, never closed.
void saveDocument(AppManager& manager, const std::string& path, const DocumentHeader& header = {});
// Reads the document into the manager and then lets it adapt the data of older versions
// (AppManager::afterLoad). After a failure the manager holds whatever was read so far: the caller
// clears it.
void loadDocument(AppManager& manager, const std::string& path);
