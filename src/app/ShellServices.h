#pragma once

#include <string>

class FileDialogService;
class MessageBoxService;

// Everything by which the shell's core meets the user outside its views: message boxes, file
// dialogs, the information pop-up, the notice shown during a long run and the wait cursor. The
// core never opens a window itself; it asks the installed set. The window program installs the
// real one, a batch run the console stand-ins (ConsoleServices) and tests a scripted one, so every
// rule of the core runs without a window.
class ShellServices {
 public:
  virtual ~ShellServices() = default;

  virtual MessageBoxService& messageBox() = 0;
  virtual FileDialogService& fileDialog() = 0;
  // A read-only text in its own window, under a caption.
  virtual void showInformation(const std::string& caption, const std::string& text) = 0;
  // The notice that a long run can be stopped; shown from true to false.
  virtual void showProgressNotice(bool shown) = 0;
  // The busy cursor, on from true to false. Calls are balanced by WaitCursorScope.
  virtual void setWaitCursor(bool busy) = 0;
  // Shows the busy cursor again where something shown meanwhile changed it.
  virtual void restoreWaitCursor() {}
};

// The installed set; the console stand-ins while none is installed, so the core never lacks one.
ShellServices& shellServices();
// Installs the set (not owned; null goes back to the console stand-ins) and returns the one it
// replaces.
ShellServices* installShellServices(ShellServices* services);

// Installs a set for the life of a scope and puts the previous one back on every exit.
class ScopedShellServices {
 public:
  explicit ScopedShellServices(ShellServices& services) : previous_(installShellServices(&services)) {}
  ~ScopedShellServices() { installShellServices(previous_); }
  ScopedShellServices(const ScopedShellServices&) = delete;
  ScopedShellServices& operator=(const ScopedShellServices&) = delete;

 private:
  ShellServices* previous_;
};

// The wait cursor for the life of a scope, so an exception cannot leave it on. Scopes nest: the
// cursor goes when the outermost one ends.
class WaitCursorScope {
 public:
  WaitCursorScope();
  ~WaitCursorScope();
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

 private:
  ShellServices& services_;
};

// Shorthands for the installed message box: a message with OK, and a question with Yes, No and
// Cancel answering MessageBoxService's answer numbers.
void showMessage(const std::string& text);
int askYesNoCancel(const std::string& text);
