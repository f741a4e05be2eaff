#pragma once

#include <QIcon>

// The program's own toolbar and menu images, drawn when asked for: a tinted tile carrying
// a short sign of the command (its own where one is given, else the initials of its tool tip).
// Nothing is read from disk, so the images are always there.
QIcon commandIcon(int commandId);
// The short sign drawn on the command's image.
QString commandSign(int commandId);
