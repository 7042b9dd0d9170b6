/*
 * Serialises a PageDesign into stored bytes through one DesignBuilder per call. build writes the
 * header, then the page's own block with id 0, then one block per control, then a close byte. Each
 * block is checked against its kind's record table before any of its bytes go out. It is then laid
 * out as a 32-bit length, id, name, kind byte, records in table order, a records-end byte and an
 * end code. Lengths not known until the end are written as zero and patched in place with put32.
 * The first failure stops the build, and the message kept in error_ is returned in place of the
 * bytes.
 */
#include "design/design_writer.h"

#include "design/bitmap_file.h"
#include "design/block_records.h"
#include "design/codepage.h"
#include "design/design_format.h"
#include "design/little_endian.h"

#include <cstdint>
#include <limits>

namespace design {

namespace {

using format::Field;

// Gives the words a field goes by in error messages; "value" covers any number outside the listed
// enumerators.
const char* fieldName(Field field) {
    switch (field) {
    case Field::Caption:
        return "caption";
    case Field::BackColour:
        return "background colour";
    case Field::Rect16:
        return "rectangle";
    case Field::ClientArea:
        return "client area";
    case Field::TabIndex:
        return "tab index";
    case Field::Font:
        return "font";
    case Field::Picture:
        return "picture";
    case Field::Visible:
        return "visibility";
    case Field::Stretch:
        return "stretch flag";
    case Field::Interval:
        return "interval";
    case Field::Left:
        return "left";
    case Field::Top:
        return "top";
    case Field::NameCopy:
        return "name copy";
    case Field::StartUpPosition:
        return "start-up position";
    case Field::Undecoded:
        return "undecoded record";
    }
    return "value";
}

// The fields a block may hold, Undecoded apart; a client area and a rectangle share a slot.
constexpr Field kHeldFields[] = {
    Field::Caption, Field::BackColour, Field::Rect16,          Field::TabIndex, Field::Font,
    Field::Picture, Field::Visible,    Field::Stretch,         Field::Interval, Field::Left,
    Field::Top,     Field::NameCopy,   Field::StartUpPosition,
};

// True when the kind's table has a record for the field; a client area record in the table also
// accepts a rectangle, since both share one slot.
bool tableHas(std::span<const format::RecordSpec> table, Field field) {
    for (const auto& r : table)
        if (r.field == field || (field == Field::Rect16 && r.field == Field::ClientArea))
            return true;
    return false;
}

// Holds a reference to the design, so a builder must not outlive it; out_ is never cleared, so one
// builder serves a single build call.
class DesignBuilder {
public:
    explicit DesignBuilder(const PageDesign& design) : design_(design) {}

    std::variant<QByteArray, QString> build() {
        const auto& controls = design_.controls;
        // The count goes into a single header byte, so an empty design is refused as well as one
        // with more than 255 controls.
        if (controls.empty() || controls.size() > 255)
            return QStringLiteral("%1: a design holds 1 to 255 controls, this one %2")
                .arg(design_.name)
                .arg(controls.size());
        writeHeader(static_cast<std::uint8_t>(controls.size()));
        // The page block takes id 0 and the Form kind, which is why control ids begin at 1.
        if (!writeBlock(0, design_.name, Kind::Form, recordsOfPage(design_),
                        format::kEndOfPageBlock, design_.name))
            return error_;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlDesign& c = controls[i];
            const QString who = design_.name + QStringLiteral(": ") + c.name;
            // Ids must equal place plus one: the third stored control must have id 3.
            if (c.id != i + 1)
                return QStringLiteral("%1: id %2 stands at place %3; ids run 1, 2, ... in "
                                      "stored order")
                    .arg(who)
                    .arg(c.id)
                    .arg(i + 1);
            if (!format::isControlKind(static_cast<std::uint8_t>(c.kind)))
                return QStringLiteral("%1: kind 0x%2 is no control kind")
                    .arg(who)
                    .arg(static_cast<unsigned>(c.kind), 2, 16, QChar(u'0'));
            // Only the final control ends with kEndOfLastControl; every earlier one ends with
            // kEndOfControl.
            const bool last = i + 1 == controls.size();
            if (!writeBlock(c.id, c.name, c.kind, recordsOfControl(c),
                            last ? format::kEndOfLastControl : format::kEndOfControl, who))
                return error_;
        }
        le::append8(out_, format::kCloseByte);
        // The rest size counts from the rest-size field itself to the end, close byte included:
        // with the field at offset 60 in a 1000-byte design it is 940.
        const auto rest = static_cast<std::uint64_t>(out_.size()) - format::kRestSizeOffset;
        if (rest > std::numeric_limits<std::uint32_t>::max())
            return QStringLiteral("%1: the design is too long for its 32-bit rest size")
                .arg(design_.name);
        le::put32(out_, format::kRestSizeOffset, static_cast<std::uint32_t>(rest));
        return out_;
    }

private:
    // Stores the message and returns false so callers can return its result directly; a later
    // failure would replace an earlier message.
    bool fail(const QString& who, const QString& what) {
        error_ = who + QStringLiteral(": ") + what;
        return false;
    }

    // Header order: magic bytes, control count, the page, interface and kind GUIDs, a zero fill,
    // then a zeroed rest size that build patches last.
    void writeHeader(std::uint8_t controlCount) {
        for (auto b : format::kMagic)
            le::append8(out_, b);
        le::append8(out_, controlCount);
        for (const Guid* g : {&design_.pageGuid, &design_.interfaceGuid, &design_.kindGuid})
            for (auto b : g->bytes)
                le::append8(out_, b);
        out_.append(static_cast<qsizetype>(format::kZeroFillSize), '\0');
        le::append32(out_, 0); // the rest size, known at the end
    }

    bool writeBlock(std::uint8_t id, const QString& name, Kind kind, const BlockRecords& records,
                    std::uint8_t endCode, const QString& who) {
        const auto table = format::recordsOf(kind);
        // These checks run before the block's first byte, so a block refused here adds nothing to
        // out_.
        for (Field f : kHeldFields)
            if (records.holds(f) && !tableHas(table, f))
                return fail(
                    who,
                    QStringLiteral("a %1 stores no %2").arg(format::kindName(kind), fieldName(f)));
        // Each undecoded record must carry an opcode that the kind's table lists as an Undecoded
        // place.
        for (const auto& u : records.undecoded) {
            const auto* spec = format::findRecord(kind, u.opcode);
            if (spec == nullptr || spec->field != Field::Undecoded)
                return fail(who, QStringLiteral("opcode 0x%1 is no undecoded record of a %2")
                                     .arg(u.opcode, 2, 16, QChar(u'0'))
                                     .arg(format::kindName(kind)));
        }

        const auto start = static_cast<std::size_t>(out_.size());
        // The block length counts from this field through the records-end byte but not the end
        // code: a block named "A" with no records is 4 + 1 + 4 + 1 + 1 = 11 bytes.
        le::append32(out_, 0); // the block length, known at the end
        le::append8(out_, id);
        if (!writeText(name, who, QStringLiteral("name")))
            return false;
        le::append8(out_, static_cast<std::uint8_t>(kind));

        // Records follow the table's order, not the order the block holds them in, so the byte
        // layout depends only on the kind and the values.
        for (const auto& spec : table) {
            if (spec.field == Field::Undecoded) {
                int stored = 0;
                for (const auto& u : records.undecoded) {
                    if (u.opcode != spec.opcode)
                        continue;
                    // A second undecoded record with the same opcode is refused, as each table
                    // place takes one record.
                    if (++stored > 1)
                        return fail(who, QStringLiteral("undecoded record 0x%1 is given twice")
                                             .arg(u.opcode, 2, 16, QChar(u'0')));
                    // The undecoded value follows its opcode as raw bytes, with no length added.
                    le::append8(out_, u.opcode);
                    for (auto b : u.value)
                        le::append8(out_, b);
                }
                continue;
            }
            // Fields the block does not hold leave no bytes at all, not even an opcode.
            if (!records.holds(spec.field))
                continue;
            le::append8(out_, spec.opcode);
            if (!writeValue(spec.field, records, who))
                return false;
        }
        le::append8(out_, format::kRecordsEnd);
        const auto length = static_cast<std::uint64_t>(out_.size()) - start;
        if (length > std::numeric_limits<std::uint32_t>::max())
            return fail(who, QStringLiteral("the block is too long for its 32-bit length"));
        le::put32(out_, start, static_cast<std::uint32_t>(length));
        le::append8(out_, endCode);
        return true;
    }

    // Called only for fields the records hold, so each optional dereferenced below has a value.
    bool writeValue(Field field, const BlockRecords& r, const QString& who) {
        switch (field) {
        case Field::Caption:
            return writeText(*r.caption, who, QStringLiteral("caption"));
        case Field::NameCopy:
            return writeText(*r.nameCopy, who, QStringLiteral("name copy"));
        case Field::BackColour:
            le::append32(out_, r.backColour->value);
            return true;
        case Field::Rect16: {
            const TwipsRect& rect = *r.rect;
            // All four values are checked before any is written; negative ones go out in two's
            // complement, so -1 is stored as FF FF.
            for (std::int32_t v : {rect.left, rect.top, rect.width, rect.height})
                if (v < std::numeric_limits<std::int16_t>::min() ||
                    v > std::numeric_limits<std::int16_t>::max())
                    return fail(who, QStringLiteral("the rectangle value %1 does not fit in 16 "
                                                    "bits")
                                         .arg(v));
            for (std::int32_t v : {rect.left, rect.top, rect.width, rect.height})
                le::append16(out_, static_cast<std::uint16_t>(v));
            return true;
        }
        case Field::ClientArea: {
            const TwipsRect& rect = *r.rect;
            // The client area keeps all 32 bits of each value, with no range check.
            for (std::int32_t v : {rect.left, rect.top, rect.width, rect.height})
                le::append32(out_, static_cast<std::uint32_t>(v));
            return true;
        }
        case Field::TabIndex:
            le::append16(out_, static_cast<std::uint16_t>(*r.tabIndex));
            return true;
        case Field::Font:
            return writeFont(*r.font, who);
        case Field::Picture:
            return writePicture(*r.picture, who);
        case Field::Visible:
            le::append8(out_, *r.visible ? format::kTrue : format::kFalse);
            return true;
        case Field::Stretch:
            le::append8(out_, *r.stretch ? format::kTrue : format::kFalse);
            return true;
        case Field::Interval:
            le::append32(out_, static_cast<std::uint32_t>(*r.interval));
            return true;
        case Field::Left:
            le::append32(out_, static_cast<std::uint32_t>(*r.left));
            return true;
        case Field::Top:
            le::append32(out_, static_cast<std::uint32_t>(*r.top));
            return true;
        case Field::StartUpPosition:
            le::append8(out_, *r.startUpPosition);
            return true;
        case Field::Undecoded:
            break; // written by writeBlock in their places
        }
        return true;
    }

    // Converts to code page 1251; when a character has no form there, it records the error naming
    // that character and gives nullopt.
    std::optional<QByteArray> encode(QStringView text, const QString& who, const QString& what) {
        auto encoded = toCodePage1251(text);
        if (const auto* bad = std::get_if<Unencodable>(&encoded)) {
            fail(who, QStringLiteral("%1 \"%2\": the character %3 has no code page 1251 form")
                          .arg(what, text.toString(), bad->describe()));
            return std::nullopt;
        }
        return std::get<QByteArray>(std::move(encoded));
    }

    // A 16-bit byte count, the bytes and a zero byte; a block's name is stored the same way.
    bool writeText(QStringView text, const QString& who, const QString& what) {
        const auto bytes = encode(text, who, what);
        if (!bytes)
            return false;
        // The count leaves out the trailing zero: "OK" is stored as 02 00 4F 4B 00.
        if (bytes->size() > std::numeric_limits<std::uint16_t>::max())
            return fail(who, QStringLiteral("%1 is %2 bytes, more than a 16-bit count holds")
                                 .arg(what)
                                 .arg(bytes->size()));
        le::append16(out_, static_cast<std::uint16_t>(bytes->size()));
        out_.append(*bytes);
        le::append8(out_, 0);
        return true;
    }

    // Layout after the opcode: version byte, 16-bit charset, style byte, 16-bit weight, 32-bit
    // size, a one-byte face length and the face bytes with no trailing zero. Every check comes
    // before the first byte.
    bool writeFont(const FontSpec& font, const QString& who) {
        if (font.version != format::kFontVersion)
            return fail(
                who, QStringLiteral("font version %1, every font has version 1").arg(font.version));
        const auto face = encode(font.face, who, QStringLiteral("font face"));
        if (!face)
            return false;
        if (face->size() > std::numeric_limits<std::uint8_t>::max())
            return fail(who,
                        QStringLiteral("font face \"%1\" is longer than 255 bytes").arg(font.face));
        le::append8(out_, font.version);
        le::append16(out_, font.charset);
        le::append8(out_, font.style);
        le::append16(out_, font.weight);
        le::append32(out_, font.size);
        le::append8(out_, static_cast<std::uint8_t>(face->size()));
        out_.append(*face);
        return true;
    }

    bool writePicture(const Picture& picture, const QString& who) {
        // The bitmap file must pass its own checks, and its dimensions must equal the ones the
        // picture states.
        const auto checked = checkBitmapFile(picture.file);
        if (const auto* fault = std::get_if<BitmapFault>(&checked))
            return fail(who, QStringLiteral("picture: byte %1 of the bitmap file: %2")
                                 .arg(fault->offset)
                                 .arg(fault->what));
        const auto size = std::get<BitmapSize>(checked);
        if (size.width != picture.width || size.height != picture.height)
            return fail(who, QStringLiteral("the picture is said to be %1 x %2, its bitmap file "
                                            "is %3 x %4")
                                 .arg(picture.width)
                                 .arg(picture.height)
                                 .arg(size.width)
                                 .arg(size.height));
        const std::uint64_t fileLength = picture.file.size();
        if (fileLength + 8 > std::numeric_limits<std::uint32_t>::max())
            return fail(who, QStringLiteral("the picture is too long for its 32-bit length"));
        // The outer length is the file length plus 8, followed by the tag and an inner 32-bit file
        // length: a 1000-byte file gives 1008, then 1000.
        le::append32(out_, static_cast<std::uint32_t>(fileLength + 8));
        for (auto b : format::kPictureTag)
            le::append8(out_, b);
        le::append32(out_, static_cast<std::uint32_t>(fileLength));
        out_.append(reinterpret_cast<const char*>(picture.file.data()),
                    static_cast<qsizetype>(fileLength));
        return true;
    }

    // design_ is the input, out_ gathers the bytes as they are written, and error_ holds the text
    // of the last failure.
    const PageDesign& design_;
    QByteArray out_;
    QString error_;
};

} // namespace

// A fresh builder each call, so every call starts from empty output.
std::variant<QByteArray, QString> writeDesign(const PageDesign& design) {
    return DesignBuilder(design).build();
}

} // namespace design
