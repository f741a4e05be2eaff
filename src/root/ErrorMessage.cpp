#include "root/ErrorMessage.h"

#include "core/MessagePump.h"
#include "core/PersistenceException.h"

namespace {

constexpr const char* kUnknownError = "Unknown Error";

std::string orUnknown(std::string text) {
  return text.empty() ? std::string(kUnknownError) : text;
}

}  // namespace

std::string userMessageOf(std::exception_ptr error) {
  if (!error) return kUnknownError;
  try {
    std::rethrow_exception(error);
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
    return orUnknown(text ? std::string(text) : std::string());
  } catch (...) {
    return kUnknownError;
  }
}
