#include "platform/Icons.h"
// Placeholder until the pictures land.
QIcon programIcon(const char *) { return QIcon(); }
QPixmap programPicture(const char *, int size, qreal) { QPixmap p(size, size); p.fill(Qt::transparent); return p; }
