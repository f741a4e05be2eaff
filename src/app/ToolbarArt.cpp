/*
 * Turns a command id into an icon from up to three sources. The program's own SVG drawing is
 * rendered first and serves as the fallback; a style image, where the second table names one, is
 * preferred over it, then the icon theme's image. Commands that stand only in the first table get
 * their drawing directly. The tables are built on first use, and an id in neither gives an empty
 * icon.
 */
#include "app/ToolbarArt.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QSvgRenderer>
#include <map>

namespace {

// Commands drawn by the program, by the name of their drawing.
const std::map<int, const char*>& artNames() {
  // Ids may share a drawing, as 57643 and 32774 do with undo, but an id should stand here once: a
  // map built from a list keeps one of equal keys.
  static const std::map<int, const char*> names{
      {57607, "print"},
      {57609, "print-preview"},
      {57635, "cut"},
      {57634, "copy"},
      {57637, "paste"},
      {57643, "undo"},
      {57644, "redo"},
      {32774, "undo"},
      {32776, "redo"},
      {32781, "refresh"},
      {32791, "si-units"},
      {32792, "us-units"},
      {32782, "full-screen"},
      {32788, "auto-fit"},
      {32787, "zoom-fit"},
      {32786, "zoom-window"},
      {32784, "zoom-in"},
      {32785, "zoom-out"},
      {32783, "pan"},
      {32789, "zoom-previous"},
      {32790, "zoom-next"},
      {32882, "general-info"},
      {32990, "horizontal-alignment"},
      {32991, "vertical-alignment"},
      {32889, "cross-sections"},
      {32888, "materials"},
      {32970, "stiffness"},
      {32917, "spans"},
      {32919, "column-types"},
      {32918, "bents"},
      {32920, "supports"},
      {32973, "prestress-cables"},
      {32982, "flexural-reinforcement"},
      {32983, "shear-reinforcement"},
      {32933, "model-view"},
      {32950, "model-view-settings"},
      {32934, "report-view"},
      {32935, "report-details"},
      {32951, "graph-view"},
      {32952, "graph-details"},
      {32954, "moving-truck-view"},
      {32956, "moving-truck-settings"},
      {32949, "analyze"},
      {32957, "load-control"},
      {32958, "load-factors"},
      {32965, "dead-load"},
      {32959, "additional-dead-load"},
      {32996, "temperature-load"},
      {32997, "creep-shrinkage"},
      {32981, "dynamic-load-allowance"},
      {32992, "live-load-lanes-number"},
      {32966, "live-load-trucks"},
      {32967, "live-load-lanes"},
      {32968, "live-load-vehicles"},
      {32962, "user-loads"},
      {57648, "new-window"},
      {57650, "cascade"},
      {57651, "tile"},
      {57652, "tile-vertically"},
      {57653, "split"},
      {57649, "arrange-icons"},
  };
  return names;
}

// The file and edit commands: the style's own image, or the icon theme's by its standard name.
struct PlatformIcon {
  QStyle::StandardPixmap standard;
  const char* themeName;
};
const std::map<int, PlatformIcon>& platformIcons() {
  // Marks an entry without a style image; commandIcon tests for the same value and goes on to the
  // theme.
  constexpr auto none = QStyle::SP_CustomBase;
  static const std::map<int, PlatformIcon> icons{
      {57600, {QStyle::SP_FileIcon, "document-new"}},
      {57601, {QStyle::SP_DialogOpenButton, "document-open"}},
      {57603, {QStyle::SP_DialogSaveButton, "document-save"}},
      {57670, {QStyle::SP_DialogHelpButton, "help-contents"}},
      {57607, {none, "document-print"}},
      {57609, {none, "document-print-preview"}},
      {57635, {none, "edit-cut"}},
      {57634, {none, "edit-copy"}},
      {57637, {none, "edit-paste"}},
      {57643, {none, "edit-undo"}},
      {57644, {none, "edit-redo"}},
      {32774, {none, "edit-undo"}},
      {32776, {none, "edit-redo"}},
  };
  return icons;
}

}  // namespace

QImage renderSvgText(const QByteArray& svg, int side) {
  if (side <= 0) return {};
  QSvgRenderer renderer(svg);
  // Besides text that does not parse, a document without a usable size is refused.
  if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return {};
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so without this the drawing would lie on leftovers and the
  // comparison below would mean nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(0, 0, side, side));
  // The painter has to be off the image before it is compared and returned.
  painter.end();
  // A document that draws nothing is no drawing.
  const QImage empty = [&] {
    QImage blank(side, side, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
  }();
  // The comparison is by pixels, so the blank has the same size and format as the drawing.
  return image == empty ? QImage() : image;
}

QImage renderSvgArt(const QString& resourcePath, int side) {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return renderSvgText(file.readAll(), side);
}

QString commandArtName(int commandId) {
  const auto found = artNames().find(commandId);
  return found == artNames().end() ? QString() : QString::fromLatin1(found->second);
}

QIcon commandIcon(int commandId) {
  QIcon drawn;
  if (const QString name = commandArtName(commandId); !name.isEmpty()) {
    const QString path = QStringLiteral(":/orvale/icons/%1.svg").arg(name);
    // Each size is rendered from the vector drawing, so the icon need not scale a single pixmap;
    // sizes that fail are left out, and a missing resource leaves the icon empty.
    for (int side : {16, 20, 24, 32, 48}) {
      const QImage image = renderSvgArt(path, side);
      if (!image.isNull()) drawn.addPixmap(QPixmap::fromImage(image));
    }
  }
  const auto platform = platformIcons().find(commandId);
  if (platform == platformIcons().end()) return drawn;
  if (platform->second.standard != QStyle::SP_CustomBase && QApplication::style() != nullptr) {
    const QIcon standard = QApplication::style()->standardIcon(platform->second.standard);
    if (!standard.isNull()) return standard;
  }
  // For 57607 this is the theme's document-print, or the print drawing when the theme has none. An
  // id such as 57600, absent from the first table, has an empty fallback.
  return QIcon::fromTheme(QString::fromLatin1(platform->second.themeName), drawn);
}
