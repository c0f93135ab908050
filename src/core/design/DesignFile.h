#pragma once
// The design file (".qrw"): header "QRW10" CR LF, name length, background,
// the name in code page 932, then one 22-byte record per step.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>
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
};

enum class DesignFileError {
    None,
    NotDesignFile,    // does not start "QRW10", or cut short in the header words or name
    TooManyRecords,   // more than 32,767 records
    NameNotEncodable, // the name has characters code page 932 cannot hold
    NameTooLong,      // the encoded name does not fit the 16-bit length
    CannotRead,       // the file could not be opened or read (readDesignFile only)
    NotPlainFile,     // a folder, pipe or device (readDesignFile only)
};

// The most records a design file holds: one slot's step count is 16-bit.
constexpr int kMaxDesignRecords = 32767;

// Parses a whole file's bytes. Returns true on success; otherwise out is left
// as it was, and error, when given, says why not.
bool readDesignBytes(const QByteArray &bytes, DesignData &out, DesignFileError *error = nullptr);
// Encodes a design (live steps only are passed in). Returns true on success;
// otherwise error, when given, says why not.
bool writeDesignBytes(const DesignData &design, QByteArray &out, DesignFileError *error = nullptr);
// The bytes saving the design writes: its live steps, and the name's own
// bytes when the window kept them. Empty when it could not be saved (a name
// code page 932 cannot hold, too many steps).
QByteArray savedDesignBytes(const DesignData &design);
// Reads a design file from disk, refusing one with too many records before
// reading more than its header and name. Returns true on success; otherwise
// error, when given, says why not, and on CannotRead and NotPlainFile the
// system's reason goes to why when it is given. A picture the program wrote
// gives the design it carries; fromPicture then says so. A picture refused
// as NotDesignFile says why in problem (None for any other file).
bool readDesignFile(const QString &path, DesignData &out, DesignFileError *error = nullptr, FileFailure *why = nullptr,
                    bool *fromPicture = nullptr, PictureProblem *problem = nullptr);
// The message shown to the user for an error.
QString designFileErrorText(DesignFileError e);
