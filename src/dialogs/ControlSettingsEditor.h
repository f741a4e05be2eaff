#pragma once

#include <array>
#include <string>

#include "sheets/DlsControl.h"

class AppSettings;
class ModelChangeNotice;

// The internal analysis settings as their dialog edits them on the two pages of its sheet: the
// step lengths, and the iteration counts, maxima and tolerances of the prestress design. OK reads
// every value from the pages, checks each tolerance against its maximum and writes all eleven
// settings, only when one of them changed.
class ControlSettingsEditor {
 public:
  ControlSettingsEditor(AppSettings& settings, ModelChangeNotice& notice);

  // The settings as texts in the user's units, into the pages; the texts are kept to tell an
  // edited field from one only shown.
  void loadSettings();
  // "", or the message of the last tolerance that is not below its maximum.
  static std::string checkTolerances(const ControlValues& values);
  // The pages' first read error, else the tolerance check; "" when every value is fine.
  std::string readValues(ControlValues& values) const;
  // A length, force or stress changed when its value differs from the setting and its text from
  // the one shown at first: a value shown rounded and left alone is no change, nor is one
  // retyped in another unit. A count changed when it differs.
  bool isChanged(const ControlValues& values) const;
  // "OK" after writing what changed (all eleven settings, then one notice), or the message that
  // stops OK with nothing written.
  std::string apply();

  DlsControl sheet;

 private:
  static constexpr std::size_t kTextCount = 9;
  std::array<std::string, kTextCount> fieldTexts() const;

  AppSettings& settings_;
  ModelChangeNotice& notice_;
  std::array<std::string, kTextCount> shownTexts_;
};
