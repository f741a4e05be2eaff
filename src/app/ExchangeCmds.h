#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogRegistry.h"
#include "exchange/BentExport.h"

class AppManager;

// What the export and import commands need of the file writers and the card reader, as hooks
// the program fills with the real ones and tests replace with fakes, so the commands' checks,
// dialogs and error reports run without a model the writers could use.

// The file kinds of the document's file dialogs: default extension and filter by kind.
struct ExchangeFileKind {
  const char* kind;
  const char* extension;
  const char* filter;
};
// The entry of the kind; an unknown kind gets the plain-text entry (its kind text is empty).
const ExchangeFileKind& exchangeFileKind(const std::string& kind);
// The table in the order the kinds are tried, the plain-text fallback last.
const std::vector<ExchangeFileKind>& exchangeFileKinds();

// The name an export proposes: the path without its extension, or the fallback when the
// document has no path, then the suffix.
std::string exportFileName(const std::string& documentPath, const std::string& fallback,
                           const std::string& suffix);

// One bent program's file writer. setup and write throw MsgErrException for what the writer
// refuses; write answers the whole file as lines without line ends, none when it found errors.
// The command writes the lines, each ended by CR LF, in the writer's encoding.
class BentFileWriter {
 public:
  virtual ~BentFileWriter() = default;
  virtual void setup(const DialogRegistry::BentExportChoice& choice) = 0;
  virtual std::vector<std::string> write() = 0;
  virtual bent_export::FileEncoding encoding() const = 0;
  // After the file is on the disk.
  virtual void saved() {}
};

struct ExchangeHooks {
  std::function<std::unique_ptr<BentFileWriter>(DialogRegistry::BentProgram)> bentWriter;
  // Builds the document's model from the cards, appending a text for every error or
  // inconsistency.
  std::function<void(AppManager&, const std::vector<std::string>& lines, std::vector<std::string>& messages)>
      cardReader;
};

// The installed hooks; the real writers and reader until a test installs others.
const ExchangeHooks& exchangeHooks();
// For the life of a scope, the given hooks in place of the installed ones.
class ScopedExchangeHooks {
 public:
  explicit ScopedExchangeHooks(ExchangeHooks hooks);
  ~ScopedExchangeHooks();
  ScopedExchangeHooks(const ScopedExchangeHooks&) = delete;
  ScopedExchangeHooks& operator=(const ScopedExchangeHooks&) = delete;

 private:
  ExchangeHooks previous_;
};

