#pragma once

#include "core/PersistentDataFormatter.h"

// Renders a data set as the program's XML document: declaration, root element named after the
// application with the two version attributes, one element per item indented by three blanks
// per open element, CR LF line ends.
class XMLPersistentDataFormatter : public PersistentDataFormatter {
 public:
  // Throws PersistenceException ("bad output stream", "problems formatting data", or an item
  // that cannot be written as XML).
  void format(const PersistentData& data, std::ostream& out) override;
};
