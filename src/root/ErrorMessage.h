#pragma once

#include <exception>
#include <string>

// The message a user sees for an exception that reached a top-level handler (a batch run, a
// command of the shell): the text of an error the program reported, "Persistence Error: " and
// the text for a document that could not be read or written, the text of a standard exception
// or of a thrown text, and "Unknown Error" for anything else. Call it inside the handler, so
// every top-level handler can end with catch (...).
std::string userMessageOf(std::exception_ptr error = std::current_exception());
