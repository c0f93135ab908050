#pragma once
// Drawing a tying sheet's pages with a painter whose coordinates are the
// page's twips: on paper and in PDF with the boards as vector figures, in PNG
// with the boards as the pictures a design window shows.
#include <QImage>
#include <functional>
#include <memory>
#include "core/sheet/SheetLayout.h"
#include "core/base/WorkProgress.h"

class QPainter;
class QPagedPaintDevice;
class ImageSurface;

// How far a panel's earlier steps, its board and hook among them, are faded
// toward the board's background: a veil of that colour at this opacity.
constexpr double kSheetFade = 0.7;
// The veil's colour for a board of the design.
QColor sheetVeil(const DesignData &drawn);
// A picture of the steps before a panel's, faded as the veil fades them.
void fadePicture(QImage &picture, const QColor &background);

// Draws a board item's board inside its box; the page draws the frame round it.
using SheetBoards = std::function<void(QPainter &, const SheetItem &)>;

void paintSheetPage(QPainter &p, const SheetLayout &layout, int page, const SheetBoards &boards);
// Every page on a paged device (a PDF writer, a printer), one after another,
// at its resolution in dots per inch. Returns true on success; false when
// the device failed, or when the work, counting the boards' steps, was asked
// to stop (abandon is then called first: a printer throws its job away). The
// document's finish counts to the work as one more drawing of the design.
bool paintSheet(QPagedPaintDevice &device, int resolution, const SheetLayout &layout, WorkProgress *work = nullptr,
                const std::function<void()> &abandon = {});

// A board as vector figures.
void paintVectorBoard(QPainter &p, const SheetLayout &layout, const SheetItem &board, WorkProgress *work = nullptr);

// The pictures of a sheet's boards at a whole scale of the screen's. Panel
// k's picture is grown from panel k - 1's by drawing step k on it wherever
// that gives the pixels a fresh board would (a black board whose rectangle
// bodies take their inside from the last oval body drawn is drawn afresh
// when that oval changes).
class SheetPictures {
public:
    // Counting the steps drawn to the work, when given; once it is asked to
    // stop, pictures are left unfinished.
    explicit SheetPictures(const SheetLayout &layout, WorkProgress *work = nullptr);
    ~SheetPictures();
    // The board an item shows; valid until the next call.
    const QImage &picture(const SheetItem &board, int scale);
    // Boards drawn from scratch so far, for tests and measurements.
    int freshBoards() const { return fresh_; }
    // The steps the finished fly and the panels, one after another at one
    // scale, count to the work.
    long plannedWork() const;

private:
    void drawFresh(int k, int scale);
    // The board of the first k steps, grown or drawn afresh.
    const QImage &grown(int k, int scale);
    // Panel k's picture: the board of k - 1 steps faded, step k over it.
    void drawPanel(int k, int scale);
    // Whether the picture of k steps grows from a board of `from` (-1: none).
    bool grows(int from, int k) const;

    const SheetLayout &layout_;
    WorkProgress *work_;
    std::unique_ptr<ImageSurface> board_;
    int scale_ = 0, drawn_ = 0, fresh_ = 0;
    QImage finished_, panel_;
};
// A board drawn from those pictures, blitted where the box falls on whole
// device pixels at the picture's size.
void paintRasterBoard(QPainter &p, SheetPictures &pictures, const SheetItem &board);

// A page as a picture at 144 dots per inch (ten twips a pixel).
QImage sheetPageImage(const SheetLayout &layout, int page, SheetPictures &pictures);
constexpr double kSheetPngTwipsPerPixel = 10;
