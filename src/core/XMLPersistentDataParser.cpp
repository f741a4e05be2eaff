#include "core/XMLPersistentDataParser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <istream>
#include <string>

#include "core/DocumentTextBuffer.h"
#include "core/PersistenceException.h"
#include "core/PersistentData.h"
#include "core/TextUtils.h"
#include "core/XMLTextCodec.h"

namespace {

// Deeper than any model nests; it bounds the reader's path texts on hostile input.
constexpr std::size_t kMaxXmlDepth = 100;

// Leading white space skipped, reading stops at the first character that is no digit; no
// number gives 0 and a number too large for an int the nearest int.
int leadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-') ++i;
  long long value = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return text[i] == '-' ? INT_MIN : INT_MAX;
  if (result.ec != std::errc()) return 0;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Whether nothing but a whole number, with white space around it, is in the text.
bool isWholeNumberText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  while (i < text.size() && isWhiteSpace(text[i])) ++i;
  return i == text.size();
}

}  // namespace

void XMLPersistentDataParser::parse(std::istream& in, PersistentData& data) {
  if (!in) throw PersistenceException("bad input stream");
  // Read as the parser goes: junk is refused on its first bytes, and only the data read from a
  // document is held, never the document's text.
  DocumentTextBuffer text(in);
  std::istream document(&text);

  setTextMode(kTrimText, ' ');
  rootSeen_ = false;
  data_ = &data;
  items_.clear();
  struct Unbind {
    XMLPersistentDataParser& parser;
    ~Unbind() {
      parser.data_ = nullptr;
      parser.items_.clear();
    }
  } unbind{*this};
  try {
    XMLParser::parse(document);
  } catch (const XMLParserException& e) {
    throw PersistenceException(std::string("XMLParser error, ") + e.what());
  }
  data.setSourceSize(text.getDeliveredSize());
}

std::string XMLPersistentDataParser::lineText() const {
  return "(line " + std::to_string(getCurrentLineNumber()) + ")";
}

void XMLPersistentDataParser::startElement(const std::string& name, const Attributes& attributes) {
  if (!rootSeen_) {
    PersistentDataHeader header = data_->getHeader();
    if (name != header.applicationName && name != "Persistence")
      throw PersistenceException("Application mismatch " + lineText());
    for (const auto& [attributeName, value] : attributes) {
      if (attributeName == header.appVersion.name)
        header.appVersion.fileValue = leadingDecimal(value);
      else if (attributeName == header.libVersion.name)
        header.libVersion.fileValue = leadingDecimal(value);
      else if (attributeName == "Implementation")
        header.libVersion.fileValue = 2;
      else
        throw PersistenceException("missing or invalid version attribute [" + attributeName + "] " +
                                   lineText());
    }
    data_->assignHeader(header);
    rootSeen_ = true;
    return;
  }
  if (items_.size() >= kMaxXmlDepth) throw PersistenceException("document nested too deeply " + lineText());

  PersistentDataItem item(PersistentDataItem::kString, name);
  item.setLine(getCurrentLineNumber());
  for (const auto& [attributeName, value] : attributes) {
    if (attributeName == "ID") {
      // Read as no identifier, the object would lose every reference to it, and the refusal would
      // name the first of them rather than the attribute.
      const auto identifier = PersistentDataItem::parseIdentifier(value);
      if (!identifier) {
        std::string path;
        for (const PersistentDataItem& open : items_) path += open.getName() + ".";
        constexpr std::size_t kShown = 64;
        throw PersistenceException("the identifier ID of " + path + name + " is not a hexadecimal number (" +
                                   (value.size() > kShown ? value.substr(0, kShown) + "..." : value) +
                                   ") at line " + std::to_string(getCurrentLineNumber()));
      }
      item.setAddress(*identifier);
    } else if (attributeName == "Type") {
      const auto first = std::find_if_not(value.begin(), value.end(), isWhiteSpace);
      item.setKind(first == value.end() ? '?' : static_cast<unsigned char>(*first));
    } else if (attributeName == "ClassVersion") {
    } else if (attributeName == "ClassName") {
      const auto first = std::find_if_not(value.begin(), value.end(), isWhiteSpace);
      item.setValue(decodeXmlBytes(std::string(first, std::find_if(first, value.end(), isWhiteSpace))));
    } else if (attributeName == "Size") {
      // Read up to a stray character, "3x" would pass for 3 and "x3" for an empty container.
      if (!isWholeNumberText(value))
        throw PersistenceException("the value of Size of " + name + " is not a number (" + value + ") at line " +
                                   std::to_string(getCurrentLineNumber()));
      item.setCount(leadingDecimal(value));
    } else {
      throw PersistenceException("unrecognized data attribute: " + attributeName + " " + lineText());
    }
  }
  if (item.isBlockStart()) data_->append(item);
  items_.push_back(std::move(item));
}

void XMLPersistentDataParser::endElement(const std::string&) {
  if (items_.empty()) return;
  PersistentDataItem item = std::move(items_.back());
  items_.pop_back();
  if (item.isBlockStart())
    data_->append(PersistentDataItem());
  else
    data_->append(std::move(item));
}

void XMLPersistentDataParser::characterData(const std::string& text) {
  // Text directly inside the root belongs to no item.
  if (items_.empty()) return;
  PersistentDataItem& item = items_.back();
  if (item.isBlockStart()) return;
  if (item.isString()) {
    const auto first = text.find('"');
    const auto last = text.rfind('"');
    if (first == std::string::npos || first == last) throw PersistenceException("bad string " + lineText());
    item.setValue(decodeXmlBytes(std::string_view(text).substr(first + 1, last - first - 1)));
  } else {
    item.setValue(decodeXmlBytes(text));
  }
}
