#pragma once

// Saves and loads the application root alone, under the root key "AppManager", the way the
// document file holds it (the whole document file is the root's DocumentFile).

#include <string>

#include "core/AppManager.h"
#include "core/Persistence.h"
#include "core/PersistenceVersionTable.h"
#include "core/XMLFilePersistence.h"
#include "support/TempFiles.h"

using test_support::keyPosition;
using test_support::readText;
using test_support::tempPath;
using test_support::writeText;

inline void saveManager(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForSave(path);
  persistence.transferObject("AppManager", manager);
  persistence.close();
}

// The load only; the document calls afterLoad itself once the load has closed.
inline void loadManager(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForLoad(path);
  persistence.transferObject("AppManager", manager);
  persistence.close();
}
