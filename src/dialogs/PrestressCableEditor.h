#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ParabolicPath.h"
#include "units/UnitKeys.h"

class BaseMaterial;
class BridgeModel;
class CommandSink;
class DlsPScable;
class PrestressCable;
class PrestressCableCmd;
class Span;

// One frame of the superstructure as the cable dialog lists it: its line text, its spans in bridge
// order, where it begins in its first span and how far before the end of its last span it ends,
// and the three values every cable of the frame shares.
struct CableFrameEntry {
  std::string text;
  std::vector<Span*> spans;
  double startDistance = 0.0;
  double endDistance = 0.0;
  double allowTension = 0.0;
  bool applyUserLoss = false;
  std::string userLossText;
};

// The prestress cables as their dialog edits them, without a window. The model is never touched
// while the user works: the editor holds a copy of every cable, turns each committed change into
// one PrestressCableCmd and hands the queue over on Apply or OK.
//
// The cable on show lives partly here (name, frame, span range, end distances and one working
// path per span, every text as typed) and partly on the three pages of the cable sheet, which the
// editor meets only as records: what each page is given when a cable or path is loaded, and what
// the pages answer when the cable is collected (ReadBack). A cable counts as changed when any text
// differs from what was loaded, so an untouched cable never writes and a retyped one does.
class PrestressCableEditor {
 public:
  // One span of the cable's profile as the dialog holds it.
  struct WorkingPath {
    Span* span = nullptr;
    int spanType = ParabolicPath::SINGLE;
    int knownSlope = ParabolicPath::YYY;
    std::string xltText, xrtText;
    double llt = 0.0, llp = 0.0, lrt = 0.0;
    std::string yltText, ylpText, yrtText;
    bool operator==(const WorkingPath&) const = default;
  };
  // The dialog's own fields of a cable.
  struct CableValues {
    int frame = -1;
    std::string name;
    int startSpan = -1, endSpan = -1;
    std::string startText, endText;
    std::vector<WorkingPath> paths;
  };
  // What the cable page shows and exchanges (its material and stressing end as values, not list
  // positions).
  struct CablePage {
    const BaseMaterial* material = nullptr;
    std::string pjackText;
    bool designForPjack = false;
    std::string anchorSetText;
    double frictionCoef = 0.0;
    std::string wobbleText;
    int stressingEnd = 0;
  };
  struct FramePage {
    double allowTension = 0.0;
    bool applyUserLoss = false;
    std::string userLossText;
  };
  struct PathPage {
    int spanType = ParabolicPath::SINGLE;
    int knownSlope = ParabolicPath::YYY;
    double llt = 0.0, llp = 0.0, lrt = 0.0;
    std::string yltText, ylpText, yrtText;
  };
  // One reader's answer: its value and its message ("" when it read).
  template <class T>
  struct Read {
    T value{};
    std::string error;
  };
  // The texts of the dialog's own fields as they stand, for the collect.
  struct Fields {
    std::string name, start, end;
  };
  // The pages' exchange values and their readers' answers, in the order the collect asks them.
  struct ReadBack {
    CablePage cable;
    FramePage frame;
    Read<const BaseMaterial*> material;
    Read<double> pjack;
    Read<bool> designForPjack;
    Read<double> anchorSet;
    Read<double> frictionCoef;
    Read<double> wobble;
    Read<int> stressingEnd;
    Read<double> allowTension;
    Read<bool> applyUserLoss;
    Read<double> userLosses;
  };
  // The preview as plot series: curves alternate path and span outline; one label per span.
  struct Curve {
    std::vector<double> x, y;
  };
  struct Label {
    std::string text;
    double x = 0.0, y = 0.0;
  };
  struct Preview {
    std::string message;  // not "OK": shown instead of the drawing
    std::string caption;
    std::vector<Curve> curves;
    std::vector<Label> labels;
  };

  PrestressCableEditor(BridgeModel& model, CommandSink& sink);
  ~PrestressCableEditor();
  PrestressCableEditor(const PrestressCableEditor&) = delete;
  PrestressCableEditor& operator=(const PrestressCableEditor&) = delete;

  const std::vector<CableFrameEntry>& frames() const { return frames_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  int count() const { return static_cast<int>(cables_.size()); }
  const PrestressCable& cable(int index) const { return *cables_.at(static_cast<std::size_t>(index)); }
  bool isValidCable(int index) const { return index >= 0 && index < count(); }
  std::vector<std::string> names() const;
  int pathCount() const { return static_cast<int>(working.paths.size()); }
  bool hasSpans() const;

  // The values of the cable at position (the placeholder "Unknown" where there is none) become
  // the loaded and working values and the pages' values; fromList takes the frame values from the
  // frame entry, else from a default cable. pathSelection is the span list's selection.
  void loadCable(int position, bool fromList, int pathSelection);
  // The frame page's values: the working frame entry's, or a default cable's.
  FramePage frameValues(bool fromFrame) const;
  // The current path becomes the selection (0 when out of range) and the path page its values.
  void loadPath(int selection);
  // The path page's values become the current path's; its heights pass to the neighbours.
  void storePath(const PathPage& read);

  // The frame of a run of spans that starts a into the first and ends b before the end of the
  // last; -1 for none. exact is false when the run only fits inside the frame's own spans.
  int findFrame(const std::vector<Span*>& spans, double a, double b, bool* exact = nullptr) const;
  int findSpanInFrame(const Span* span) const;
  Span* getFrameSpan(int position) const;
  // One default path per span of the frame, with the ends the frame sets.
  std::vector<ParabolicPath> makeDefaultPaths(int frame) const;
  // A new span range: n spans from the frame's first, or (n < 1) the spans at the two selections.
  // False when the last span does not follow the first (the paths stay as they were).
  bool rebuildPaths(int n, int startSelection, int endSelection);

  std::string collectCable(const Fields& fields, const ReadBack& read, PrestressCable& target) const;
  std::string collectPath(int index, ParabolicPath& target) const;
  bool isCableModified(const ReadBack& read) const;
  // After a passed exchange: collects, and when the cable changed queues its command and makes it
  // the working cable's. "OK" or the collect's problem, with nothing queued.
  std::string commitCable(const Fields& fields, const ReadBack& read);

  // The first prestress material of the model; null when there is none.
  const BaseMaterial* firstPrestressMaterial() const;
  // What the buttons do once the commit has passed.
  void addNewCable(const std::vector<ParabolicPath>& paths, const BaseMaterial* material);
  void copyCurrentCable();
  void deleteCurrentCable();
  // Hands the queue over in order, the last one marked as the end of the batch.
  void executeCommands();
  int pendingCount() const { return static_cast<int>(pending_.size()); }

  Preview buildPreview(const Fields& fields, const ReadBack& read, bool allSpans) const;
  static void addPathCurve(const ParabolicPath& path, double x0, Preview& preview);
  static void addSpanOutline(const Span& span, double x0, Preview& preview);

  int currentCable = -1;
  int currentPath = -1;
  bool outOfOrder = false;
  bool newCable = false;
  CableValues loaded;
  CableValues working;
  CablePage loadedCablePage;
  // The values handed to the three pages by the last load.
  CablePage cablePage;
  FramePage framePage;
  PathPage pathPage;

 private:
  void buildFrameEntries();
  std::unique_ptr<PrestressCable> placeholder() const;
  int frameOfCable(const PrestressCable& cable) const;
  const CableFrameEntry* workingFrame() const;

  // A length as typed: a text still as it was shown for a document's value stands for that value,
  // not for its rounded reading, so looking at a cable never moves it.
  double readLength(const std::string& text, UnitKey key, std::string& error) const;
  void rememberShown(UnitKey key, const std::string& text, double value);

  BridgeModel& model_;
  CommandSink& sink_;
  // (unit key, text) -> the one value shown as that text; a text shown for two values is left out.
  std::map<std::pair<std::string, std::string>, std::optional<double>> shown_;
  std::vector<CableFrameEntry> frames_;
  std::vector<std::unique_ptr<PrestressCable>> cables_;
  std::vector<std::unique_ptr<PrestressCableCmd>> pending_;
};

// Between the editor's records and the real pages of the cable sheet.
namespace cable_pages {
// The values the editor handed over become the pages' exchange values.
void takeValues(DlsPScable& sheet, const PrestressCableEditor& editor);
void takePath(DlsPScable& sheet, const PrestressCableEditor& editor);
// The pages' exchange values and their readers' answers.
PrestressCableEditor::ReadBack read(const DlsPScable& sheet);
// The parabolic page as it stands, for the working path.
PrestressCableEditor::PathPage readPath(const DlsPScable& sheet);
}  // namespace cable_pages
