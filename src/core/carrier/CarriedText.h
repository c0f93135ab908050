#pragma once
// What every picture reader shares: why a picture is refused, the limits a
// carried design stays within, and the design's base64 gathered piece by
// piece as a reader finds it.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// Why the design of a picture was not taken.
enum class PictureProblem {
    None,
    NoDesign,       // a picture that carries no design
    CutShort,       // it ends inside one of its parts
    Damaged,        // its structure is broken: a check sum, the XML, the PDF's objects
    TooLarge,       // a part larger than any design needs, more parts or deeper nesting than a picture of ours has
    DesignNotNear,  // SVG: no design within the first bytes, where the program puts it
    MarkupInDesign, // the design element holds another element
    NotBase64,      // the design's text is not base64
    TwoDesigns,     // it carries more than one design
    Unsupported,    // a form this reader does not read: encryption, an unknown compression
    DamagedDesign,  // the bytes it carries are not a design file
};

// The largest design file (32,767 records and the longest name) is 753,662
// bytes: 1,004,884 characters of base64.
inline constexpr qint64 kMaxCarriedBase64 = qint64(1) << 20;
// The design's bytes decoded from the most base64 taken.
inline constexpr qint64 kMaxCarriedBytes = kMaxCarriedBase64 / 4 * 3;
// The text as stored, blanks included: lines wrapped and indented by an
// editor stay well inside.
inline constexpr qint64 kMaxCarriedText = qint64(2) << 20;

// A zlib stream of a picture (PNG text, a PDF stream) inflated to at most
// limit bytes. Returns true on success; otherwise why is TooLarge or Damaged.
bool inflatePicturePart(QByteArrayView compressed, qint64 limit, QByteArray &out, PictureProblem &why);

// The base64 of a design, given in pieces; blanks between them (XML's space,
// tab, carriage return and line feed) are allowed anywhere. Keeps no more
// than the limits allow.
class CarriedText {
public:
    // Returns true on success; false once the text passes a limit or holds a
    // character base64 has not, and problem() says which.
    bool add(QByteArrayView text);
    bool add(QStringView text);
    PictureProblem problem() const { return problem_; }
    // The decoded bytes. Returns true on success; false, with the problem,
    // when they are not base64.
    bool decode(QByteArray &design);

private:
    template <typename Text>
    bool addAll(const Text &text);
    bool addChar(char16_t c);

    QByteArray base64_;
    qint64 stored_ = 0;
    PictureProblem problem_ = PictureProblem::None;
};
