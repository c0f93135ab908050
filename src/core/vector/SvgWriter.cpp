/*
 * Builds indented XML in a string buffer and passes it to the device in blocks. start leaves its
 * tag unfinished so that attributes can follow; the next start, text or end completes it. The
 * stack of open elements supplies the indentation and the names for closing tags. Numbers,
 * literals, escaped text and end check the buffer's size and flush it from kSpill up; what remains
 * after the last end goes out only with flush.
 */
#include "core/vector/SvgWriter.h"

#include <QIODevice>
#include <cmath>
#include <cstring>

namespace {
// "00" to "99", for writing two digits at a time.
constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

// Formats v into out as SvgWriter::numberText does, for |v| below 1e12;
// returns the length, or 0 where v is outside that range.
int formatNumber(double v, char *out)
{
    const bool negative = v < 0;
    const double a = negative ? -v : v;
    // Written as a negation so that NaN, for which every such comparison is false, is refused
    // along with infinities and large values.
    if (!(a < 1e12))
        return 0;
    // The thousandths, rounded from the exact product: a * 1000 is p + e
    // exactly, and p's fraction less a half is exact wherever its sign is
    // in doubt, so halves are found exactly and go away from zero.
    const double p = a * 1000.0;
    const double e = std::fma(a, 1000.0, -p);
    const unsigned long long truncated = (unsigned long long)p; // p >= 0: its floor
    // 2.0625 gives p = 2062.5 and e = 0, so n is 2063. Where a product just under 2062.5 was
    // rounded up to it, e is negative and n stays 2062.
    const unsigned long long n = truncated + ((p - double(truncated) - 0.5) + e >= 0 ? 1 : 0);
    // Comes before the sign is written: -0.0004 gives n = 0 and the text "0", not "-0".
    if (n == 0) {
        out[0] = '0';
        return 1;
    }
    int at = 0;
    if (negative)
        out[at++] = '-';
    // The whole part, two digits at a time from the right.
    char digits[16];
    int len = 0;
    unsigned long long whole = n / 1000;
    // The digits are stored in reverse: 12345 puts down 5, 4, 3, 2 and then the lone 1, and the
    // copying loop reads them backwards. The largest whole part, 1e12 after rounding up, has 13
    // digits.
    while (whole >= 100) {
        const unsigned r = unsigned(whole % 100);
        whole /= 100;
        digits[len++] = kPairs[2 * r + 1];
        digits[len++] = kPairs[2 * r];
    }
    if (whole >= 10) {
        digits[len++] = kPairs[2 * whole + 1];
        digits[len++] = kPairs[2 * whole];
    } else {
        digits[len++] = char('0' + whole);
    }
    while (len)
        out[at++] = digits[--len];
    // Up to three decimals, without the zeros that end them.
    const unsigned thousandths = unsigned(n % 1000);
    if (thousandths) {
        out[at++] = '.';
        out[at++] = char('0' + thousandths / 100);
        const unsigned rest = thousandths % 100;
        // For 50 thousandths the 0 is already out, 5 follows and the last 0 is dropped: ".05". For
        // 500 rest is 0 and ".5" is complete.
        if (rest) {
            out[at++] = kPairs[2 * rest];
            if (rest % 10)
                out[at++] = kPairs[2 * rest + 1];
        }
    }
    return at;
}

// Serves the values formatNumber refuses. Infinities and NaN have no decimal point, so nothing is
// trimmed from them.
QString trimmedFixed(double v)
{
    QString s = QString::number(v, 'f', 3);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}
} // namespace

// The spare 4096 bytes give room for the piece that takes the buffer past kSpill.
SvgWriter::SvgWriter(QIODevice &device) : device_(device) { buffer_.reserve(kSpill + 4096); }

QString SvgWriter::numberText(double v)
{
    char text[32];
    const int n = formatNumber(v, text);
    return n ? QString::fromLatin1(text, n) : trimmedFixed(v);
}

QString SvgWriter::xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper surrogate pair is kept whole; a lone half falls through to the range test,
        // which leaves out 0xD800 to 0xDFFF.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800)
                             || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            out += c;
    }
    return out;
}

void SvgWriter::declaration() { buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"; }

void SvgWriter::newLine()
{
    // start calls this before pushing its element and end after popping it, so both tags of an
    // element get the same indentation.
    buffer_ += '\n';
    buffer_.append(open_.size() * 4, ' ');
}

void SvgWriter::closeStartTag()
{
    if (tagOpen_) {
        buffer_ += '>';
        tagOpen_ = false;
    }
}

void SvgWriter::start(const char *name)
{
    if (!open_.empty()) {
        // The parent's start tag must be finished before the child's markup; the children flag
        // then makes end put the parent's closing tag on its own line.
        closeStartTag();
        open_.back().content = open_.back().children = true;
    }
    newLine();
    buffer_ += '<';
    buffer_ += name;
    open_.push_back(Open{name});
    tagOpen_ = true;
}

void SvgWriter::attribute(const char *key, const char *value)
{
    beginValue(key);
    buffer_ += value;
    endValue();
}

void SvgWriter::attribute(const char *key, const QString &value)
{
    beginValue(key);
    escaped(value, true);
    endValue();
}

void SvgWriter::attribute(const char *key, double v)
{
    beginValue(key);
    number(v);
    endValue();
}

void SvgWriter::beginValue(const char *key)
{
    buffer_ += ' ';
    buffer_ += key;
    buffer_ += "=\"";
}

void SvgWriter::literal(const char *ascii)
{
    buffer_ += ascii;
    spill();
}

void SvgWriter::number(double v)
{
    char text[32];
    const int n = formatNumber(v, text);
    if (n)
        buffer_.append(text, std::size_t(n));
    else
        buffer_ += trimmedFixed(v).toStdString();
    spill();
}

void SvgWriter::endValue() { buffer_ += '"'; }

void SvgWriter::text(const QString &text)
{
    // An element must be open here. Even an empty text finishes the start tag, so the element gets
    // a separate closing tag.
    closeStartTag();
    open_.back().content = true;
    escaped(text, false);
}

void SvgWriter::end()
{
    // A copy, because pop_back destroys the entry whose name and flag are still needed.
    const Open e = open_.back();
    open_.pop_back();
    if (tagOpen_) {
        buffer_ += "/>";
        tagOpen_ = false;
    } else {
        // An element with text alone closes on the same line, which keeps added white space out of
        // its text.
        if (e.children)
            newLine();
        buffer_ += "</";
        buffer_ += e.name;
        buffer_ += '>';
    }
    if (open_.empty())
        buffer_ += '\n';
    spill();
}

// Only escapes, and appends the result as UTF-8; characters XML cannot hold at all are xmlText's
// to remove.
void SvgWriter::escaped(const QString &text, bool inAttribute)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += inAttribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        // Readers turn raw line ends into a plain line feed, and in an
        // attribute every white space into a blank.
        case '\r':
            out += QLatin1String("&#13;");
            break;
        case '\n':
            out += inAttribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        case '\t':
            out += inAttribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
    buffer_ += out.toStdString();
    spill();
}

bool SvgWriter::flush()
{
    // A short write counts as a failure. The buffer is emptied either way, so it does not pile up
    // after the device has failed.
    if (!failed_ && !buffer_.empty()) {
        const qint64 size = qint64(buffer_.size());
        failed_ = device_.write(buffer_.data(), size) != size;
    }
    buffer_.clear();
    return !failed_;
}
