#include "prestress/PrestressLossManager.h"

void PrestressLossManager::checkStresses() {}

void PrestressLossManager::computeInitialLosses() {}

void PrestressLossManager::computeLossesWithFE() {}
