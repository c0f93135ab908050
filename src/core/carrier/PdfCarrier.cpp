/*
 * Finds the design in a PDF by following the file's own structure instead of scanning it. PdfFile
 * starts from "startxref" at the end, reads the chain of cross-reference tables and then looks up
 * objects and streams through them, so open() has to succeed before anything is resolved. From the
 * catalog the search goes to the XMP metadata first, and to the embedded files only when the
 * metadata reports NoDesign. Failures travel as false with the reason in why, and one count of
 * window reads limits the whole search.
 */
#include "core/carrier/PdfCarrier.h"

#include <set>

#include "core/carrier/CarriedXml.h"
#include "core/carrier/PdfObjects.h"
#include "core/carrier/PictureBytes.h"

namespace {
// Must stay the name under which carryDesign attaches the file.
constexpr char kAttachedDesign[] = "design.qrw";
// Where "startxref" stands: the last bytes of the file.
constexpr qint64 kTail = 1024;
// An object of the structure (the catalog, a dictionary, a trailer) fits
// in this many bytes; streams are read by their lengths.
constexpr qint64 kObjectWindow = 64 << 10;
// Entries have a fixed width, a ten-digit offset, a five-digit generation, a letter, blanks and a
// line end, so any one is reached by multiplication.
constexpr qint64 kXrefEntry = 20;
// Updates appended to a file each bring a table; limits on what a file of
// ours, updated by other programs, comes anywhere near.
constexpr int kMaxSections = 64;
constexpr int kMaxSubsections = 4096;
// Counted over the whole life of a PdfFile. It also ends a name tree whose references lead back
// into it, which the depth limit alone would let branch out widely.
constexpr int kMaxObjectReads = 512;
constexpr int kMaxNameTreeDepth = 16;

using Kind = PdfObject::Kind;

// Says why the parser stopped. Running out of bytes has two meanings: in a full 65,536-byte window
// the object is larger than allowed, while a shorter window ended with the file, so the object is
// cut off.
PictureProblem problemOf(PdfParser::Stop stop, bool windowFull)
{
    switch (stop) {
    case PdfParser::Stop::End:
        return windowFull ? PictureProblem::TooLarge : PictureProblem::CutShort;
    case PdfParser::Stop::TooDeep:
        return PictureProblem::TooLarge;
    default:
        return PictureProblem::Damaged;
    }
}

class PdfFile {
public:
    explicit PdfFile(PictureBytes &bytes) : bytes_(bytes) {}

    // Reads the cross-reference tables from the newest back and the trailer.
    bool open(PictureProblem &why);
    const PdfObject &trailer() const { return trailer_; }
    // The object itself, or the one a reference names.
    bool resolve(const PdfObject &object, PdfObject &out, PictureProblem &why);
    // The decoded data of the stream a reference names, at most limit bytes.
    bool stream(const PdfObject &reference, qint64 limit, QByteArray &data, PictureProblem &why);

private:
    // Covers the objects first to first + count - 1; entries is the file offset of the entry for
    // first.
    struct Subsection {
        qint64 first, count, entries;
    };
    bool readSection(qint64 offset, PdfObject &trailer, PictureProblem &why);
    // The offset of the object; false with why None when it is free or missing.
    bool offsetOf(qint64 number, int generation, qint64 &offset, PictureProblem &why);
    // The object with its number; streamStart gets where a stream's data
    // begins, or -1.
    bool objectAt(qint64 number, int generation, PdfObject &out, qint64 &streamStart, PictureProblem &why);
    bool window(qint64 offset, QByteArray &bytes, PictureProblem &why);
    bool length(const PdfObject &dictionary, qint64 &n, PictureProblem &why);

    PictureBytes &bytes_;
    PdfObject trailer_;
    // Newest first: the first table that lists an object gives its place.
    std::vector<std::vector<Subsection>> sections_;
    // Added up over all tables, not per table.
    int subsections_ = 0;
    int reads_ = 0;
};

// Reads up to kObjectWindow bytes at a file offset, fewer near the file's end. Offsets come from
// the file itself, so one outside it means damage.
bool PdfFile::window(qint64 offset, QByteArray &bytes, PictureProblem &why)
{
    if (++reads_ > kMaxObjectReads) {
        why = PictureProblem::TooLarge;
        return false;
    }
    if (offset < 0 || offset >= bytes_.size()) {
        why = PictureProblem::Damaged;
        return false;
    }
    bytes = bytes_.read(offset, kObjectWindow);
    if (bytes.isEmpty()) {
        why = PictureProblem::CutShort;
        return false;
    }
    return true;
}

bool PdfFile::open(PictureProblem &why)
{
    const qint64 from = std::max<qint64>(0, bytes_.size() - kTail);
    const QByteArray tail = bytes_.read(from, kTail);
    // Each appended update brings its own "startxref"; the last one leads to the newest table.
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0) {
        why = PictureProblem::CutShort;
        return false;
    }
    // Skips the nine letters of "startxref" to the number after it.
    PdfParser p(tail, at + 9);
    qint64 offset = 0;
    if (!p.unsignedNumber(offset)) {
        why = PictureProblem::Damaged;
        return false;
    }
    std::set<qint64> seen;
    bool newest = true;
    while (true) {
        if (int(sections_.size()) == kMaxSections) {
            why = PictureProblem::TooLarge;
            return false;
        }
        // A Prev that leads back to a table already read would go round for ever.
        if (!seen.insert(offset).second) {
            why = PictureProblem::Damaged;
            return false;
        }
        PdfObject trailer;
        if (!readSection(offset, trailer, why))
            return false;
        // Checked in each trailer, older ones too: strings and streams of an encrypted file could
        // not be read as they stand.
        if (trailer.value("Encrypt")) {
            why = PictureProblem::Unsupported;
            return false;
        }
        // The newest trailer counts, but while the one held has no Root, the next older one takes
        // its place.
        if (newest || !trailer_.value("Root"))
            trailer_ = trailer;
        newest = false;
        const PdfObject *prev = trailer.value("Prev");
        if (!prev)
            return true;
        if (!prev->is(Kind::Integer)) {
            why = PictureProblem::Damaged;
            return false;
        }
        offset = prev->number;
    }
}

// Reads one table from its "xref" to its trailer. Only the subsection headers are parsed; the
// entries are jumped over and read later, one at a time, by offsetOf(). The table joins sections_
// only once its trailer has been read, so a failed table leaves no part behind.
bool PdfFile::readSection(qint64 offset, PdfObject &trailer, PictureProblem &why)
{
    QByteArray w;
    if (!window(offset, w, why))
        return false;
    PdfParser p(w);
    if (!p.keyword("xref")) {
        // A cross-reference stream ("n g obj"), as PDF 1.5 writers make.
        qint64 n = 0;
        // Only the shape "number number obj" matters here, so the second number may overwrite the
        // first.
        why = p.unsignedNumber(n) && p.unsignedNumber(n) && p.keyword("obj") ? PictureProblem::Unsupported
                                                                             : PictureProblem::Damaged;
        return false;
    }
    std::vector<Subsection> subsections;
    qint64 windowAt = offset;
    while (true) {
        if (p.keyword("trailer")) {
            if (!p.object(trailer) || !trailer.is(Kind::Dictionary)) {
                why = p.stop() == PdfParser::Stop::None ? PictureProblem::Damaged
                                                        : problemOf(p.stop(), w.size() == kObjectWindow);
                return false;
            }
            sections_.push_back(std::move(subsections));
            return true;
        }
        qint64 first = 0, count = 0;
        if (!p.unsignedNumber(first) || !p.unsignedNumber(count)) {
            // With false, running out of bytes counts as the end of the file: CutShort.
            why = problemOf(p.stop(), false);
            return false;
        }
        p.skipBlanks();
        // From a place in the window to an offset in the file; the blanks are skipped first so
        // that it names the first entry's first digit.
        const qint64 entries = windowAt + p.at();
        // Dividing the room left avoids a product that a huge count would overflow: 1,000 bytes
        // left hold at most 50 entries.
        if (count > (bytes_.size() - entries) / kXrefEntry) {
            why = PictureProblem::CutShort;
            return false;
        }
        if (++subsections_ > kMaxSubsections) {
            why = PictureProblem::TooLarge;
            return false;
        }
        subsections.push_back({first, count, entries});
        // The next subsection, or the trailer, after the fixed-size entries.
        windowAt = entries + count * kXrefEntry;
        // For 6 entries at offset 1000 the next window starts at 1120.
        if (!window(windowAt, w, why))
            return false;
        p = PdfParser(w);
    }
}

// The newest table that lists the number decides. A free entry or another generation there ends
// the search, so an object deleted by an update does not come back from an older table.
bool PdfFile::offsetOf(qint64 number, int generation, qint64 &offset, PictureProblem &why)
{
    why = PictureProblem::None;
    for (const auto &section : sections_) {
        for (const Subsection &s : section) {
            // Compares the difference, since first + count could overflow with numbers from the
            // file.
            if (number < s.first || number - s.first >= s.count)
                continue;
            // Object 7 in a subsection starting at 5 is the third entry, 40 bytes in.
            const QByteArray entry = bytes_.read(s.entries + (number - s.first) * kXrefEntry, kXrefEntry);
            PdfParser p(entry);
            qint64 place = 0, listed = 0;
            if (!p.unsignedNumber(place) || !p.unsignedNumber(listed)) {
                why = PictureProblem::Damaged;
                return false;
            }
            if (p.keyword("f"))
                return false;
            if (!p.keyword("n")) {
                why = PictureProblem::Damaged;
                return false;
            }
            if (listed != generation)
                return false;
            offset = place;
            return true;
        }
    }
    return false;
}

// Looks up, reads and parses one object. A missing or free object gives null and true, as PDF has
// it, so callers must check the kind of what they get.
bool PdfFile::objectAt(qint64 number, int generation, PdfObject &out, qint64 &streamStart, PictureProblem &why)
{
    qint64 offset = 0;
    streamStart = -1;
    if (!offsetOf(number, generation, offset, why)) {
        // A missing object is null.
        out = PdfObject();
        // None means the object is simply not there; any other reason means its entry could not be
        // read.
        return why == PictureProblem::None;
    }
    QByteArray w;
    if (!window(offset, w, why))
        return false;
    PdfParser p(w);
    qint64 n = 0, g = 0;
    // The object repeats its own number and generation; a mismatch shows that the table points to
    // the wrong place.
    if (!p.unsignedNumber(n) || !p.unsignedNumber(g) || n != number || g != generation || !p.keyword("obj")) {
        why = PictureProblem::Damaged;
        return false;
    }
    if (!p.object(out)) {
        why = problemOf(p.stop(), w.size() == kObjectWindow);
        return false;
    }
    if (out.is(Kind::Dictionary) && p.keyword("stream")) {
        // The data begins after the line's end: CR LF or LF.
        qsizetype at = p.at();
        if (at < w.size() && w[at] == '\r')
            ++at;
        // A CR without LF is refused, since it would leave open whether the next byte is already
        // data.
        if (at >= w.size() || w[at] != '\n') {
            why = at >= w.size() ? PictureProblem::CutShort : PictureProblem::Damaged;
            return false;
        }
        // With the object at 500 and the LF at 60 in the window, the data begins at 561.
        streamStart = offset + at + 1;
    }
    return true;
}

// Follows one reference only: if the named object is itself a reference, out holds that reference.
// For a stream, out gets just the dictionary.
bool PdfFile::resolve(const PdfObject &object, PdfObject &out, PictureProblem &why)
{
    if (!object.is(Kind::Reference)) {
        out = object;
        return true;
    }
    qint64 streamStart = 0;
    return objectAt(object.number, object.generation, out, streamStart, why);
}

bool PdfFile::length(const PdfObject &dictionary, qint64 &n, PictureProblem &why)
{
    // Length is often a reference, because a writer may know it only after writing the data.
    const PdfObject *value = dictionary.value("Length");
    PdfObject resolved;
    if (value && !resolve(*value, resolved, why))
        return false;
    if (!value || !resolved.is(Kind::Integer) || resolved.number < 0) {
        why = PictureProblem::Damaged;
        return false;
    }
    n = resolved.number;
    return true;
}

// The size is checked against the limit and the file before any data is read, so a false Length
// costs no memory.
bool PdfFile::stream(const PdfObject &reference, qint64 limit, QByteArray &data, PictureProblem &why)
{
    PdfObject dictionary;
    qint64 start = -1;
    if (!reference.is(Kind::Reference)) {
        why = PictureProblem::Damaged;
        return false;
    }
    if (!objectAt(reference.number, reference.generation, dictionary, start, why))
        return false;
    // The object is missing, or is something other than a stream.
    if (start < 0) {
        why = PictureProblem::Damaged;
        return false;
    }
    // No filter, or Flate alone without a predictor.
    const PdfObject *filter = dictionary.value("Filter");
    // An array with a single filter means the same as the filter alone.
    if (filter && filter->is(Kind::Array) && filter->items.size() == 1)
        filter = &filter->items[0];
    const bool flate = filter && filter->isName("FlateDecode");
    if ((filter && !filter->is(Kind::Null) && !flate) || dictionary.value("DecodeParms")) {
        why = PictureProblem::Unsupported;
        return false;
    }
    qint64 n = 0;
    if (!length(dictionary, n, why))
        return false;
    // Data that does not compress comes out of Flate slightly larger than it went in; the extra 64
    // KiB lets such a stream through, while its inflated size is still held to limit.
    if (n > (flate ? limit + (64 << 10) : limit)) {
        why = PictureProblem::TooLarge;
        return false;
    }
    if (n > bytes_.size() - start) {
        why = PictureProblem::CutShort;
        return false;
    }
    const QByteArray raw = bytes_.read(start, n);
    // The length is right when the stream's end follows it.
    const QByteArray after = bytes_.read(start + n, 32);
    // The 32 bytes leave room for the line end before the nine letters of "endstream".
    PdfParser end(after);
    if (raw.size() != n || !end.keyword("endstream")) {
        why = PictureProblem::Damaged;
        return false;
    }
    if (!flate) {
        data = raw;
        return true;
    }
    return inflatePicturePart(raw, limit, data, why);
}

// The trailer's root: the document's catalog.
bool readCatalog(PdfFile &pdf, PdfObject &catalog, PictureProblem &why)
{
    const PdfObject *root = pdf.trailer().value("Root");
    if (root && root->is(Kind::Reference) && pdf.resolve(*root, catalog, why)) {
        const PdfObject *type = catalog.value("Type");
        if (catalog.is(Kind::Dictionary) && type && type->isName("Catalog"))
            return true;
    }
    // A reason already given by resolve() is kept; None here means that the Root or what it names
    // is no catalog.
    if (why == PictureProblem::None)
        why = PictureProblem::Damaged;
    return false;
}

// The document's XMP metadata: NoDesign when it has none, or none in it.
bool designInMetadata(PdfFile &pdf, const PdfObject &catalog, QByteArray &design, PictureProblem &why)
{
    const PdfObject *metadata = catalog.value("Metadata");
    if (!metadata) {
        why = PictureProblem::NoDesign;
        return false;
    }
    QByteArray xmp;
    // Keeps the packet below the most the XML reader takes, so that it is read whole.
    if (!pdf.stream(*metadata, kMaxXmlRead - 1, xmp, why))
        return false;
    PictureBytes packet(xmp);
    switch (findDesignInXml(packet, XmlCarrier::Xmp, design, why)) {
    case XmlFinding::Found:
        return true;
    case XmlFinding::NotThisKind:
        // The metadata stream exists but is not XML. As Damaged, unlike NoDesign, this keeps the
        // attachments from being tried.
        why = PictureProblem::Damaged;
        return false;
    case XmlFinding::Refused:
        return false;
    }
    return false;
}

// Collects first and reads afterwards: walk() goes through the name tree and remembers the one
// matching stream, then take() reads it. Two matches are thus refused before either is read.
class AttachedDesign {
public:
    explicit AttachedDesign(PdfFile &pdf) : pdf_(pdf) {}
    // Walks the name tree of the embedded files for "design.qrw".
    bool walk(const PdfObject &node, int depth, PictureProblem &why);
    bool take(QByteArray &design, PictureProblem &why);

private:
    bool entry(const PdfObject &key, const PdfObject &value, PictureProblem &why);

    PdfFile &pdf_;
    PdfObject stream_;
    int found_ = 0;
};

// Visits every node rather than searching by key, because the match is on the file's own name and
// a second match must be noticed. A false from any entry or kid ends the whole walk.
bool AttachedDesign::walk(const PdfObject &reference, int depth, PictureProblem &why)
{
    // The root has depth 0, so seventeen levels are allowed.
    if (depth > kMaxNameTreeDepth) {
        why = PictureProblem::TooLarge;
        return false;
    }
    PdfObject node;
    if (!pdf_.resolve(reference, node, why))
        return false;
    if (!node.is(Kind::Dictionary)) {
        why = PictureProblem::Damaged;
        return false;
    }
    if (const PdfObject *names = node.value("Names")) {
        // Names is a flat list of key, value, key, value, so an odd count means damage.
        if (!names->is(Kind::Array) || names->items.size() % 2 != 0) {
            why = PictureProblem::Damaged;
            return false;
        }
        for (std::size_t i = 0; i < names->items.size(); i += 2)
            if (!entry(names->items[i], names->items[i + 1], why))
                return false;
    }
    if (const PdfObject *kids = node.value("Kids")) {
        if (!kids->is(Kind::Array)) {
            why = PictureProblem::Damaged;
            return false;
        }
        for (const PdfObject &kid : kids->items)
            if (!walk(kid, depth + 1, why))
                return false;
    }
    return true;
}

// Returns true for attachments that are not the design, so the walk goes on; false is for damage,
// limits and a second design.
bool AttachedDesign::entry(const PdfObject &key, const PdfObject &value, PictureProblem &why)
{
    if (!key.is(Kind::String)) {
        why = PictureProblem::Damaged;
        return false;
    }
    PdfObject attachment; // the embedded file's dictionary
    if (!pdf_.resolve(value, attachment, why))
        return false;
    if (!attachment.is(Kind::Dictionary))
        return true; // not a file: nothing of ours
    // The file's own name, as readers show it: its Unicode name, or else its name.
    QString name = key.text();
    // UF comes last so that it wins: F "a.bin" with UF "design.qrw" counts as the design.
    for (const char *field : {"F", "UF"})
        if (const PdfObject *n = attachment.value(field); n && n->is(Kind::String))
            name = n->text();
    if (name != QLatin1String(kAttachedDesign))
        return true;
    PdfObject files;
    const PdfObject *ef = attachment.value("EF");
    if (ef && !pdf_.resolve(*ef, files, why))
        return false;
    if (!ef || !files.is(Kind::Dictionary)) {
        why = PictureProblem::Damaged;
        return false;
    }
    const PdfObject *file = files.value("F") ? files.value("F") : files.value("UF");
    if (!file) {
        why = PictureProblem::Damaged;
        return false;
    }
    if (++found_ > 1) {
        why = PictureProblem::TwoDesigns;
        return false;
    }
    // Just the reference is kept; stream() refuses anything else.
    stream_ = *file;
    return true;
}

// Call after walk() has returned true; before that, found_ may count only part of the tree.
bool AttachedDesign::take(QByteArray &design, PictureProblem &why)
{
    if (found_ == 0) {
        why = PictureProblem::NoDesign;
        return false;
    }
    return pdf_.stream(stream_, kMaxCarriedBytes, design, why);
}

bool designAttached(PdfFile &pdf, const PdfObject &catalog, QByteArray &design, PictureProblem &why)
{
    PdfObject names, files;
    const PdfObject *namesEntry = catalog.value("Names");
    if (!namesEntry) {
        why = PictureProblem::NoDesign;
        return false;
    }
    if (!pdf.resolve(*namesEntry, names, why))
        return false;
    const PdfObject *embedded = names.value("EmbeddedFiles");
    if (!embedded) {
        why = PictureProblem::NoDesign;
        return false;
    }
    AttachedDesign attached(pdf);
    // The stream is read only after the whole tree has been walked without a failure.
    return attached.walk(*embedded, 0, why) && attached.take(design, why);
}
} // namespace

bool findDesignInPdf(PictureBytes &bytes, QByteArray &design, PictureProblem &why)
{
    design.clear();
    why = PictureProblem::None;
    PdfFile pdf(bytes);
    PdfObject catalog;
    if (pdf.open(why) && readCatalog(pdf, catalog, why)) {
        if (designInMetadata(pdf, catalog, design, why))
            return true;
        // Only NoDesign opens the way to the attachments. A damaged or doubled design in the
        // metadata refuses the file, even if an attachment could be read.
        if (why == PictureProblem::NoDesign && designAttached(pdf, catalog, design, why))
            return true;
    }
    // A failed attempt may have left bytes in design; callers get it empty with every false.
    design.clear();
    return false;
}
