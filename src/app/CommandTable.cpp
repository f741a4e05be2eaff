/*
 * Holds the fixed table of the program's commands and answers questions about it. Each row ties a
 * command id to the menus that carry it, a menu text and a two-part description split by a
 * newline. The menu text packs three things into one string: the label, an ampersand before the
 * mnemonic letter, and after a tab the shortcut. menuItemText, menuLabelText and menuMnemonic each
 * read that string in their own way but share marksMnemonic, so they agree on which ampersands are
 * literal. The lookups return pointers into the table itself, and null when nothing fits.
 */
#include "app/CommandTable.h"

#include <array>
#include <cctype>

namespace {

using M = CommandEntry::Menus;

// Grouped as the menus show them: File, Edit, View, Bridge, Loads, Analysis, Window, Help; the
// commands that only toolbars, drop-downs and pop-up menus send come last.
constexpr std::array kCommands{
    // File
    CommandEntry{57600, M::both, "&New\tCtrl+N", "Create a new document\nNew"},
    CommandEntry{57601, M::both, "&Open...\tCtrl+O", "Open an existing document\nOpen"},
    CommandEntry{57602, M::document, "&Close", "Close the active document\nClose"},
    CommandEntry{57603, M::document, "&Save\tCtrl+S", "Save the active document\nSave"},
    CommandEntry{57604, M::document, "Save &As...", "Save the active document with a new name\nSave As"},
    CommandEntry{33000, M::document, "Export a Cavo&rel Input File...",
                 "Create a Cavorel input file using data from Orvale\nCreate Cavorel"},
    CommandEntry{32994, M::document, "Export a &Quorvin Input File...",
                 "Create a Quorvin input file using data from Orvale\nCreate Quorvin"},
    CommandEntry{32976, M::document, "Export a CSi&Br Input File...",
                 "Export the model as a SAP2000 table file\nExport SAP2000"},
    CommandEntry{32974, M::document, "Save &FE Input and Results...",
                 "Save the finite-element input and the results of analysis\nSave FE Results"},
    CommandEntry{32975, M::document, "Save FE &Input Only...",
                 "Save the finite-element input file\nSave FE Input"},
    CommandEntry{32995, M::both, "Ba&tch Orvale files...",
                 "Analyze several documents and write their reports\nBatch"},
    CommandEntry{32979, M::both, "Import &HXW file...",
                 "Build a new document from a card-image file\nImport HXW"},
    CommandEntry{57607, M::document, "&Print...\tCtrl+P", "Print the active view\nPrint"},
    CommandEntry{57609, M::document, "Print Pre&view", "Display full pages\nPrint Preview"},
    CommandEntry{57606, M::both, "Print Set&up...", "Change the printer and printing options\nPrint Setup"},
    CommandEntry{57665, M::both, "E&xit", "Quit the application; prompts to save the document\nExit"},
    // Edit
    CommandEntry{57643, M::document, "&Undo\tCtrl+Z", "Undo the last action\nUndo"},
    CommandEntry{57644, M::document, "&Redo\tCtrl+Y", "Redo the previously undone action\nRedo"},
    CommandEntry{57635, M::document, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut"},
    CommandEntry{57634, M::document, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy"},
    CommandEntry{57637, M::document, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste"},
    // View
    CommandEntry{32933, M::document, "&Model View", "Show the bridge model\nModel View"},
    CommandEntry{32950, M::document, "Model View &Settings...",
                 "Change what the model view shows\nModel View Settings"},
    CommandEntry{32934, M::document, "&Report View", "Show the report\nReport View"},
    CommandEntry{32935, M::document, "Report &Details...", "Modify bridge report details\nReport Details"},
    CommandEntry{32964, M::document, "Save R&eport...", "Save the report as a text file\nSave Report"},
    CommandEntry{32951, M::document, "&Graph View", "Show the graphs of the results\nGraph View"},
    CommandEntry{32952, M::document, "Grap&h Details...", "Modify graph view details\nGraph Details"},
    CommandEntry{32954, M::document, "Moving &Truck View",
                 "Drive a truck along an influence line\nMoving Truck View"},
    CommandEntry{32956, M::document, "Mo&ving Truck Settings...",
                 "Display moving truck settings\nMoving Truck Settings"},
    CommandEntry{32781, M::document, "Re&fresh", "Draw the views again\nRefresh"},
    CommandEntry{32783, M::document, "&Pan", "Move the drawing with the mouse\nPan"},
    CommandEntry{32784, M::document, "&In", "Zoom in\nZoom In"},
    CommandEntry{32785, M::document, "&Out", "Zoom out\nZoom Out"},
    CommandEntry{32786, M::document, "&Window", "Zoom to a window drawn with the mouse\nZoom Window"},
    CommandEntry{32787, M::document, "&Fit", "Fit the drawing to the view\nZoom Fit"},
    CommandEntry{32788, M::document, "&Auto Fit",
                 "Fit the drawing to the view whenever it changes\nAuto Fit"},
    CommandEntry{32789, M::document, "P&revious", "Go back to the previous zoom\nPrevious Zoom"},
    CommandEntry{32790, M::document, "&Next", "Go forward to the next zoom\nNext Zoom"},
    CommandEntry{32778, M::both, "&WorkBook Tabs", "Show or hide the tabs of the windows\nWorkBook Tabs"},
    CommandEntry{32782, M::both, "Fu&ll Screen", "Use the whole screen for the views\nFull Screen"},
    CommandEntry{32904, M::both, "&Customize Toolbars...",
                 "Choose the toolbars and their buttons\nCustomize Toolbars"},
    CommandEntry{32791, M::both, "S&I user units", "Show values in SI units\nSI Units"},
    CommandEntry{32792, M::both, "&US user units", "Show values in US units\nUS Units"},
    // Bridge
    CommandEntry{32882, M::document, "&General Information and Skew...",
                 "Edit the general information and skew\nGeneral"},
    CommandEntry{32990, M::document, "&Horizontal Alignment...",
                 "Edit the horizontal alignment\nHorizontal Alignment"},
    CommandEntry{32991, M::document, "&Vertical Alignment...",
                 "Edit the vertical alignment\nVertical Alignment"},
    CommandEntry{32889, M::document, "C&ross Sections...", "Edit the cross-section shapes\nCross Sections"},
    CommandEntry{32888, M::document, "&Materials...", "Edit the materials\nMaterials"},
    CommandEntry{32970, M::document, "S&tiffness Coefficients...",
                 "Edit the spring stiffness sets\nStiffness"},
    CommandEntry{32917, M::document, "&Spans...", "Edit the spans\nSpans"},
    CommandEntry{32919, M::document, "&Column Types...", "Create and modify column types\nColumn Types"},
    CommandEntry{32918, M::document, "&Bents...", "Edit the bents and their columns\nBents"},
    CommandEntry{32920, M::document, "S&upports...", "Create and modify supports\nSupports"},
    CommandEntry{32973, M::document, "&Prestress Cable Paths...",
                 "Create and modify prestress cable paths\nPrestress Cable Paths"},
    CommandEntry{32982, M::document, "&Flexural Reinforcement...",
                 "Create and modify the flexural steel layout\nFlexural Reinforcement"},
    CommandEntry{32983, M::document, "Shear R&einforcement...",
                 "Create and modify the shear steel layout\nShear Reinforcement"},
    // Loads
    CommandEntry{32957, M::document, "Load &Control...", "Control which loads to apply\nLoad Control"},
    CommandEntry{32958, M::document, "Load &Factors...", "View and modify the load factors\nLoad Factors"},
    CommandEntry{32965, M::document, "&Dead Load...",
                 "Apply other loads to be included with dead load\nDead Load"},
    CommandEntry{32959, M::document, "&Additional Dead Load...",
                 "View and modify the additional dead load\nAdded DL"},
    CommandEntry{32996, M::document, "T&emperature Load...",
                 "Apply uniform temperature loads\nTemperature Load"},
    CommandEntry{32997, M::document, "Creep & &Shrinkage Load...",
                 "Apply creep and shrinkage loads\nCreep & Shrinkage"},
    CommandEntry{32981, M::document, "Dynam&ic Load Allowance...",
                 "Dynamic load allowance control\nImpact Control"},
    CommandEntry{32992, M::document, "&Number of LL Lanes...",
                 "Modify the number of live load lanes\n# of LL Lanes"},
    CommandEntry{32966, M::document, "Live Load &Trucks...", "View and modify live load trucks\nLL Trucks"},
    CommandEntry{32967, M::document, "Live Load &Lanes...", "View and modify live load lanes\nLL Lanes"},
    CommandEntry{32968, M::document, "Live Load &Vehicles...",
                 "Live load vehicles (truck and lane combinations)\nLL Vehicles"},
    CommandEntry{32962, M::document, "&User Loads...", "View and modify user loads\nUser Loads"},
    // Analysis
    CommandEntry{32980, M::document, "Inter&nal Settings...",
                 "Change internal settings to alter Orvale solution characteristics\nInternal Settings"},
    CommandEntry{32971, M::both, "&Specification...",
                 "Modify the design specification settings\nSpecification"},
    CommandEntry{32949, M::document, "&Analyze\tF5", "Analyze the bridge\nAnalyze"},
    // Window
    CommandEntry{57648, M::document, "&New Window",
                 "Open another window for the active document\nNew Window"},
    CommandEntry{57650, M::document, "&Cascade", "Arrange the windows so they overlap\nCascade Windows"},
    CommandEntry{57651, M::document, "&Tile", "Arrange the windows as non-overlapping tiles\nTile Windows"},
    CommandEntry{57652, M::none, "Tile &Vertically", "Arrange the windows side by side\nTile Vertically"},
    CommandEntry{57653, M::document, "S&plit", "Split the active window into panes\nSplit"},
    CommandEntry{57649, M::document, "&Arrange Icons",
                 "Arrange the icons at the bottom of the window\nArrange Icons"},
    // Help
    CommandEntry{57670, M::both, "Orvale &Help...", "Open the help file\nHelp"},
    CommandEntry{57664, M::both, "&About Orvale...", "Display the program's version and history\nAbout"},
    // Toolbar buttons and drop-downs
    CommandEntry{32774, M::none, "Undo", "Undo the last action\nUndo"},
    CommandEntry{32776, M::none, "Redo", "Redo the previously undone action\nRedo"},
    CommandEntry{32775, M::none, "Undo List", "Undo several actions\nUndo"},
    CommandEntry{32777, M::none, "Redo List", "Redo previously undone actions\nRedo"},
    CommandEntry{32793, M::none, "Length (major)", "Units for Length (major)\nLength (major)"},
    CommandEntry{32794, M::none, "Length (minor)", "Units for Length (minor)\nLength (minor)"},
    CommandEntry{32795, M::none, "Density, Unit Wt.", "Units for Density or Unit Weight\nDensity, Unit Wt."},
    CommandEntry{32796, M::none, "Force", "Units for Force\nForce"},
    CommandEntry{32797, M::none, "Stress", "Units for Stress\nStress"},
    CommandEntry{32798, M::none, "Moment", "Units for Moment\nMoment"},
    CommandEntry{32799, M::none, "Temperature", "Units for Temperature\nTemperature"},
    // Pop-up menu of the bents dialog
    CommandEntry{32940, M::none, "1 Column Bent", "Create a single column bent\n1 Column bent"},
    CommandEntry{32941, M::none, "2 Column Bent", "Create a two column bent\n2 Column bent"},
    CommandEntry{32942, M::none, "3 Column Bent", "Create a three column bent\n3 Column bent"},
    CommandEntry{32943, M::none, "4 Column Bent", "Create a four column bent\n4 Column bent"},
    CommandEntry{32944, M::none, "More Columns...", "Create a bent with more columns\nMulti column bent"},
};

}  // namespace

namespace {

// Tells an ampersand that marks a mnemonic from one that is part of the wording: only a letter or
// digit straight after it makes it a marker. In "Creep & &Shrinkage Load..." the first is followed
// by a space and is literal, the second is followed by S and marks it. The position must be that
// of an ampersand; this is not checked here, and the callers test the character first.
bool marksMnemonic(std::string_view text, std::size_t ampersand) {
  // The length test comes first so that an ampersand at the very end counts as literal and nothing
  // is read past the view. The cast is needed because isalnum is undefined for negative values,
  // which a plain char above 127 can have.
  return ampersand + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[ampersand + 1])) != 0;
}

}  // namespace

// Prepares a table text for a Qt menu, where a single ampersand marks the mnemonic and a doubled
// one shows as one. Markers are copied as they are and literal ampersands are doubled, so "Creep &
// &Shrinkage Load..." becomes "Creep && &Shrinkage Load...". The tab and the shortcut pass through
// unchanged. Pass the raw table text, never a result of this function: a second pass would double
// the ampersands again.
std::string menuItemText(std::string_view menuText) {
  std::string shown;
  // Room for two doubled ampersands without growing; this is no limit, as the string still grows
  // if a text has more.
  shown.reserve(menuText.size() + 2);
  for (std::size_t i = 0; i < menuText.size(); ++i) {
    shown += menuText[i];
    // The character itself is already copied above, so this adds only the second half of a doubled
    // pair.
    if (menuText[i] == '&' && !marksMnemonic(menuText, i)) shown += '&';
  }
  return shown;
}

// Gives the text as a reader sees it, with the markers dropped and literal ampersands kept: "Creep
// & &Shrinkage Load..." becomes "Creep & Shrinkage Load...". The shortcut is not cut off, so
// "&New\tCtrl+N" gives "New\tCtrl+N" with its tab, and a caller that wants the label alone has to
// split it there.
std::string menuLabelText(std::string_view menuText) {
  std::string shown;
  // Characters are only ever dropped, so the result fits in the input's length.
  shown.reserve(menuText.size());
  for (std::size_t i = 0; i < menuText.size(); ++i)
    if (menuText[i] != '&' || !marksMnemonic(menuText, i)) shown += menuText[i];
  return shown;
}

// Finds the key that picks the item in an open menu, in lower case, so that a caller has to
// compare it with a lower-case key. "Save &As..." gives 'a', and "Creep & &Shrinkage Load..."
// gives 's' because its first ampersand is literal. If a text had several markers, the first would
// win.
char menuMnemonic(std::string_view menuText) {
  // Only the part before the tab is searched, so nothing in the shortcut can be taken for a
  // mnemonic. Without a tab, find returns npos and substr keeps the whole text.
  const std::string_view label = menuText.substr(0, menuText.find('\t'));
  for (std::size_t i = 0; i < label.size(); ++i)
    if (label[i] == '&' && marksMnemonic(label, i))
      return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i + 1])));
  // Zero stands for no mnemonic, as for the toolbar entry "Undo"; test for it before comparing
  // with a key.
  return 0;
}

// The span views the table without copying it. The table is a constant with static storage, so the
// span and pointers to its entries stay valid as long as the program runs.
std::span<const CommandEntry> commandTable() {
  return kCommands;
}

// Searches from the top because the rows follow the menus and not the ids: 57604 stands before
// 33000, so a binary search would miss entries. The first match wins, so a second row given an id
// already in use would never be found here.
const CommandEntry* findCommand(int commandId) {
  for (const CommandEntry& entry : kCommands)
    if (entry.id == commandId) return &entry;
  return nullptr;
}

// Looks a command up as an item of one particular menu. Null can mean three things: the menu id is
// neither of the two known ones, the command is not in the table, or it is there but not on that
// menu. A caller that needs to tell the last two apart can ask findCommand.
const CommandEntry* findMenuCommand(int menuId, int commandId) {
  // Starts as none so that an unknown menu id falls through both tests and is turned away before
  // the table is searched.
  unsigned menu = CommandEntry::none;
  if (menuId == command_ids::frameMenu) menu = CommandEntry::frame;
  if (menuId == command_ids::documentMenu) menu = CommandEntry::document;
  if (menu == CommandEntry::none) return nullptr;
  const CommandEntry* entry = findCommand(commandId);
  // The null test has to come first, since findCommand may have found nothing. The menus are
  // compared as bits, not for equality, so that an entry tagged for both, such as 57600, is found
  // through either menu.
  return entry != nullptr && (entry->menus & menu) != 0 ? entry : nullptr;
}
