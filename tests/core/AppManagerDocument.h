#pragma once

// Saves and loads the application root the way the document does: one persistence run over an
// XML file, the manager under the root key "AppManager".

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/AppManager.h"
#include "core/Persistence.h"
#include "core/PersistenceVersionTable.h"
#include "core/XMLFilePersistence.h"

// Unique per test and process: ctest runs the tests of one executable side by side.
inline std::string documentPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test =
      info ? std::string(info->test_suite_name()) + "." + info->name() + "-" : std::string();
  return ::testing::TempDir() + test + std::to_string(::getpid()) + "-" + name;
}

inline void saveDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForSave(path);
  persistence.transferObject("AppManager", manager);
  persistence.close();
}

// The load only; the document calls afterLoad itself once the load has closed.
inline void loadDocument(AppManager& manager, const std::string& path) {
  XMLFilePersistence storage;
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForLoad(path);
  persistence.transferObject("AppManager", manager);
  persistence.close();
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Where the element of a key starts, or npos.
inline std::size_t keyPosition(const std::string& document, const std::string& key) {
  return document.find("<" + key);
}
