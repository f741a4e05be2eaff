#pragma once

#include <exception>
#include <string>

// The message a user sees for an exception that reached a top-level handler (a batch run, a
// command of the shell): the text of an error the program reported, "Persistence Error: " and
// the text for a document that could not be read or written (with the step it failed at and, for
// a save, the work-around when the whole-document load or save named them), the text of a
// standard exception or of a thrown text, and "Unknown Error" for anything else. Call it inside
// the handler, so every top-level handler can end with catch (...).
std::string userMessageOf(std::exception_ptr error = std::current_exception());

// The one wording of a failed document load or save, word for word:
// "Persistence Error: " + text + "\r\n(" + the step's words + ")", and after a failed save
// "\r\nAs a work-around, try saving the file under a different name.", except where the
// document holds a reference to an object no longer in it, which no other name can help.
std::string documentErrorMessage(const std::string& text, int checkPoint, bool saving);
// What the load or save was doing at a check point (DocumentCheckPoint), in the user's words:
// "while reading the file", "while writing the bridge and its loads"; the number itself tells a
// user nothing.
std::string documentStepWords(int checkPoint, bool saving);
