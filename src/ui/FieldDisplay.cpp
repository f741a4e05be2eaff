/*
 * Shows numbers in a tidied form while the exact text stays beside it, as properties of a field or
 * under an item role of a combo entry. The readers give back that stored text, so the tidying does
 * not reach the values.
 */
#include "ui/FieldDisplay.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kStoredProperty = "orvaleStoredText";
constexpr const char* kShownProperty = "orvaleShownText";
constexpr int kStoredRole = Qt::UserRole + 1;

}  // namespace

QString fieldDisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // A value rounded to zero from below: the sign tells nothing a user can act on.
  static const QRegularExpression negativeZero(QStringLiteral("^(\\s*)-(0(?:\\.0*)?)(?![0-9.eE])"));
  // "-0.00 m" becomes "0.00 m"; "-0.05" keeps its sign because another digit follows the zeros.
  shown.replace(negativeZero, QStringLiteral("\\1\\2"));
  static const QRegularExpression fourthPower(QStringLiteral("(?<=[0-9] )(mm|m|in|ft)4(?![0-9A-Za-z])"));
  // "12 in4" gets a raised 4; "in4" without a digit and a blank before it stays.
  shown.replace(fourthPower, QStringLiteral("\\1\u2074"));
  return shown;
}

void showFieldText(QWidget& field, const std::string& text) {
  const QString shown = fieldDisplayText(text);
  // Before the text changes: the field's change notice may read it back at once.
  field.setProperty(kStoredProperty, QString::fromStdString(text));
  field.setProperty(kShownProperty, shown);
}

std::string storedFieldText(const QWidget& field, const QString& shown) {
  const QVariant stored = field.property(kStoredProperty);
  // A text other than the one shown last is the field's new content and is returned as it stands.
  if (stored.isValid() && field.property(kShownProperty).toString() == shown)
    return stored.toString().toStdString();
  return shown.toStdString();
}

void addComboEntry(QComboBox& combo, const std::string& text) {
  combo.addItem(fieldDisplayText(text));
  combo.setItemData(combo.count() - 1, QString::fromStdString(text), kStoredRole);
}

std::string comboEntryText(const QComboBox& combo, int index) {
  const QVariant stored = combo.itemData(index, kStoredRole);
  // Entries added without addComboEntry have no stored text, so their visible one serves.
  return stored.isValid() ? stored.toString().toStdString() : combo.itemText(index).toStdString();
}

// Compares stored texts where there are any, not the shown ones, and takes the first match.
int findComboEntry(const QComboBox& combo, const std::string& text) {
  for (int i = 0; i < combo.count(); ++i)
    if (QString::fromStdString(comboEntryText(combo, i))
            .compare(QString::fromStdString(text), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}
