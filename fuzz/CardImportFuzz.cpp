// Reads arbitrary bytes as a card-image file the way the import command does: decoded and split
// into lines, then read into a new LFD/US document with the real model. No input may make the
// import throw, crash or raise a sanitizer report; the imported document must save, and its saved
// form must load and save again to the same bytes. A column that a pass reads as a number and that
// holds anything but digits, blanks, a sign or a point (a letter, an exponent, a control character),
// or a blank inside its number, must be said, in a message naming the card's line, its code and a
// column of that field.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppManager.h"
#include "core/MemoryStorage.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "core/PersistenceVersionTable.h"
#include "core/TextUtils.h"
#include "exchange/HXWcardFields.h"
#include "exchange/HXWcreator.h"
#include "exchange/HXWimport.h"
#include "root/RootParts.h"

namespace {

std::string save(AppManager& manager) {
  MemoryStorage storage;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("fuzz");
  for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
    std::string text = key;
    persistence.transferString(key, text);
  }
  persistence.transferObject("AppManager", manager);
  persistence.close();
  return storage.document();
}

void load(const std::string& document, AppManager& manager) {
  MemoryStorage storage;
  storage.setDocument(document);
  PersistenceVersionTable versions;
  Persistence persistence("Orvale", &storage, &versions);
  persistence.openForLoad("fuzz");
  for (const char* key : {"ProductName", "ProductVersion", "SpecialBuild"}) {
    std::string ignored;
    persistence.transferString(key, ignored);
  }
  persistence.transferObject("AppManager", manager);
  persistence.close();
  manager.afterLoad();
}

bool isCardNumberCharacter(const std::string& character) {
  return character.size() == 1 &&
         std::string_view("0123456789 +-.").find(character[0]) != std::string_view::npos;
}

// Whether a message of the card names a column of the field: "... (columns 32-36) has "O" in
// column 34".
bool saysField(const std::vector<std::string>& messages, const std::string& prefix, const CardField& field) {
  const int last = field.firstColumn + field.width - 1;
  const std::string columns =
      field.width == 1 ? "(column " + intToString(field.firstColumn) + ") has "
                       : "(columns " + intToString(field.firstColumn) + "-" + intToString(last) + ") has ";
  for (const std::string& message : messages) {
    if (message.compare(0, prefix.size(), prefix) != 0) continue;
    const std::size_t at = message.find(columns);
    if (at == std::string::npos) continue;
    const std::size_t column = message.find(" in column ", at);
    if (column == std::string::npos) continue;
    const int named = cardInteger(std::string_view(message).substr(column + 11));
    if (named >= field.firstColumn && named <= last) return true;
  }
  return false;
}

void expectNumberColumnsSaid(const std::vector<std::string>& lines,
                             const std::vector<std::string>& messages) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string code = HXWcreator::getCardCode(lines[i]);
    CardLayout layout;
    CardNumberFields numbers;
    if (!cardNumberFieldsOf(code, lines[i], layout, numbers)) continue;
    const std::string prefix = "Line " + intToString(static_cast<int>(i) + 1) + ", card " + code + ": ";
    for (const CardNumberField& number : numbers) {
      const CardField& field = layout[static_cast<std::size_t>(number.field)];
      // A character no card number holds, or a blank with the number on both sides of it.
      bool stray = false;
      bool begun = false;
      bool gap = false;
      for (int c = 0; c < field.width && !stray; ++c) {
        const std::string character = cardColumns(lines[i], field.firstColumn + c, 1);
        stray = !isCardNumberCharacter(character) || (gap && character != " ");
        gap = gap || (begun && character == " ");
        begun = begun || character != " ";
      }
      if (stray && !saysField(messages, prefix, field)) {
        std::fprintf(stderr,
                     "line %zu, card %s: the %s holds what no card number does, and no message says it\n",
                     i + 1, code.c_str(), number.name);
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool filled = (fillProgramContext(programContext()), true);
  (void)filled;
  const std::vector<std::string> lines =
      splitCardFile(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string saved;
  {
    AppManager manager;
    manager.reset();
    switchToImportSpecification(manager);
    std::vector<std::string> messages;
    HXWcreator creator(&manager);
    creator.read(lines, messages);
    expectNumberColumnsSaid(lines, messages);
    saved = save(manager);
  }
  AppManager again;
  again.reset();
  load(saved, again);
  if (save(again) != saved) std::abort();
  return 0;
}
