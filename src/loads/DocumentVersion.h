#pragma once

#include <string>

#include "core/AppManager.h"
#include "core/ProgramVersion.h"

// True while a document older than the version is being read. Without a document version (a
// copy read from memory, or no application) the data counts as current.
inline bool isReadingFileOlderThan(const std::string& version) {
  const AppManager* manager = getAppManager();
  const ProgramVersion* program = manager != nullptr ? manager->getProgramVersion() : nullptr;
  return program != nullptr && !program->getFileVersion().empty() && program->isFileVersionOlderThan(version);
}
