#include "core/carrier/PngCarrier.h"

#include <QtEndian>

#include "core/carrier/PictureBytes.h"
#include "core/carrier/Inflate.h"

namespace {
constexpr char kKeyword[] = "quobrint-design";
constexpr qint64 kSignatureLength = 8;
constexpr qint64 kChunkHead = 8;   // length and type
constexpr qint64 kChunkFrame = 12; // and the CRC after the data
constexpr quint32 kMaxChunkLength = 0x7fffffffu;
// A keyword has 1 to 79 bytes, then its terminating zero.
constexpr qint64 kMaxKeyword = 80;
// A text chunk holding a design holds its keyword, the base64 and, in an
// international one, a language tag and a translated keyword.
constexpr qint64 kMaxDesignChunk = kMaxCarriedText + (64 << 10);
// Pictures of ours have a handful of chunks before the image data.
constexpr int kMaxChunksBeforeImage = 4096;

bool isChunkType(QByteArrayView type)
{
    for (const char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return type.size() == 4;
}

bool isTextChunk(QByteArrayView type) { return type == "tEXt" || type == "zTXt" || type == "iTXt"; }

// The text after the keyword of a text chunk's data, inflated when the chunk
// says so.
bool chunkText(QByteArrayView type, QByteArrayView data, QByteArray &text, PictureProblem &why)
{
    qsizetype at = data.indexOf('\0') + 1;
    bool compressed = type == "zTXt";
    if (type == "zTXt") {
        if (at >= data.size() || data[at] != 0) {
            why = at >= data.size() ? PictureProblem::Damaged : PictureProblem::Unsupported;
            return false;
        }
        ++at;
    } else if (type == "iTXt") {
        // Compression flag and method, then the language tag and the
        // translated keyword, each ended by a zero.
        if (at + 2 > data.size() || uchar(data[at]) > 1) {
            why = PictureProblem::Damaged;
            return false;
        }
        compressed = data[at] == 1;
        if (compressed && data[at + 1] != 0) {
            why = PictureProblem::Unsupported;
            return false;
        }
        at += 2;
        for (int field = 0; field < 2; ++field) {
            const qsizetype end = data.indexOf('\0', at);
            if (end < 0) {
                why = PictureProblem::Damaged;
                return false;
            }
            at = end + 1;
        }
    }
    const QByteArrayView rest = data.sliced(at);
    if (!compressed) {
        text = rest.toByteArray();
        return true;
    }
    return inflatePicturePart(rest, kMaxCarriedText, text, why);
}

// The design of one text chunk with the design's keyword; the chunk's data
// and CRC are at the place given.
bool designOfChunk(PictureBytes &png, qint64 at, QByteArrayView type, qint64 length, QByteArray &design,
                   PictureProblem &why)
{
    if (length > kMaxDesignChunk) {
        why = PictureProblem::TooLarge;
        return false;
    }
    const QByteArray stored = png.read(at - 4, 4 + length + 4); // type, data, CRC
    if (stored.size() != 4 + length + 4) {
        why = PictureProblem::CutShort;
        return false;
    }
    if (qFromBigEndian<quint32>(stored.constData() + 4 + length) != crc32Of(QByteArrayView(stored).first(4 + length))) {
        why = PictureProblem::Damaged;
        return false;
    }
    QByteArray text;
    if (!chunkText(type, QByteArrayView(stored).sliced(4, length), text, why))
        return false;
    CarriedText base64;
    if (!base64.add(QByteArrayView(text)) || !base64.decode(design)) {
        why = base64.problem();
        return false;
    }
    return true;
}
} // namespace

bool findDesignInPng(PictureBytes &png, QByteArray &design, PictureProblem &why)
{
    design.clear();
    why = PictureProblem::None;
    if (png.read(0, kSignatureLength) != QByteArrayView(kPngSignature, kSignatureLength)) {
        why = PictureProblem::Damaged;
        return false;
    }
    qint64 at = kSignatureLength;
    bool found = false;
    for (int chunks = 0;; ++chunks) {
        if (chunks == kMaxChunksBeforeImage) {
            why = PictureProblem::TooLarge;
            break;
        }
        const QByteArray head = png.read(at, kChunkHead);
        if (head.size() < kChunkHead) {
            why = PictureProblem::CutShort;
            break;
        }
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArrayView type = QByteArrayView(head).sliced(4, 4);
        if (length > kMaxChunkLength || !isChunkType(type) || (chunks == 0 && type != "IHDR")) {
            why = PictureProblem::Damaged;
            break;
        }
        if (png.size() - at < kChunkFrame + qint64(length)) {
            why = PictureProblem::CutShort;
            break;
        }
        // The design's chunk comes before the image data, as the writer puts it.
        if (type == "IDAT" || type == "IEND")
            break;
        if (isTextChunk(type)) {
            const QByteArray start = png.read(at + kChunkHead, std::min<qint64>(length, kMaxKeyword));
            const qsizetype zero = start.indexOf('\0');
            if (zero < 1) {
                why = start.size() < std::min<qint64>(length, kMaxKeyword) ? PictureProblem::CutShort
                                                                           : PictureProblem::Damaged;
                break;
            }
            if (start.first(zero) == kKeyword) {
                if (found) {
                    why = PictureProblem::TwoDesigns;
                    break;
                }
                if (!designOfChunk(png, at + kChunkHead, type, length, design, why))
                    break;
                found = true;
            }
        }
        at += kChunkFrame + qint64(length);
    }
    if (why != PictureProblem::None || !found) {
        design.clear();
        if (why == PictureProblem::None)
            why = PictureProblem::NoDesign;
        return false;
    }
    return true;
}
