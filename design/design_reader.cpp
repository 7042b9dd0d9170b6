/*
 * Checks a stored page design against the numbered rules below and, if every rule holds, turns it
 * into a PageDesign. readDesign builds one DesignParser per call. It reads the header, the page
 * block, each control block and the close byte, stopping at the first failed step. All reads share
 * one cursor and one limit: each block's length field narrows the limit to its end code, so an
 * overrun is charged to the rule that set the limit. Records go through the format tables into a
 * BlockRecords, then into the page or control.
 */
#include "design/design_reader.h"

#include "design/bitmap_file.h"
#include "design/block_records.h"
#include "design/codepage.h"
#include "design/design_format.h"
#include "design/little_endian.h"

#include <optional>

// The rules a design must keep, as the errors number them:
//  1. It begins with the magic FF CC 31 00, its bytes 0x35 to 0x58 are zero, and its rest
//     size equals its length minus 0x59.
//  2. The page block has id 0, kind 0x0D and end code 01; its length field points at that
//     end code.
//  3. Each control block's length field points at its end code; the end codes are 03 except
//     on the last block, which has 02; the close byte 04 is the last byte of the design.
//  4. The number of control blocks equals the count at offset 0x04, and their ids run
//     1, 2, ..., n in stored order.
//  5. Within each block the opcodes are known for the block's kind and strictly ascend; every
//     text ends with its zero byte; every boolean is 00 or FF; every font has version 1.
//  6. Every picture container has T = P + 8 and the bytes 6C 74 00 00; its bitmap file has
//     length P and the one bitmap form of bitmap_file.h.

namespace design {

namespace {

// Upper-case hex with no prefix or padding: 0x5D gives "5D"; callers write the 0x themselves.
QString hex(std::size_t offset) {
    return QString::number(offset, 16).toUpper();
}

// Two upper-case digits after the prefix: 0x0d gives "0x0D". toUpper applies only to the digits,
// so the prefix stays lower-case.
QString byteHex(std::uint8_t b) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(b, 2, 16, QChar(u'0')).toUpper();
}

// A block as the messages name it: 0 is the page block, n is control block n.
QString blockName(unsigned block) {
    // Block 0 is always the page block, so control block n is the control whose id must be n.
    return block == 0 ? QStringLiteral("the page block")
                      : QStringLiteral("control block %1").arg(block);
}

// Reads one design front to back. Every read goes through need(), which checks it against the
// current limit: the design's end, or the end that the current block's length field gives.
// A read past the limit breaks the rule that set the limit. The first fault found is kept
// and everything after it is abandoned.
//
// A read names what it is for with a callable that gives the words (`What`), and the words
// are only put together when the read fails: a good design is read without formatting any
// message.
class DesignParser {
public:
    // page is carried only into a DesignError. The limit starts at the design's end.
    DesignParser(std::span<const std::uint8_t> bytes, const QString& page)
        : bytes_(bytes), page_(page), limit_(bytes.size()) {}

    // Every step that returns false has already stored its fault through fail, so error_ holds a
    // value whenever the chain breaks. Later steps never run after an earlier fault.
    std::variant<PageDesign, DesignError> parse() {
        PageDesign design;
        if (!readHeader(design) || !readPageBlock(design) || !readControlBlocks(design) ||
            !readClose())
            return *error_;
        return design;
    }

private:
    // Returning false lets a check end with return fail(...). Every caller stops on false, so only
    // the first fault is ever stored.
    bool fail(std::size_t offset, int rule, QString what) {
        error_ = DesignError{page_, offset, rule, std::move(what)};
        return false;
    }

    // pos_ never passes limit_, because limitToBlock is only given an end code at or after the
    // cursor, so limit_ - pos_ is the bytes left. Example: limit_ 0x80, pos_ 0x7E and n 4 gives 4
    // > 2, so the read fails at 0x7E.
    template <class What> bool need(std::size_t n, const What& what) {
        if (n <= limit_ - pos_)
            return true;
        const QString limit =
            limitBlock_ ? QStringLiteral("%1 ends by its length field").arg(blockName(*limitBlock_))
                        : QStringLiteral("the design ends");
        // The fault is placed where the read began, not at the limit, and carries the rule that
        // set the limit.
        return fail(pos_, limitRule_,
                    QStringLiteral("%1 at 0x%2 needs %3 bytes, but %4 at 0x%5")
                        .arg(what(), hex(pos_))
                        .arg(n)
                        .arg(limit, hex(limit_)));
    }

    // Reads go no further than the design's end.
    void limitToDesign(int rule) {
        limit_ = bytes_.size();
        limitRule_ = rule;
        limitBlock_.reset();
    }

    // Reads go no further than the block's end code, as its length field gives it.
    void limitToBlock(std::size_t endCodeAt, int rule, unsigned block) {
        // endCodeAt itself is out of reach. The records and their closing FF must end just before
        // it, and the end code is read only after limitToDesign.
        limit_ = endCodeAt;
        limitRule_ = rule;
        limitBlock_ = block;
    }

    // take checks no bounds; every caller has run need for at least n bytes first. The span views
    // the input, so a picture kept from it views the caller's buffer.
    std::span<const std::uint8_t> take(std::size_t n) {
        auto s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

    template <class What> bool u8(std::uint8_t& out, const What& what) {
        if (!need(1, what))
            return false;
        out = bytes_[pos_++];
        return true;
    }

    template <class What> bool u16(std::uint16_t& out, const What& what) {
        if (!need(2, what))
            return false;
        out = le::u16(bytes_, pos_);
        pos_ += 2;
        return true;
    }

    template <class What> bool u32(std::uint32_t& out, const What& what) {
        if (!need(4, what))
            return false;
        out = le::u32(bytes_, pos_);
        pos_ += 4;
        return true;
    }

    // The 16 bits are sign-extended through int16_t into a 32-bit field, so Rect16 and ClientArea
    // can fill the same TwipsRect: 0xFFFF becomes -1 and 0x8000 becomes -32768.
    template <class What> bool i16(std::int32_t& out, const What& what) {
        std::uint16_t v = 0;
        if (!u16(v, what))
            return false;
        out = static_cast<std::int16_t>(v);
        return true;
    }

    // The conversion keeps the bit pattern, so 0xFFFFFFFF becomes -1.
    template <class What> bool i32(std::int32_t& out, const What& what) {
        std::uint32_t v = 0;
        if (!u32(v, what))
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }

    // Design header ----------------------------------------------------------------------

    bool readHeader(PageDesign& design) {
        // Checking the whole 93-byte header length first lets the rest of this function index
        // bytes_ directly, without need.
        if (bytes_.size() < format::kHeaderSize)
            return fail(bytes_.size(), 1,
                        QStringLiteral("the design is %1 bytes, shorter than its 93-byte header")
                            .arg(bytes_.size()));
        for (std::size_t i = 0; i < format::kMagic.size(); ++i)
            if (bytes_[i] != format::kMagic[i])
                return fail(i, 1, QStringLiteral("the design does not begin with FF CC 31 00"));
        // The count is one byte, 0 to 255. The three GUIDs are copied as stored, and no rule here
        // compares them with anything.
        controlCount_ = bytes_[format::kControlCountOffset];
        design.pageGuid = guidAt(format::kPageGuidOffset);
        design.interfaceGuid = guidAt(format::kInterfaceGuidOffset);
        design.kindGuid = guidAt(format::kKindGuidOffset);
        for (std::size_t i = 0; i < format::kZeroFillSize; ++i)
            if (bytes_[format::kZeroFillOffset + i] != 0)
                return fail(format::kZeroFillOffset + i, 1,
                            QStringLiteral("the header's zero fill holds %1")
                                .arg(byteHex(bytes_[format::kZeroFillOffset + i])));
        // Example: a 200-byte design must store 200 - 0x59 = 111 here.
        const std::uint32_t rest = le::u32(bytes_, format::kRestSizeOffset);
        if (rest != bytes_.size() - format::kRestSizeOffset)
            return fail(format::kRestSizeOffset, 1,
                        QStringLiteral("the rest size is %1, but %2 bytes follow 0x59")
                            .arg(rest)
                            .arg(bytes_.size() - format::kRestSizeOffset));
        // Only now does the cursor move, to the page block's length field right after the header.
        pos_ = format::kHeaderSize;
        return true;
    }

    // Callers pass only header offsets, all inside the 93 bytes already checked.
    Guid guidAt(std::size_t at) const {
        Guid g;
        for (std::size_t i = 0; i < g.bytes.size(); ++i)
            g.bytes[i] = bytes_[at + i];
        return g;
    }

    // Blocks -----------------------------------------------------------------------------

    struct BlockHead {
        std::size_t start = 0;
        // The length counts from the first byte of the length field. Example: a block at 0x5D with
        // length 0x30 has its end code at 0x8D.
        std::size_t endCodeAt = 0;
        std::uint8_t id = 0;
        QString name;
        std::uint8_t kind = 0;
        // These offsets let a wrong kind or id be reported at the byte that stores it.
        std::size_t kindAt = 0;
        std::size_t idAt = 0;
    };

    // Reads the length, id, name and kind of the block at the current position (block 0 is
    // the page block), and limits the reads that follow to the block as its length field
    // gives it.
    bool readHead(BlockHead& head, int rule, unsigned block) {
        // part returns a callable, so the block name and suffix are joined only if need fails.
        const auto part = [block](const char16_t* words) {
            return [block, words] { return blockName(block).append(QStringView(words)); };
        };
        head.start = pos_;
        // No block limit exists while the length field is read. It is checked against the design's
        // end, and an overrun is charged to this block's rule.
        limitToDesign(rule);
        std::uint32_t length = 0;
        if (!u32(length, part(u" length")))
            return false;
        head.endCodeAt = head.start + length;
        // A length below 4 would put the end code inside the four length bytes just read.
        if (head.endCodeAt < pos_)
            return fail(head.start, rule,
                        QStringLiteral("%1 length %2 points inside the length field itself")
                            .arg(blockName(block))
                            .arg(length));
        // Refusing an end code at or past the last byte lets readRecords read it later without
        // need.
        if (head.endCodeAt >= bytes_.size())
            return fail(head.start, rule,
                        QStringLiteral("%1 length %2 points at 0x%3, past the design's last "
                                       "byte at 0x%4")
                            .arg(blockName(block))
                            .arg(length)
                            .arg(hex(head.endCodeAt), hex(bytes_.size() - 1)));
        limitToBlock(head.endCodeAt, rule, block);
        std::uint16_t nameLength = 0;
        head.idAt = pos_;
        // The +2 covers the name's zero byte and the kind byte, which are then read by direct
        // indexing. Example: a name of 5 bytes needs 7.
        if (!u8(head.id, part(u" id")) || !u16(nameLength, part(u" name length")) ||
            !need(std::size_t{nameLength} + 2, part(u" name")))
            return false;
        head.name = fromCodePage1251(take(nameLength));
        if (bytes_[pos_] != 0)
            return fail(pos_, 5,
                        QStringLiteral("%1 name \"%2\" is not followed by its zero byte")
                            .arg(blockName(block), head.name));
        ++pos_;
        head.kindAt = pos_;
        head.kind = bytes_[pos_++];
        return true;
    }

    // Reads the records up to the closing FF, which must be the byte before the end code,
    // and then the end code.
    bool readRecords(Kind kind, const BlockHead& head, int rule, BlockRecords& records,
                     std::uint8_t& endCode) {
        // Starting below every opcode lets the first record pass the order check whatever its
        // opcode.
        int previous = -1;
        for (;;) {
            const std::size_t at = pos_;
            std::uint8_t opcode = 0;
            if (!u8(opcode, [] { return QStringLiteral("a record opcode or the closing FF"); }))
                return false;
            // FF closes the list. It appears in no record table, so it is never taken for a
            // record.
            if (opcode == format::kRecordsEnd)
                break;
            const format::RecordSpec* spec = format::findRecord(kind, opcode);
            if (spec == nullptr)
                return fail(at, 5,
                            QStringLiteral("opcode %1 is no record of a %2")
                                .arg(byteHex(opcode), format::kindName(kind)));
            // Strict ascent also rules out a repeated opcode, so each field is filled at most once
            // per block.
            if (opcode <= previous)
                return fail(
                    at, 5,
                    QStringLiteral("opcode %1 follows %2; opcodes must ascend")
                        .arg(byteHex(opcode), byteHex(static_cast<std::uint8_t>(previous))));
            previous = opcode;
            if (!readValue(*spec, records))
                return false;
        }
        // The loop exits only after reading FF, so FF sits one byte back. The limit stops at
        // endCodeAt, so FF lies at endCodeAt - 1 at the latest. An earlier FF means the length
        // field points past the records.
        const std::size_t closeAt = pos_ - 1;
        if (closeAt + 1 != head.endCodeAt)
            return fail(closeAt, rule,
                        QStringLiteral("the records end with FF at 0x%1, but the length field "
                                       "points the end code at 0x%2")
                            .arg(hex(closeAt), hex(head.endCodeAt)));
        // The end code lies outside the block limit, so the limit goes back to the design's end.
        // readHead has shown that endCodeAt is inside the design, so the end code is read without
        // need.
        limitToDesign(rule);
        endCode = bytes_[pos_++];
        return true;
    }

    bool readPageBlock(PageDesign& design) {
        BlockHead head;
        // Rule 2 covers the page block's length and reads. Its id and kind are checked only once
        // the whole head is read.
        if (!readHead(head, 2, 0))
            return false;
        if (head.id != 0)
            return fail(head.idAt, 2,
                        QStringLiteral("the page block's id is %1, expected 0").arg(head.id));
        if (head.kind != static_cast<std::uint8_t>(Kind::Form))
            return fail(head.kindAt, 2,
                        QStringLiteral("the page block's kind is %1, expected 0x0D")
                            .arg(byteHex(head.kind)));
        design.name = head.name;
        BlockRecords records;
        std::uint8_t endCode = 0;
        if (!readRecords(Kind::Form, head, 2, records, endCode))
            return false;
        // The page block must end with 0x01. readControlBlocks then demands at least one control
        // block.
        if (endCode != format::kEndOfPageBlock)
            return fail(head.endCodeAt, 2,
                        QStringLiteral("the page block's end code is %1, expected 0x01")
                            .arg(byteHex(endCode)));
        // Values reach the design only after the whole block has passed, end code included.
        moveIntoPage(std::move(records), design);
        return true;
    }

    bool readControlBlocks(PageDesign& design) {
        // The page block's end code 0x01 means control blocks follow, so a count of zero
        // contradicts it.
        if (controlCount_ == 0)
            return fail(format::kControlCountOffset, 4,
                        QStringLiteral("the header counts no control blocks, but the page "
                                       "block's end code says they follow"));
        design.controls.reserve(controlCount_);
        // The loop ends only through a return: on an end code of 0x02 that agrees with the count,
        // or on a fault.
        for (unsigned index = 1;; ++index) {
            BlockHead head;
            if (!readHead(head, 3, index))
                return false;
            if (head.id != index)
                return fail(head.idAt, 4,
                            QStringLiteral("%1 has id %2; ids run 1, 2, ... in stored order")
                                .arg(blockName(index))
                                .arg(head.id));
            // The kind is checked before readRecords. A code that is no kind has an empty record
            // table, and its first record would otherwise be reported as an unknown opcode.
            if (!format::isControlKind(head.kind))
                return fail(head.kindAt, 5,
                            QStringLiteral("%1 (%2) has kind %3, which is no control kind")
                                .arg(blockName(index), head.name, byteHex(head.kind)));
            ControlDesign control;
            control.id = head.id;
            control.name = head.name;
            control.kind = static_cast<Kind>(head.kind);
            BlockRecords records;
            std::uint8_t endCode = 0;
            if (!readRecords(control.kind, head, 3, records, endCode))
                return false;
            moveIntoControl(std::move(records), control);
            design.controls.push_back(std::move(control));
            // Where a block's end code and the header's count disagree, what follows tells
            // which of the two is wrong: only the close byte, or further blocks.
            const bool closeFollows =
                pos_ + 1 == bytes_.size() && bytes_[pos_] == format::kCloseByte;
            // Example with a header count of 3: if block 2 ends with 0x02 and more blocks follow,
            // its end code is wrong (rule 3). If only the close byte follows, the header's count
            // is wrong (rule 4).
            if (endCode == format::kEndOfLastControl) {
                if (index != controlCount_ && !closeFollows)
                    return fail(head.endCodeAt, 3,
                                QStringLiteral("%1's end code 0x02 says it is the last, but the "
                                               "design goes on")
                                    .arg(blockName(index)));
                if (index != controlCount_)
                    return fail(head.endCodeAt, 4,
                                QStringLiteral("%1 ends the design's control blocks, but the "
                                               "header counts %2")
                                    .arg(blockName(index))
                                    .arg(controlCount_));
                return true;
            }
            // The mirror case, again with a count of 3: if block 3 ends with 0x03 and only the
            // close byte follows, its end code is wrong (rule 3). If more bytes follow, the count
            // is wrong (rule 4).
            if (endCode != format::kEndOfControl)
                return fail(head.endCodeAt, 3,
                            QStringLiteral("%1's end code is %2, expected 0x03 or 0x02")
                                .arg(blockName(index), byteHex(endCode)));
            if (index == controlCount_ && closeFollows)
                return fail(head.endCodeAt, 3,
                            QStringLiteral("%1 is the last control block, but its end code is "
                                           "0x03, expected 0x02")
                                .arg(blockName(index)));
            if (index == controlCount_)
                return fail(head.endCodeAt, 4,
                            QStringLiteral("the header counts %1 control blocks, but the end "
                                           "code of the last says another follows")
                                .arg(controlCount_));
        }
    }

    // Reached only after an end code of 0x02 whose block index matched the count. The close byte
    // must be the design's last byte, so bytes after a good 04 still fail.
    bool readClose() {
        if (pos_ >= bytes_.size())
            return fail(pos_, 3, QStringLiteral("the design ends without its close byte 04"));
        if (bytes_[pos_] != format::kCloseByte)
            return fail(
                pos_, 3,
                QStringLiteral("the close byte is %1, expected 0x04").arg(byteHex(bytes_[pos_])));
        if (pos_ + 1 != bytes_.size())
            return fail(
                pos_ + 1, 3,
                QStringLiteral("%1 bytes follow the close byte").arg(bytes_.size() - pos_ - 1));
        return true;
    }

    // Values -----------------------------------------------------------------------------

    bool readValue(const format::RecordSpec& spec, BlockRecords& r) {
        using format::Field;
        // One message source for every read of this record, formatted only on failure.
        const auto what = [&spec] {
            return QStringLiteral("the value of record %1").arg(byteHex(spec.opcode));
        };
        switch (spec.field) {
        case Field::Caption:
            // emplace sets the optional before the read. A failed read stops the whole parse, so
            // the half-filled value is never used.
            return readText(r.caption.emplace(), what);
        case Field::NameCopy:
            return readText(r.nameCopy.emplace(), what);
        case Field::BackColour: {
            std::uint32_t v = 0;
            if (!u32(v, what))
                return false;
            r.backColour = Colour{v};
            return true;
        }
        // Left, top, width, height as signed 16-bit values, 8 bytes in all.
        case Field::Rect16: {
            TwipsRect rect;
            if (!i16(rect.left, what) || !i16(rect.top, what) || !i16(rect.width, what) ||
                !i16(rect.height, what))
                return false;
            r.rect = rect;
            return true;
        }
        // The same TwipsRect from four 32-bit values, 16 bytes; the page table maps its client
        // area here.
        case Field::ClientArea: {
            TwipsRect rect;
            if (!i32(rect.left, what) || !i32(rect.top, what) || !i32(rect.width, what) ||
                !i32(rect.height, what))
                return false;
            r.rect = rect;
            return true;
        }
        case Field::TabIndex: {
            std::uint16_t v = 0;
            if (!u16(v, what))
                return false;
            // The bits are kept as signed 16-bit, so 0xFFFF becomes -1.
            r.tabIndex = static_cast<std::int16_t>(v);
            return true;
        }
        case Field::Font:
            return readFont(r.font.emplace(), what);
        case Field::Picture:
            return readPicture(r.picture.emplace(), what);
        case Field::Visible:
            return readBool(r.visible.emplace(), what);
        case Field::Stretch:
            return readBool(r.stretch.emplace(), what);
        case Field::Interval:
            return i32(r.interval.emplace(), what);
        case Field::Left:
            return i32(r.left.emplace(), what);
        case Field::Top:
            return i32(r.top.emplace(), what);
        case Field::StartUpPosition:
            return u8(r.startUpPosition.emplace(), what);
        // The four bytes are kept as stored with their opcode, so they can be written back
        // unchanged. Several opcodes share the one list, in the order they were read.
        case Field::Undecoded: {
            if (!need(4, what))
                return false;
            UndecodedRecord record;
            record.opcode = spec.opcode;
            for (auto& b : record.value)
                b = bytes_[pos_++];
            r.undecoded.push_back(record);
            return true;
        }
        }
        // Reached only if a table names a field with no case above.
        return fail(pos_, 5,
                    QStringLiteral("record %1 has no known encoding").arg(byteHex(spec.opcode)));
    }

    template <class What> bool readText(QString& out, const What& what) {
        std::uint16_t length = 0;
        // The +1 is the terminating zero: a length of 5 needs 6 bytes. The code page has one byte
        // per character.
        if (!u16(length, what) || !need(std::size_t{length} + 1, what))
            return false;
        out = fromCodePage1251(take(length));
        if (bytes_[pos_] != 0)
            return fail(pos_, 5,
                        QStringLiteral("the text \"%1\" of %2 bytes is not followed by its zero "
                                       "byte")
                            .arg(out)
                            .arg(length));
        ++pos_;
        return true;
    }

    template <class What> bool readBool(bool& out, const What& what) {
        const std::size_t at = pos_;
        std::uint8_t v = 0;
        if (!u8(v, what))
            return false;
        // Only 0x00 and 0xFF are booleans. Any other byte fails at the offset where it was read.
        if (v != format::kFalse && v != format::kTrue)
            return fail(at, 5,
                        QStringLiteral("a boolean is %1, expected 0x00 or 0xFF").arg(byteHex(v)));
        out = v == format::kTrue;
        return true;
    }

    // A font is stored as version (1 byte), charset (2), style (1), weight (2), size (4), face
    // length (1), then the face. That is 11 bytes before the face, and unlike other texts no zero
    // byte follows the face.
    template <class What> bool readFont(FontSpec& font, const What& what) {
        const std::size_t at = pos_;
        std::uint8_t faceLength = 0;
        if (!u8(font.version, what) || !u16(font.charset, what) || !u8(font.style, what) ||
            !u16(font.weight, what) || !u32(font.size, what) || !u8(faceLength, what) ||
            !need(faceLength, what))
            return false;
        // The version is checked after all fields are read, but the fault is placed at the font's
        // first byte.
        if (font.version != format::kFontVersion)
            return fail(at, 5,
                        QStringLiteral("a font has version %1, expected 1").arg(font.version));
        font.face = fromCodePage1251(take(faceLength));
        return true;
    }

    // A container is the following count (4 bytes), the tag (4), the file length P (4) and then P
    // bytes. The following count covers the tag, P and the file, hence P + 8. Example: a 1000-byte
    // file needs 1008.
    template <class What> bool readPicture(Picture& picture, const What& what) {
        const std::size_t at = pos_;
        std::uint32_t following = 0;
        std::uint32_t fileLength = 0;
        if (!u32(following, what) || !need(format::kPictureTag.size(), what))
            return false;
        const std::size_t tagAt = pos_;
        const auto tag = take(format::kPictureTag.size());
        if (!std::equal(tag.begin(), tag.end(), format::kPictureTag.begin()))
            return fail(tagAt, 6, QStringLiteral("the picture container's tag is not 6C 74 00 00"));
        if (!u32(fileLength, what))
            return false;
        // Widening to 64 bits keeps P + 8 from wrapping when P is near the 32-bit maximum.
        if (std::uint64_t{following} != std::uint64_t{fileLength} + 8)
            return fail(at, 6,
                        QStringLiteral("the picture container holds %1 bytes after its first "
                                       "field, but its bitmap file length %2 plus 8 is %3")
                            .arg(following)
                            .arg(fileLength)
                            .arg(std::uint64_t{fileLength} + 8));
        // The check runs against the block's limit, so a file longer than the rest of the block
        // fails before any bitmap check.
        if (!need(fileLength, [] { return QStringLiteral("the bitmap file"); }))
            return false;
        const std::size_t fileAt = pos_;
        // The picture keeps a view into the input bytes, not a copy.
        picture.file = take(fileLength);
        // A fault's offset counts from the file's first byte; adding fileAt places it within the
        // design.
        const auto checked = checkBitmapFile(picture.file);
        if (const auto* fault = std::get_if<BitmapFault>(&checked))
            return fail(fileAt + fault->offset, 6, fault->what);
        const auto size = std::get<BitmapSize>(checked);
        picture.width = size.width;
        picture.height = size.height;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    QString page_;
    std::size_t pos_ = 0;
    // Where reads must stop: the design's end, or the current block's end code.
    std::size_t limit_;
    // The rule charged for a read past limit_. Header reads never use it, because readHeader
    // checks the size itself.
    int limitRule_ = 1;
    // The block whose length field sets the limit; none where the design's end does.
    std::optional<unsigned> limitBlock_;
    // Taken from header byte 0x04, so 0 to 255.
    unsigned controlCount_ = 0;
    std::optional<DesignError> error_;
};

} // namespace

// Example: "Form1: byte 0x8C (140): rule 5: ...". The offset is given in both hex and decimal.
QString DesignError::toString() const {
    return QStringLiteral("%1: byte 0x%2 (%3): rule %4: %5")
        .arg(page, hex(offset))
        .arg(offset)
        .arg(rule)
        .arg(what);
}

// No state survives between calls. The pictures of the returned PageDesign view bytes, so that
// buffer must outlive them.
std::variant<PageDesign, DesignError> readDesign(std::span<const std::uint8_t> bytes,
                                                 const QString& page) {
    return DesignParser(bytes, page).parse();
}

} // namespace design
