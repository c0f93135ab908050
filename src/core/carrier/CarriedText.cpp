/*
 * Gathers a design's base64 from pieces of text and decodes it, and inflates compressed picture
 * parts under a size limit. Both add() overloads pass through addAll(), which checks the stored
 * length and hands each character to addChar(). The first problem met is kept: later add() and
 * decode() calls then fail at once.
 */
#include "core/carrier/CarriedText.h"

#include "core/carrier/Inflate.h"

namespace {
bool isBlank(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Through uchar, since a signed char would sign-extend: byte 0xE9 would become 0xFFE9.
char16_t codeOf(char c) { return char16_t(uchar(c)); }

char16_t codeOf(QChar c) { return c.unicode(); }

bool isBase64(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
           || c == '=';
}
} // namespace

bool inflatePicturePart(QByteArrayView compressed, qint64 limit, QByteArray &out, PictureProblem &why)
{
    InflateFault fault;
    if (inflateZlib(compressed, limit, out, &fault))
        return true;
    // Every fault other than size is reported as damage.
    why = fault == InflateFault::TooLarge ? PictureProblem::TooLarge : PictureProblem::Damaged;
    return false;
}

bool CarriedText::addChar(char16_t c)
{
    if (isBlank(c))
        return true;
    if (!isBase64(c)) {
        problem_ = PictureProblem::NotBase64;
        return false;
    }
    if (base64_.size() >= kMaxCarriedBase64) {
        problem_ = PictureProblem::TooLarge;
        return false;
    }
    base64_.append(char(c));
    return true;
}

template <typename Text>
bool CarriedText::addAll(const Text &text)
{
    if (problem_ != PictureProblem::None)
        return false;
    // Blanks count here, and the whole piece is counted before it is scanned, so one that passes
    // the limit adds nothing to base64_.
    stored_ += text.size();
    if (stored_ > kMaxCarriedText) {
        problem_ = PictureProblem::TooLarge;
        return false;
    }
    for (const auto c : text)
        if (!addChar(codeOf(c)))
            return false;
    return true;
}

bool CarriedText::add(QByteArrayView text) { return addAll(text); }

bool CarriedText::add(QStringView text) { return addAll(text); }

bool CarriedText::decode(QByteArray &design)
{
    design.clear();
    if (problem_ != PictureProblem::None)
        return false;
    // The decoder takes a lone last character (4n + 1 of them) for no byte
    // at all: no encoder writes one.
    const auto decoded = QByteArray::fromBase64Encoding(base64_, QByteArray::AbortOnBase64DecodingErrors);
    // Text that was empty or all blanks is refused here too. A length of 5 leaves remainder 1: six
    // spare bits, too few for a byte.
    if (!decoded || decoded.decoded.isEmpty() || base64_.size() % 4 == 1) {
        problem_ = PictureProblem::NotBase64;
        return false;
    }
    design = *decoded;
    return true;
}
