#pragma once

#include <string>
#include <string_view>
#include <vector>

class AppManager;

// The card-image import as the document's import command runs it, without the notice, the
// file dialog, the wait cursor and the pop-up, which stay in the shell.

// The lines of a card file: valid UTF-8 is kept, anything else is read as Windows-1252; a
// leading byte-order mark is dropped. A line ends at a line feed, a carriage return just before
// it is dropped, and a last line without a line end is kept. Lines of any length stay whole.
std::vector<std::string> splitCardFile(std::string_view bytes);

// The document's specification becomes LFD in US units (announced to the model and the loads
// as every change of specification is), and the user units the US preset.
void switchToImportSpecification(AppManager& manager);

// Reads the card file at path into the document, which should be new: switches it as above and
// runs one HXWcreator over the lines. Returns the importer's messages. An empty path does
// nothing; a file that cannot be read throws MsgErrException "Unable to read HXW file" and
// changes nothing.
std::vector<std::string> importHXWFile(AppManager& manager, const std::string& path);
