#pragma once
// quobrint-render: draws designs into pictures without a window, one design
// into one file, or many at once into a folder on several threads.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "core/design/PictureOptions.h"

// What the command draws: one design into one output file.
struct RenderJob {
    QString design;           // a design file, or a picture carrying one
    QString output;           // its format follows the suffix
    bool sheet = false;       // the design's tying sheet rather than its board
    bool whiteBoards = false; // the sheet's boards on white, whatever the design's background
    // A thumbnail of the fly, its longer side so many pixels, as a PNG
    // whatever the output's name; 0 for none.
    int thumbnail = 0;
};

// A whole command line, understood.
struct RenderCommand {
    Q_DECLARE_TR_FUNCTIONS(RenderCommand)
public:
    std::vector<RenderJob> jobs;
    PictureOptions options;
    int threads = 1;
    bool batch = false; // -o DIR: one line per failed design, a progress line
};

// Reads the arguments (without the program's name). Returns true on success;
// false for a command line that does not form a command, with the reason in
// why. --help and --version are answered by the caller before this.
bool parseRenderCommand(const QStringList &arguments, RenderCommand &command, QString &why);

// Draws one job. Returns true on success; otherwise nothing was written, and
// why says why not, naming the file it concerns. Safe to call from several
// threads at once.
bool renderJob(const RenderJob &job, const PictureOptions &options, QString &why);

// Draws every job on the given number of threads. Each failure is reported
// as it happens; done() after each job, with the count done so far. Returns
// the number of jobs that failed.
int renderJobs(const std::vector<RenderJob> &jobs, const PictureOptions &options, int threads,
               const std::function<void(const QString &why)> &failed, const std::function<void(int done)> &done = {});

// The program's whole run: answers, draws, and returns the exit status
// (0 all written, 1 some design or output failed, 2 a wrong command line).
int runRenderCommand(const QStringList &arguments);
