#pragma once

#include <memory>
#include <string>
#include <vector>

#include "units/UnitsCfg.h"

class AppManager;
class BridgeDoc;

// The windows that show the open document: told when a document has been made or read, so its
// default view opens, and before the document goes, so no view outlives it.
class DocumentWindows {
 public:
  virtual ~DocumentWindows() = default;
  virtual void documentOpened(BridgeDoc& document) = 0;
  virtual void documentClosing(BridgeDoc& document) = 0;
  // After the document was saved to its path, whatever asked for the save.
  virtual void documentSaved(BridgeDoc&) {}
  // After an analysis: is the model view the active one, and show the report view.
  virtual bool isModelViewActive() const { return false; }
  virtual void showReportView() {}
  // After Graph Details: the graph the user has just chosen, in its window.
  virtual void showGraphView() {}
  // The unit drop-downs show these units.
  virtual void syncUnitCombos(const UnitsCfg&) {}
};

// The application object: owns the AppManager for the life of the program and the one open
// document, holds the SI and US unit presets, and keeps to the one-document rule: New and Open
// first ask to save and close the open document. It opens no window; the window program drives
// it, and so do the batch run and the tests.
class OrvaleApp {
 public:
  // Builds the presets, SI first.
  OrvaleApp();
  ~OrvaleApp();
  OrvaleApp(const OrvaleApp&) = delete;
  OrvaleApp& operator=(const OrvaleApp&) = delete;

  // The first step of start-up. The program's parts must be in its context already.
  AppManager& createAppManager();
  // Null before createAppManager and after ExitInstance.
  AppManager* getAppManager() const { return manager_.get(); }
  // Closes the document without asking and deletes the AppManager.
  void ExitInstance();

  // The open document, or null.
  BridgeDoc* getActiveDocument() const { return document_.get(); }
  // The presets new documents and the unit commands copy from; owned here.
  const UnitsCfg* getSIUnits() const { return &siUnits_; }
  const UnitsCfg* getUSUnits() const { return &usUnits_; }

  // The program's version texts by key: "ProductName", "ProductVersion", "SpecialBuild",
  // "CompanyName", "LegalCopyright", "Comments"; "" for any other key.
  static std::string getVersionString(const std::string& key);

  // The save prompt of the open document, then closes it; false (and nothing changed) on Cancel.
  // True without a document.
  bool closeActiveDocument();
  // Closes the open document (asking first) and opens a new one; true when a new one is open.
  bool OnFileNew();
  // Reads the file first; only a file that reads as a document closes the open document (asking
  // first) and opens in its place. The document, or null: then `refused` (when given) tells a
  // file that did not read, whose message has been shown, from the user's Cancel of the prompt.
  // The open document stays as it was either way. An empty path (a cancelled dialog) does nothing.
  BridgeDoc* OpenDocumentFile(const std::string& path, bool* refused = nullptr);
  // Asks for a document file and opens it.
  void OnFileOpen();
  // The about box with the version history beside the program.
  void OnAppAbout();
  // The notice, a choice of documents, then a batch run over them in a new document; a new,
  // empty document is open afterwards.
  void OnFileBatch();
  // The notice, a choice of card file, then a new document built from it.
  void OnFileImportHXW();

  // Not owned; null when no window shows the documents (batch runs, tests of the core).
  void setDocumentWindows(DocumentWindows* windows) { windows_ = windows; }
  DocumentWindows* getDocumentWindows() const { return windows_; }

  // The folder of the program file decides where the version history is read from.
  void setProgramPath(const std::string& path) { programPath_ = path; }
  std::string getVersionHistoryPath() const;
  // The lines of the version history beside the program; empty when there is none.
  std::vector<std::string> getVersionHistory() const;
  // Each line whole, without its line break, the last one too when it has none; empty for a
  // file that cannot be read.
  static std::vector<std::string> readVersionHistory(const std::string& path);

 private:
  // Whether the file reads as a document; a file that does not has its message shown.
  bool readsAsDocument(const std::string& path);

  UnitsCfg siUnits_{0};
  UnitsCfg usUnits_{1};
  std::string programPath_;
  DocumentWindows* windows_ = nullptr;
  std::unique_ptr<AppManager> manager_;
  // Declared after the manager: the document clears it when it goes.
  std::unique_ptr<BridgeDoc> document_;
};
