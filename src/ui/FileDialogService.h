#pragma once

#include <string>
#include <vector>

// How the shell asks for a file name to open or save. Declared without Qt, like the message box:
// the window layer shows the real dialog, a batch run and tests answer for it.
class FileDialogService {
 public:
  struct Request {
    bool save = false;
    // Added to a name typed without one, without the dot: "orv".
    std::string defaultExtension;
    // The name the dialog starts with (a file name or a whole path); may be empty.
    std::string initialName;
    // Pairs of description and pattern: "Orvale Files (*.orv)|*.orv||".
    std::string filter;
    // Only for opening: several files may be chosen.
    bool multipleFiles = false;
  };

  virtual ~FileDialogService() = default;

  // The chosen paths in the order of choice; empty when the user cancelled. A save dialog asks
  // before it answers with a file that exists, never changes the working folder, and accepts only
  // a path whose folder exists.
  virtual std::vector<std::string> chooseFiles(const Request& request) = 0;
};
