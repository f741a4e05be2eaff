#pragma once

#include <vector>

#include "core/PersistentDataItem.h"
#include "core/PersistentDataParser.h"
#include "core/XMLParser.h"

// Builds a data set from the program's XML document. A document that is not valid UTF-8 is
// read as Windows-1252, the encoding of files written by older versions.
class XMLPersistentDataParser : public PersistentDataParser, public XMLParser {
 public:
  // Throws PersistenceException; XML errors read "XMLParser error, " + the reader's text.
  void parse(std::istream& in, PersistentData& data) override;

 protected:
  void startElement(const std::string& name, const Attributes& attributes) override;
  void endElement(const std::string& name) override;
  void characterData(const std::string& text) override;

 private:
  std::string lineText() const;

  PersistentData* data_ = nullptr;
  bool rootSeen_ = false;
  std::vector<PersistentDataItem> items_;
};
