#pragma once

// The dialog library and how its dialogs are built.
//
// Every dialog comes in two halves:
// - XEditor (LoadControlEditor, SpecificationEditor, ...) includes no Qt header. It reads the
//   model through the AppManager once, holds the working copies as plain members, answers each
//   check with "OK" or the exact message, knows whether anything changed and commits: direct
//   edits go through the owners' setters and then through ModelChangeNotice (the open document's
//   notifyModelChanged), only when something changed unless the dialog is documented otherwise.
//   Tests drive it without a window.
// - DlgX derives from BaseDlg (ui/) and is a thin view: a static dialogTemplate() with the
//   dialog's caption, template id and control ids (each control's object name is its id), the
//   ids and the command as constants, DoDataExchange between the controls and the editor's
//   copies with BaseDlg::failValidation on the editor's check texts, handlers bound in the
//   constructor that only forward, and OnOK running the exchange and then the editor's commit.
//   Messages go through dialogMessageBox(), so tests answer them.
// - Texts stay exactly as the dialog's design gives them, spelling included.
// - Each dialog gets an offscreen test scripted through scriptModal that writes a picture of the
//   dialog into the build folder's screenshots/.
// - registerDialogs below adds each dialog's opener under its menu command; an opener without an
//   open document answers Cancel.

class DialogRegistry;
class OrvaleApp;

// Fills the registry with the openers and hooks of every dialog of this library. The application
// must outlive the registry's use.
void registerDialogs(DialogRegistry& registry, OrvaleApp& app);
