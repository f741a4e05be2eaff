#pragma once

#include <memory>
#include <string>
#include <vector>

class BaseMaterial;
class BaseShape;
class BridgeModelInput;
class ColumnType;
class ColumnTypeCmd;
class CommandSink;

// The column types as their dialog edits them, without a window. The model is never touched while
// the user works: the editor holds copies of every type, turns each committed change into one
// ColumnTypeCmd and hands the queue over on Apply or OK, so that one batch updates the views and
// the modified mark once and every change can be undone.
//
// The type on show lives partly here (its name and distance reference) and partly on the five
// pages of the column type sheet, which the editor meets only as records: what a page is given
// when a type is loaded (PageValues), and what its readers answer when the type is collected
// (ReadBack). A type counts as changed when any text or entry differs from what was loaded, so an
// untouched type never writes and a retyped distance does.
class ColumnTypeEditor {
 public:
  // Layout codes of the section and material pages: distances from the column top or bottom.
  static constexpr int kFromTop = 2;
  static constexpr int kFromBottom = 3;

  template <class T>
  struct Layout {
    std::vector<const T*> entries;
    std::vector<std::string> texts;
    std::vector<int> flags;
    int layoutCode = kFromBottom;
  };
  struct Distances {
    int evenCount = 0;
    std::vector<std::string> texts;
    bool operator==(const Distances&) const = default;
  };
  // What the five pages show of one type.
  struct PageValues {
    Layout<BaseShape> sections;
    Layout<BaseMaterial> materials;
    std::vector<std::string> offsetDistances, offsetYs, offsetZs;
    Distances results;
    Distances nodes;
  };
  // One reader's answer: its value and its message ("" when it read).
  template <class T>
  struct Read {
    T value{};
    std::string error;
  };
  // The pages' readers, in the order the collect asks them.
  struct ReadBack {
    Read<std::vector<const BaseShape*>> shapes;
    Read<std::vector<double>> sectionDistances;
    Read<std::vector<const BaseMaterial*>> materials;
    Read<std::vector<double>> materialDistances;
    Read<std::vector<double>> offsetDistances, offsetYs, offsetZs;
    Read<int> evenResults;
    Read<std::vector<double>> resultDistances;
    Read<int> evenNodes;
    Read<std::vector<double>> nodeDistances;
  };

  ColumnTypeEditor(const BridgeModelInput& input, CommandSink& sink);
  ~ColumnTypeEditor();
  ColumnTypeEditor(const ColumnTypeEditor&) = delete;
  ColumnTypeEditor& operator=(const ColumnTypeEditor&) = delete;

  // The distance texts of a layout's entries: the end words for the first and last by the datum
  // ("?" for a datum that is neither), the inner distances in the user's length unit.
  static std::vector<std::string> distanceTexts(const std::vector<double>& distances, int datum);
  // -1 and 1 on the two halves of each stepped change, 0 elsewhere.
  static std::vector<int> stepFlags(const std::vector<double>& distances);
  // The reference switch on a layout: its code, and the end words of its first and last entries.
  template <class T>
  static void relabel(Layout<T>& layout, int reference);

  int count() const { return static_cast<int>(types_.size()); }
  const ColumnType& type(int index) const { return *types_.at(static_cast<std::size_t>(index)); }
  bool isInUse(int index) const;
  // The type's list line: the name given (so a rename shows before its commit), a tab and the
  // marker.
  std::string lineText(int index, const std::string& name) const;

  // The loaded and working values of the type at position (the placeholder "Unknown" where there
  // is none); current and loaded position become position. The pages' values.
  PageValues loadColumnType(int position);
  const PageValues& loadedPages() const { return loadedPages_; }

  // Builds the type on show into target (a copy of the working type it was loaded from, so that
  // what the dialog does not show stays): "OK" or the first problem.
  std::string collectColumnType(const std::string& nameText, int datum, const ReadBack& read,
                                ColumnType& target) const;
  bool isColumnTypeModified(const PageValues& pages) const;
  // After a passed exchange: collects, and when the type changed queues its command and makes it
  // the working type's. "OK" or the collect's problem, with nothing queued.
  std::string commitColumnType(int datum, const PageValues& pages, const ReadBack& read);

  // What New needs: the first shape that is no box girder (or the first shape), the first concrete,
  // steel or arbitrary material; null where the model has none.
  const BaseShape* newTypeShape() const;
  const BaseMaterial* newTypeMaterial() const;
  // The text of New's refusal, or "" when both exist.
  std::string newTypeRefusal() const;
  // What the buttons do once the commit has passed.
  void addNewType();
  void copyCurrentType();
  void deleteCurrentType();
  // Hands the queue over in order, the last one marked as the end of the batch.
  void executeCommands();
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  std::vector<std::string> names() const;

  int currentType = -1;
  int loadedPosition = -1;
  bool newType = false;
  std::string loadedName;
  int loadedReference = 1;
  std::string workingName;
  int workingReference = 1;

 private:
  // The stored type's own numbers into the target for each page left as it was shown.
  void keepUntouchedPages(const PageValues& pages, const ColumnType& stored, ColumnType& target) const;
  void appendType(std::unique_ptr<ColumnType> type);
  std::unique_ptr<ColumnType> placeholder() const;

  const BridgeModelInput& input_;
  CommandSink& sink_;
  std::vector<std::unique_ptr<ColumnType>> types_;
  std::vector<int> inUse_;
  std::vector<std::unique_ptr<ColumnTypeCmd>> pending_;
  PageValues loadedPages_;
};
