/*
 * Turns expat's C callbacks into virtual calls on the owning parser. parse pulls the stream into
 * expat's own buffer, and expat answers each block with callbacks that append to a stack of texts
 * or report an element. Opening an element or CDATA section pushes an empty text, character data
 * goes to the top one, and closing pops it, cleans it up and delivers it. An exception from a
 * virtual call waits in pending until expat has returned to parse.
 */
#include "core/XMLParser.h"

#include <expat.h>

#include <exception>
#include <istream>

#include "core/PersistenceException.h"

struct XMLParser::Impl {
  explicit Impl(XMLParser& owner) : owner(owner) { create(); }
  ~Impl() {
    if (parser) XML_ParserFree(parser);
  }

  // On lack of memory the parser stays null without an exception here; parse then throws.
  void create() {
    parser = XML_ParserCreate(nullptr);
    if (!parser) return;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Impl::onStartElement, &Impl::onEndElement);
    XML_SetCharacterDataHandler(parser, &Impl::onCharacterData);
    XML_SetCdataSectionHandler(parser, &Impl::onStartCdata, &Impl::onEndCdata);
    XML_SetEntityDeclHandler(parser, &Impl::onEntityDecl);
  }

  // A second document needs a fresh parser state.
  void prepare() {
    if (used && parser) {
      // The reset drops the user data and handlers, so they are set again; without them a second
      // document would pass through without one callback.
      XML_ParserReset(parser, nullptr);
      XML_SetUserData(parser, this);
      XML_SetElementHandler(parser, &Impl::onStartElement, &Impl::onEndElement);
      XML_SetCharacterDataHandler(parser, &Impl::onCharacterData);
      XML_SetCdataSectionHandler(parser, &Impl::onStartCdata, &Impl::onEndCdata);
      XML_SetEntityDeclHandler(parser, &Impl::onEntityDecl);
    }
    used = true;
    pending = nullptr;
  }

  // Every callback runs through here: once an operation has thrown, expat is stopped and the
  // remaining callbacks it still makes are ignored.
  template <class F>
  static void guarded(void* user, F&& f) {
    auto* impl = static_cast<Impl*>(user);
    if (impl->pending) return;
    try {
      f(impl->owner);
    } catch (...) {
      impl->pending = std::current_exception();
      // XML_FALSE makes the stop final, so the running XML_ParseBuffer returns an error status.
      XML_StopParser(impl->parser, XML_FALSE);
    }
  }

  static void XMLCALL onStartElement(void* user, const XML_Char* name, const XML_Char** attributes) {
    guarded(user, [&](XMLParser& owner) {
      Attributes list;
      // expat passes names and values alternately in one array that ends with a null name.
      for (int i = 0; attributes && attributes[i]; i += 2)
        list.emplace_back(attributes[i], attributes[i + 1]);
      owner.startElement(name, list);
      // Each element gets its own text: in <a>x<b>y</b>z</a> the end of b delivers "y", and the
      // end of a delivers "xz" in one call.
      owner.texts_.emplace_back();
    });
  }
  static void XMLCALL onEndElement(void* user, const XML_Char* name) {
    guarded(user, [&](XMLParser& owner) {
      owner.flushText();
      owner.endElement(name);
    });
  }
  static void XMLCALL onCharacterData(void* user, const XML_Char* text, int length) {
    guarded(user, [&](XMLParser& owner) {
      if (length > 0 && !owner.texts_.empty())
        owner.texts_.back().append(text, static_cast<std::size_t>(length));
    });
  }
  static void XMLCALL onStartCdata(void* user) {
    guarded(user, [](XMLParser& owner) {
      owner.startCdataSection();
      // A section's text is delivered between the two section calls, apart from the element's own
      // text, which goes on collecting afterwards.
      owner.texts_.emplace_back();
    });
  }
  static void XMLCALL onEndCdata(void* user) {
    guarded(user, [](XMLParser& owner) {
      owner.flushText();
      owner.endCdataSection();
    });
  }
  static void XMLCALL onEntityDecl(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                   const XML_Char*, const XML_Char*, const XML_Char*) {
    guarded(user, [](XMLParser& owner) {
      throw XMLParserException("entity declarations are not allowed (line " +
                               std::to_string(owner.getCurrentLineNumber()) + ")");
    });
  }

  XMLParser& owner;
  XML_Parser parser = nullptr;
  std::exception_ptr pending;
  bool used = false;
};

// Impl may only store the reference here, since texts_ is constructed after impl_.
XMLParser::XMLParser() : impl_(std::make_unique<Impl>(*this)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
XMLParser::~XMLParser() = default;

void XMLParser::setTextMode(int flags, int replacement) {
  textMode_ = flags;
  replacement_ = replacement;
}

void XMLParser::parse(std::istream& in) {
  if (!impl_->parser) throw XMLParserException("insufficient memory");
  impl_->prepare();
  // A parse that ended in an XML error can leave texts of unclosed elements behind.
  texts_.clear();
  if (!in.fail()) {
    constexpr int kBlockSize = 512;
    for (;;) {
      void* buffer = XML_GetBuffer(impl_->parser, kBlockSize);
      if (!buffer) throw XMLParserException("insufficient memory");
      in.read(static_cast<char*>(buffer), kBlockSize);
      const auto n = static_cast<int>(in.gcount());
      // A read error is reported as such, not as the XML error of a truncated document.
      if (in.bad()) break;
      // A short block is the last one. A document of 1024 bytes takes a third read of 0 bytes,
      // which tells expat that the input is over.
      const XML_Status status = XML_ParseBuffer(impl_->parser, n, n < kBlockSize);
      // Checked before status, because stopping expat also gives an error status and its message
      // would hide the real exception.
      if (impl_->pending) {
        std::exception_ptr pending = impl_->pending;
        impl_->pending = nullptr;
        texts_.clear();
        std::rethrow_exception(pending);
      }
      if (status == XML_STATUS_ERROR) throw XMLParserException(errorText());
      if (!in.good() || n != kBlockSize) break;
    }
  }
  if (in.bad()) throw XMLParserException("problems reading input stream");
}

int XMLParser::getCurrentLineNumber() const {
  return impl_->parser ? static_cast<int>(XML_GetCurrentLineNumber(impl_->parser)) : 0;
}

std::string XMLParser::errorText() const {
  const XML_LChar* message = impl_->parser ? XML_ErrorString(XML_GetErrorCode(impl_->parser)) : nullptr;
  return std::string(message ? message : "unknown error") + " (line " +
         std::to_string(getCurrentLineNumber()) + ")";
}

void XMLParser::flushText() {
  if (texts_.empty()) return;
  std::string text = std::move(texts_.back());
  texts_.pop_back();
  if (text.empty()) return;
  if (textMode_ & kTrimText) {
    const char* space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(space);
    // Mere indentation between child elements ends here without a call.
    if (first == std::string::npos) return;
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
  }
  // Runs after trimming, so with both flags and a blank as replacement "\n a\nb " becomes "a b".
  if (textMode_ & kReplaceLineFeeds) {
    for (char& c : text)
      if (c == '\n') c = static_cast<char>(replacement_);
  }
  if (!text.empty()) characterData(text);
}

void XMLParser::startElement(const std::string&, const Attributes&) {}
void XMLParser::endElement(const std::string&) {}
void XMLParser::characterData(const std::string&) {}
void XMLParser::startCdataSection() {}
void XMLParser::endCdataSection() {}
