#pragma once

// Whole documents for the load-manager tests: saved and read through the document file as the
// program does, fixtures of older versions from tests/data, and the load manager's element of a
// saved document.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/PersistenceException.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "root/DocumentFile.h"
#include "spec/Specification.h"
#include "support/ModelEnvironment.h"
#include "support/TempFiles.h"

class LiveLoadVehicle;

namespace load_document {

inline std::string dataPath(const std::string& name) {
  return std::string(ORVALE_TEST_DATA_DIR) + "/" + name;
}

// Reads the document as the program opens it. The stored load-factor entries are applied by the
// load manager's after-read step; applying them once more gives the same table, so the tests do
// not depend on what else that step does.
inline void openDocument(AppManager& manager, const std::string& path) {
  loadDocument(manager, path);
  manager.getLoadManager()->getLoadFactors()->applyUserEntries();
}

inline std::string saveText(AppManager& manager, const std::string& path) {
  saveDocument(manager, path);
  return test_support::readText(path);
}

// The names of the elements directly inside the first element of that name, in order; the
// writer indents every level by three blanks.
inline std::vector<std::string> childKeys(const std::string& document, const std::string& element) {
  std::vector<std::string> keys;
  const std::size_t open = document.find("<" + element + " ");
  if (open == std::string::npos) return keys;
  const std::size_t lineStart = document.rfind('\n', open) + 1;
  const std::string childIndent(open - lineStart + 3, ' ');
  const std::size_t close =
      document.find("\n" + std::string(open - lineStart, ' ') + "</" + element + ">", open);
  std::size_t at = document.find('\n', open);
  while (at != std::string::npos && at < close) {
    const std::size_t line = at + 1;
    if (document.compare(line, childIndent.size(), childIndent) == 0 &&
        document[line + childIndent.size()] == '<' && document[line + childIndent.size() + 1] != '/') {
      const std::size_t nameStart = line + childIndent.size() + 1;
      const std::size_t nameEnd = document.find_first_of(" />", nameStart);
      keys.push_back(document.substr(nameStart, nameEnd - nameStart));
    }
    at = document.find('\n', line);
  }
  return keys;
}

// The document with the first element of that name (start tag to end tag, or an empty element)
// replaced by the text given.
inline std::string replaceElement(std::string document, const std::string& element, const std::string& text) {
  const std::size_t open = document.find("<" + element);
  if (open == std::string::npos) {
    ADD_FAILURE() << "no element " << element;
    return document;
  }
  const std::size_t tagEnd = document.find('>', open);
  std::size_t end = tagEnd + 1;
  if (document[tagEnd - 1] != '/') {
    const std::string closing = "</" + element + ">";
    end = document.find(closing, open) + closing.size();
  }
  document.replace(open, end - open, text);
  return document;
}

}  // namespace load_document

// A document of the program's own parts, with the load manager and its vehicles at hand.
class LoadDocumentTest : public ModelTest {
 public:
  AppManager& app() { return environment().manager(); }
  LoadManager& loads() { return *app().getLoadManager(); }
  Specification& spec() { return *app().getSpecification(); }

  // A new document in US units under that specification.
  void newDocument(SpecKind kind) {
    use(ModelEnvironment::kUS, kind);
    app().reset();
  }

  std::vector<LiveLoadVehicle*> vehicles() {
    std::vector<LiveLoadVehicle*> list;
    std::vector<int> flags;
    loads().getVehicles(list, flags);
    return list;
  }
  // Writes the document's text to path and opens it: the reader must refuse it with a message
  // that holds the words given.
  void expectRefused(const std::string& path, const std::string& document, const std::string& message) {
    test_support::writeText(path, document);
    try {
      load_document::openDocument(app(), path);
      ADD_FAILURE() << "the document was read";
    } catch (const PersistenceException& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
    }
  }

  std::vector<int> vehicleFlags() {
    std::vector<LiveLoadVehicle*> list;
    std::vector<int> flags;
    loads().getVehicles(list, flags);
    return flags;
  }
};
