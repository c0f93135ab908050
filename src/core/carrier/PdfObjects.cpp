/*
 * Turns the bytes of one window of a PDF into PdfObject trees by recursive descent. value() picks
 * a reading function by the first byte, and dictionary() and array() call it again for what they
 * hold, one level deeper. The functions share the reading place at_ and the reason stop_. End is
 * kept apart from Damaged so that a caller can tell a window that is too short from bytes that fit
 * no object.
 */
#include "core/carrier/PdfObjects.h"

#include <cstring>

namespace {
bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool isDelimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr && c != '\0'; }

bool isRegular(char c) { return !isBlank(c) && !isDelimiter(c); }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

// Searches in file order, so of two equal keys the first counts. A parsed object that is no
// dictionary has no entries and gives nullptr. The pointer aims into entries and holds only while
// that vector is left unchanged.
const PdfObject *PdfObject::value(const char *key) const
{
    for (const auto &[k, v] : entries)
        if (k == key)
            return &v;
    return nullptr;
}

QString PdfObject::text() const
{
    if (bytes.startsWith("\xFE\xFF")) {
        QString out;
        // The high byte comes first: 0x00 0x41 gives 'A'. An odd byte left at the end is dropped,
        // since a unit needs two.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            out.append(QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))));
        return out;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return QString::fromLatin1(bytes);
}

// The first reason stands: when an inner object fails, its callers just pass false on, and a later
// failure does not replace what is kept here.
bool PdfParser::fail(Stop why)
{
    if (stop_ == Stop::None)
        stop_ = why;
    return false;
}

void PdfParser::skipBlanks()
{
    while (!atEnd()) {
        if (isBlank(ch(at_))) {
            ++at_;
        } else if (ch(at_) == '%') {
            while (!atEnd() && ch(at_) != '\n' && ch(at_) != '\r')
                ++at_;
        } else {
            return;
        }
    }
}

// Moves past the word only on a full match, though blanks before it are skipped either way. A
// mismatch sets no stop reason, which lets value() try one word after another.
bool PdfParser::keyword(const char *word)
{
    skipBlanks();
    const qsizetype n = qsizetype(std::strlen(word));
    if (s_->size() - at_ < n || std::memcmp(s_->constData() + at_, word, std::size_t(n)) != 0)
        return false;
    // The word must end here: "nullx" is no "null".
    if (at_ + n < s_->size() && isRegular(ch(at_ + n)))
        return false;
    at_ += n;
    return true;
}

bool PdfParser::unsignedNumber(qint64 &n)
{
    skipBlanks();
    const qsizetype from = at_;
    n = 0;
    while (!atEnd() && isDigit(ch(at_))) {
        // Offsets and object numbers of any real file fit well below this.
        if (at_ - from >= 15)
            return fail(Stop::Damaged);
        n = n * 10 + (ch(at_) - '0');
        ++at_;
    }
    if (at_ == from)
        return atEnd() ? fail(Stop::End) : fail(Stop::Damaged);
    return true;
}

bool PdfParser::object(PdfObject &out)
{
    out = PdfObject();
    return value(out, 0);
}

// Reads an integer, a real or a reference. A real keeps only its kind, not its value: number stays
// 0.
bool PdfParser::number(PdfObject &out)
{
    const qsizetype from = at_;
    if (ch(at_) == '+' || ch(at_) == '-')
        ++at_;
    qsizetype digits = 0;
    bool point = false;
    while (!atEnd() && (isDigit(ch(at_)) || (ch(at_) == '.' && !point))) {
        point |= ch(at_) == '.';
        digits += isDigit(ch(at_)) ? 1 : 0;
        ++at_;
    }
    // Refuses a lone sign or point, and a number that runs straight into other characters, such as
    // "12a" or the second point of "1.2.3".
    if (digits == 0 || (!atEnd() && isRegular(ch(at_))))
        return fail(Stop::Damaged);
    const QByteArray text = s_->mid(from, at_ - from);
    if (point) {
        out.kind = PdfObject::Kind::Real;
        return true;
    }
    bool ok = false;
    out.number = text.toLongLong(&ok);
    out.kind = PdfObject::Kind::Integer;
    if (!ok)
        out.kind = PdfObject::Kind::Real; // too large for a count or an offset
    // "n g R": a reference.
    if (ok && out.number >= 0 && ch(from) != '+' && ch(from) != '-') {
        // Reads ahead, as "7 0 R" and the plain 7 of "[7 0 5]" begin alike. The first gives number
        // 7 and generation 0. In the second no R follows, and the place goes back to just after
        // the 7.
        const qsizetype after = at_;
        qint64 generation = 0;
        const Stop before = stop_;
        if (unsignedNumber(generation) && keyword("R") && generation <= 65535) {
            out.kind = PdfObject::Kind::Reference;
            out.generation = int(generation);
            return true;
        }
        // The failed look ahead may have set a reason. Left there, it would hide the reason of a
        // later, real failure, since fail() keeps the first.
        stop_ = before;
        at_ = after;
    }
    return true;
}

bool PdfParser::literalString(PdfObject &out)
{
    ++at_; // (
    // Counts the open brackets, so that balanced ones belong to the string: "(a(b)c)" gives
    // "a(b)c". An escaped bracket is taken further down and does not count.
    int open = 1;
    QByteArray bytes;
    while (!atEnd()) {
        char c = ch(at_++);
        if (c == '(') {
            ++open;
        } else if (c == ')') {
            if (--open == 0) {
                out.kind = PdfObject::Kind::String;
                out.bytes = bytes;
                return true;
            }
        } else if (c == '\r') {
            // Any end of line in a string reads as one line feed.
            if (!atEnd() && ch(at_) == '\n')
                ++at_;
            c = '\n';
        } else if (c == '\\') {
            if (atEnd())
                break;
            c = ch(at_++);
            switch (c) {
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case '\r':
                if (!atEnd() && ch(at_) == '\n')
                    ++at_;
                // A backslash before a line end joins the two lines: this goes on with the while
                // loop, past the append, so neither character is kept.
                continue;
            case '\n':
                continue;
            default:
                if (c >= '0' && c <= '7') {
                    // One to three octal digits, cut to a byte: \101 is 64 + 0 + 1 = 65, 'A', and
                    // \501 is 321, cut to 65 as well.
                    int v = c - '0';
                    for (int i = 0; i < 2 && !atEnd() && ch(at_) >= '0' && ch(at_) <= '7'; ++i)
                        v = v * 8 + (ch(at_++) - '0');
                    c = char(v & 0xff);
                }
                break; // \( \) \\ and any other character stand for themselves
            }
        }
        bytes.append(c);
    }
    return fail(Stop::End);
}

bool PdfParser::hexString(PdfObject &out)
{
    ++at_; // <
    QByteArray bytes;
    int high = -1;
    while (!atEnd()) {
        const char c = ch(at_++);
        if (c == '>') {
            // A last digit without a partner counts as the high half, as if a 0 followed: "<414>"
            // gives 0x41 0x40.
            if (high >= 0)
                bytes.append(char(high << 4));
            out.kind = PdfObject::Kind::String;
            out.bytes = bytes;
            return true;
        }
        if (isBlank(c))
            continue;
        const int v = hexValue(c);
        if (v < 0)
            return fail(Stop::Damaged);
        if (high < 0) {
            high = v;
        } else {
            bytes.append(char((high << 4) | v));
            high = -1;
        }
    }
    return fail(Stop::End);
}

bool PdfParser::name(QByteArray &out)
{
    ++at_; // /
    out.clear();
    while (!atEnd() && isRegular(ch(at_))) {
        char c = ch(at_++);
        if (c == '#') {
            if (s_->size() - at_ < 2)
                return fail(Stop::End);
            const int h = hexValue(ch(at_)), l = hexValue(ch(at_ + 1));
            if (h < 0 || l < 0)
                return fail(Stop::Damaged);
            c = char((h << 4) | l);
            at_ += 2;
        }
        out.append(c);
    }
    return true;
}

bool PdfParser::dictionary(PdfObject &out, int depth)
{
    at_ += 2; // <<
    out.kind = PdfObject::Kind::Dictionary;
    while (true) {
        skipBlanks();
        if (atEnd())
            return fail(Stop::End);
        if (ch(at_) == '>') {
            // A single '>' as the window's last byte may be half of ">>", so this is End, not
            // Damaged.
            if (at_ + 1 >= s_->size())
                return fail(Stop::End);
            if (ch(at_ + 1) != '>')
                return fail(Stop::Damaged);
            at_ += 2;
            return true;
        }
        if (ch(at_) != '/')
            return fail(Stop::Damaged);
        QByteArray key;
        if (!name(key))
            return false;
        PdfObject v;
        if (!value(v, depth + 1))
            return false;
        out.entries.emplace_back(std::move(key), std::move(v));
    }
}

bool PdfParser::array(PdfObject &out, int depth)
{
    ++at_; // [
    out.kind = PdfObject::Kind::Array;
    while (true) {
        skipBlanks();
        if (atEnd())
            return fail(Stop::End);
        if (ch(at_) == ']') {
            ++at_;
            return true;
        }
        PdfObject v;
        if (!value(v, depth + 1))
            return false;
        out.items.push_back(std::move(v));
    }
}

bool PdfParser::value(PdfObject &out, int depth)
{
    // The outermost object has depth 0, so 32 arrays inside one another may hold a number, at
    // depth 32; a 33rd array is refused once it holds something. The limit bounds the recursion
    // and with it the stack.
    if (depth > kMaxPdfDepth)
        return fail(Stop::TooDeep);
    skipBlanks();
    if (atEnd())
        return fail(Stop::End);
    const char c = ch(at_);
    if (c == '/') {
        out.kind = PdfObject::Kind::Name;
        return name(out.bytes);
    }
    if (c == '(')
        return literalString(out);
    if (c == '<') {
        if (at_ + 1 >= s_->size())
            return fail(Stop::End);
        return ch(at_ + 1) == '<' ? dictionary(out, depth) : hexString(out);
    }
    if (c == '[')
        return array(out, depth);
    if (isDigit(c) || c == '+' || c == '-' || c == '.')
        return number(out);
    if (keyword("true")) {
        out.kind = PdfObject::Kind::Boolean;
        out.number = 1;
        return true;
    }
    if (keyword("false")) {
        out.kind = PdfObject::Kind::Boolean;
        return true;
    }
    if (keyword("null")) {
        out.kind = PdfObject::Kind::Null;
        return true;
    }
    // A keyword cut short by the window's end, or anything else.
    return isRegular(c) && s_->size() - at_ < 5 ? fail(Stop::End) : fail(Stop::Damaged);
}
