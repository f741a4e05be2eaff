#pragma once

#include <string>

class AppManager;

// The three informational strings a document carries before the application root. They are
// written as given and ignored on reading: a document of another program version loads normally.
struct DocumentHeader {
  std::string productName = "Orvale";
  std::string productVersion;  // the program version when empty
  std::string specialBuild;
};

// The document file (".orv"): the root element "Orvale", the keys "ProductName",
// "ProductVersion" and "SpecialBuild", then the application root under "AppManager". Every load
// and save of a whole document goes through these two (batch run, shell, tests). Failures
// throw PersistenceException.
void saveDocument(AppManager& manager, const std::string& path, const DocumentHeader& header = {});
// Reads the document into the manager and then lets it adapt the data of older versions
// (AppManager::afterLoad).
void loadDocument(AppManager& manager, const std::string& path);
