/*
 * Exports the document to the files of other programs and imports HXW card files into it. An
 * export checks the model, gets a file name and then writes inside runWriter, which turns an
 * exception into a message and a false answer. The bent writers and the card reader are reached
 * through one installed set of hooks, which a ScopedExchangeHooks swaps for the life of a scope.
 * An import switches specification and units first, lets the reader build the model, then updates
 * the views, shows the collected messages and marks the document clean. The default materials a
 * model lacks are made here as well.
 */
#include "app/ExchangeCmds.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "app/BridgeDoc.h"
#include "app/ModelEditCmds.h"
#include "app/OrvaleApp.h"
#include "app/ShellServices.h"
#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "exchange/BentExport.h"
#include "exchange/CavorelCreator.h"
#include "exchange/HXWimport.h"
#include "exchange/QuorvinCreator.h"
#include "exchange/SAPinput.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "spec/Specification.h"
#include "ui/FileDialogService.h"

// The card reader is built in the exchange library beside the writers; a build without it
// refuses the import instead of failing to link.
#if __has_include("exchange/HXWcreator.h")
#include "exchange/HXWcreator.h"
// Tested in realHooks, where it selects the body of the card reader hook.
#define ORVALE_HAS_CARD_READER 1
#endif

namespace {

// Shown by requireStage when the analysis has not reached the stage an export needs.
constexpr const char* kNotAnalyzed =
    "The model has not been analyzed.\r\n\r\nAnalyze the model by clicking the\r\nanalyze button.";
constexpr const char* kNoBents = "There are no bents in this model";
constexpr const char* kUnreadableCards = "Unable to read HXW file";
constexpr const char* kCardErrorsHeading = "HXW Input - Errors or Inconsistencies";
constexpr const char* kImportNotice =
    "Orvale only support limited HXW input file importing\r\n201 Card part codes supported are "
    "1,2,3,4,21,26\r\n other part codes are treated as arbitrary section\r\n with dummy section "
    "properties. \r\n user need to veryify all the information imported.\r\n";
// The unit system the card files were written for.
constexpr int kUsUnits = Specification::kUS;

// Adapts CavorelCreator to the interface exportBentFile works with. The creator is a member, so
// the names it could not write are still there when saved() asks for them after the file is done.
class CavorelWriter : public BentFileWriter {
 public:
  void setup(const DialogRegistry::BentExportChoice& c) override {
    creator_.setup(c.bent, c.capSection, c.capWidth, c.removeCapWeight, c.skewAngle);
  }
  std::vector<std::string> write() override {
    std::vector<std::string> lines;
    creator_.write(lines);
    return lines;
  }
  bent_export::FileEncoding encoding() const override { return bent_export::FileEncoding::windows1252; }
  void saved() override {
    // The file is already on the disk at this point, so this is a notice and not a refusal. Names
    // are joined with a comma: two names A and B are listed as "A, B".
    const std::vector<std::string>& names = creator_.getUnwritableNames();
    if (names.empty()) return;
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    reportMessage("Names with characters the Cavorel file cannot hold were written with ? in their place: " +
                  list);
  }

 private:
  CavorelCreator creator_;
};

// Adapts QuorvinCreator in the same way, but reports its errors by throwing from write. It keeps
// the empty saved() of the base class, so a finished file brings no further notice.
class QuorvinWriter : public BentFileWriter {
 public:
  void setup(const DialogRegistry::BentExportChoice& c) override {
    creator_.setup(c.bent, c.capSection, c.capWidth, c.removeCapWeight, c.skewAngle);
  }
  std::vector<std::string> write() override {
    std::vector<std::string> lines;
    creator_.write(lines);
    // Errors are known once the creator has written its lines. Throwing here discards those lines
    // before exportBentFile reaches saveBentFile, so an existing file is left alone; runWriter
    // shows the errors, one to a line.
    if (!creator_.getErrors().empty()) {
      std::string text;
      for (const std::string& error : creator_.getErrors()) text += (text.empty() ? "" : "\r\n") + error;
      throw MsgErrException(UserMessage{text, true});
    }
    return lines;
  }
  bent_export::FileEncoding encoding() const override { return bent_export::FileEncoding::utf8; }

 private:
  QuorvinCreator creator_;
};

ExchangeHooks realHooks() {
  ExchangeHooks hooks;
  hooks.bentWriter = [](DialogRegistry::BentProgram program) -> std::unique_ptr<BentFileWriter> {
    // Any program other than cavorel gets the Quorvin writer. A further value of BentProgram needs
    // its own branch here, and in exportBentFile, which chooses names and extensions by the same
    // test.
    if (program == DialogRegistry::BentProgram::cavorel) return std::make_unique<CavorelWriter>();
    return std::make_unique<QuorvinWriter>();
  };
  hooks.cardReader = [](AppManager& manager, const std::vector<std::string>& lines,
                        std::vector<std::string>& messages) {
#ifdef ORVALE_HAS_CARD_READER
    // The creator lives for this one call; what it builds goes to the manager and its complaints
    // go to messages.
    HXWcreator creator(&manager);
    creator.read(lines, messages);
#else
    (void)manager;
    (void)lines;
    // The text joins the message list, so importHXW shows it under the same heading as errors in
    // the cards.
    messages.push_back("This build cannot read card files.");
#endif
  };
  return hooks;
}

ExchangeHooks& installedHooks() {
  // Built on first use and kept for the rest of the program. The reference is not const so that
  // ScopedExchangeHooks can replace the contents; other callers get the const view from
  // exchangeHooks.
  static ExchangeHooks hooks = realHooks();
  return hooks;
}

// Runs a writer; what it refuses is shown, and the answer says whether the file was written.
template <class Write>
bool runWriter(Write&& write) {
  try {
    // The busy cursor belongs to the try block, so it has ended by the time a handler shows its
    // message.
    WaitCursorScope busy;
    write();
    return true;
  } catch (const MsgErrException& refusal) {
    showMessage(refusal.getText());
  } catch (const std::exception& failure) {
    showMessage(failure.what());
  }
  return false;
}

}  // namespace

const std::vector<ExchangeFileKind>& exchangeFileKinds() {
  // The list is static, so references to its entries stay valid for the whole run. The entry with
  // the empty kind must stay last, because exchangeFileKind falls back to the last one.
  static const std::vector<ExchangeFileKind> kinds{
      {"Input", "in", "Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
      {"HXW", "hxw",
       "HXW input files (*.hxw)|*.hxw|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files "
       "(*.*)|*.*||"},
      {"Output", "out", "Output files (*.out)|*.out|Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
      {"QUORVIN", "qvn", "Quorvin files (*.qvn)|*.qvn|All files (*.*)|*.*||"},
      {"CAVOREL", "cvl", "Cavorel files (*.cvl)|*.cvl|All files (*.*)|*.*||"},
      {"SAP", "b2k",
       "SAP 2000 files (*.b2k)|*.b2k|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
      {"FE", "ofe",
       "Orvale FE input files (*.ofe)|*.ofe|Input files (*.in)|*.in|Text files (*.txt)|*.txt|All files "
       "(*.*)|*.*||"},
      {"", "txt", "Text files (*.txt)|*.txt|All files (*.*)|*.*||"},
  };
  return kinds;
}

const ExchangeFileKind& exchangeFileKind(const std::string& kind) {
  const std::vector<ExchangeFileKind>& kinds = exchangeFileKinds();
  // The match is exact, including case: "HXW" finds its entry, while "hxw" gets the plain-text
  // one.
  for (const ExchangeFileKind& entry : kinds)
    if (kind == entry.kind) return entry;
  return kinds.back();
}

std::string exportFileName(const std::string& documentPath, const std::string& fallback,
                           const std::string& suffix) {
  // For the document path bridge.abc and the suffix _B2.cvl the result is bridge_B2.cvl. With no
  // path, the fallback ovFEinput and the suffix .ofe give ovFEinput.ofe.
  return removeFileExtension(documentPath.empty() ? fallback : documentPath) + suffix;
}

const ExchangeHooks& exchangeHooks() {
  return installedHooks();
}

// Installs the new hooks and keeps the old ones in a single step. Scopes may nest, provided they
// end in the reverse order of their start, since each puts back what it found.
ScopedExchangeHooks::ScopedExchangeHooks(ExchangeHooks hooks)
    : previous_(std::exchange(installedHooks(), std::move(hooks))) {}

ScopedExchangeHooks::~ScopedExchangeHooks() {
  installedHooks() = std::move(previous_);
}

// The document's file commands -----------------------------------------------------------------

std::string BridgeDoc::chooseFileName(const std::string& defaultName, const std::string& mode,
                                      const std::string& kind) {
  // Builds the request from the kind's entry and answers the first file chosen, or an empty string
  // when none was, which the callers take as a cancel. Any mode other than exactly "Save" asks for
  // a file to open.
  const ExchangeFileKind& entry = exchangeFileKind(kind);
  FileDialogService::Request request;
  request.save = mode == "Save";
  request.defaultExtension = entry.extension;
  request.initialName = defaultName;
  request.filter = entry.filter;
  const std::vector<std::string> chosen = shellServices().fileDialog().chooseFiles(request);
  return chosen.empty() ? std::string() : chosen.front();
}

bool BridgeDoc::requireStage(AnalysisStage stage) {
  // Tells the user why when the stage is not reached, so a caller can simply return false.
  if (manager_.stageReached(stage)) return true;
  showMessage(kNotAnalyzed);
  return false;
}

bool BridgeDoc::exportBentFile(DialogRegistry::BentProgram program) {
  // The checks run from the model to the user's choices, so no dialog appears for a model without
  // bents and no file is touched before a bent, a cap section and a path are known. Each return
  // false leaves the disk as it was.
  if (!checkModel()) return false;
  const BridgeModel* model = manager_.getBridgeModel();
  const BridgeModelInput* input = model ? model->getModelInput() : nullptr;
  if (input == nullptr || input->getNumBents() == 0) {
    showMessage(kNoBents);
    return false;
  }
  DialogRegistry::BentExportChoice choice;
  if (!dialogRegistry().askBentExportChoice(program, choice)) return false;
  // An accepted dialog may still leave the bent or the cap section unset, and the suffix below
  // reads the bent's name.
  if (choice.bent == nullptr || choice.capSection == nullptr) return false;

  const bool cavorel = program == DialogRegistry::BentProgram::cavorel;
  // The bent's name is part of the proposed file name, so exports of differently named bents from
  // one document get different proposals. For a bent named B2 in a document without a path, the
  // proposal is ov_Cavorel_B2.cvl or ov_Quorvin_B2.qvn.
  const std::string suffix = "_" + choice.bent->getName() + (cavorel ? ".cvl" : ".qvn");
  const std::string path =
      chooseFileName(exportFileName(pathName_, cavorel ? "ov_Cavorel" : "ov_Quorvin", suffix), "Save",
                     cavorel ? "CAVOREL" : "QUORVIN");
  if (path.empty()) return false;

  // The writer is made outside the lambda and outlives it. Inside, setup must come before write,
  // and saved comes last, so it is skipped when anything before it throws.
  std::unique_ptr<BentFileWriter> writer = exchangeHooks().bentWriter(program);
  return runWriter([&] {
    writer->setup(choice);
    const std::vector<std::string> lines = writer->write();
    // A writer that found errors gives no lines: the file stays as it was.
    if (lines.empty())
      throw MsgErrException(UserMessage{"The bent file was not written: its writer gave no data.", true});
    // saveBentFile replaces the file only once all of it is written.
    bent_export::saveBentFile(path, lines, writer->encoding());
    writer->saved();
  });
}

bool BridgeDoc::OnFileExportCavorel() {
  return exportBentFile(DialogRegistry::BentProgram::cavorel);
}

bool BridgeDoc::OnFileExportQuorvin() {
  return exportBentFile(DialogRegistry::BentProgram::quorvin);
}

bool BridgeDoc::OnFileExportSAP() {
  // The analysis stage is asked for after checkModel has passed, so a model that fails the check
  // does not also bring the message about analysis.
  if (!checkModel() || !requireStage(AnalysisStage::fe)) return false;
  const std::string path = chooseFileName(exportFileName(pathName_, "ovSAPinput", ".b2k"), "Save", "SAP");
  if (path.empty()) return false;
  // The export dialog is never shown: its initial values are the options.
  SAPinput options = SAPinput::exportDefaults();
  dialogRegistry().askSapOptions(options);
  return runWriter([&] { manager_.exportSAP(path, options); });
}

// One body for both finite element files, which need the same checks and differ in the proposed
// name, the file kind and the manager call.
bool BridgeDoc::saveFEFile(bool withResults) {
  if (!checkModel() || !requireStage(AnalysisStage::fe)) return false;
  const std::string path =
      withResults ? chooseFileName(exportFileName(pathName_, "ovResults", "_FE.out"), "Save", "Output")
                  : chooseFileName(exportFileName(pathName_, "ovFEinput", ".ofe"), "Save", "FE");
  if (path.empty()) return false;
  return runWriter([&] {
    if (withResults)
      manager_.saveFEResults(path);
    else
      manager_.saveFEInput(path);
  });
}

bool BridgeDoc::OnFileSaveFEResults() {
  return saveFEFile(true);
}

bool BridgeDoc::OnFileSaveFEInput() {
  return saveFEFile(false);
}

bool BridgeDoc::importHXW(std::string path) {
  if (path.empty()) return false;
  // Opened in binary mode so that the line ends reach splitCardFile as they stand in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    showMessage(kUnreadableCards);
    return false;
  }
  std::vector<std::string> messages;
  {
    // The busy cursor covers reading and building and ends with this block, before the collected
    // messages are shown.
    WaitCursorScope busy;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
      showMessage(kUnreadableCards);
      return false;
    }
    const std::vector<std::string> lines = splitCardFile(std::move(bytes).str());

    // Card files were written for LFD in US units. The change is made directly: it is where
    // the import starts, not an edit to undo.
    const bool unitsChange = manager_.getUserUnitSystem() != kUsUnits;
    // unitsChange is taken before this call. Read afterwards, it would compare the system already
    // switched to, and the unit combos would not be updated.
    switchToImportSpecification(manager_);
    if (unitsChange)
      if (DocumentWindows* windows = app_.getDocumentWindows()) windows->syncUnitCombos(*app_.getUSUnits());

    try {
      exchangeHooks().cardReader(manager_, lines, messages);
    } catch (const MsgErrException& refusal) {
      // What was built so far stays, as after any inconsistency.
      messages.push_back(refusal.getText());
    }
    // Reached after a refusal too, so the views show whatever part of the model was built. The
    // hint 0 marks a change that comes from no command.
    UpdateAllViews(nullptr, 0);
  }
  if (!messages.empty()) {
    std::string text;
    // Each message ends with its own line break. The texts the reader appended come first, and a
    // refusal that stopped it comes last.
    for (const std::string& message : messages) text += message + "\r\n";
    shellServices().showInformation(kCardErrorsHeading, text);
  }
  // The imported model is where the document starts: nothing to save, nothing to undo.
  markClean();
  return true;
}

// Returns null when a material of the class already exists or when the class name is unknown;
// index has a meaning for the caller only when a material is returned. In a model with two
// materials and no steel, "Steel" gives a material named "Steel 1" with index 2, at the end of the
// list, while a missing "Concrete" would get index 0.
std::unique_ptr<BaseMaterial> BridgeDoc::makeDefaultMaterial(const BridgeModelInput& input,
                                                             const std::string& className, int& index) {
  // The kind comes by its persisted class name (the "ClassName" a document stores for each
  // material), the name the dialogs ask for and the default material is named after.
  for (int i = 0; i < input.getNumMaterials(); ++i)
    if (input.getMaterial(i)->getClassName() == className) return nullptr;
  std::unique_ptr<BaseMaterial> material;
  index = input.getNumMaterials();
  if (className == "Concrete") {
    material = std::make_unique<ConcreteMaterial>();
    // The new concrete becomes the first material, the one new members take.
    index = 0;
  } else if (className == "Steel") {
    material = std::make_unique<SteelMaterial>();
  } else if (className == "Prestress") {
    material = std::make_unique<PrestressMaterial>();
  } else {
    return nullptr;
  }
  material->setName(className + " 1");
  return material;
}

void BridgeDoc::ensureDefaultMaterial(const std::string& className) {
  BridgeModel* model = manager_.getBridgeModel();
  BridgeModelInput* input = model ? model->getModelInput() : nullptr;
  if (input == nullptr) return;
  int index = 0;
  // Null means there is nothing to add, so calling this again for the same class adds no second
  // material.
  std::unique_ptr<BaseMaterial> material = makeDefaultMaterial(*input, className, index);
  if (!material) return;
  // Ownership of the material passes to the command, which receives the index to insert it at.
  executeCommand(std::make_unique<MaterialCmd>(nullptr, std::move(material), index), true, true);
}

// The application's import command ---------------------------------------------------------------

void OrvaleApp::OnFileImportHXW() {
  showMessage(kImportNotice);
  FileDialogService::Request request;
  request.defaultExtension = "hxw";
  request.filter = exchangeFileKind("HXW").filter;
  const std::vector<std::string> chosen = shellServices().fileDialog().chooseFiles(request);
  // The file is chosen before OnFileNew is called, so cancelling the file dialog leaves the
  // current document in place.
  if (chosen.empty() || chosen.front().empty()) return;
  if (!OnFileNew()) return;
  // document_ is read after OnFileNew has succeeded, so the cards go into the document that is
  // current from then on.
  document_->importHXW(chosen.front());
}
