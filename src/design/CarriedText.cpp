/*
 * Collects base64 text that arrives in pieces and decodes it in one go. The pieces may be split
 * anywhere, since decode sees only the joined characters. The first problem sticks: after it, add
 * and decode refuse at once.
 */
#include "design/CarriedText.h"

namespace {
bool isBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isBase64(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
        || c == '=';
}
} // namespace

bool CarriedText::addChar(char16_t c)
{
    // Blanks are skipped here but have already counted towards stored_, so padding with white
    // space still runs into kMaxCarriedText.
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

bool CarriedText::add(QByteArrayView text)
{
    if (problem_ != PictureProblem::None)
        return false;
    stored_ += text.size();
    if (stored_ > kMaxCarriedText) {
        problem_ = PictureProblem::TooLarge;
        return false;
    }
    // Going through uchar keeps bytes from 0x80 up at their own value instead of sign-extending
    // them.
    for (const char c : text)
        if (!addChar(char16_t(uchar(c))))
            return false;
    return true;
}

bool CarriedText::add(QStringView text)
{
    if (problem_ != PictureProblem::None)
        return false;
    stored_ += text.size();
    if (stored_ > kMaxCarriedText) {
        problem_ = PictureProblem::TooLarge;
        return false;
    }
    for (const QChar c : text)
        if (!addChar(c.unicode()))
            return false;
    return true;
}

bool CarriedText::decode(QByteArray &design)
{
    design.clear();
    if (problem_ != PictureProblem::None)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(base64_, QByteArray::AbortOnBase64DecodingErrors);
    // Empty text would decode without an error to an empty design, so it is refused separately.
    if (!decoded || base64_.isEmpty()) {
        problem_ = PictureProblem::NotBase64;
        return false;
    }
    design = *decoded;
    return true;
}
