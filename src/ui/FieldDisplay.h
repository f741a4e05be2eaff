#pragma once

#include <QString>
#include <string>

class QComboBox;
class QWidget;

// How a field shows a text the program puts there. A number that rounds to zero shows without a
// minus sign ("-0.00 ft" shows "0.00 ft"), and a length to the fourth power is written with a
// superscript, as areas and volumes are ("ft⁴" beside "ft²"). Only the window shows these forms:
// while the user leaves the field alone the program reads back exactly the text it put there, so
// an untouched value never counts as changed or reads differently. Report files never pass here.
QString fieldDisplayText(const std::string& text);

// Shows the text in an edit or a label and remembers what the program meant by it.
void showFieldText(QWidget& field, const std::string& text);
// The field's text as the program reads it: the text it put there while the field still shows it,
// else what the field shows (what the user typed).
std::string storedFieldText(const QWidget& field, const QString& shown);

// The entries of a combo box keep the program's text beside the one shown.
void addComboEntry(QComboBox& combo, const std::string& text);
std::string comboEntryText(const QComboBox& combo, int index);
int findComboEntry(const QComboBox& combo, const std::string& text);
