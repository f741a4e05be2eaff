#pragma once

#include <string>

class Dialog;

// What the lane and vehicle dialogs share: a radio pair choosing between the specification's
// standard items (read-only) and the user's own, over one list box whose line of the edited item
// follows its name while the user types.

// The caption of the library's radio button for the specification type (0 LRFD, 1 LFD).
std::string specLibraryCaption(int specType);

// Replaces the text of one line of a list box and keeps it selected; nothing for a line the list
// does not have.
void replaceListLine(Dialog& dialog, int listId, int line, const std::string& text);
