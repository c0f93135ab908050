#pragma once
// The design a PDF carries: the design element of the document's own XMP
// metadata (the catalog's /Metadata stream), or else the attached file
// "design.qrw". The file is read by its structure, from the cross-reference
// table its end points to, object by object, so that a design elsewhere in
// the bytes is never taken for the document's, and no more of the file is
// read than those few objects.
#include <QByteArray>
#include "core/carrier/CarriedText.h"

class PictureBytes;

inline constexpr char kPdfSignature[] = "%PDF-";

// Returns true on success, the design found; otherwise why says why not
// (NoDesign when the document carries none).
bool findDesignInPdf(PictureBytes &pdf, QByteArray &design, PictureProblem &why);
