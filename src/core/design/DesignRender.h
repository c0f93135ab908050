#pragma once
// A design drawn anywhere: its board on any surface, as an image, an SVG
// document and a PDF page, whole or cropped to the fly. Reads and writes no
// program-wide variable, so designs can be drawn on any thread.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include "core/design/DesignFile.h"
#include "core/design/PictureOptions.h"
#include "core/base/WorkProgress.h"
#include "core/surface/Surface.h"

class QIODevice;

// A design window's board, in twips.
constexpr double kBoardWidthTwips = 4500;
constexpr double kBoardHeightTwips = 3000;

// Paints the design's board on the surface as a design window shows it after
// opening the design: background, grid (unless left out), hook and every
// live step. With work, counts the steps drawn to it and stops when it is
// asked to. Returns true on success: it drew to the end.
bool renderDesign(Surface &board, const DesignData &design, bool withGrid = true, WorkProgress *work = nullptr);
// Draws the design's last row alone, as renderDesign draws it after the rows
// before it (from the settings they leave), with neither the board nor those
// rows: the new step of a picture of steps.
void renderLastStep(Surface &board, const DesignData &design);
// The steps renderDesign counts for the design.
long drawingWork(const DesignData &design);

// The part of the board a picture shows, in twips: the whole board, or,
// cropped, the box the hook's and the live steps' figures cover as they are
// drawn, a margin round it, within the board.
QRectF pictureArea(const DesignData &design, const PictureOptions &options, WorkProgress *work = nullptr);
// The margin a crop leaves round the figures, and the step its edges keep
// to: 4 pixels and 3 points, so that every scale gives a picture of whole
// pixels and a page of whole points.
constexpr double kCropMarginTwips = 150;
constexpr double kCropStepTwips = 60;

// The board as an image at scale times its pixel size, and as an SVG
// document, each carrying the design.
QImage designImage(const DesignData &design, int scale);
QByteArray designSvg(const DesignData &design);
// The picture as the options ask; the default options give the two above.
// Each counts its drawing to the work, when given, and stops when asked: a
// stopped picture is a null image, a stopped document a failed one.
QImage designImage(const DesignData &design, const PictureOptions &options, WorkProgress *work = nullptr);
// The SVG document, carrying the design, streamed to a device as it is drawn, nothing of the
// picture kept but the bytes. Returns true on success; false when the device
// failed or the work was asked to stop.
bool writeDesignSvg(QIODevice &device, const DesignData &design, const PictureOptions &options = PictureOptions(),
                    WorkProgress *work = nullptr);
// One PDF page the size of the picture, its figures as vectors, carrying
// the design. Returns true on success; false when the device failed or the
// work was asked to stop. The page's finish counts to the work as one more
// drawing of the design.
bool writeDesignPdf(QIODevice &device, const DesignData &design, const PictureOptions &options = PictureOptions(),
                    WorkProgress *work = nullptr);
