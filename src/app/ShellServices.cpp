/*
 * Keeps the installed services in one program-wide pointer and falls back to the console set while
 * it is null. Wait cursor scopes share a counter, so two nested scopes count 1, 2, 1, 0 and only
 * the first and last steps reach the services.
 */
#include "app/ShellServices.h"

#include "app/ConsoleServices.h"

namespace {

ShellServices* installedShell = nullptr;
int waitCursorDepth = 0;

ShellServices& consoleServices() {
  // Made on first use and kept from then on.
  static ConsoleServices console;
  return console;
}

}  // namespace

ShellServices& shellServices() {
  return installedShell ? *installedShell : consoleServices();
}

ShellServices* installShellServices(ShellServices* services) {
  ShellServices* previous = installedShell;
  installedShell = services;
  return previous;
}

// The set that switched the cursor on switches it off, even if another set is installed meanwhile.
WaitCursorScope::WaitCursorScope() : services_(shellServices()) {
  if (waitCursorDepth++ == 0) services_.setWaitCursor(true);
}

WaitCursorScope::~WaitCursorScope() {
  if (--waitCursorDepth == 0) services_.setWaitCursor(false);
}

void showMessage(const std::string& text) {
  shellServices().messageBox().showMessage(text, MessageBoxService::Buttons::ok);
}

int askYesNoCancel(const std::string& text) {
  return shellServices().messageBox().showMessage(text, MessageBoxService::Buttons::yesNoCancel);
}
