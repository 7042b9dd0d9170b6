/*
 * Reads a JSON page source into a PageSource: the page design, plus a request for each picture
 * still to be rendered. readPageSource parses the JSON and hands the root object to a
 * SourceReader. Its readPage checks each object's keys against the set allowed for the object's
 * owner, reads every value with a type and range check, and reads the controls in order through
 * readControl. Errors are recorded in the reader, not thrown. Only the first is kept, and
 * readPageSource returns it as text instead of the source, naming the value by its key path.
 */
#include "tools/design_compiler/page_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <cmath>
#include <limits>
#include <optional>

namespace tools {

namespace {

using design::ControlDesign;
using design::FontSpec;
using design::Kind;
using design::PageDesign;
using design::TwipsRect;
using design::UndecodedRecord;

// Maps the JSON "kind" text to a control Kind. Form has no entry, so a source cannot declare a
// form as a control.
struct KindName {
    const char* name;
    Kind kind;
};
constexpr KindName kKinds[] = {{"Label", Kind::Label},
                               {"CheckBox", Kind::CheckBox},
                               {"CommandButton", Kind::CommandButton},
                               {"Image", Kind::Image},
                               {"Timer", Kind::Timer}};

// Exactly this many hex digits, nothing else.
bool isHex(QStringView text, qsizetype digits) {
    if (text.size() != digits)
        return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// The keys each kind of control may carry besides id, name and kind.
QSet<QString> keysOf(Kind kind) {
    // These keys come on top of id, name and kind. Only the command button may carry undecoded
    // records, and only the image may carry picture, visible or stretch. Form cannot be reached
    // from readControl and gets an empty set.
    switch (kind) {
    case Kind::Label:
    case Kind::CheckBox:
        return {"caption", "backColour", "rect", "tabIndex", "font"};
    case Kind::CommandButton:
        return {"caption", "backColour", "rect", "tabIndex", "font", "undecoded"};
    case Kind::Image:
        return {"rect", "picture", "visible", "stretch"};
    case Kind::Timer:
        return {"interval", "left", "top"};
    case Kind::Form:
        break;
    }
    return {};
}

// The keys allowed at the top of a page source; any other top-level key fails.
const QSet<QString> kPageKeys{"name",       "pageGuid",   "interfaceGuid", "caption",
                              "backColour", "clientArea", "font",          "startUpPosition",
                              "nameCopy",   "undecoded",  "controls"};
const QSet<QString> kRectKeys{"left", "top", "width", "height"};
const QSet<QString> kFontKeys{"face", "points", "weight", "charset", "style", "version"};
const QSet<QString> kPictureKeys{"svg", "width", "height"};
const QSet<QString> kUndecodedKeys{"opcode", "bytes"};

// Walks one JSON object, naming each key by its path ("controls[3].rect.width") when it
// reports an error. The first error is kept; later reads then do nothing.
class SourceReader {
public:
    explicit SourceReader(QString file) : file_(std::move(file)) {}

    bool failed() const { return error_.has_value(); }
    const QString& error() const { return *error_; }

    // Only the first call sets the message and later calls are dropped, so the message names the
    // first bad key met in reading order, as in: page.json: key "controls[2] (Check2).rect.width":
    // expected a whole number from -32768 to 32767.
    void fail(const QString& path, const QString& what) {
        if (!error_)
            error_ = QStringLiteral("%1: key \"%2\": %3").arg(file_, path, what);
    }

    void onlyKeys(const QJsonObject& object, const QSet<QString>& allowed, const QString& path,
                  const QString& owner) {
        // Each key outside the set calls fail, but only the first of them is kept.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(join(path, it.key()), QStringLiteral("not a key of %1").arg(owner));
    }

    // An empty path means the page root, so top-level keys appear bare: join("", "name") gives
    // "name", and join("controls[0]", "rect") gives "controls[0].rect".
    static QString join(const QString& path, const QString& key) {
        return path.isEmpty() ? key : path + u'.' + key;
    }

    // A missing optional key gives nullopt with no error. Every typed reader below builds on this,
    // so each returns nullopt both for an absent key and for a bad value.
    std::optional<QJsonValue> get(const QJsonObject& o, const QString& path, const QString& key,
                                  bool required) {
        const auto it = o.find(key);
        if (it == o.end()) {
            if (required)
                fail(join(path, key), QStringLiteral("missing"));
            return std::nullopt;
        }
        return *it;
    }

    std::optional<QString> text(const QJsonObject& o, const QString& path, const QString& key,
                                bool required = false) {
        const auto v = get(o, path, key, required);
        if (!v)
            return std::nullopt;
        if (!v->isString()) {
            fail(join(path, key), QStringLiteral("expected a text"));
            return std::nullopt;
        }
        return v->toString();
    }

    std::optional<std::int64_t> integer(const QJsonObject& o, const QString& path,
                                        const QString& key, std::int64_t min, std::int64_t max,
                                        bool required = false) {
        const auto v = get(o, path, key, required);
        if (!v)
            return std::nullopt;
        // Strings and booleans fail the isDouble test. A fraction such as 3.5 fails the floor
        // test, and 1e20 fails the range test. The range is inclusive at both ends.
        const double d = v->toDouble(std::nan(""));
        if (!v->isDouble() || d != std::floor(d) || d < static_cast<double>(min) ||
            d > static_cast<double>(max)) {
            fail(join(path, key),
                 QStringLiteral("expected a whole number from %1 to %2").arg(min).arg(max));
            return std::nullopt;
        }
        // The cast is exact: d is whole and lies within [min, max], and every bound passed in this
        // file fits in 32 bits.
        return static_cast<std::int64_t>(d);
    }

    std::optional<bool> boolean(const QJsonObject& o, const QString& path, const QString& key) {
        const auto v = get(o, path, key, false);
        if (!v)
            return std::nullopt;
        if (!v->isBool()) {
            fail(join(path, key), QStringLiteral("expected true or false"));
            return std::nullopt;
        }
        return v->toBool();
    }

    std::optional<QJsonObject> object(const QJsonObject& o, const QString& path, const QString& key,
                                      const QSet<QString>& keys, bool required = false) {
        const auto v = get(o, path, key, required);
        if (!v)
            return std::nullopt;
        if (!v->isObject()) {
            fail(join(path, key), QStringLiteral("expected an object"));
            return std::nullopt;
        }
        // The nested object's keys are checked here, and the message names its owner as the key in
        // quotes, as in: not a key of "font".
        onlyKeys(v->toObject(), keys, join(path, key), QStringLiteral("\"%1\"").arg(key));
        return v->toObject();
    }

    std::optional<QJsonArray> array(const QJsonObject& o, const QString& path, const QString& key,
                                    bool required = false) {
        const auto v = get(o, path, key, required);
        if (!v)
            return std::nullopt;
        if (!v->isArray()) {
            fail(join(path, key), QStringLiteral("expected an array"));
            return std::nullopt;
        }
        return v->toArray();
    }

    // "&H" and eight hex digits.
    std::optional<design::Colour> colour(const QJsonObject& o, const QString& path,
                                         const QString& key) {
        const auto t = text(o, path, key);
        if (!t)
            return std::nullopt;
        // "&H0000FFFF" passes and gives 0x0000FFFF, while "&HFFFF" and "0x0000FFFF" fail. The text
        // is converted only after its form has been checked.
        const bool ok = t->startsWith(u"&H") && isHex(t->mid(2), 8);
        const uint value = ok ? t->mid(2).toUInt(nullptr, 16) : 0;
        if (!ok) {
            fail(join(path, key), QStringLiteral("\"%1\" is not a colour written &H and eight "
                                                 "hex digits")
                                      .arg(*t));
            return std::nullopt;
        }
        return design::Colour{value};
    }

    std::optional<design::Guid> guid(const QJsonObject& o, const QString& path,
                                     const QString& key) {
        // Every GUID key is required; when the text does not parse, the reader fails and nullopt
        // is returned.
        const auto t = text(o, path, key, true);
        if (!t)
            return std::nullopt;
        const auto g = design::Guid::fromString(*t);
        if (!g)
            fail(join(path, key), QStringLiteral("\"%1\" is not a GUID written "
                                                 "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}")
                                      .arg(*t));
        return g;
    }

    std::optional<TwipsRect> rect(const QJsonObject& o, const QString& path, const QString& key,
                                  std::int64_t min, std::int64_t max) {
        const auto r = object(o, path, key, kRectKeys);
        if (!r)
            return std::nullopt;
        const QString at = join(path, key);
        TwipsRect rect;
        // value_or(0) keeps a side defined when it is missing or bad; that failure is already
        // recorded, and readPageSource then returns the message instead of the source.
        rect.left = static_cast<std::int32_t>(integer(*r, at, "left", min, max, true).value_or(0));
        rect.top = static_cast<std::int32_t>(integer(*r, at, "top", min, max, true).value_or(0));
        rect.width =
            static_cast<std::int32_t>(integer(*r, at, "width", min, max, true).value_or(0));
        rect.height =
            static_cast<std::int32_t>(integer(*r, at, "height", min, max, true).value_or(0));
        return rect;
    }

    std::optional<FontSpec> font(const QJsonObject& o, const QString& path) {
        const auto f = object(o, path, "font", kFontKeys);
        if (!f)
            return std::nullopt;
        const QString at = join(path, "font");
        FontSpec font;
        font.face = text(*f, at, "face", true).value_or(QString());
        // Weight and charset must fit 16 bits, style and version 8 bits. Only version is optional,
        // and it defaults to 1.
        font.weight =
            static_cast<std::uint16_t>(integer(*f, at, "weight", 0, 65535, true).value_or(0));
        font.charset =
            static_cast<std::uint16_t>(integer(*f, at, "charset", 0, 65535, true).value_or(0));
        font.style = static_cast<std::uint8_t>(integer(*f, at, "style", 0, 255, true).value_or(0));
        font.version = static_cast<std::uint8_t>(integer(*f, at, "version", 0, 255).value_or(1));
        // Points are stored in ten-thousandths, rounded: 12 points gives 120000, and 8.25 gives
        // 82500. The default of -1 makes a non-number fall under p <= 0 as well, so zero,
        // negatives, non-numbers and sizes past the uint32 range all fail.
        const auto points = get(*f, at, "points", true);
        if (points) {
            const double p = points->toDouble(-1);
            const double size = std::round(p * 10000);
            if (!points->isDouble() || p <= 0 || size > std::numeric_limits<std::uint32_t>::max())
                fail(join(at, "points"), QStringLiteral("expected a positive size in points"));
            else
                font.size = static_cast<std::uint32_t>(size);
        }
        return font;
    }

    // Each record is an object with an opcode written 0x and two hex digits, and bytes written as
    // four two-digit hex values separated by single spaces, as in {"opcode": "0x2A", "bytes": "01
    // 00 42 00"}.
    std::vector<UndecodedRecord> undecoded(const QJsonObject& o, const QString& path) {
        std::vector<UndecodedRecord> records;
        const auto list = array(o, path, "undecoded");
        if (!list)
            return records;
        for (qsizetype i = 0; i < list->size(); ++i) {
            const QString at = QStringLiteral("%1[%2]").arg(join(path, "undecoded")).arg(i);
            // A non-object entry ends the list at once, and the entries after it are not read.
            if (!list->at(i).isObject()) {
                fail(at, QStringLiteral("expected an object"));
                break;
            }
            const QJsonObject r = list->at(i).toObject();
            onlyKeys(r, kUndecodedKeys, at, QStringLiteral("an undecoded record"));
            UndecodedRecord record;
            const QString opcode = text(r, at, "opcode", true).value_or(QString());
            bool ok = opcode.startsWith(u"0x") && isHex(opcode.mid(2), 2);
            const uint value = ok ? opcode.mid(2).toUInt(nullptr, 16) : 0;
            if (!ok && !failed())
                fail(join(at, "opcode"),
                     QStringLiteral("\"%1\" is not an opcode written 0xNN").arg(opcode));
            record.opcode = static_cast<std::uint8_t>(value);
            const QString bytes = text(r, at, "bytes", true).value_or(QString());
            // Splitting on single spaces makes doubled spaces fail: "01  00 42 00" yields an empty
            // part, which isHex rejects.
            const QStringList parts = bytes.split(u' ');
            ok = parts.size() == 4;
            // ok is tested before each part, so the loop stops at the first bad part. That part's
            // value has already been stored, but the failure is recorded.
            for (int b = 0; ok && b < 4; ++b) {
                ok = isHex(parts[b], 2);
                record.value[b] = static_cast<std::uint8_t>(parts[b].toUInt(nullptr, 16));
            }
            if (!ok && !failed())
                fail(join(at, "bytes"), QStringLiteral("\"%1\" is not four bytes written "
                                                       "\"01 00 42 00\"")
                                            .arg(bytes));
            records.push_back(record);
        }
        return records;
    }

    void readControl(const QJsonObject& c, std::size_t index, PageSource& source) {
        QString path = QStringLiteral("controls[%1]").arg(index);
        ControlDesign control;
        // id, name and kind are all required and are read first; if any of them fails, the control
        // is not added.
        const auto id = integer(c, path, "id", 1, 255, true);
        control.name = text(c, path, "name", true).value_or(QString());
        const QString kind = text(c, path, "kind", true).value_or(QString());
        if (failed())
            return;
        // The path gains the control's name, so messages read like "controls[2] (Check2).rect".
        path += QStringLiteral(" (%1)").arg(control.name);
        // ids must run 1, 2, 3 in array order, so the control at index 0 must have id 1. With the
        // range of 1 to 255, no more than 255 controls can be read.
        if (*id != static_cast<std::int64_t>(index) + 1)
            return fail(join(path, "id"), QStringLiteral("is %1, but the control stands at "
                                                         "place %2")
                                              .arg(*id)
                                              .arg(index + 1));
        control.id = static_cast<std::uint8_t>(*id);
        const auto known = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const KindName& k) { return kind == k.name; });
        if (known == std::end(kKinds))
            return fail(join(path, "kind"),
                        QStringLiteral("\"%1\" is not Label, CheckBox, CommandButton, Image or "
                                       "Timer")
                            .arg(kind));
        control.kind = known->kind;
        // The kind's own keys plus id, name and kind make up the allowed set, so a key of another
        // kind, such as "interval" on a Label, fails.
        QSet<QString> allowed = keysOf(control.kind);
        allowed.unite({"id", "name", "kind"});
        onlyKeys(c, allowed, path, QStringLiteral("a %1").arg(kind));

        // Every optional key is read whatever the kind. The key check above has already failed any
        // key the kind does not allow, so keys that are absent just stay unset.
        control.caption = text(c, path, "caption");
        control.backColour = colour(c, path, "backColour");
        // Control rects must fit signed 16 bits, while the page's client area may use the full
        // 32-bit range.
        control.rect = rect(c, path, "rect", std::numeric_limits<std::int16_t>::min(),
                            std::numeric_limits<std::int16_t>::max());
        // tabIndex runs from 0 to 32767; when it is absent or bad, the field keeps its default.
        if (auto tab = integer(c, path, "tabIndex", 0, std::numeric_limits<std::int16_t>::max()))
            control.tabIndex = static_cast<std::int16_t>(*tab);
        // The font is assigned only when the key exists, so an absent font leaves the control's
        // default untouched.
        if (c.contains("font"))
            control.font = font(c, path);
        control.visible = boolean(c, path, "visible");
        control.stretch = boolean(c, path, "stretch");
        constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
        // interval, left and top must be from 0 to the int32 maximum, and keysOf allows them only
        // on timers.
        if (auto v = integer(c, path, "interval", 0, kMax32))
            control.interval = static_cast<std::int32_t>(*v);
        if (auto v = integer(c, path, "left", 0, kMax32))
            control.left = static_cast<std::int32_t>(*v);
        if (auto v = integer(c, path, "top", 0, kMax32))
            control.top = static_cast<std::int32_t>(*v);
        control.undecoded = undecoded(c, path);
        // The picture is not rendered here. The request records the control's index, the SVG name
        // and the pixel size, each from 1 to 32767, so that the compiler can render the picture
        // and attach it later.
        if (const auto p = object(c, path, "picture", kPictureKeys)) {
            const QString at = join(path, "picture");
            PictureRequest request;
            request.control = index;
            request.svg = text(*p, at, "svg", true).value_or(QString());
            request.width = static_cast<int>(integer(*p, at, "width", 1, 32767, true).value_or(0));
            request.height =
                static_cast<int>(integer(*p, at, "height", 1, 32767, true).value_or(0));
            source.pictures.push_back(request);
        }
        // The control is added even when one of its optional keys failed; the failure flag then
        // ends the loop in readPage.
        source.design.controls.push_back(std::move(control));
    }

    void readPage(const QJsonObject& root, PageSource& source) {
        // The root has an empty path, so its keys are named bare in messages.
        onlyKeys(root, kPageKeys, QString(), QStringLiteral("a page"));
        PageDesign& d = source.design;
        d.name = text(root, QString(), "name", true).value_or(QString());
        d.pageGuid = guid(root, QString(), "pageGuid").value_or(design::Guid{});
        d.interfaceGuid = guid(root, QString(), "interfaceGuid").value_or(design::Guid{});
        // kindGuid is set here, not read from the source, so every compiled page gets the form
        // kind.
        d.kindGuid = design::kFormKindGuid;
        d.caption = text(root, QString(), "caption");
        d.backColour = colour(root, QString(), "backColour");
        d.clientArea = rect(root, QString(), "clientArea", std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max());
        if (root.contains("font"))
            d.font = font(root, QString());
        if (auto v = integer(root, QString(), "startUpPosition", 0, 255))
            d.startUpPosition = static_cast<std::uint8_t>(*v);
        d.nameCopy = text(root, QString(), "nameCopy");
        d.undecoded = undecoded(root, QString());
        // controls is the one required array. Reading stops before any control if anything above
        // failed, so control errors show only once the page keys are sound.
        const auto controls = array(root, QString(), "controls", true);
        if (!controls || failed())
            return;
        // failed() is checked on each pass, so the first bad control ends the read. The index i
        // serves both as the path index and as the expected id minus one.
        for (qsizetype i = 0; i < controls->size() && !failed(); ++i) {
            if (!controls->at(i).isObject()) {
                fail(QStringLiteral("controls[%1]").arg(i), QStringLiteral("expected an object"));
                break;
            }
            readControl(controls->at(i).toObject(), static_cast<std::size_t>(i), source);
        }
    }

private:
    QString file_;
    std::optional<QString> error_;
};

} // namespace

// A parse error gives the byte offset from QJsonParseError, as in "page.json: byte 17: ...". A
// root that is an array or a scalar is refused before any key is read.
std::variant<PageSource, QString> readPageSource(const QByteArray& json, const QString& file) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return QStringLiteral("%1: byte %2: %3")
            .arg(file)
            .arg(parseError.offset)
            .arg(parseError.errorString());
    if (!document.isObject())
        return QStringLiteral("%1: a page source is one JSON object").arg(file);
    PageSource source;
    SourceReader reader(file);
    // readPage fills source in place; on failure the partly filled source is dropped and only the
    // message is returned.
    reader.readPage(document.object(), source);
    if (reader.failed())
        return reader.error();
    return source;
}

} // namespace tools
