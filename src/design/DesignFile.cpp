/*
 * Reading and writing both answer NotDesignFile and leave their output argument untouched; the
 * error text is empty throughout.
 */
#include "design/DesignFile.h"
// Placeholder until design files land.
DesignFileError readDesignBytes(const QByteArray &, DesignData &) { return DesignFileError::NotDesignFile; }
DesignFileError writeDesignBytes(const DesignData &, QByteArray &) { return DesignFileError::NotDesignFile; }
QString designFileErrorText(DesignFileError) { return QString(); }
