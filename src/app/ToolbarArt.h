#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The program's toolbar and menu images. The file and edit commands take the platform's own
// images (the style's standard icons, or the icon theme's where one is installed); every other
// command with a button has a small drawing of what it does, kept as an SVG file among the
// program's resources (":/orvale/icons/NAME.svg").
// Qt's SVG module paints them (SVG Tiny 1.2).

// The command's image; an empty icon for a command without one.
QIcon commandIcon(int commandId);
// The name of the command's drawing among the resources, or an empty text.
QString commandArtName(int commandId);
// The drawing painted on a transparent square of the given side; a null image when the
// resource is missing, is not SVG or draws nothing.
QImage renderSvgArt(const QString& resourcePath, int side);
QImage renderSvgText(const QByteArray& svg, int side);
