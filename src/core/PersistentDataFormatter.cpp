/*
 * Writes the header line and then one line per item, in list order, with braces around the content
 * of blocks. The nesting depth is the only state carried from item to item: a block start raises
 * it, a block end lowers it, and it has to be back at zero at the end.
 */
#include "core/PersistentDataFormatter.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include "core/PersistenceException.h"
#include "core/PersistentData.h"

namespace {

// The program's files end every line with CR LF whatever the platform.
constexpr const char* kLineEnd = "\r\n";

std::string indent(int depth) {
  // Surplus block ends can take the depth below zero, which as an unsigned size would ask for an
  // enormous string.
  return std::string(depth > 0 ? static_cast<std::size_t>(depth) * 3 : 0, ' ');
}

}  // namespace

void PersistentDataFormatter::format(const PersistentData& data, std::ostream& out) {
  try {
    int depth = 0;
    // Thrown inside the try, so the caller sees it as a PersistenceException with the common
    // prefix.
    if (!out) throw std::runtime_error("bad output stream");
    const PersistentDataHeader& header = data.getHeader();
    out << header.applicationName << ' ' << header.appVersion.name << '='
        << PersistentDataItem::intText(header.appVersion.value) << ' ' << header.libVersion.name << '='
        << PersistentDataItem::intText(header.libVersion.value) << kLineEnd;
    const std::string noIdentifier = PersistentDataItem::identifierText(0);
    for (const PersistentDataItem& item : data.getItems()) {
      if (!out) break;
      if (item.isBlockEnd()) {
        // The brace is written before the depth drops, which puts it in the column of its opening
        // brace.
        out << noIdentifier << indent(depth) << '}' << kLineEnd;
        --depth;
        continue;
      }
      const std::string identifier = PersistentDataItem::identifierText(item.getAddress());
      // Without the cast the kind, an int, would print as a number: 73 instead of I.
      out << identifier << ' ' << static_cast<char>(item.getKind()) << ' ' << indent(depth) << item.getName()
          << '\t';
      // Objects are also block starts, so this test has to come first for the class name to be
      // written instead of a count.
      if (item.isObject()) {
        out << (item.getValue().empty() ? std::string("?") : item.getValue()) << kLineEnd;
        ++depth;
        out << noIdentifier << indent(depth) << '{' << kLineEnd;
      } else if (item.isBlockStart()) {
        out << PersistentDataItem::intText(item.getCount()) << kLineEnd;
        ++depth;
        // With eight-digit identifiers the brace falls under the block's name, as one indentation
        // step equals the blank, kind and blank before that name.
        out << identifier << indent(depth) << '{' << kLineEnd;
      } else if (item.isString()) {
        // The value is written unescaped, quotes and line breaks included; the byte count before
        // it tells its extent, as in 3 "abc".
        out << PersistentDataItem::intText(static_cast<int>(item.getValue().size())) << " \""
            << item.getValue() << '"' << kLineEnd;
      } else {
        out << item.getValue() << kLineEnd;
      }
    }
    // A write failure ended the loop early: the storage's close reports it, with its reason,
    // rather than the unfinished blocks it left.
    out.flush();
    if (out && depth != 0) throw std::runtime_error("malformed data (non-terminated block)");
  } catch (const std::exception& e) {
    throw PersistenceException(std::string("problems formatting data - ") + e.what());
  }
}
