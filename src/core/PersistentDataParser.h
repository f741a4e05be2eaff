#pragma once

#include <iosfwd>

class PersistentData;

// Builds a data set from a stream. This base reads the library's plain text form; the XML
// document form overrides parse.
class PersistentDataParser {
 public:
  virtual ~PersistentDataParser() = default;
  // Fills the header's file versions and appends the items to data, which the caller reset.
  // Throws PersistenceException ("problems parsing data - " + reason).
  virtual void parse(std::istream& in, PersistentData& data);
};
