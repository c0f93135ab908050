// Writes the seed corpora for the fuzz targets from the program's own
// writers and samples: seeds <folder> makes <folder>/<target>/....
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <tuple>

#include "FuzzSupport.h"
#include "core/design/DesignFile.h"
#include "core/export/Export.h"
#include "ui/share/Printing.h"
#include "core/sheet/Sheet.h"
#include "support/Steps.h"

namespace {
// False when the file cannot be opened or takes fewer bytes than given. An existing seed of the
// same name is overwritten, so a second run renews the corpus.
bool put(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The three constants give every record the same values between v5 and p1, so a seed names only
// what it varies.
STEPREC rec(int16_t kind, int16_t v1, int16_t v2, int16_t v3, int16_t v4, int16_t v5, int16_t p1, int16_t p2)
{
    return stepRecord({kind, v1, v2, v3, v4, v5, 150, 75, 0, p1, p2});
}

// Piles of heavy tails for fuzz_hidden_tails: a flag byte (black, the pixel
// ratio), then the steps as they lie in a file.
bool pileSeeds(const QString &dir)
{
    bool ok = true;
    // The target takes the background from bit 0 of the flag byte and the ratio from the bits
    // above: 0 is white at 1.0, 3 is black at 2.0 (3 >> 1 is 1), and 4 is white at 1.5. Five kinds
    // with three flags make 15 files.
    for (const int kind : {CurvedWide, FourStyles, Widest, WorstCurved, WorstStraight})
        for (const char flags : {'\0', '\3', '\4'}) {
            QByteArray bytes(1, flags);
            std::vector<STEPREC> steps = craftedTails(kind, 30);
            // Two other steps go in among the tails. The second index counts the record just
            // inserted, so craftedTails must return at least 19 steps. With 30 tails the pile has
            // 32 steps, under the 40 the target reads.
            steps.insert(steps.begin() + 10, rec(1, 1600, 1400, 2399, 1600, 0, 0, 0));
            steps.insert(steps.begin() + 20, rec(0, 1000, 1400, 1799, 1600, 0, 30, 2));
            for (const STEPREC &r : steps)
                bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
            ok &= put(dir, QStringLiteral("pile-%1-%2").arg(kind).arg(int(flags)), bytes);
        }
    return ok;
}

bool designSeeds(const QString &dir)
{
    struct Seed {
        const char *file;
        DesignData design;
    };
    // The order counts: the extras below are built on seeds[3], the black design with five steps.
    const std::vector<Seed> seeds = {
        {"empty.qrw", {QString(), 0, {}}},
        {"untitled.qrw", {QStringLiteral("無題:0"), 0, {}}},
        {"hackle.qrw", {QStringLiteral("ﾊｯｸﾙ"), 0, {rec(0, 2400, 1200, 3001, 1800, 0, 5, 2)}}},
        {"mixed-black.qrw",
         {QStringLiteral("ﾛｲﾔﾙｺｰﾁﾏﾝ"),
          1,
          {rec(2, 1500, 1500, 30, 30, 100, 0, 3), rec(1, 1600, 1400, 2800, 1600, 0, 2, 0),
           rec(0, 2800, 1100, 3301, 1900, 0, 45, 1), rec(11, 1600, 1400, 2800, 1600, 0, 3, 0),
           rec(2, 4500, 0, 60, 1, 190, 3, 25)}}},
        {"every-shape-style.qrw",
         {QStringLiteral("全部"),
          0,
          {rec(1, 1350, 1300, 3300, 1700, 0, 0, 0), rec(1, 1350, 1300, 3300, 1700, 0, 1, 0),
           rec(1, 1350, 1300, 3300, 1700, 0, 2, 0), rec(1, 1350, 1300, 3300, 1700, 0, 3, 0),
           rec(2, 0, 3000, 1, 60, 35, 1, 2), rec(2, 2000, 1500, 60, 60, 190, 2, 25)}}},
    };
    bool failed = false;
    for (const Seed &s : seeds) {
        QByteArray bytes;
        failed |= !writeDesignBytes(s.design, bytes);
        failed |= !put(dir, QString::fromLatin1(s.file), bytes);
    }
    // The second version: every kind of extras, and a section of a later
    // version's it skips.
    DesignData extras = seeds[3].design;
    extras.extras.hook = QStringLiteral("TMC 100 #14");
    extras.extras.thread = QStringLiteral("UNI 8/0");
    extras.extras.notes = QStringLiteral("ﾒﾓ\n二行目");
    // Three entries for five steps: the middle one is empty, and the last two steps have none.
    extras.extras.steps = {
        {QStringLiteral("ｺﾞｰﾙﾃﾞﾝﾌｪｻﾞﾝﾄ"), {}}, {}, {QStringLiteral("Grizzly"), QStringLiteral("3 turns")}};
    QByteArray withExtras;
    failed |= !writeDesignBytes(extras, withExtras);
    failed |= !put(dir, QStringLiteral("extras.qrw"), withExtras);
    // A four-byte tag, a little-endian length and the data: 4 + 4 + 3 = 11 bytes. The explicit
    // size keeps the zero bytes, and the split literal stops the last escape from taking a, b and
    // c as further hexadecimal digits.
    const QByteArray later = QByteArray("WING\x03\x00\x00\x00" "abc", 11);
    const int n = qFromLittleEndian<int16_t>(withExtras.constData() + 7);
    // The step count stands at 11 + n and the records, 22 bytes each, start at 15 + n. The length
    // of the extras block follows them: with the five steps here it lies at 15 + n + 110.
    const qsizetype lengthAt = 15 + n + 22 * qsizetype(qFromLittleEndian<quint32>(withExtras.constData() + 11 + n));
    const quint32 block = qFromLittleEndian<quint32>(withExtras.constData() + lengthAt);
    char length[4];
    // The stored length must grow by the 11 appended bytes, or the new section would lie outside
    // the block.
    qToLittleEndian<quint32>(block + quint32(later.size()), length);
    const QByteArray skipped = withExtras.left(lengthAt) + QByteArray(length, 4) + withExtras.mid(lengthAt + 4) + later;
    failed |= !put(dir, QStringLiteral("extras-later-section.qrw"), skipped);
    // A foreign file: header only, and one cut short inside a record.
    failed |= !put(dir, QStringLiteral("header-only.qrw"), QByteArray("QRW10\r\n", 7));
    // Nine bytes off the end leave 13 of the 22 in the only record.
    QByteArray cut;
    writeDesignBytes({QStringLiteral("x"), 0, {rec(0, 2400, 1200, 3001, 1800, 0, 5, 2)}}, cut);
    failed |= !put(dir, QStringLiteral("cut.qrw"), cut.left(cut.size() - 9));
    return !failed;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pictures as the program writes them, each carrying its design: the
// board exported in each format (whole, cropped, without the grid), the
// tying sheet, and the printed page as a PDF.
bool pictureSeeds(const QString &root)
{
    // One white and one black design, each put through every format below.
    const std::vector<DesignData> designs = {
        {QStringLiteral("ﾊｯｸﾙ"), 0, {rec(0, 2400, 1200, 3001, 1800, 0, 5, 2)}},
        {QStringLiteral("ﾛｲﾔﾙｺｰﾁﾏﾝ"),
         1,
         {rec(2, 1500, 1500, 30, 30, 100, 0, 3), rec(1, 1600, 1400, 2800, 1600, 0, 2, 0),
          rec(0, 2800, 1100, 3301, 1900, 0, 45, 1), rec(11, 1600, 1400, 2800, 1600, 0, 3, 0)}},
    };
    // The writers need a path, so they write here and keep copies the result into the corpus. The
    // folder is removed when dir goes out of scope.
    QTemporaryDir dir;
    bool failed = !dir.isValid();
    // Numbers the designs in the file names, so that the second does not overwrite the first:
    // board-1.png, then board-2.png.
    int n = 0;
    const auto keep = [&](const char *target, const QString &written) {
        failed |= !put(root + QLatin1Char('/') + QLatin1String(target), QFileInfo(written).fileName(),
                       fileBytes(written));
    };
    for (const DesignData &d : designs) {
        ++n;
        for (const auto &[format, suffix, target] : {std::tuple{PictureFormat::Png, "png", "fuzz_png_carrier"},
                                                     {PictureFormat::Svg, "svg", "fuzz_svg_carrier"},
                                                     {PictureFormat::Pdf, "pdf", "fuzz_pdf_carrier"}}) {
            PictureOptions whole, cropped;
            cropped.crop = true;
            cropped.grid = false;
            // Two framings in three formats give six board pictures for each design.
            for (const auto &[options, kind] : {std::pair{whole, "board"}, {cropped, "cropped"}}) {
                const QString path = dir.filePath(
                    QStringLiteral("%1-%2.%3").arg(QLatin1String(kind)).arg(n).arg(QLatin1String(suffix)));
                failed |= !exportPicture(path, format, d, options);
                keep(target, path);
            }
        }
        // The HTML sheet goes to the SVG target, which reads a page by its first SVG element.
        for (const auto &[format, suffix, target] :
             {std::tuple{SheetFormat::Svg, "svg", "fuzz_svg_carrier"}, {SheetFormat::Pdf, "pdf", "fuzz_pdf_carrier"},
              {SheetFormat::Html, "html", "fuzz_svg_carrier"}}) {
            const QString path = dir.filePath(QStringLiteral("sheet-%1.%2").arg(n).arg(QLatin1String(suffix)));
            failed |= !writeSheet(path, format, d, nullptr);
            keep(target, path);
        }
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed-%1.pdf").arg(n)));
        failed |= !printDesign(printer, d);
        // The printer is still alive when its file is read here, so printDesign must have ended
        // its painting for the PDF to be complete.
        keep("fuzz_pdf_carrier", printer.outputFileName());
    }
    return !failed;
}

// Files are numbered with two digits from seed00 and hold the bare UTF-8 bytes. No line end is
// added, since the targets take the whole input as one text.
bool textSeeds(const QString &dir, const QStringList &texts)
{
    bool failed = false;
    for (int i = 0; i < texts.size(); ++i)
        failed |= !put(dir, QStringLiteral("seed%1").arg(i, 2, 10, QLatin1Char('0')), texts[i].toUtf8());
    return !failed;
}

// The settings file after a first run (palette written by the colour
// window's load, then the main window's geometry on closing).
QByteArray sampleSettings()
{
    QByteArray s = "[palset]\r\n";
    const char *palette[24] = {"0000FF", "00FFFF", "00FF00", "FFFF00", "FF0000", "FF00FF", "C0C0C0", "FFFFFF",
                               "000080", "008080", "008000", "808000", "800000", "800080", "808080", "000000",
                               "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"};
    // Keys run from Palette00 to Palette23, zero-padded like the key names that fuzz_profile looks
    // up.
    for (int i = 0; i < 24; ++i)
        s +=
            QStringLiteral("Palette%1=%2\r\n").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1String(palette[i])).toLatin1();
    s += "[MainFormSize]\r\nWindowState=0\r\nTop=0000900\r\nLeft=0001200\r\nWidth=0008448\r\nHeight=0005652\r\n";
    return s;
}
} // namespace

// Exit codes are 0 when every seed was written, 1 when some step failed and 2 for a wrong number
// of arguments. Since &= does not short-circuit, each group still runs after an earlier one has
// failed.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    fuzzInitQt(); // the pictures' fonts and painting
    bool ok = designSeeds(root + QStringLiteral("/fuzz_designfile"));
    ok &= pictureSeeds(root);
    ok &= pileSeeds(root + QStringLiteral("/fuzz_hidden_tails"));
    ok &= textSeeds(root + QStringLiteral("/fuzz_numeric"),
                    {QStringLiteral("0008448"), QStringLiteral("12abc"), QStringLiteral(" - 1 2 . 5 e 1"),
                     QStringLiteral("&hFF"), QStringLiteral("&H7fFf"), QStringLiteral("2.5"), QStringLiteral("3.5"),
                     QStringLiteral("-0000150"), QStringLiteral("1e308"), QStringLiteral("1D-3"),
                     QStringLiteral("角度45"), QString()});
    // Short, long and malformed texts. By the target's own sum, 030201 is 3 * 65536 + 2 * 256 + 1
    // = 197121. A lone ff fills just the leftmost pair and gives 16711680, 12345678 counts only up
    // to its sixth character, and g1h2 gives 0 because both pairs stop at their first letter.
    ok &= textSeeds(root + QStringLiteral("/fuzz_palette"),
                    {QStringLiteral("0000FF"), QStringLiteral("C0C0C0"), QStringLiteral("ff"), QStringLiteral("0"),
                     QStringLiteral("030201"), QStringLiteral("FFFFFF "), QStringLiteral("12345678"),
                     QStringLiteral("g1h2")});
    const QByteArray settings = sampleSettings();
    ok &= put(root + QStringLiteral("/fuzz_profile"), QStringLiteral("quobrint.ini"), settings);
    // The same settings with bare line feeds. The copy is needed because replace changes the array
    // in place and settings is const.
    ok &= put(root + QStringLiteral("/fuzz_profile"), QStringLiteral("lf.ini"),
              QByteArray(settings).replace("\r\n", "\n"));
    // Blanks inside the brackets and around a key, a section without its closing bracket, a
    // doubled equals sign, an empty section name and a line with neither key nor value.
    ok &= put(root + QStringLiteral("/fuzz_profile"), QStringLiteral("odd.ini"),
              "; comment\n[ palset ]\npalette00 = ff \n[MainFormSize\nTop==12x\n\n[]\n=\n");
    return ok ? 0 : 1;
}
