#include "app/ToolbarArt.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QStyle>
#include <QXmlStreamReader>
#include <cctype>
#include <map>
#include <vector>

namespace {

// Commands drawn by the program, by the name of their drawing.
const std::map<int, const char*>& artNames() {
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

// The painting state that SVG passes from a group to its children.
struct Style {
  QColor fill = Qt::black;
  QColor stroke = Qt::transparent;
  double strokeWidth = 1.0;
  Qt::PenCapStyle cap = Qt::FlatCap;
  Qt::PenJoinStyle join = Qt::MiterJoin;
  QList<double> dashes;
  double fontSize = 16.0;
  bool bold = false;
  QString anchor = QStringLiteral("start");
};

QColor parseColour(const QString& text) {
  const QString value = text.trimmed();
  if (value == QLatin1String("none")) return Qt::transparent;
  const QColor colour = QColor::fromString(value);
  return colour.isValid() ? colour : QColor(Qt::black);
}

double number(const QXmlStreamAttributes& attributes, const char* name, double fallback = 0.0) {
  bool ok = false;
  const double value = attributes.value(QLatin1String(name)).toDouble(&ok);
  return ok ? value : fallback;
}

QList<double> numbers(QStringView text) {
  QList<double> values;
  QString token;
  const auto flush = [&] {
    if (!token.isEmpty()) values << token.toDouble();
    token.clear();
  };
  for (const QChar c : text) {
    if (c.isDigit() || c == '.' || ((c == '-' || c == '+') && token.isEmpty()) || c == 'e' || c == 'E') {
      token += c;
    } else if (c == '-' || c == '+') {
      flush();
      token += c;
    } else {
      flush();
    }
  }
  flush();
  return values;
}

Style styled(const Style& inherited, const QXmlStreamAttributes& attributes) {
  Style style = inherited;
  if (attributes.hasAttribute("fill")) style.fill = parseColour(attributes.value("fill").toString());
  if (attributes.hasAttribute("stroke")) style.stroke = parseColour(attributes.value("stroke").toString());
  style.strokeWidth = number(attributes, "stroke-width", style.strokeWidth);
  const auto cap = attributes.value("stroke-linecap");
  if (cap == QLatin1String("round")) style.cap = Qt::RoundCap;
  if (cap == QLatin1String("square")) style.cap = Qt::SquareCap;
  if (cap == QLatin1String("butt")) style.cap = Qt::FlatCap;
  const auto join = attributes.value("stroke-linejoin");
  if (join == QLatin1String("round")) style.join = Qt::RoundJoin;
  if (join == QLatin1String("bevel")) style.join = Qt::BevelJoin;
  if (join == QLatin1String("miter")) style.join = Qt::MiterJoin;
  if (attributes.hasAttribute("stroke-dasharray"))
    style.dashes = numbers(attributes.value("stroke-dasharray"));
  style.fontSize = number(attributes, "font-size", style.fontSize);
  if (attributes.hasAttribute("font-weight")) {
    const auto weight = attributes.value("font-weight");
    style.bold = weight == QLatin1String("bold") || weight.toInt() >= 600;
  }
  if (attributes.hasAttribute("text-anchor")) style.anchor = attributes.value("text-anchor").toString();
  return style;
}

// A path's outline from its d attribute.
QPainterPath parsePath(QStringView data) {
  QPainterPath path;
  QChar command;
  QList<double> args;
  QPointF current;
  QPointF start;
  const auto run = [&] {
    if (command.isNull()) return;
    const bool relative = command.isLower();
    const QChar kind = command.toUpper();
    int i = 0;
    const auto point = [&](int at) { return QPointF(args[at], args[at + 1]); };
    if (kind == 'Z') {
      path.closeSubpath();
      current = start;
      return;
    }
    do {
      const QPointF from = relative ? current : QPointF();
      if (kind == 'M' && i + 1 < args.size()) {
        current = from + point(i);
        if (i == 0) {
          path.moveTo(current);
          start = current;
        } else {
          path.lineTo(current);
        }
        i += 2;
      } else if (kind == 'L' && i + 1 < args.size()) {
        current = from + point(i);
        path.lineTo(current);
        i += 2;
      } else if (kind == 'H' && i < args.size()) {
        current.setX((relative ? current.x() : 0.0) + args[i++]);
        path.lineTo(current);
      } else if (kind == 'V' && i < args.size()) {
        current.setY((relative ? current.y() : 0.0) + args[i++]);
        path.lineTo(current);
      } else if (kind == 'C' && i + 5 < args.size()) {
        const QPointF end = from + point(i + 4);
        path.cubicTo(from + point(i), from + point(i + 2), end);
        current = end;
        i += 6;
      } else if (kind == 'Q' && i + 3 < args.size()) {
        const QPointF end = from + point(i + 2);
        path.quadTo(from + point(i), end);
        current = end;
        i += 4;
      } else {
        break;
      }
    } while (i < args.size());
  };
  QString token;
  for (const QChar c : data) {
    if (c.isLetter() && c != 'e' && c != 'E') {
      args = numbers(token);
      run();
      token.clear();
      command = c;
    } else {
      token += c;
    }
  }
  args = numbers(token);
  run();
  return path;
}

void paintShape(QPainter& painter, const QPainterPath& shape, const Style& style) {
  painter.fillPath(shape, style.fill);
  if (style.stroke.alpha() == 0 || style.strokeWidth <= 0.0) return;
  QPen pen(style.stroke, style.strokeWidth, Qt::SolidLine, style.cap, style.join);
  if (!style.dashes.isEmpty()) {
    // SVG gives the dashes in user units, Qt in pen widths.
    QList<qreal> pattern;
    for (double dash : style.dashes) pattern << dash / style.strokeWidth;
    if (pattern.size() % 2 == 1) pattern << pattern;
    pen.setDashPattern(pattern);
  }
  painter.strokePath(shape, pen);
}

QPainterPath shapeOf(QStringView element, const QXmlStreamAttributes& a) {
  QPainterPath shape;
  if (element == QLatin1String("path")) {
    shape = parsePath(a.value("d"));
  } else if (element == QLatin1String("line")) {
    shape.moveTo(number(a, "x1"), number(a, "y1"));
    shape.lineTo(number(a, "x2"), number(a, "y2"));
  } else if (element == QLatin1String("polyline") || element == QLatin1String("polygon")) {
    const QList<double> values = numbers(a.value("points"));
    for (int i = 0; i + 1 < values.size(); i += 2) {
      if (i == 0)
        shape.moveTo(values[i], values[i + 1]);
      else
        shape.lineTo(values[i], values[i + 1]);
    }
    if (element == QLatin1String("polygon")) shape.closeSubpath();
  } else if (element == QLatin1String("rect")) {
    const QRectF box(number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height"));
    const double rx = number(a, "rx", number(a, "ry"));
    if (rx > 0.0)
      shape.addRoundedRect(box, rx, number(a, "ry", rx));
    else
      shape.addRect(box);
  } else if (element == QLatin1String("circle")) {
    const double r = number(a, "r");
    shape.addEllipse(QPointF(number(a, "cx"), number(a, "cy")), r, r);
  } else if (element == QLatin1String("ellipse")) {
    shape.addEllipse(QPointF(number(a, "cx"), number(a, "cy")), number(a, "rx"), number(a, "ry"));
  }
  return shape;
}

void paintText(QPainter& painter, const QXmlStreamAttributes& a, const QString& text, const Style& style) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(1000);
  font.setBold(style.bold);
  // Drawn as an outline at a large size and scaled down, so that the text takes the drawing's
  // units exactly, whatever size the image is painted at.
  QPainterPath outline;
  outline.addText(0, 0, font, text);
  const double scale = style.fontSize / 1000.0;
  double width = QFontMetricsF(font).horizontalAdvance(text) * scale;
  double x = number(a, "x");
  if (style.anchor == QLatin1String("middle")) x -= width / 2.0;
  if (style.anchor == QLatin1String("end")) x -= width;
  QTransform place;
  place.translate(x, number(a, "y"));
  place.scale(scale, scale);
  Style filled = style;
  filled.stroke = Qt::transparent;
  paintShape(painter, place.map(outline), filled);
}

bool paintSvg(QPainter& painter, const QByteArray& svg, int side) {
  QXmlStreamReader reader(svg);
  std::vector<Style> styles;
  bool painted = false;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (!styles.empty()) styles.pop_back();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QStringView name = reader.name();
    const QXmlStreamAttributes attributes = reader.attributes();
    const Style style = styled(styles.empty() ? Style() : styles.back(), attributes);
    if (styles.empty()) {
      if (name != QLatin1String("svg")) return false;
      const QList<double> box = numbers(attributes.value("viewBox"));
      const double width = box.size() == 4 ? box[2] : number(attributes, "width", 24.0);
      const double height = box.size() == 4 ? box[3] : number(attributes, "height", 24.0);
      if (width <= 0.0 || height <= 0.0) return false;
      const double scale = side / std::max(width, height);
      painter.scale(scale, scale);
      if (box.size() == 4) painter.translate(-box[0], -box[1]);
      styles.push_back(style);
      continue;
    }
    if (name == QLatin1String("text")) {
      const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
      paintText(painter, attributes, text, style);
      painted = true;
      // readElementText consumed the end of the element.
      continue;
    }
    styles.push_back(style);
    const QPainterPath shape = shapeOf(name, attributes);
    if (!shape.isEmpty()) {
      paintShape(painter, shape, style);
      painted = true;
    }
  }
  return painted && !reader.hasError();
}

}  // namespace

QImage renderSvgText(const QByteArray& svg, int side) {
  if (side <= 0) return {};
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool painted = paintSvg(painter, svg, side);
  painter.end();
  return painted ? image : QImage();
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
  return QIcon::fromTheme(QString::fromLatin1(platform->second.themeName), drawn);
}
