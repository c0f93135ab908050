#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

// A Qt application on the offscreen platform, made once per process.
void fuzzInitQt();
// The shared tool parameters, colour and units at their start-up values.
void fuzzStartValues();
// The fuzzer's bytes as a byte array and as UTF-8 text.
inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
// A broken expectation: report it so that libFuzzer keeps the input.
[[noreturn]] void fuzzFail(const char *what);
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzzFail(#cond))

// What a picture reader answers on bytes of its kind, checked: a design
// found within the limits and no reason, or no design and the reason; the
// search of a whole file answers the same; and a design found, carried
// again by the program's own writer of the kind, is found again as it was.
enum class PictureProblem;
enum class Container;
class PictureBytes;
using PictureReader = std::function<bool(PictureBytes &, QByteArray &design, PictureProblem &why)>;
void fuzzCheckPictureAnswer(const QByteArray &bytes, Container kind, const PictureReader &read, bool found,
                            const QByteArray &design, PictureProblem why);
// The reader run on the bytes, its answer checked so.
void fuzzReadPicture(const QByteArray &bytes, Container kind, const PictureReader &read);
