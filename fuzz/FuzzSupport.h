#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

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

// What a picture reader answers, whatever the bytes: a design found within
// the limits and no reason, or no design and the reason.
enum class PictureProblem;
void fuzzCheckFinding(bool found, const QByteArray &design, PictureProblem why);
