#include "app/OrvaleApp.h"

#include <filesystem>
#include <fstream>

#include "app/BridgeDoc.h"
#include "app/DialogRegistry.h"
#include "app/ShellServices.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "core/ProgramVersion.h"
#include "root/DocumentFile.h"
#include "root/ErrorMessage.h"
#include "ui/FileDialogService.h"
#include "units/UnitsCfg.h"

namespace {

constexpr const char* kVersionHistoryName = "VersionHistoryOrvale.txt";
constexpr const char* kOpenFilter = "Orvale Files (*.orv)|*.orv|All Files (*.*)|*.*||";

// Takes the messages of a trial reading and shows none.
class QuietPump : public MessagePump {
 public:
  void addMessage(UserMessage) override {}
};

}  // namespace

OrvaleApp::OrvaleApp() = default;

OrvaleApp::~OrvaleApp() {
  ExitInstance();
}

AppManager& OrvaleApp::createAppManager() {
  if (!manager_) manager_ = std::make_unique<AppManager>();
  return *manager_;
}

void OrvaleApp::ExitInstance() {
  if (document_ && windows_) windows_->documentClosing(*document_);
  document_.reset();
  manager_.reset();
}

std::string OrvaleApp::getVersionString(const std::string& key) {
  if (key == "ProductName") return "Orvale";
  if (key == "ProductVersion") return ProgramVersion().getVersion();
  if (key == "CompanyName") return "The Orvale developers";
  if (key == "LegalCopyright") return "Copyright (C) the Orvale developers";
  if (key == "Comments") return "Analysis and design of concrete bridge frames";
  // "SpecialBuild" is empty in a release build, like every key the program does not have.
  return {};
}

bool OrvaleApp::closeActiveDocument() {
  if (!document_) return true;
  if (!document_->SaveModified()) return false;
  if (windows_) windows_->documentClosing(*document_);
  document_.reset();
  return true;
}

bool OrvaleApp::OnFileNew() {
  if (!manager_ || !closeActiveDocument()) return false;
  auto document = std::make_unique<BridgeDoc>(*this, *manager_);
  if (!document->OnNewDocument()) return false;
  document_ = std::move(document);
  if (windows_) windows_->documentOpened(*document_);
  return true;
}

bool OrvaleApp::readsAsDocument(const std::string& path) {
  // The file is read into a manager of its own, so a refusal leaves the open document untouched.
  // A new manager takes the document's context and the converter's units: both go back after.
  // On every way out, an unexpected exception included.
  struct GiveBack {
    AppManager& manager;
    UnitsCfg* units;
    bool current;
    ~GiveBack() {
      if (current) manager.context().makeCurrent();
      setUserUnitsCfg(units);
    }
  };
  std::string failure;
  {
    const GiveBack giveBack{*manager_, getUserUnitsCfg(), manager_->context().isCurrent()};
    WaitCursorScope wait;
    // What the reading says on the way (a repaired vehicle, say) is said when the file is read
    // for real; the trial keeps quiet.
    QuietPump quiet;
    AppManager trial(&manager_->getParts());
    trial.context().set<MessagePump>(&quiet);
    try {
      loadDocument(trial, path);
    } catch (const PersistenceException&) {
      failure = userMessageOf();
    }
  }
  if (failure.empty()) return true;
  showMessage(failure + "\r\n\r\nThe document " + path + " could not be opened.");
  return false;
}

BridgeDoc* OrvaleApp::OpenDocumentFile(const std::string& path, bool* refused) {
  if (refused) *refused = false;
  if (path.empty() || !manager_) return nullptr;
  if (!readsAsDocument(path)) {
    if (refused) *refused = true;
    return nullptr;
  }
  if (!closeActiveDocument()) return nullptr;
  auto document = std::make_unique<BridgeDoc>(*this, *manager_);
  // A document that did not open goes at once, and with it whatever it read: the file changed
  // since it was read above.
  if (!document->OnOpenDocument(path)) {
    if (refused) *refused = true;
    return nullptr;
  }
  document->SetPathName(path);
  document_ = std::move(document);
  if (windows_) windows_->documentOpened(*document_);
  document_->UpdateAllViews(nullptr, 0);
  return document_.get();
}

void OrvaleApp::OnFileOpen() {
  FileDialogService::Request request;
  request.defaultExtension = "orv";
  request.filter = kOpenFilter;
  const std::vector<std::string> chosen = shellServices().fileDialog().chooseFiles(request);
  if (!chosen.empty()) OpenDocumentFile(chosen.front());
}

void OrvaleApp::OnFileBatch() {
  // The file dialog here takes any number of files with paths of any length, so the notice only
  // says where to follow the run.
  showMessage("The top bar of the Orvale application indicates the file\r\nunder current analysis.");
  FileDialogService::Request request;
  request.defaultExtension = "orv";
  request.filter = "Orvale files (*.orv)|*.orv|All files (*.*)|*.*||";
  request.multipleFiles = true;
  std::vector<std::string> files = shellServices().fileDialog().chooseFiles(request);
  std::erase(files, std::string());
  if (files.empty() || !OnFileNew()) return;
  document_->runBatch(files);
  OnFileNew();
}

void OrvaleApp::OnAppAbout() {
  dialogRegistry().showAbout(getVersionHistory());
}

std::string OrvaleApp::getVersionHistoryPath() const {
  const std::filesystem::path program(programPath_);
  return (program.parent_path() / kVersionHistoryName).string();
}

std::vector<std::string> OrvaleApp::getVersionHistory() const {
  return readVersionHistory(getVersionHistoryPath());
}

std::vector<std::string> OrvaleApp::readVersionHistory(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::string line;
  // getline takes a line of any length, and the last one whether or not a break ends it.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
