#include "core/design/DesignFile.h"

#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/carrier/CarriedText.h"
#include "core/carrier/DesignCarrier.h"
#include "core/carrier/PictureBytes.h"
#include "core/files/CodePage.h"
#include "core/files/FileReader.h"

namespace {
constexpr char kMagic[] = "QRW10";
constexpr char kMagicWithExtras[] = "QRW20";
constexpr int kMagicLen = 5;
constexpr int kHeaderLen = 7; // "QRW10" CR LF
constexpr int kNameAt = 11;   // after the header, the name length and the background
constexpr int kRecordLen = 22;
constexpr int kWordsPerRecord = 11;
constexpr int kCountLen = 4; // the second version's record count, and each length in it

int16_t wordAt(const char *p) { return qFromLittleEndian<int16_t>(p); }

void appendWord(QByteArray &out, int16_t w)
{
    char b[2];
    qToLittleEndian<int16_t>(w, b);
    out.append(b, 2);
}

void appendLength(QByteArray &out, quint32 n)
{
    char b[kCountLen];
    qToLittleEndian<quint32>(n, b);
    out.append(b, kCountLen);
}

bool startsWith(const QByteArray &bytes, const char *magic)
{
    return bytes.size() >= kMagicLen && std::memcmp(bytes.constData(), magic, kMagicLen) == 0;
}

// The extras block's sections: a four-letter tag, its length, its bytes.
constexpr char kHookTag[] = "HOOK";
constexpr char kThreadTag[] = "THRD";
constexpr char kNotesTag[] = "NOTE";
constexpr char kStepsTag[] = "STEP";
constexpr int kTagLen = 4;

void appendText(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    appendLength(out, quint32(utf8.size()));
    out.append(utf8);
}

void appendSection(QByteArray &out, const char *tag, const QByteArray &payload)
{
    out.append(tag, kTagLen);
    appendLength(out, quint32(payload.size()));
    out.append(payload);
}

// The sections of the design's extras, only those that hold something.
QByteArray extrasBlock(const DesignData &design)
{
    const DesignExtras &x = design.extras;
    QByteArray block;
    for (const auto &[tag, text] : {std::pair{kHookTag, &x.hook}, {kThreadTag, &x.thread}, {kNotesTag, &x.notes}})
        if (!text->isEmpty())
            appendSection(block, tag, text->toUtf8());
    QByteArray steps;
    for (std::size_t i = 0; i < design.steps.size(); ++i) {
        const StepExtras &e = x.step(i);
        if (e.isEmpty())
            continue;
        appendLength(steps, quint32(i));
        appendText(steps, e.material);
        appendText(steps, e.note);
    }
    if (!steps.isEmpty())
        appendSection(block, kStepsTag, steps);
    return block;
}

// Reads the second version's lengths and texts within [at, end); every
// read says whether the bytes were there.
class BlockReader {
public:
    BlockReader(const QByteArray &bytes, qint64 at, qint64 end) : bytes_(bytes), at_(at), end_(end) {}
    bool atEnd() const { return at_ == end_; }
    qint64 left() const { return end_ - at_; }
    bool length(quint32 &n)
    {
        if (left() < kCountLen)
            return false;
        n = qFromLittleEndian<quint32>(bytes_.constData() + at_);
        at_ += kCountLen;
        return true;
    }
    bool bytes(qint64 n, QByteArray &out)
    {
        if (n > left())
            return false;
        out = bytes_.mid(at_, n);
        at_ += n;
        return true;
    }
    bool text(QString &out)
    {
        quint32 n = 0;
        QByteArray utf8;
        if (!length(n) || !bytes(n, utf8))
            return false;
        out = QString::fromUtf8(utf8);
        return true;
    }

private:
    const QByteArray &bytes_;
    qint64 at_, end_;
};

// The STEP section: for each step with extras its index, material and
// note, the indices rising and below the record count.
bool readStepExtras(const QByteArray &payload, std::size_t records, std::vector<StepExtras> &out)
{
    BlockReader r(payload, 0, payload.size());
    qint64 last = -1;
    while (!r.atEnd()) {
        quint32 index = 0;
        StepExtras e;
        if (!r.length(index) || qint64(index) <= last || index >= records || !r.text(e.material) || !r.text(e.note))
            return false;
        last = index;
        out.resize(std::size_t(index) + 1);
        out.back() = e;
    }
    return true;
}

// The extras block from its sections; unknown tags are skipped by their
// length, a known one twice or any length past the block refuses it.
bool readExtrasBlock(const QByteArray &bytes, qint64 at, qint64 end, std::size_t records, DesignExtras &out)
{
    BlockReader r(bytes, at, end);
    QByteArray seen;
    while (!r.atEnd()) {
        QByteArray tag, payload;
        quint32 n = 0;
        if (!r.bytes(kTagLen, tag) || !r.length(n) || !r.bytes(n, payload))
            return false;
        QString *text = tag == kHookTag     ? &out.hook
                        : tag == kThreadTag ? &out.thread
                        : tag == kNotesTag  ? &out.notes
                                            : nullptr;
        const bool known = text || tag == kStepsTag;
        if (!known)
            continue;
        for (qsizetype i = 0; i < seen.size(); i += kTagLen)
            if (seen.mid(i, kTagLen) == tag)
                return false;
        seen += tag;
        if (text)
            *text = QString::fromUtf8(payload);
        else if (!readStepExtras(payload, records, out.steps))
            return false;
    }
    return true;
}

// The record count a file's length gives: the remainder after the name in
// records, to the nearest whole, halves to even (11 bytes over is k or k + 1,
// whichever is even).
qint64 recordCount(qint64 fileLength, int nameLength)
{
    const qint64 rest = fileLength - nameLength - kNameAt;
    if (rest <= 0)
        return 0;
    const qint64 whole = rest / kRecordLen;
    const qint64 over = rest % kRecordLen;
    if (over * 2 > kRecordLen)
        return whole + 1;
    if (over * 2 == kRecordLen)
        return whole + (whole % 2);
    return whole;
}

STEPREC recordFrom(const char *p)
{
    int16_t w[kWordsPerRecord];
    for (int i = 0; i < kWordsPerRecord; ++i)
        w[i] = wordAt(p + 2 * i);
    return stepFromWords(w);
}

// A record's 22 bytes at the place given; written in place, since appending
// word by word cost more than the rest of a large design's saving.
void putRecord(char *at, const STEPREC &r)
{
    for (int16_t w : {r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2}) {
        qToLittleEndian<int16_t>(w, at);
        at += 2;
    }
}

// Says why, when asked; false.
bool refuse(DesignFileError *error, DesignFileError why)
{
    if (error)
        *error = why;
    return false;
}

// Checks the header and the name length; sets nameLength. Returns true on
// success; otherwise error says why not.
bool checkHead(const QByteArray &head, qint64 fileLength, int &nameLength, DesignFileError &error)
{
    error = DesignFileError::NotDesignFile;
    if (!startsWith(head, kMagic))
        return false;
    // Cut short inside the two header words, or a name length no writer makes.
    if (fileLength < kNameAt || head.size() < kNameAt)
        return false;
    const int n = wordAt(head.constData() + kHeaderLen);
    if (n < 0 || fileLength < qint64(kNameAt) + n)
        return false;
    if (recordCount(fileLength, n) > kMaxDesignRecords) {
        error = DesignFileError::TooManyRecords;
        return false;
    }
    nameLength = n;
    error = DesignFileError::None;
    return true;
}

// The second version: the record count is stated, the extras block's
// length too, and the file ends with the block.
bool readWithExtras(const QByteArray &bytes, DesignData &out, DesignFileError *error)
{
    const auto damaged = DesignFileError::NotDesignFile;
    if (bytes.size() > kMaxDesignFileBytes)
        return refuse(error, damaged);
    if (bytes.size() < kNameAt)
        return refuse(error, damaged);
    const int n = wordAt(bytes.constData() + kHeaderLen);
    if (n < 0)
        return refuse(error, damaged);
    BlockReader r(bytes, kNameAt, bytes.size());
    QByteArray name;
    quint32 k = 0, blockLength = 0;
    if (!r.bytes(n, name) || !r.length(k))
        return refuse(error, damaged);
    if (k > quint32(kMaxDesignRecords))
        return refuse(error, DesignFileError::TooManyRecords);
    const qint64 recordsAt = bytes.size() - r.left();
    QByteArray records;
    if (!r.bytes(qint64(k) * kRecordLen, records) || !r.length(blockLength) || qint64(blockLength) != r.left())
        return refuse(error, damaged);

    DesignData d;
    d.background = wordAt(bytes.constData() + 9) == 1 ? 1 : 0;
    d.nameBytes = name;
    d.name = fromCodePage932(name);
    d.steps.reserve(k);
    for (quint32 i = 0; i < k; ++i)
        d.steps.push_back(recordFrom(bytes.constData() + recordsAt + qint64(kRecordLen) * i));
    const qint64 blockAt = bytes.size() - r.left();
    if (!readExtrasBlock(bytes, blockAt, bytes.size(), k, d.extras))
        return refuse(error, damaged);
    out = std::move(d);
    return true;
}
} // namespace

bool readDesignBytes(const QByteArray &bytes, DesignData &out, DesignFileError *error)
{
    if (startsWith(bytes, kMagicWithExtras))
        return readWithExtras(bytes, out, error);
    int n = 0;
    DesignFileError e;
    if (!checkHead(bytes, bytes.size(), n, e))
        return refuse(error, e);

    DesignData d;
    // Only the black option has index 1; any other word opens white.
    d.background = wordAt(bytes.constData() + 9) == 1 ? 1 : 0;
    d.nameBytes = bytes.mid(kNameAt, n);
    d.name = fromCodePage932(*d.nameBytes);

    const qint64 k = recordCount(bytes.size(), n);
    d.steps.reserve(std::size_t(k));
    char rec[kRecordLen];
    for (qint64 i = 0; i < k; ++i) {
        const qint64 at = kNameAt + n + kRecordLen * i;
        const qint64 have = std::min<qint64>(kRecordLen, bytes.size() - at);
        // The bytes an incomplete last record lacks read as zero.
        std::memset(rec, 0, sizeof rec);
        if (have > 0)
            std::memcpy(rec, bytes.constData() + at, std::size_t(have));
        d.steps.push_back(recordFrom(rec));
    }
    out = std::move(d);
    return true;
}

bool writeDesignBytes(const DesignData &design, QByteArray &out, DesignFileError *error)
{
    QByteArray name;
    if (design.nameBytes)
        name = *design.nameBytes;
    else if (!toCodePage932(design.name, name))
        return refuse(error, DesignFileError::NameNotEncodable);
    if (name.size() > 32767)
        return refuse(error, DesignFileError::NameTooLong);
    if (design.steps.size() > std::size_t(kMaxDesignRecords))
        return refuse(error, DesignFileError::TooManyRecords);
    const bool extras = hasExtras(design);
    const QByteArray block = extras ? extrasBlock(design) : QByteArray();
    if (block.size() > kMaxExtrasBytes)
        return refuse(error, DesignFileError::ExtrasTooLarge);

    QByteArray b;
    b.reserve(kNameAt + int(name.size()) + kRecordLen * int(design.steps.size()));
    b.append(extras ? kMagicWithExtras : kMagic, kMagicLen);
    b.append('\r');
    b.append('\n');
    appendWord(b, int16_t(name.size()));
    appendWord(b, design.background);
    b.append(name);
    if (extras)
        appendLength(b, quint32(design.steps.size()));
    const qsizetype records = b.size();
    b.resize(records + kRecordLen * qsizetype(design.steps.size()));
    char *at = b.data() + records;
    for (const STEPREC &r : design.steps) {
        putRecord(at, r);
        at += kRecordLen;
    }
    if (extras) {
        appendLength(b, quint32(block.size()));
        b.append(block);
    }
    out = b;
    return true;
}

bool hasExtras(const DesignData &design)
{
    const DesignExtras &x = design.extras;
    if (!x.hook.isEmpty() || !x.thread.isEmpty() || !x.notes.isEmpty())
        return true;
    for (std::size_t i = 0; i < design.steps.size(); ++i)
        if (!x.step(i).isEmpty())
            return true;
    return false;
}

QByteArray savedDesignBytes(const DesignData &design)
{
    DesignData live = design;
    live.steps.clear();
    live.extras.steps.clear();
    for (std::size_t i = 0; i < design.steps.size(); ++i) {
        if (isDeletedKind(design.steps[i].KIND))
            continue;
        live.steps.push_back(design.steps[i]);
        live.extras.steps.push_back(design.extras.step(i));
    }
    QByteArray bytes;
    if (!writeDesignBytes(live, bytes))
        return QByteArray();
    return bytes;
}

QByteArray carriedDesignBytes(const DesignData &design)
{
    QByteArray bytes = savedDesignBytes(design);
    if (bytes.size() <= kMaxCarriedBytes)
        return bytes;
    DesignData plain = design;
    plain.extras = DesignExtras();
    return savedDesignBytes(plain);
}

bool readDesignFile(const QString &path, DesignData &out, DesignFileError *error, FileFailure *why, bool *fromPicture,
                    PictureProblem *problem)
{
    if (fromPicture)
        *fromPicture = false;
    if (problem)
        *problem = PictureProblem::None;
    FileReader f(path);
    QByteArray head = f.read(kNameAt);
    if (!f.failure()) {
        int n = 0;
        DesignFileError e = DesignFileError::None;
        const bool withExtras = startsWith(head, kMagicWithExtras);
        // The second version's length is bounded before it is read whole.
        const bool headRead = withExtras ? f.size() <= kMaxDesignFileBytes : checkHead(head, f.size(), n, e);
        if (withExtras && !headRead)
            e = DesignFileError::NotDesignFile;
        if (e == DesignFileError::NotDesignFile && mayCarryDesign(head)) {
            // Perhaps a picture of the program's that carries its design:
            // read by its parts, whatever its size.
            PictureBytes picture(f);
            QByteArray carried;
            PictureProblem found = PictureProblem::None;
            const CarriedDesign c = findCarriedDesign(picture, carried, &found);
            if (!f.failure()) {
                DesignFileError inside = DesignFileError::NotDesignFile;
                bool read = false;
                if (c == CarriedDesign::Found) {
                    // A damaged design inside a picture is refused as any other.
                    read = readDesignBytes(carried, out, &inside);
                    found = !read && inside == DesignFileError::NotDesignFile ? PictureProblem::DamagedDesign
                                                                              : PictureProblem::None;
                }
                if (fromPicture)
                    *fromPicture = read;
                if (problem)
                    *problem = found;
                return read || refuse(error, inside);
            }
        } else if (!headRead) {
            return refuse(error, e);
        } else {
            // Now the size is known to be bounded by the record limit (and
            // the extras' limit).
            head += f.read(f.size() - head.size());
            if (!f.failure() && head.size() == f.size())
                return readDesignBytes(head, out, error);
        }
    }
    FileFailure failure = f.failure();
    // A file that shrank while it was read.
    if (!failure)
        failure = failureFromErrno(EIO, false);
    if (why)
        *why = failure;
    return refuse(error, failure.fault == FileFault::NotPlainFile ? DesignFileError::NotPlainFile
                                                                  : DesignFileError::CannotRead);
}

bool readDesignName(const QByteArray &head, QString &name)
{
    if ((!startsWith(head, kMagic) && !startsWith(head, kMagicWithExtras)) || head.size() < kNameAt)
        return false;
    const int n = wordAt(head.constData() + kHeaderLen);
    if (n < 0 || head.size() < qint64(kNameAt) + n)
        return false;
    name = fromCodePage932(head.mid(kNameAt, n));
    return true;
}

QString designFileErrorText(DesignFileError e)
{
    switch (e) {
    case DesignFileError::None:
        return QString();
    case DesignFileError::NotDesignFile:
        return QStringLiteral("指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません");
    case DesignFileError::TooManyRecords:
        return QStringLiteral("ｽﾃｯﾌﾟが 32767 を超えるﾌｧｲﾙは扱えません");
    case DesignFileError::NameNotEncodable:
        return QStringLiteral("名前にﾌｧｲﾙへ保存できない文字が含まれています");
    case DesignFileError::NameTooLong:
        return QStringLiteral("名前が長すぎるため保存できません");
    case DesignFileError::CannotRead:
        return QStringLiteral("ﾌｧｲﾙを読み込めません");
    case DesignFileError::NotPlainFile:
        return QStringLiteral("ﾃﾞｻﾞｲﾝﾌｧｲﾙとして開けるﾌｧｲﾙではありません");
    case DesignFileError::ExtrasTooLarge:
        return QStringLiteral("ﾚｼﾋﾟのﾒﾓが長すぎるため保存できません");
    }
    return QString();
}
