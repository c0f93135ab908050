/*
 * Draws designs into pictures, sheets, thumbnails or design files from a command line.
 * runRenderCommand() answers help and version first, then has parseRenderCommand() turn the
 * arguments into a list of jobs, with conflicts between options and, for a batch, between outputs
 * refused before anything is written. A single job goes straight to renderJob(); a batch goes
 * through renderJobs(), whose threads take jobs from a shared counter and report under one lock.
 * Messages go to stderr, and the exit status is 0 for success, 1 for a failed job or folder and 2
 * for a refused command line.
 */
#include "core/cli/RenderCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/carrier/CarriedXml.h"
#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "core/export/Export.h"
#include "core/export/Thumbnail.h"
#include "core/sheet/Sheet.h"
#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/base/ShownText.h"

namespace {
// Must stay above the two lists that follow: they copy it while they are initialised, which within
// one source file happens in the order of definition.
const QStringList kFormats = {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
// The single-file form also writes the design file itself, say out of a
// picture that carries it.
const QStringList kSingleFormats = kFormats + QStringList{QStringLiteral("qrw")};
// A sheet is also written as a page to share.
const QStringList kSheetFormats = kFormats + QStringList{QStringLiteral("html")};

QString usageText()
{
    return RenderCommand::tr(
        "usage: quobrint-render [OPTION...] DESIGN OUT.png|OUT.svg|OUT.pdf|OUT.qrw\n"
        "       quobrint-render --sheet [--white-boards] DESIGN OUT.pdf|OUT.svg|OUT.png|OUT.html\n"
        "       quobrint-render --thumbnail SIZE DESIGN OUT.png\n"
        "       quobrint-render -o DIR [-f png|svg|pdf|html] [-j N] [OPTION...] [--sheet [--white-boards]] DESIGN...\n"
        "       quobrint-render --help | --version\n");
}

// The options in one place, for the parse that fills the command and the one that answers --help.
// Those with a value name, such as N or DIR, take a value; the others are plain switches.
struct Options {
    QCommandLineOption scale{QStringLiteral("scale"), QString(), QStringLiteral("N")};
    QCommandLineOption noGrid{QStringLiteral("no-grid")};
    QCommandLineOption crop{QStringLiteral("crop")};
    QCommandLineOption smooth{QStringLiteral("smooth")};
    QCommandLineOption sheet{QStringLiteral("sheet")};
    QCommandLineOption whiteBoards{QStringLiteral("white-boards")};
    QCommandLineOption thumbnail{QStringLiteral("thumbnail"), QString(), QStringLiteral("SIZE")};
    QCommandLineOption outputDir{{QStringLiteral("o"), QStringLiteral("output-dir")}, QString(), QStringLiteral("DIR")};
    QCommandLineOption format{{QStringLiteral("f"), QStringLiteral("format")}, QString(), QStringLiteral("FORMAT")};
    QCommandLineOption jobs{{QStringLiteral("j"), QStringLiteral("jobs")}, QString(), QStringLiteral("N")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringLiteral("version")};

    Options()
    {
        scale.setDescription(RenderCommand::tr("Draw at N times the board's size, N from 1 to 8 (default 1)."));
        noGrid.setDescription(RenderCommand::tr("Leave the grid out."));
        crop.setDescription(RenderCommand::tr("Keep only the hook and the steps, with a small margin."));
        smooth.setDescription(
            RenderCommand::tr("Draw a PNG anti-aliased (SVG and PDF are drawn smooth by their viewers)."));
        sheet.setDescription(RenderCommand::tr(
            "Write the design's tying sheet (recipe and one picture per step, on A4 pages) instead of its board; as PNG, one file per page."));
        whiteBoards.setDescription(RenderCommand::tr(
            "With --sheet: draw a black design's boards on white, to spare ink (default: as the design is)."));
        thumbnail.setDescription(RenderCommand::tr(
            "Write a thumbnail of the fly as a PNG whatever OUT's name: the hook and the steps without the grid, drawn smooth, the longer side SIZE pixels (1 to 1024), as file managers ask for one."));
        outputDir.setDescription(
            RenderCommand::tr("Draw every DESIGN given into DIR, each as its file name with the format's suffix."));
        format.setDescription(RenderCommand::tr("With -o: the format, png, svg or pdf (default png)."));
        jobs.setDescription(RenderCommand::tr("With -o: draw on N threads (default: the number of processors)."));
        help.setDescription(RenderCommand::tr("Show this help and exit."));
        version.setDescription(RenderCommand::tr("Show the program's version and exit."));
    }
    void addTo(QCommandLineParser &parser) const
    {
        // Reads "-crop" as "--crop" instead of as the four short options c, r, o and p.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // An option missing from this list is unknown to the parser, which then refuses it on the
        // command line, so a new member has to be added here too.
        for (const QCommandLineOption *o :
             {&scale, &noGrid, &crop, &smooth, &sheet, &whiteBoards, &thumbnail, &outputDir, &format, &jobs, &help,
              &version})
            parser.addOption(*o);
    }
};

// A whole number in [low, high] given once at most.
bool wholeOption(const QCommandLineParser &parser, const QCommandLineOption &option, int low, int high, int &value,
                 QString &why)
{
    // An option not given leaves value as it is, so callers set their default beforehand. One
    // given twice is refused rather than the last taken: "--scale 2 --scale 3" fails although both
    // are in range.
    const QStringList given = parser.values(option);
    if (given.isEmpty())
        return true;
    bool ok = false;
    const int v = given.constLast().toInt(&ok);
    if (given.size() > 1 || !ok || v < low || v > high) {
        // The last name is the long one: jobs is known as "j" and "jobs", and the message says
        // "--jobs".
        why = RenderCommand::tr("--%1 takes one whole number from %2 to %3")
                  .arg(option.names().constLast())
                  .arg(low)
                  .arg(high);
        return false;
    }
    value = v;
    return true;
}

// In lower case, so that "OUT.PNG" counts as png. A name without a dot gives an empty text, which
// is in none of the format lists.
QString suffixOf(const QString &path) { return QFileInfo(path).suffix().toLower(); }

// Why a picture's design was not taken, in the renderer's words.
QString pictureProblem(PictureProblem why)
{
    switch (why) {
    case PictureProblem::None:
        break;
    case PictureProblem::NoDesign:
        return RenderCommand::tr("the picture carries no design");
    case PictureProblem::CutShort:
        return RenderCommand::tr("the picture is cut short");
    case PictureProblem::Damaged:
        return RenderCommand::tr("the picture's format is broken");
    case PictureProblem::TooLarge:
        return RenderCommand::tr("the picture passes the limits of a picture carrying a design");
    case PictureProblem::DesignNotNear:
        // The shift by 20 turns bytes into MiB.
        return RenderCommand::tr("no design in the picture's first %1 MiB").arg(kMaxXmlRead >> 20);
    case PictureProblem::MarkupInDesign:
        return RenderCommand::tr("the design element holds another element");
    case PictureProblem::NotBase64:
        return RenderCommand::tr("the design's text is not base64");
    case PictureProblem::TwoDesigns:
        return RenderCommand::tr("the picture carries more than one design");
    case PictureProblem::Unsupported:
        return RenderCommand::tr("a form of picture this program does not read");
    case PictureProblem::DamagedDesign:
        return RenderCommand::tr("the design the picture carries is damaged");
    }
    // Reached for None: the empty text tells designProblem() to leave out the brackets with the
    // reason.
    return QString();
}

// The reason a design cannot be read, as one line naming it.
QString designProblem(const QString &path, DesignFileError e, const FileFailure &failure, PictureProblem why)
{
    switch (e) {
    case DesignFileError::CannotRead:
        if (failure.fault == FileFault::FolderLocked)
            return path + QStringLiteral(": ")
                   + RenderCommand::tr("cannot be read: the folder %1 may not be searched").arg(failure.folder);
        return path + QStringLiteral(": ") + RenderCommand::tr("cannot be read") + QStringLiteral(" (")
               + failure.detail() + QStringLiteral(")");
    case DesignFileError::NotPlainFile:
        return path + QStringLiteral(": ") + RenderCommand::tr("not a file");
    case DesignFileError::TooManyRecords:
        return path + QStringLiteral(": ") + RenderCommand::tr("holds more steps than a design can");
    default: {
        const QString reason = pictureProblem(why);
        return path + QStringLiteral(": ") + RenderCommand::tr("not a Quobrint design file")
               + (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QStringLiteral(")"));
    }
    }
}

// Every line to the terminal goes through here: a name's control characters
// and direction marks are written out, never sent as they are.
// The designs given, to find an output that would be written over one of
// them: by the same name, through a link, or as one file under two names.
class GivenDesigns {
public:
    explicit GivenDesigns(const QStringList &designs)
    {
        for (const QString &design : designs) {
            for (const QString &name : namesOf(design)) {
                byName_.insert(name, design);
                // A sheet's pages are "base-N.png": this design would be one
                // of the pages of the sheet written to "base.png".
                const QRegularExpressionMatch page = kPage.match(name);
                if (page.hasMatch())
                    pageOf_.insert(page.captured(1) + QStringLiteral(".png"), design);
            }
            // stat follows links, so device and inode number show one file behind two names, hard
            // links included. A design that cannot be reached is still known by its names.
            struct stat st;
            if (::stat(QFile::encodeName(design).constData(), &st) == 0)
                byFile_.insert(qMakePair(quint64(st.st_dev), quint64(st.st_ino)), design);
        }
    }

    // The design the output would be written over, or an empty text. A sheet
    // as PNG is written to the output's pages, not to the output.
    QString under(const QString &output, bool pages) const
    {
        // Names come first because they also match where no file exists yet; the file's identity
        // can only be compared once the output is there.
        for (const QString &name : namesOf(output)) {
            const QString design = pages ? pageOf_.value(name) : byName_.value(name);
            if (!design.isEmpty())
                return design;
        }
        struct stat st;
        if (!pages && ::stat(QFile::encodeName(output).constData(), &st) == 0)
            return byFile_.value(qMakePair(quint64(st.st_dev), quint64(st.st_ino)));
        return QString();
    }

private:
    // The path as given, made absolute, and with the links of its folder resolved.
    static QStringList namesOf(const QString &path)
    {
        const QFileInfo info(path);
        QStringList names{QDir::cleanPath(info.absoluteFilePath())};
        // Resolving the folder alone works for an output not yet written, whose own canonical path
        // is empty. With "out" a link to "designs", "out/fly.png" is also known as
        // "designs/fly.png".
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (!folder.isEmpty())
            names << QDir::cleanPath(folder + QLatin1Char('/') + info.fileName());
        const QString file = info.canonicalFilePath();
        if (!file.isEmpty())
            names << file;
        return names;
    }

    // Splits a page's name at its last hyphen and number: "/d/fly-2.png" gives "/d/fly", kept in
    // pageOf_ as "/d/fly.png", the output whose sheet would have such a page.
    inline static const QRegularExpression kPage{QStringLiteral("^(.*)-[0-9]+\\.png$"),
                                                 QRegularExpression::CaseInsensitiveOption};
    QHash<QString, QString> byName_, pageOf_;
    QHash<QPair<quint64, quint64>, QString> byFile_;
};

// Writes to stderr, which leaves stdout to the help and version texts.
void printLine(const QString &line)
{
    std::fprintf(stderr, "quobrint-render: %s\n", shownText(line).toLocal8Bit().constData());
}
} // namespace

bool parseRenderCommand(const QStringList &arguments, RenderCommand &command, QString &why)
{
    QCommandLineParser parser;
    const Options o;
    o.addTo(parser);
    // QCommandLineParser takes the first entry for the program's name and skips it, so one is put
    // before the arguments. Unlike process(), parse() does not end the program on an error.
    if (!parser.parse(QStringList{QStringLiteral("quobrint-render")} + arguments)) {
        why = parser.errorText();
        return false;
    }
    // Filled here and moved into command only on success, so a refused command line leaves the
    // caller's command untouched. On success it holds at least one job, which runRenderCommand()
    // relies on when it takes the first.
    RenderCommand c;
    if (!wholeOption(parser, o.scale, 1, kMaxPictureScale, c.options.scale, why))
        return false;
    c.options.grid = !parser.isSet(o.noGrid);
    c.options.crop = parser.isSet(o.crop);
    c.options.smooth = parser.isSet(o.smooth);
    const bool sheet = parser.isSet(o.sheet);
    // The sheet lays its pages out itself: the board's choices do not apply.
    if (sheet && (parser.isSet(o.scale) || parser.isSet(o.noGrid) || parser.isSet(o.crop) || parser.isSet(o.smooth))) {
        why = RenderCommand::tr("--sheet takes none of --scale, --no-grid, --crop, --smooth");
        return false;
    }
    if (parser.isSet(o.whiteBoards) && !sheet) {
        why = RenderCommand::tr("--white-boards goes with --sheet");
        return false;
    }
    const bool whiteBoards = parser.isSet(o.whiteBoards);
    const QStringList files = parser.positionalArguments();
    // Handled before the other forms, and returns on its own. The output's suffix is not looked
    // at, since a thumbnail is a PNG under whatever name.
    if (parser.isSet(o.thumbnail)) {
        // A file manager's one design to one picture, drawn one way.
        int size = 0;
        if (!wholeOption(parser, o.thumbnail, kSmallestThumbnail, kLargestThumbnail, size, why))
            return false;
        // --white-boards needs no test here: without --sheet it was refused above, and with it the
        // sheet test catches it.
        if (sheet || parser.isSet(o.outputDir) || parser.isSet(o.format) || parser.isSet(o.jobs)
            || parser.isSet(o.scale) || parser.isSet(o.noGrid) || parser.isSet(o.crop) || parser.isSet(o.smooth)) {
            why = RenderCommand::tr("--thumbnail takes none of the other options");
            return false;
        }
        if (files.size() != 2) {
            why = RenderCommand::tr("give one design and one output file");
            return false;
        }
        // The size, above 0, is what sends renderJob() to its thumbnail branch.
        c.jobs.push_back(RenderJob{files[0], files[1], false, false, size});
        command = std::move(c);
        return true;
    }
    if (parser.isSet(o.outputDir)) {
        c.batch = true;
        const QStringList dirs = parser.values(o.outputDir);
        const QString format = parser.isSet(o.format) ? parser.value(o.format).toLower() : QStringLiteral("png");
        const QStringList &formats = sheet ? kSheetFormats : kFormats;
        if (dirs.size() > 1 || parser.values(o.format).size() > 1 || !formats.contains(format)) {
            why = RenderCommand::tr("-o takes one folder, -f one of: %1").arg(formats.join(QStringLiteral(", ")));
            return false;
        }
        // hardware_concurrency() may return 0 when the number is not known; one thread is the
        // least. The value stands unless -j gives another.
        c.threads = std::max(1, int(std::thread::hardware_concurrency()));
        if (!wholeOption(parser, o.jobs, 1, 256, c.threads, why))
            return false;
        if (files.isEmpty()) {
            why = RenderCommand::tr("no design given");
            return false;
        }
        // Each design's output, and no two the same, nor one over a design
        // given, before anything is written.
        QHash<QString, QString> taken;
        // Built from all the designs before the loop, so that an output is also checked against
        // designs that come later in the list.
        const GivenDesigns given(files);
        const QDir dir(dirs.constFirst());
        for (const QString &design : files) {
            // Only the last suffix is replaced: "a.b.qrw" becomes "a.b.png". Folders are dropped,
            // so "x/fly.qrw" and "y/fly.qrw" both lead to "fly.png" in DIR and are refused below.
            const QString output = dir.filePath(QFileInfo(design).completeBaseName() + QLatin1Char('.') + format);
            const QString key = QDir::cleanPath(output);
            if (taken.contains(key)) {
                why = RenderCommand::tr("%1 and %2 would both be written to %3").arg(taken.value(key), design, output);
                return false;
            }
            const QString under = given.under(output, sheet && format == QLatin1String("png"));
            if (!under.isEmpty()) {
                why = RenderCommand::tr("%1 would be written over the design %2").arg(output, under);
                return false;
            }
            taken.insert(key, design);
            c.jobs.push_back(RenderJob{design, output, sheet, whiteBoards});
        }
    } else {
        if (parser.isSet(o.format) || parser.isSet(o.jobs)) {
            why = RenderCommand::tr("-f and -j go with -o");
            return false;
        }
        if (files.size() != 2) {
            why = RenderCommand::tr("give one design and one output file");
            return false;
        }
        // Html passes only with --sheet. A sheet to qrw passes here, as qrw is among the single
        // formats, and is refused by the next test.
        if (!kSingleFormats.contains(suffixOf(files[1])) && !(sheet && kSheetFormats.contains(suffixOf(files[1])))) {
            why = RenderCommand::tr("the output's name must end in one of: %1")
                      .arg(kSingleFormats.join(QStringLiteral(", ")));
            return false;
        }
        if (sheet && !kSheetFormats.contains(suffixOf(files[1]))) {
            why = RenderCommand::tr("a sheet is written as pdf, svg, png or html");
            return false;
        }
        c.jobs.push_back(RenderJob{files[0], files[1], sheet, whiteBoards});
    }
    command = std::move(c);
    return true;
}

// Reads one design and writes one output, choosing the way by the job: thumbnail, sheet, design
// file, then picture. why is set whenever it returns false. It keeps no state between calls;
// renderJobs() runs it on several threads at once.
bool renderJob(const RenderJob &job, const PictureOptions &options, QString &why)
{
    // Gives a plain answer for a mistyped name. A symbolic link goes on to readDesignFile() even
    // when nothing is found behind it.
    if (nothingAt(job.design) && !QFileInfo(job.design).isSymLink()) {
        why = job.design + QStringLiteral(": ") + RenderCommand::tr("no such file");
        return false;
    }
    DesignData design;
    DesignFileError e = DesignFileError::None;
    FileFailure failure;
    PictureProblem picture = PictureProblem::None;
    if (!readDesignFile(job.design, design, &e, &failure, nullptr, &picture)) {
        why = designProblem(job.design, e, failure, picture);
        return false;
    }
    QString error;
    const QString format = suffixOf(job.output);
    bool written;
    if (job.thumbnail > 0) {
        const QImage image = designThumbnail(design, job.thumbnail);
        // A file manager asks for a thumbnail again when it is lost, and
        // waits for each: a sync would double the time one takes.
        written = !image.isNull()
                  && saveWhole(
                      job.output, [&](QIODevice &device) { return image.save(&device, "PNG"); }, &error, false);
        // Nothing was saved in this case, so error is still empty and needs its own reason.
        if (image.isNull())
            error = RenderCommand::tr("the thumbnail cannot be drawn");
    } else if (job.sheet) {
        const std::optional<SheetFormat> sheetFormat = sheetFormatOf(job.output);
        SheetOptions sheetOptions;
        sheetOptions.whiteBoards = job.whiteBoards;
        // Without a known sheet format, writeSheet() is not called and written is false.
        written = sheetFormat && writeSheet(job.output, *sheetFormat, design, &error, nullptr, sheetOptions);
    } else if (format == QLatin1String("qrw")) {
        // The bytes saving the design writes, as a picture carries them.
        const QByteArray bytes = savedDesignBytes(design);
        FileFailure refused;
        // Empty bytes mean there is nothing to save; the file is then not touched, and the next
        // line picks the message that fits.
        written = !bytes.isEmpty() && writeFileAtomically(job.output, bytes, &refused);
        error = bytes.isEmpty() ? RenderCommand::tr("the design cannot be saved") : refused.lines();
    } else {
        // Only png, svg and pdf come this far: parseRenderCommand() refused other suffixes, and
        // qrw was taken above.
        PictureFormat picture = PictureFormat::Png;
        pictureFormatOf(format, picture);
        written = exportPicture(job.output, picture, design, options, &error);
    }
    if (!written) {
        // Line breaks in the reason become "; ", which keeps each failure on one line. Both texts
        // go in with one arg() call, so a "%2" in the file's name is not taken for a place to
        // fill.
        why = RenderCommand::tr("cannot write %1: %2")
                  .arg(job.output, error.replace(QLatin1Char('\n'), QStringLiteral("; ")));
        return false;
    }
    return true;
}

// Runs every job even after some have failed, and returns how many did. The callbacks may be
// empty. They run on whichever thread finished the job, one at a time, and a slow one holds up the
// other threads' reports.
int renderJobs(const std::vector<RenderJob> &jobs, const PictureOptions &options, int threads,
               const std::function<void(const QString &why)> &failed, const std::function<void(int done)> &done)
{
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    int finished = 0;
    std::mutex report; // failures and progress reach the caller one at a time
    const auto work = [&] {
        // Each next++ hands an index to exactly one thread, so no job is drawn twice. A thread
        // stops once its index is past the end.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            QString why;
            const bool bad = !renderJob(jobs[i], options, why);
            // Taken only after the drawing, which therefore runs in parallel. It also guards
            // finished, a plain int, so done sees the count rise by one each time. A failure is
            // reported before the count that includes it.
            const std::lock_guard<std::mutex> lock(report);
            if (bad) {
                ++failures;
                if (failed)
                    failed(why);
            }
            ++finished;
            if (done)
                done(finished);
        }
    };
    // No more threads than jobs: 8 threads for 3 jobs become 3, and 0 becomes 1. The inner max
    // keeps the upper bound at 1 for an empty list, as std::clamp needs its bounds in order.
    const int n = std::clamp(threads, 1, int(std::max<std::size_t>(1, jobs.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: n = 4 starts three threads.
    for (int t = 1; t < n; ++t)
        pool.emplace_back(work);
    work();
    // The threads use this function's local variables by reference, so all must have ended before
    // it returns.
    for (std::thread &t : pool)
        t.join();
    return failures;
}

int runRenderCommand(const QStringList &arguments)
{
    {
        QCommandLineParser parser;
        const Options o;
        o.addTo(parser);
        // The result is ignored on purpose of this pass: --help and --version are answered even
        // where parseRenderCommand() would refuse the rest of the line.
        parser.parse(QStringList{QStringLiteral("quobrint-render")} + arguments);
        if (parser.isSet(o.help)) {
            // Added after the parse, as these only describe the two names for the help text.
            parser.addPositionalArgument(
                QStringLiteral("DESIGN"),
                RenderCommand::tr("A design file (.qrw), or a picture the program wrote, which carries its design."));
            parser.addPositionalArgument(QStringLiteral("OUT"),
                                         RenderCommand::tr("The picture to write; its suffix gives the format."));
            // section() counts lines from 0, so starting at 2 drops the parser's own usage line
            // and the blank one after it; usageText() takes their place.
            const QString text = usageText() + QLatin1Char('\n')
                                 + RenderCommand::tr(
                                     "Draws Quobrint fly designs into pictures without opening a window.")
                                 + QStringLiteral("\n\n") + parser.helpText().section(QLatin1Char('\n'), 2);
            std::fputs(text.toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (parser.isSet(o.version)) {
            std::fputs("quobrint-render " QUOBRINT_VERSION "\n", stdout);
            return 0;
        }
    }
    RenderCommand command;
    QString why;
    if (!parseRenderCommand(arguments, command, why)) {
        printLine(why);
        std::fputs(usageText().toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (!command.batch) {
        if (!renderJob(command.jobs.front(), command.options, why)) {
            printLine(why);
            return 1;
        }
        return 0;
    }
    // The outputs of a batch all lie in the one folder given with -o, so the first job's folder
    // serves for all. It is made before the threads start.
    const QString dir = QFileInfo(command.jobs.front().output).absolutePath();
    if (!QDir().mkpath(dir)) {
        printLine(RenderCommand::tr("cannot make the folder %1").arg(dir));
        return 1;
    }
    // On a terminal a line shows how far it has come; failures go above it.
    const bool terminal = isatty(STDERR_FILENO);
    const int total = int(command.jobs.size());
    // True while a count without a line end stands on the terminal. A plain bool is enough: both
    // callbacks run under the lock of renderJobs(), and the last reading comes after its threads
    // have ended.
    bool lineShown = false;
    const int failures = renderJobs(
        command.jobs, command.options, command.threads,
        [&](const QString &reason) {
            // Goes back to the line's start and erases it, so the failure takes the place of the
            // count. lineShown is set only on a terminal, which keeps these control codes out of a
            // redirected stderr.
            if (lineShown)
                std::fputs("\r\033[K", stderr);
            printLine(reason);
            lineShown = false;
        },
        [&](int done) {
            if (!terminal)
                return;
            // Returns to the line's start and has no line end, so each count is written over the
            // one before. Counts only grow, so a longer text covers a shorter one: "9/12", then
            // "10/12".
            std::fprintf(stderr, "\r%d/%d", done, total);
            lineShown = true;
        });
    // Ends the last count's line, so that what the shell prints next starts on a new one.
    if (lineShown)
        std::fputs("\n", stderr);
    // The number of failures is not used as the status itself: a status keeps only 8 bits, and 256
    // failures would read as 0, success.
    return failures == 0 ? 0 : 1;
}
