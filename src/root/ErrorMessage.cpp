/*
 * Turns an exception into the text a user reads. userMessageOf rethrows what it is given and lets
 * a chain of handlers sort it by type. A document failure goes on to documentErrorMessage, which
 * takes the phrase for the failed step from documentStepWords. No state is kept between calls.
 */
#include "root/ErrorMessage.h"

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "core/PersistentDataWriter.h"
#include "root/DocumentFile.h"

namespace {

constexpr const char* kUnknownError = "Unknown Error";

std::string orUnknown(std::string text) {
  return text.empty() ? std::string(kUnknownError) : text;
}

}  // namespace

std::string userMessageOf(std::exception_ptr error) {
  if (!error) return kUnknownError;
  try {
    // Handlers are tried from top to bottom, so the specific types must stay above std::exception:
    // a type derived from it would never be reached below it.
    std::rethrow_exception(error);
  } catch (const DocumentFileException& e) {
    return documentErrorMessage(e.what(), e.getCheckPoint(), e.isSaving());
  } catch (const PersistenceException& e) {
    return "Persistence Error: " + std::string(e.what());
  } catch (const MsgErrException& e) {
    // Model code reports bad data it meets through reportError.
    return orUnknown(e.getText());
  } catch (const std::exception& e) {
    return orUnknown(e.what());
  } catch (const std::string& text) {
    // The numeric helpers throw their failure as a plain text.
    return orUnknown(text);
  } catch (const char* text) {
    // Building a std::string from a null pointer is undefined, so a thrown null becomes an empty
    // text and ends as "Unknown Error".
    return orUnknown(text ? std::string(text) : std::string());
  } catch (...) {
    return kUnknownError;
  }
}

std::string documentStepWords(int checkPoint, bool saving) {
  // The number comes in as a plain int; one that matches no case leaves the switch and gets the
  // general sentence at the end.
  switch (static_cast<DocumentCheckPoint>(checkPoint)) {
    case DocumentCheckPoint::open:
      return saving ? "while creating the file" : "while reading the file";
    case DocumentCheckPoint::versionStrings:
      return saving ? "while writing the program version" : "while reading the program version";
    case DocumentCheckPoint::appManager:
      return saving ? "while writing the bridge and its loads" : "while reading the bridge and its loads";
    case DocumentCheckPoint::close:
      return saving ? "while writing the file" : "while linking the objects the document refers to";
    case DocumentCheckPoint::afterLoad:
      // The direction is not asked here: this step has the same words for a load and a save.
      return "while updating the data of an older version";
  }
  return saving ? "while saving the document" : "while opening the document";
}

std::string documentErrorMessage(const std::string& text, int checkPoint, bool saving) {
  std::string message = "Persistence Error: " + text + "\r\n(" + documentStepWords(checkPoint, saving) + ")";
  // Another name helps where the file could not be made or written, never where the document
  // itself holds what cannot be stored.
  if (saving && text.find(PersistentDataWriter::kLostReferenceWords) == std::string::npos)
    message += "\r\nAs a work-around, try saving the file under a different name.";
  return message;
}
