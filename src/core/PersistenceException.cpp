/*
 * Builds the error texts of saving and loading, putting a generic one in place of an empty message
 * so that what() has something to show.
 */
#include "core/PersistenceException.h"

namespace {
std::string nonEmpty(const std::string& message) {
  return message.empty() ? std::string("unknown persistence error") : message;
}
}  // namespace

PersistenceException::PersistenceException(const std::string& message)
    : std::runtime_error(nonEmpty(message)) {}

PersistentItemNotFoundException::PersistentItemNotFoundException(const std::string& itemName)
    : PersistenceException("'" + itemName + "' not found"), itemName_(itemName) {}

// The item name is kept apart from the message, which need not mention it.
PersistentItemNotFoundException::PersistentItemNotFoundException(const std::string& itemName,
                                                                 const std::string& message)
    : PersistenceException(message), itemName_(itemName) {}

XMLParserException::XMLParserException(const std::string& message)
    : std::runtime_error(message.empty() ? std::string("unknown XML error") : message) {}
