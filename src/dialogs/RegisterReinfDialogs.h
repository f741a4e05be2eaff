#pragma once

class DialogRegistry;
class OrvaleApp;

// The flexural and shear reinforcement dialogs' openers: the first number is the group shown
// first (0 from the menu, the group's place from a model view's Properties).
void registerReinforcementDialogs(DialogRegistry& registry, OrvaleApp& app);
