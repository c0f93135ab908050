#include "core/carrier/CarriedXml.h"

#include <QXmlStreamReader>

#include "core/carrier/DesignCarrier.h"
#include "core/carrier/PictureBytes.h"

namespace {
constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";
constexpr qint64 kPiece = qint64(1) << 20;
// Deeper nesting than any picture of ours, where the reader's own stacks
// would grow with every element.
constexpr int kMaxDepth = 256;
// Each element costs the reader a look through every namespace declared
// around it.
constexpr int kMaxNamespaceDeclarations = 256;
// The reader compares each attribute of an element with every other: an
// element of 200,000 attributes (2 MB) takes it half a minute.
constexpr int kMaxAttributes = 64;

// Looks over the bytes before the reader gets them, for what would cost it
// time out of all proportion to their size: an element of more attributes
// than kMaxAttributes, and a DTD's internal subset, whose entities can
// multiply a few bytes into gigabytes of text. Keeps its place from piece to
// piece; markup it cannot follow the reader refuses anyway.
class MarkupScreen {
public:
    PictureProblem look(QByteArrayView piece);

private:
    enum class State { Text, Open, Bang, Tag, Value, EndTag, Instruction, Comment, CData, Doctype, DoctypeValue };
    State state_ = State::Text;
    char quote_ = 0;
    int attributes_ = 0;
    int run_ = 0; // the '-', ']' or '?' just before, towards the end of a comment, section or instruction
};

PictureProblem MarkupScreen::look(QByteArrayView piece)
{
    for (const char c : piece) {
        switch (state_) {
        case State::Text:
            if (c == '<')
                state_ = State::Open;
            break;
        case State::Open:
            run_ = 0;
            attributes_ = 0;
            state_ = c == '/' ? State::EndTag : c == '?' ? State::Instruction : c == '!' ? State::Bang : State::Tag;
            break;
        case State::Bang:
            state_ = c == '-' ? State::Comment : c == '[' ? State::CData : State::Doctype;
            break;
        case State::Tag:
            if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::Value;
            } else if (c == '=' && ++attributes_ > kMaxAttributes) {
                return PictureProblem::TooLarge;
            } else if (c == '>') {
                state_ = State::Text;
            }
            break;
        case State::Value:
            if (c == quote_)
                state_ = State::Tag;
            break;
        case State::EndTag:
            if (c == '>')
                state_ = State::Text;
            break;
        case State::Instruction:
            if (c == '>' && run_ > 0)
                state_ = State::Text;
            run_ = c == '?' ? 1 : 0;
            break;
        case State::Comment:
        case State::CData:
            if (c == '>' && run_ >= 2)
                state_ = State::Text;
            run_ = c == (state_ == State::Comment ? '-' : ']') ? run_ + 1 : 0;
            break;
        case State::Doctype:
            if (c == '[')
                return PictureProblem::Unsupported;
            if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::DoctypeValue;
            } else if (c == '>') {
                state_ = State::Text;
            }
            break;
        case State::DoctypeValue:
            if (c == quote_)
                state_ = State::Doctype;
            break;
        }
    }
    return PictureProblem::None;
}

class DesignReader {
public:
    DesignReader(PictureBytes &bytes, XmlCarrier kind) : bytes_(bytes), kind_(kind)
    {
        // The screen refuses entities before any is declared; no expansion
        // is worth more than a line.
        xml_.setEntityExpansionLimit(256);
    }

    XmlFinding run(QByteArray &design, PictureProblem &why);

private:
    // The next token, the reader fed as it needs more.
    QXmlStreamReader::TokenType next();
    // The reason for the reader's error, or NotThisKind before the root.
    XmlFinding failed(PictureProblem &why) const;
    bool isRoot() const;
    bool isMetadata() const;
    bool isDesign() const;
    // Reads the design element's text up to its end.
    bool readDesign(QByteArray &design, PictureProblem &why);
    bool readDesignText(QByteArray &design, PictureProblem &why);
    PictureProblem checkElement();

    PictureBytes &bytes_;
    XmlCarrier kind_;
    QXmlStreamReader xml_;
    qint64 fed_ = 0;
    bool limitPassed_ = false;
    MarkupScreen screen_;
    PictureProblem screened_ = PictureProblem::None;
    bool rootSeen_ = false;
    bool inDesign_ = false; // its text is being read
    int depth_ = 0;
    int namespaces_ = 0;
};

QXmlStreamReader::TokenType DesignReader::next()
{
    while (true) {
        const QXmlStreamReader::TokenType t = xml_.readNext();
        if (xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return t;
        if (fed_ >= bytes_.size())
            return t;
        if (fed_ >= kMaxXmlRead) {
            limitPassed_ = true;
            return t;
        }
        // Large pieces: the reader looks again through an unfinished token
        // each time more comes.
        const QByteArray piece = bytes_.read(fed_, std::min(kPiece, kMaxXmlRead - fed_));
        if (piece.isEmpty())
            return t;
        if ((screened_ = screen_.look(piece)) != PictureProblem::None)
            return QXmlStreamReader::Invalid;
        fed_ += piece.size();
        xml_.addData(piece);
    }
}

XmlFinding DesignReader::failed(PictureProblem &why) const
{
    if (screened_ != PictureProblem::None) {
        why = screened_;
        return XmlFinding::Refused;
    }
    if (!rootSeen_ && !limitPassed_)
        return XmlFinding::NotThisKind;
    if (limitPassed_)
        why = kind_ != XmlCarrier::Xmp && !inDesign_ ? PictureProblem::DesignNotNear : PictureProblem::TooLarge;
    else if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        why = PictureProblem::CutShort;
    else
        why = PictureProblem::Damaged;
    return XmlFinding::Refused;
}

bool DesignReader::isRoot() const
{
    if (kind_ != XmlCarrier::Xmp)
        return xml_.name() == QLatin1String("svg") && xml_.namespaceUri() == QLatin1String(kSvgNamespace);
    return true;
}

bool DesignReader::isMetadata() const
{
    return depth_ == 2 && xml_.name() == QLatin1String("metadata")
           && xml_.namespaceUri() == QLatin1String(kSvgNamespace);
}

bool DesignReader::isDesign() const
{
    return xml_.name() == QLatin1String("design") && xml_.namespaceUri() == QLatin1String(kCarriedDesignNamespace);
}

PictureProblem DesignReader::checkElement()
{
    namespaces_ += int(xml_.namespaceDeclarations().size());
    if (depth_ > kMaxDepth || namespaces_ > kMaxNamespaceDeclarations)
        return PictureProblem::TooLarge;
    return PictureProblem::None;
}

bool DesignReader::readDesign(QByteArray &design, PictureProblem &why)
{
    inDesign_ = true;
    const bool read = readDesignText(design, why);
    inDesign_ = false;
    return read;
}

bool DesignReader::readDesignText(QByteArray &design, PictureProblem &why)
{
    CarriedText text;
    while (true) {
        switch (next()) {
        case QXmlStreamReader::Characters:
            if (!text.add(xml_.text())) {
                why = text.problem();
                return false;
            }
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EndElement:
            --depth_;
            if (!text.decode(design)) {
                why = text.problem();
                return false;
            }
            return true;
        case QXmlStreamReader::StartElement:
            why = PictureProblem::MarkupInDesign;
            return false;
        default:
            // An error, or an entity reference the reader could not resolve.
            if (!xml_.hasError()) {
                why = PictureProblem::Damaged;
                return false;
            }
            failed(why);
            return false;
        }
    }
}

XmlFinding DesignReader::run(QByteArray &design, PictureProblem &why)
{
    bool found = false;
    int metadataDepth = 0; // the depth of the SVG's metadata element being read
    while (true) {
        switch (next()) {
        case QXmlStreamReader::StartElement:
            ++depth_;
            if (depth_ == 1) {
                if (!isRoot())
                    return XmlFinding::NotThisKind;
                rootSeen_ = true;
            }
            if ((why = checkElement()) != PictureProblem::None)
                return XmlFinding::Refused;
            if (kind_ != XmlCarrier::Xmp && metadataDepth == 0 && !found && isMetadata()) {
                metadataDepth = depth_;
            } else if ((kind_ == XmlCarrier::Xmp || metadataDepth > 0) && isDesign()) {
                if (found) {
                    why = PictureProblem::TwoDesigns;
                    return XmlFinding::Refused;
                }
                if (!readDesign(design, why))
                    return XmlFinding::Refused;
                found = true;
            }
            break;
        case QXmlStreamReader::EndElement:
            // The SVG is read no further than the metadata that holds the design.
            if (depth_ == metadataDepth) {
                if (found)
                    return XmlFinding::Found;
                metadataDepth = 0;
            }
            // A page's SVG ends where its own markup does: HTML follows.
            if (depth_ == 1 && kind_ == XmlCarrier::SvgInPage) {
                why = PictureProblem::NoDesign;
                return XmlFinding::Refused;
            }
            --depth_;
            break;
        case QXmlStreamReader::EndDocument:
            if (found)
                return XmlFinding::Found;
            why = PictureProblem::NoDesign;
            return XmlFinding::Refused;
        case QXmlStreamReader::Invalid:
            return failed(why);
        default:
            break;
        }
    }
}
} // namespace

XmlFinding findDesignInXml(PictureBytes &xml, XmlCarrier kind, QByteArray &design, PictureProblem &why)
{
    design.clear();
    why = PictureProblem::None;
    DesignReader reader(xml, kind);
    const XmlFinding finding = reader.run(design, why);
    if (finding != XmlFinding::Found)
        design.clear();
    return finding;
}
