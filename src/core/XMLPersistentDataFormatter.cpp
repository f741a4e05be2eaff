/*
 * Writes the items in one pass, in their given order, while a stack of open element names supplies
 * both the indentation and the end tags. Objects and block starts push their name, a block end
 * pops one, and the other items are complete on a line of their own. The root stays at the bottom
 * of the stack until the items are done.
 */
#include "core/XMLPersistentDataFormatter.h"

#include <ostream>
#include <string>
#include <vector>

#include "core/PersistenceException.h"
#include "core/PersistentData.h"
#include "core/XMLTextCodec.h"

namespace {

constexpr const char* kXmlLineEnd = "\r\n";

std::string xmlIndent(std::size_t depth) {
  return std::string(depth * 3, ' ');
}

// Element names come from the program's keys; checking them keeps a bad key from producing a
// document that cannot be read back.
const std::string& checkedName(const std::string& name) {
  if (!isXmlName(name)) throw PersistenceException("invalid item name for XML '" + name + "'");
  return name;
}

std::string attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "='" + escapeXmlAttribute(value) + "'";
}

}  // namespace

void XMLPersistentDataFormatter::format(const PersistentData& data, std::ostream& out) {
  if (!out) throw PersistenceException("bad output stream");
  const PersistentDataHeader& header = data.getHeader();
  std::vector<std::string> open;

  out << "<?xml version='1.0' standalone='yes'?>" << kXmlLineEnd;
  out << '<' << checkedName(header.applicationName) << ' ' << header.appVersion.name << "='"
      << PersistentDataItem::intText(header.appVersion.value) << "' " << header.libVersion.name << "='"
      << PersistentDataItem::intText(header.libVersion.value) << "'>" << kXmlLineEnd;
  open.push_back(header.applicationName);

  for (const PersistentDataItem& item : data.getItems()) {
    if (!out) break;
    if (item.isBlockEnd()) {
      // The last name left is the root's, which no item may close.
      if (open.size() < 2) throw PersistenceException("malformed data (premature terminated block)");
      const std::string name = open.back();
      open.pop_back();
      // Indented after the pop, so the end tag lines up with its start tag: with the root and one
      // block open, both stand at 3 blanks.
      out << xmlIndent(open.size()) << "</" << name << '>' << kXmlLineEnd;
      continue;
    }
    const std::string& name = checkedName(item.getName());
    std::string attributes = attribute("Type", std::string(1, static_cast<char>(item.getKind())));
    if (item.getAddress() != 0)
      attributes += attribute("ID", PersistentDataItem::identifierText(item.getAddress()));
    const std::string lead = xmlIndent(open.size());
    if (item.isObject()) {
      if (!item.getValue().empty()) attributes += attribute("ClassName", item.getValue());
      out << lead << '<' << name << attributes << '>' << kXmlLineEnd;
      open.push_back(name);
    } else if (item.isBlockStart()) {
      attributes += attribute("Size", PersistentDataItem::intText(item.getCount()));
      out << lead << '<' << name << attributes << '>' << kXmlLineEnd;
      open.push_back(name);
    } else if (item.isString()) {
      // The short form can drop Type because XMLPersistentDataParser starts each item as a string;
      // an ID would be lost, so such an item takes the long form.
      if (item.getValue().empty() && item.getAddress() == 0)
        out << lead << '<' << name << "/>" << kXmlLineEnd;
      else
        out << lead << '<' << name << attributes << "> \"" << escapeXmlText(item.getValue()) << "\" </"
            << name << '>' << kXmlLineEnd;
    } else {
      out << lead << '<' << name << attributes << "> " << escapeXmlText(item.getValue()) << " </" << name
          << '>' << kXmlLineEnd;
    }
  }
  // Closes the root and any block the items left open, innermost first.
  while (!open.empty()) {
    const std::string name = open.back();
    open.pop_back();
    out << xmlIndent(open.size()) << "</" << name << '>' << kXmlLineEnd;
  }
  // Buffered output may fail only when flushed, so the state is tested afterwards; this also
  // reports a failure that ended the item loop early.
  out.flush();
  if (!out) throw PersistenceException("problems formatting data");
}
