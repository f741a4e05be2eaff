#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small event-driven XML reader on expat: the stream is fed in blocks and expat's callbacks
// become calls of the virtual operations below, with the character data of an element gathered
// into one text delivered just before the element's end.
//
// Exceptions thrown by the operations are carried past expat (never through its C frames) and
// rethrown from parse unchanged. Documents that declare entities are refused, so entity
// expansion cannot blow up.
class XMLParser {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // Text mode flags.
  static constexpr int kTrimText = 1;          // trim white space at both ends, drop if empty
  static constexpr int kReplaceLineFeeds = 2;  // line feeds become the replacement character

  XMLParser();
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;
  virtual ~XMLParser();

  void setTextMode(int flags, int replacement = ' ');
  // Reads and parses the whole stream; throws XMLParserException.
  void parse(std::istream& in);
  int getCurrentLineNumber() const;
  // expat's message for the current error and " (line N)".
  virtual std::string errorText() const;

 protected:
  virtual void startElement(const std::string& name, const Attributes& attributes);
  virtual void endElement(const std::string& name);
  virtual void characterData(const std::string& text);
  virtual void startCdataSection();
  virtual void endCdataSection();

 private:
  struct Impl;
  void flushText();

  std::unique_ptr<Impl> impl_;
  int textMode_ = 0;
  int replacement_ = ' ';
  std::vector<std::string> texts_;
};
