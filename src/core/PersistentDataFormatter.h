#pragma once

#include <iosfwd>

class PersistentData;

// Renders a data set on a stream. This base writes the library's line-oriented plain text form;
// the XML document form overrides format.
class PersistentDataFormatter {
 public:
  virtual ~PersistentDataFormatter() = default;
  // Throws PersistenceException ("problems formatting data - " + reason).
  virtual void format(const PersistentData& data, std::ostream& out);
};
