#pragma once

class DialogRegistry;

// The model view's and the moving-truck view's settings dialogs behind the registry's hooks, on
// the open document; without one a hook answers as Cancel.
void registerViewSettingsDialogs(DialogRegistry& registry);
