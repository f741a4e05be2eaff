#pragma once

#include <array>
#include <string_view>

// The document menu's model and load dialogs. Each opens through the dialog registry; the
// document chooses what the dialog shows first.
namespace document_menu {
constexpr int internalSettings = 32980;
constexpr int generalInformation = 32882;
constexpr int horizontalAlignment = 32990;
constexpr int verticalAlignment = 32991;
constexpr int crossSections = 32889;
constexpr int materials = 32888;
constexpr int stiffnessCoefficients = 32970;
constexpr int spans = 32917;
constexpr int columnTypes = 32919;
constexpr int bents = 32918;
constexpr int supports = 32920;
constexpr int prestressCables = 32973;
constexpr int flexuralReinforcement = 32982;
constexpr int shearReinforcement = 32983;
constexpr int loadControl = 32957;
constexpr int loadFactors = 32958;
constexpr int deadLoad = 32965;
constexpr int additionalDeadLoad = 32959;
constexpr int temperatureLoad = 32996;
constexpr int creepShrinkageLoad = 32997;
constexpr int dynamicLoadAllowance = 32981;
constexpr int numberOfLanes = 32992;
constexpr int liveLoadTrucks = 32966;
constexpr int liveLoadLanes = 32967;
constexpr int liveLoadVehicles = 32968;
constexpr int userLoads = 32962;
constexpr int reportDetails = 32935;
constexpr int graphDetails = 32952;

// The class names of the model objects that have a dialog of their own, in the order they are
// tried; an object answering one of them gets the object menu and opens that dialog.
constexpr std::array<std::string_view, 7> kEditableClassNames{
    "Span", "Bent", "Column", "Support", "PrestressCable", "ReinfFlexRow", "ReinfShearStirrup"};

constexpr bool isEditableClassName(std::string_view name) {
  for (std::string_view editable : kEditableClassNames)
    if (editable == name) return true;
  return false;
}
}  // namespace document_menu
