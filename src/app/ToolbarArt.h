#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The program's toolbar and menu images. The file and edit commands take the platform's own
// images (the style's standard icons, or the icon theme's where one is installed); every other
// command with a button has a small drawing of what it does, kept as an SVG file among the
// program's resources (":/orvale/icons/NAME.svg").
//
// The drawings use a small part of SVG only, which the program paints itself so that it needs
// no SVG library: the elements svg, g, path (M, L, H, V, C, Q, Z, absolute or relative), line,
// polyline, polygon, rect (with rx), circle, ellipse and text; the attributes viewBox, fill,
// stroke, stroke-width, stroke-linecap, stroke-linejoin, stroke-dasharray, font-size,
// font-weight and text-anchor, inherited from g as SVG does.

// The command's image; an empty icon for a command without one.
QIcon commandIcon(int commandId);
// The name of the command's drawing among the resources, or an empty text.
QString commandArtName(int commandId);
// The drawing painted on a transparent square of the given side; a null image when the
// resource is missing or holds no drawing this painter understands.
QImage renderSvgArt(const QString& resourcePath, int side);
QImage renderSvgText(const QByteArray& svg, int side);
