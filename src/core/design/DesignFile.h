#pragma once
// The design file (".qrw"), in two versions (docs/design-file.md). "QRW10":
// header, name length, background, the name in code page 932, then one
// 22-byte record per step. "QRW20", written only for a design with extras:
// the same fields, the records' count, then a block of sections (hook,
// thread, notes, each step's material and note) that a reader skips
// section by section where it does not know one.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>
#include "core/steps/StepExtras.h"
#include "core/steps/StepTable.h"

struct FileFailure;
enum class PictureProblem;

struct DesignData {
    QString name;
    int16_t background = 0; // 0 white, 1 black (other words from foreign files open white)
    std::vector<STEPREC> steps;
    // The name's bytes as a file held them; when set they are written in
    // place of the name's encoding, so a name code page 932 cannot decode
    // goes back to the file as it came.
    std::optional<QByteArray> nameBytes = std::nullopt;
    // The hook, thread, notes and each step's material and note
    // (extras.steps[i] for steps[i]). Empty ones keep the first version.
    DesignExtras extras = {};
};

enum class DesignFileError {
    None,
    NotDesignFile,    // starts neither "QRW10" nor "QRW20", or is cut short or damaged
    TooManyRecords,   // more than 32,767 records
    NameNotEncodable, // the name has characters code page 932 cannot hold
    NameTooLong,      // the encoded name does not fit the 16-bit length
    CannotRead,       // the file could not be opened or read (readDesignFile only)
    NotPlainFile,     // a folder, pipe or device (readDesignFile only)
    ExtrasTooLarge,   // the extras do not fit their block's limit (writing only)
};

// The most records a design file holds: one slot's step count is 16-bit.
constexpr int kMaxDesignRecords = 32767;
// The most bytes of extras a file holds: a material and a note of some
// hundred bytes for every step of a full slot, low enough that a damaged
// length cannot make a reader take gigabytes.
constexpr qint64 kMaxExtrasBytes = 4 * 1024 * 1024;
// The longest design file of either version: the longest name, every
// record and the largest extras block with its lengths.
constexpr qint64 kMaxDesignFileBytes = 11 + 32767 + 4 + qint64(22) * kMaxDesignRecords + 4 + kMaxExtrasBytes;

// Parses a whole file's bytes, either version. Returns true on success;
// otherwise out is left as it was, and error, when given, says why not.
bool readDesignBytes(const QByteArray &bytes, DesignData &out, DesignFileError *error = nullptr);
// Encodes a design (live steps only are passed in): "QRW10" when it has no
// extras, byte for byte as ever, and "QRW20" when it has; clear the extras
// first to write the first version. Returns true on success; otherwise
// error, when given, says why not.
bool writeDesignBytes(const DesignData &design, QByteArray &out, DesignFileError *error = nullptr);
// Whether writing the design takes the second version: some extras text
// for the design or one of its steps.
bool hasExtras(const DesignData &design);
// The bytes saving the design writes: its live steps with their extras, and the name's own
// bytes when the window kept them. Empty when it could not be saved (a name
// code page 932 cannot hold, too many steps).
QByteArray savedDesignBytes(const DesignData &design);
// The bytes a picture carries: the saved bytes, or, for a design whose
// extras would take it past what a picture's reader takes, the first
// version's, so that the picture still opens as the design.
QByteArray carriedDesignBytes(const DesignData &design);
// Reads a design file from disk, refusing one with too many records before
// reading more than its header and name. Returns true on success; otherwise
// error, when given, says why not, and on CannotRead and NotPlainFile the
// system's reason goes to why when it is given. A picture the program wrote
// gives the design it carries; fromPicture then says so. A picture refused
// as NotDesignFile says why in problem (None for any other file).
bool readDesignFile(const QString &path, DesignData &out, DesignFileError *error = nullptr, FileFailure *why = nullptr,
                    bool *fromPicture = nullptr, PictureProblem *problem = nullptr);
// The name that a design file's first bytes (header, name length and name)
// give, in either version, without its steps. Returns true on success;
// false when they are no design file's or end inside the name.
bool readDesignName(const QByteArray &head, QString &name);
// The message shown to the user for an error.
QString designFileErrorText(DesignFileError e);
