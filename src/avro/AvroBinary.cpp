/*
 * Turns AvroValue trees into Avro binary and back, steered in both directions by the schema
 * because the bytes carry no type information. Writing recurses through writeValue, which settles
 * unions first, then logical forms, then containers and primitives, and appends to one shared
 * buffer. Reading recurses through readValue over a Reader, which holds the cursor and an
 * allowance of values that the nested calls draw on. Both directions count depth from zero and
 * stop past the same limit. A value that does not fit raises std::invalid_argument on writing,
 * while malformed data raises std::runtime_error on reading.
 */
#include "avro/AvroBinary.h"

#include "common/util/SaturatingMath.h"

#include <QtCore/QUuid>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvanta::avro {

namespace {

// Bounds the recursion of writeValue and readValue, so deep nesting ends in an exception and not
// in a stack overflow. A union takes a level of its own: records chained through a nullable field
// use two levels per link.
constexpr int kMaxDepth = 500;

// Zigzag, then varint: the sign moves to the lowest bit so that small negatives stay short, and
// seven bits go out per byte, low group first. Reader::readLong is the inverse.
void writeLong(std::int64_t value, QByteArray& out)
{
    // The right shift spreads the sign over all 64 bits, which flips the doubled value of a
    // negative: -2 gives 3, 2 gives 4.
    std::uint64_t n = (std::uint64_t(value) << 1) ^ std::uint64_t(value >> 63);
    // The top bit of a byte says that more follow: 64 becomes 128 after zigzag and leaves as 0x80
    // 0x01. Zero skips the loop and still takes one byte.
    while (n & ~0x7FULL) {
        out.append(char((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.append(char(n));
}

// The length counts bytes, not characters, so text must be converted to UTF-8 before it gets here.
void writeBytes(const QByteArray& bytes, QByteArray& out)
{
    writeLong(bytes.size(), out);
    out.append(bytes);
}

[[noreturn]] void mismatch(const AvroSchema& schema, const AvroValue& value)
{
    throw std::invalid_argument(
        "Value of kind " + std::to_string(int(value.kind)) + " does not fit schema " + schema.toJson());
}

// Rounds toward negative infinity where C++ division truncates toward zero: -1500 by 1000 gives
// -2, not -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Rescales the unscaled digits of a decimal to the schema's scale without rounding.
QString rescaled(const AvroValue& value, const AvroSchema& schema)
{
    QString digits = value.text;
    // A larger scale appends zeros: 123 at scale 2 becomes 12300 at scale 4. Zero stays a single
    // digit.
    if (value.scale < schema.scale) {
        if (digits != QLatin1String("0"))
            digits += QString(schema.scale - value.scale, QLatin1Char('0'));
    } else if (value.scale > schema.scale) {
        // A smaller scale may drop zeros but no other digit: 12300 going from scale 4 to 2 gives
        // 123, while 12345 throws.
        const int drop = value.scale - schema.scale;
        const QString tail = digits.right(drop);
        const bool zeros = digits.size() > drop && tail.count(QLatin1Char('0')) == drop;
        if (!zeros && digits != QLatin1String("0"))
            throw std::invalid_argument("Cannot encode decimal with scale " + std::to_string(value.scale) + " as scale "
                + std::to_string(schema.scale) + " without rounding");
        if (digits != QLatin1String("0"))
            digits.chop(drop);
    }
    // Precision is checked after rescaling because added zeros count as digits: 123 raised by two
    // scales needs precision 5. The sign is not counted, and a precision of zero turns the check
    // off.
    QString magnitude = digits.startsWith(QLatin1Char('-')) ? digits.mid(1) : digits;
    if (schema.precision > 0 && magnitude != QLatin1String("0") && magnitude.size() > schema.precision)
        throw std::invalid_argument("Cannot encode decimal with precision " + std::to_string(magnitude.size())
            + " as max precision " + std::to_string(schema.precision));
    return digits;
}

// Picks the union branch and stores its index for writeUnion. The returned pointer refers to a
// node of the schema; when nothing fits, it throws and leaves index alone.
const AvroSchema* resolveBranch(const AvroSchema& schema, const AvroValue& value, int* index)
{
    const auto& branches = schema.branches;
    // A branch recorded on the value, as readUnion does, wins without a look at its type;
    // writeValue later refuses a value that the branch cannot take. An index outside the union
    // falls back to the search.
    if (value.branch >= 0 && size_t(value.branch) < branches.size()) {
        *index = value.branch;
        return branches[size_t(value.branch)];
    }
    // The first fitting branch in schema order is taken. The match is stricter than
    // writePrimitive: an Int value does not choose a long branch here, though a plain long schema
    // accepts one.
    for (size_t i = 0; i < branches.size(); ++i) {
        const AvroSchema& b = *branches[i];
        bool fits = false;
        switch (value.kind) {
        case AvroValue::Kind::Null:
            fits = b.type == AvroType::Null;
            break;
        case AvroValue::Kind::Boolean:
            fits = b.type == AvroType::Boolean;
            break;
        case AvroValue::Kind::Int:
            // A plain number must not land in a branch with a logical type, where a reader would
            // take it for a date or a time. The long, string and bytes cases follow the same rule.
            fits = b.type == AvroType::Int && !b.logicalType;
            break;
        case AvroValue::Kind::Long:
            fits = b.type == AvroType::Long && !b.logicalType;
            break;
        case AvroValue::Kind::Float:
            fits = b.type == AvroType::Float;
            break;
        case AvroValue::Kind::Double:
            fits = b.type == AvroType::Double;
            break;
        case AvroValue::Kind::String:
            fits = b.type == AvroType::String && !b.logicalType;
            break;
        case AvroValue::Kind::Bytes:
            fits = b.type == AvroType::Bytes && !b.logicalType;
            break;
        case AvroValue::Kind::Enum:
        case AvroValue::Kind::Fixed:
        case AvroValue::Kind::Record:
            // Named types match by full name and not by address, so a value made under another
            // parse of the same schema still finds its branch. A value without a schema has no
            // name to compare and matches nothing.
            fits = b.isNamed() && value.schema && b.getFullName() == value.schema->getFullName();
            break;
        case AvroValue::Kind::Array:
            fits = b.type == AvroType::Array;
            break;
        case AvroValue::Kind::Map:
            fits = b.type == AvroType::Map;
            break;
        case AvroValue::Kind::Uuid:
            fits = b.logicalType == QLatin1String("uuid");
            break;
        case AvroValue::Kind::Decimal:
            fits = b.logicalType == QLatin1String("decimal");
            break;
        case AvroValue::Kind::Date:
            fits = b.logicalType == QLatin1String("date");
            break;
        case AvroValue::Kind::TimeOfDay:
            fits = b.logicalType == QLatin1String("time-millis") || b.logicalType == QLatin1String("time-micros");
            break;
        case AvroValue::Kind::Instant:
            fits = b.logicalType == QLatin1String("timestamp-millis")
                || b.logicalType == QLatin1String("timestamp-micros");
            break;
        case AvroValue::Kind::LocalDateTime:
            fits = b.logicalType == QLatin1String("local-timestamp-millis")
                || b.logicalType == QLatin1String("local-timestamp-micros");
            break;
        }
        if (fits) {
            *index = int(i);
            return &b;
        }
    }
    throw std::invalid_argument("Not in union " + schema.toJson());
}

void writeValue(const AvroSchema& schema, const AvroValue& value, QByteArray& out, int depth);

void writeUnion(const AvroSchema& schema, const AvroValue& value, QByteArray& out, int depth)
{
    int index = 0;
    const AvroSchema* branch = resolveBranch(schema, value, &index);
    writeLong(index, out);
    writeValue(*branch, value, out, depth + 1);
}

// Logical forms in their base encoding; false for a value of no logical form.
bool writeLogical(const AvroSchema& schema, const AvroValue& value, QByteArray& out)
{
    // The value's kind decides, not the schema's logical type: a Date goes into any int schema,
    // and a plain Int under a date schema returns false here and is written by writePrimitive.
    switch (value.kind) {
    case AvroValue::Kind::Uuid:
        if (schema.type != AvroType::String)
            mismatch(schema, value);
        writeBytes(value.text.toUtf8(), out);
        return true;
    case AvroValue::Kind::Decimal: {
        QByteArray bytes = AvroBinary::unscaledToBytes(rescaled(value, schema));
        if (schema.type == AvroType::Bytes) {
            writeBytes(bytes, out);
        } else if (schema.type == AvroType::Fixed) {
            // A fixed has no length prefix, so the number must fill it exactly: shorter bytes are
            // extended in front with copies of the sign bit. In a fixed of 4 bytes, -2 goes from
            // FE to FF FF FF FE.
            if (bytes.size() > schema.fixedSize)
                throw std::invalid_argument("Decimal does not fit fixed of size " + std::to_string(schema.fixedSize));
            const char fill = bytes.isEmpty() || (bytes[0] & 0x80) == 0 ? '\0' : char(0xFF);
            out.append(QByteArray(schema.fixedSize - bytes.size(), fill));
            out.append(bytes);
        } else {
            mismatch(schema, value);
        }
        return true;
    }
    case AvroValue::Kind::Date:
        if (schema.type != AvroType::Int)
            mismatch(schema, value);
        writeLong(value.number, out);
        return true;
    case AvroValue::Kind::TimeOfDay:
        // Times of day are held in nanoseconds. The base type picks the unit, int for milliseconds
        // and long for microseconds, and the division drops anything finer.
        if (schema.type == AvroType::Int)
            writeLong(value.number / 1000000, out);
        else if (schema.type == AvroType::Long)
            writeLong(value.number / 1000, out);
        else
            mismatch(schema, value);
        return true;
    case AvroValue::Kind::Instant:
    case AvroValue::Kind::LocalDateTime: {
        if (schema.type != AvroType::Long)
            mismatch(schema, value);
        // Seconds and nanoseconds join into one count of the schema's unit; a long without a
        // logical type is written in milliseconds.
        const bool micros = schema.logicalType && schema.logicalType->endsWith(QLatin1String("micros"));
        const std::int64_t unit = micros ? 1000000 : 1000;
        std::int64_t total = 0;
        // Large second counts overflow once multiplied, so both steps are checked. In
        // milliseconds, 2 seconds and 5000000 nanoseconds give 2000 + 5 = 2005.
        if (__builtin_mul_overflow(value.number, unit, &total)
            || __builtin_add_overflow(total, std::int64_t(value.nanos / (1000000000 / unit)), &total))
            throw std::invalid_argument("Timestamp out of range");
        writeLong(total, out);
        return true;
    }
    default:
        return false;
    }
}

// A value of a primitive type or an enum.
void writePrimitive(const AvroSchema& schema, const AvroValue& value, QByteArray& out)
{
    // The schema's type picks the encoding, and some neighbouring kinds are let in: Int for long,
    // Float and Double for each other, Enum and String for each other, Bytes and Fixed for each
    // other.
    switch (schema.type) {
    case AvroType::Null:
        if (!value.isNull())
            mismatch(schema, value);
        return;
    case AvroType::Boolean:
        if (value.kind != AvroValue::Kind::Boolean)
            mismatch(schema, value);
        out.append(value.boolean ? '\1' : '\0');
        return;
    case AvroType::Int:
        if (value.kind != AvroValue::Kind::Int)
            mismatch(schema, value);
        writeLong(value.number, out);
        return;
    case AvroType::Long:
        if (value.kind != AvroValue::Kind::Long && value.kind != AvroValue::Kind::Int)
            mismatch(schema, value);
        writeLong(value.number, out);
        return;
    case AvroType::Float: {
        if (value.kind != AvroValue::Kind::Float && value.kind != AvroValue::Kind::Double)
            mismatch(schema, value);
        const float f = float(value.floating);
        char raw[4];
        std::memcpy(raw, &f, 4);
        out.append(raw, 4);
        return;
    }
    case AvroType::Double: {
        if (value.kind != AvroValue::Kind::Float && value.kind != AvroValue::Kind::Double)
            mismatch(schema, value);
        char raw[8];
        std::memcpy(raw, &value.floating, 8);
        out.append(raw, 8);
        return;
    }
    case AvroType::String:
        if (value.kind != AvroValue::Kind::String && value.kind != AvroValue::Kind::Enum)
            mismatch(schema, value);
        writeBytes(value.text.toUtf8(), out);
        return;
    case AvroType::Bytes:
        if (value.kind != AvroValue::Kind::Bytes && value.kind != AvroValue::Kind::Fixed)
            mismatch(schema, value);
        writeBytes(value.bytes, out);
        return;
    case AvroType::Fixed:
        // Nothing in the output tells a fixed's size, so a wrong length would shift the reading of
        // all that follows.
        if ((value.kind != AvroValue::Kind::Fixed && value.kind != AvroValue::Kind::Bytes)
            || value.bytes.size() != schema.fixedSize)
            mismatch(schema, value);
        out.append(value.bytes);
        return;
    case AvroType::Enum: {
        if (value.kind != AvroValue::Kind::Enum && value.kind != AvroValue::Kind::String)
            mismatch(schema, value);
        // The output holds the symbol's position in the schema, not its text, so reordering
        // symbols changes the meaning of existing data.
        const qsizetype index = schema.symbols.indexOf(value.text);
        if (index < 0)
            throw std::invalid_argument("Enum value " + value.text.toStdString() + " is not in " + schema.toJson());
        writeLong(index, out);
        return;
    }
    default:
        break;
    }
}

void writeArray(const AvroSchema& schema, const AvroValue& value, QByteArray& out, int depth)
{
    if (value.kind != AvroValue::Kind::Array)
        mismatch(schema, value);
    // All items go out as one block: count, items, then the zero count that ends the array. Two
    // items give 0x04, the items and 0x00; an empty array, or one without an item list, is 0x00
    // alone.
    if (value.items && !value.items->empty()) {
        writeLong(std::int64_t(value.items->size()), out);
        for (const AvroValue& element : *value.items)
            writeValue(*schema.items, element, out, depth + 1);
    }
    writeLong(0, out);
}

void writeMap(const AvroSchema& schema, const AvroValue& value, QByteArray& out, int depth)
{
    if (value.kind != AvroValue::Kind::Map)
        mismatch(schema, value);
    // Same block layout as writeArray, with each key ahead of its value. Keys are not compared
    // with one another here.
    if (value.entries && !value.entries->empty()) {
        writeLong(std::int64_t(value.entries->size()), out);
        for (const auto& [key, entry] : *value.entries) {
            writeBytes(key.toUtf8(), out);
            writeValue(*schema.values, entry, out, depth + 1);
        }
    }
    writeLong(0, out);
}

void writeRecord(const AvroSchema& schema, const AvroValue& value, QByteArray& out, int depth)
{
    // Fields are matched by position and nothing marks the boundary between them, so the item
    // count must equal the field count.
    if (value.kind != AvroValue::Kind::Record || !value.items || value.items->size() != schema.fields.size())
        mismatch(schema, value);
    for (size_t i = 0; i < schema.fields.size(); ++i) {
        const AvroField& field = schema.fields[i];
        const AvroValue& fieldValue = (*value.items)[i];
        // Checked ahead of the write so that the error names the field and its position, which the
        // general mismatch does not.
        if (fieldValue.isNull() && !field.schema->isNullable())
            throw std::invalid_argument("Field " + field.name.toStdString()
                + " type:" + AvroSchema::typeName(field.schema->type).toUpper().toStdString()
                + " pos:" + std::to_string(i) + " does not accept null values");
        writeValue(*field.schema, fieldValue, out, depth + 1);
    }
}

void writeValue(const AvroSchema& schema, const AvroValue& value, QByteArray& out, int depth)
{
    if (depth > kMaxDepth)
        throw std::invalid_argument("Avro value is nested too deeply");
    // Unions come before writeLogical: the value has to meet the type of its branch, and against
    // the union's own type a Date or Decimal would be refused.
    if (schema.type == AvroType::Union)
        return writeUnion(schema, value, out, depth);
    // Logical kinds must be caught before the switch, since writePrimitive does not accept them.
    if (writeLogical(schema, value, out))
        return;
    switch (schema.type) {
    case AvroType::Array:
        return writeArray(schema, value, out, depth);
    case AvroType::Map:
        return writeMap(schema, value, out, depth);
    case AvroType::Record:
        return writeRecord(schema, value, out, depth);
    default:
        return writePrimitive(schema, value, out);
    }
}

// Cursor over a borrowed buffer, which must outlive it. Reads go through take, which checks the
// bounds and moves the position.
class Reader
{
public:
    // The allowance grows with the bytes from position to the end of the buffer. m_budget keeps
    // the starting figure for the error text while m_valuesLeft runs down; it must stay declared
    // before m_valuesLeft, which is initialised from it.
    Reader(const char* data, qsizetype size, qsizetype position)
        : m_data(data)
        , m_size(size)
        , m_position(position)
        , m_budget(AvroBinary::valueBudget(size - position))
        , m_valuesLeft(m_budget)
    { }

    qsizetype position() const { return m_position; }

    std::int64_t readLong()
    {
        std::uint64_t n = 0;
        // Ten groups of seven bits cover 64 bits; if the tenth byte still announces another, the
        // encoding is refused.
        for (int shift = 0; shift < 70; shift += 7) {
            const std::uint8_t byte = std::uint8_t(take(1)[0]);
            n |= std::uint64_t(byte & 0x7F) << shift;
            // Undoes the zigzag, with the low bit as the sign: a byte 0x03 gives 1 ^ -1 = -2, and
            // 0x04 gives 2 ^ 0 = 2.
            if (!(byte & 0x80))
                return std::int64_t(n >> 1) ^ -std::int64_t(n & 1);
        }
        throw std::runtime_error("Invalid long encoding");
    }

    std::int32_t readInt()
    {
        const std::int64_t value = readLong();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            throw std::runtime_error("Invalid int encoding");
        return std::int32_t(value);
    }

    const char* take(qsizetype count)
    {
        // Comparing with the bytes left, instead of adding count to the position, keeps a huge
        // count from overflowing.
        if (count < 0 || count > m_size - m_position)
            throw std::runtime_error("Data ran out: " + std::to_string(count) + " bytes needed, "
                + std::to_string(m_size - m_position) + " left");
        const char* at = m_data + m_position;
        m_position += count;
        return at;
    }

    QByteArray readBytes()
    {
        const std::int64_t length = readLong();
        // The length is checked while still 64 bits wide, ahead of the cast and of the allocation.
        if (length < 0 || length > m_size - m_position)
            throw std::runtime_error(
                "Malformed data. Length is negative or beyond the data: " + std::to_string(length));
        return QByteArray(take(qsizetype(length)), qsizetype(length));
    }

    // A block count; a negative count is followed by the block's byte size.
    std::int64_t readBlockCount()
    {
        std::int64_t count = readLong();
        if (count < 0) {
            // The smallest 64-bit integer has no positive counterpart, so negating it would
            // overflow.
            if (count == std::numeric_limits<std::int64_t>::min())
                throw std::runtime_error("Invalid block count");
            count = -count;
            // The items are decoded in any case, so the block's byte size is read just to move
            // past it.
            readLong();
        }
        // Null items take no bytes: the count of the whole datum is bounded.
        if (count > m_valuesLeft)
            throw std::runtime_error("Block count " + std::to_string(count) + " is beyond the data");
        // The whole block is paid for up front, so the loops in readArray and readMap do not
        // charge per item. The allowance spans blocks, so many small ones add up.
        m_valuesLeft -= count;
        return count;
    }

    // Counts values about to be read (record fields, a union's branch); array and
    // map items count with their block.
    void charge(std::int64_t values)
    {
        if (values > m_valuesLeft)
            throw std::runtime_error(AvroBinary::tooLargeText(m_budget));
        m_valuesLeft -= values;
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_position;
    std::int64_t m_budget;
    std::int64_t m_valuesLeft;
};

// The unscaled value of a decimal without the bytes that only repeat its sign.
QByteArray withoutSignExtension(const QByteArray& bytes)
{
    qsizetype start = 0;
    // A leading byte is spare when it is 00 before a clear top bit or FF before a set one: 00 00
    // 7F shrinks to 7F, but 00 80 stays, since 80 alone would be negative. The last byte is kept
    // whatever it is.
    while (start + 1 < bytes.size()) {
        const auto first = std::uint8_t(bytes[start]);
        const bool nextNegative = std::uint8_t(bytes[start + 1]) & 0x80;
        if (!((first == 0x00 && !nextNegative) || (first == 0xFF && nextNegative)))
            break;
        ++start;
    }
    return start == 0 ? bytes : bytes.mid(start);
}

QString decimalText(const QByteArray& bytes, const AvroSchema& schema)
{
    // Stripping comes first so that a small number in a wide fixed is judged by its real length,
    // not by its padding.
    const QByteArray unscaled = withoutSignExtension(bytes);
    // Less than 10^precision takes at most precision * log2(10) bits and a sign bit.
    const std::int64_t fitting = (std::int64_t(schema.precision) * 3322 / 1000 + 1) / 8 + 1;
    // For precision 10 the bound is (33 + 1) / 8 + 1 = 5 bytes. It limits the length and does not
    // count digits.
    if (unscaled.size() > fitting)
        throw std::runtime_error("Decimal of " + std::to_string(unscaled.size()) + " bytes is beyond its precision of "
            + std::to_string(schema.precision) + " digits");
    if (unscaled.size() > AvroBinary::kMaxDecimalBytes)
        throw std::runtime_error("Decimal of " + std::to_string(unscaled.size()) + " bytes is too large to show");
    return AvroBinary::bytesToUnscaled(unscaled);
}

AvroValue readValue(const AvroSchema& schema, Reader& reader, bool logical, int depth);

AvroValue readArray(const AvroSchema& schema, Reader& reader, bool logical, int depth)
{
    std::vector<AvroValue> elements;
    // Blocks follow one another until a zero count. Their items are already charged when the inner
    // loop starts, so even items that take no bytes cannot run on without end.
    for (std::int64_t count = reader.readBlockCount(); count != 0; count = reader.readBlockCount())
        for (std::int64_t i = 0; i < count; ++i)
            elements.push_back(readValue(*schema.items, reader, logical, depth + 1));
    return AvroValue::ofArray(std::move(elements));
}

AvroValue readMap(const AvroSchema& schema, Reader& reader, bool logical, int depth)
{
    std::vector<std::pair<QString, AvroValue>> entries;
    for (std::int64_t count = reader.readBlockCount(); count != 0; count = reader.readBlockCount())
        for (std::int64_t i = 0; i < count; ++i) {
            // The key needs its own statement: as arguments of one call, key and value could be
            // read in either order and take each other's bytes.
            QString key = QString::fromUtf8(reader.readBytes());
            entries.emplace_back(std::move(key), readValue(*schema.values, reader, logical, depth + 1));
        }
    return AvroValue::ofMap(std::move(entries));
}

AvroValue readRecord(const AvroSchema& schema, Reader& reader, bool logical, int depth)
{
    // Charged before ofRecord runs, so a record beyond the allowance is refused ahead of building
    // its value. The loop below relies on ofRecord leaving one slot per field.
    reader.charge(std::int64_t(schema.fields.size()));
    AvroValue record = AvroValue::ofRecord(&schema);
    for (size_t i = 0; i < schema.fields.size(); ++i)
        (*record.items)[i] = readValue(*schema.fields[i].schema, reader, logical, depth + 1);
    return record;
}

AvroValue readUnion(const AvroSchema& schema, Reader& reader, bool logical, int depth)
{
    const std::int64_t index = reader.readLong();
    if (index < 0 || size_t(index) >= schema.branches.size())
        throw std::runtime_error("Union index " + std::to_string(index) + " out of range");
    reader.charge(1);
    AvroValue value = readValue(*schema.branches[size_t(index)], reader, logical, depth + 1);
    // Remembered so that resolveBranch writes the value back to the same branch even where several
    // would fit.
    value.branch = int(index);
    return value;
}

// With logical unset, logical types are ignored and the base value is returned, for example a
// plain Int for a date.
AvroValue readValue(const AvroSchema& schema, Reader& reader, bool logical, int depth)
{
    if (depth > kMaxDepth)
        throw std::runtime_error("Avro value is nested too deeply");
    switch (schema.type) {
    case AvroType::Null:
        return AvroValue::null();
    case AvroType::Boolean:
        return AvroValue::ofBoolean(*reader.take(1) != 0);
    case AvroType::Int: {
        const std::int32_t value = reader.readInt();
        if (logical && schema.logicalType == QLatin1String("date")) {
            AvroValue v;
            v.kind = AvroValue::Kind::Date;
            v.number = value;
            return v;
        }
        if (logical && schema.logicalType == QLatin1String("time-millis")) {
            AvroValue v;
            v.kind = AvroValue::Kind::TimeOfDay;
            v.number = std::int64_t(value) * 1000000;
            return v;
        }
        return AvroValue::ofInt(value);
    }
    case AvroType::Long: {
        const std::int64_t value = reader.readLong();
        if (logical && schema.logicalType) {
            const QString& lt = *schema.logicalType;
            if (lt == QLatin1String("time-micros")) {
                AvroValue v;
                v.kind = AvroValue::Kind::TimeOfDay;
                v.number = common::util::saturatingMultiply(value, 1000);
                return v;
            }
            // The parser lets a long carry time-micros or one of four timestamp types, so at this
            // point the ending gives the unit and the start tells local from instant.
            const bool micros = lt.endsWith(QLatin1String("micros"));
            const std::int64_t unit = micros ? 1000000 : 1000;
            AvroValue v;
            v.kind = lt.startsWith(QLatin1String("local")) ? AvroValue::Kind::LocalDateTime : AvroValue::Kind::Instant;
            // Floor division keeps nanos from going negative before the epoch: -1500 ms gives -2
            // seconds and (-1500 + 2000) * 1000000 = 500000000 nanoseconds.
            v.number = floorDiv(value, unit);
            v.nanos = std::int32_t((value - v.number * unit) * (1000000000 / unit));
            return v;
        }
        return AvroValue::ofLong(value);
    }
    case AvroType::Float: {
        float f = 0;
        std::memcpy(&f, reader.take(4), 4);
        return AvroValue::ofFloat(f);
    }
    case AvroType::Double: {
        double d = 0;
        std::memcpy(&d, reader.take(8), 8);
        return AvroValue::ofDouble(d);
    }
    case AvroType::String: {
        const QByteArray bytes = reader.readBytes();
        if (logical && schema.logicalType == QLatin1String("uuid")) {
            const QUuid uuid = QUuid::fromString(QLatin1String(bytes));
            // QUuid answers unparsable text with the null UUID, which is also a valid value, so
            // the text itself has to tell the two apart.
            if (uuid.isNull() && bytes != "00000000-0000-0000-0000-000000000000")
                throw std::runtime_error("Invalid UUID string: " + bytes.toStdString());
            AvroValue v;
            v.kind = AvroValue::Kind::Uuid;
            // The text is rebuilt from the parsed value, so upper-case hex digits come back in
            // lower case.
            v.text = uuid.toString(QUuid::WithoutBraces);
            return v;
        }
        return AvroValue::ofString(QString::fromUtf8(bytes));
    }
    case AvroType::Bytes:
    case AvroType::Fixed: {
        QByteArray bytes = schema.type == AvroType::Bytes ? reader.readBytes()
                                                          : QByteArray(reader.take(schema.fixedSize), schema.fixedSize);
        if (logical && schema.logicalType == QLatin1String("decimal")) {
            AvroValue v;
            v.kind = AvroValue::Kind::Decimal;
            v.text = decimalText(bytes, schema);
            v.scale = schema.scale;
            return v;
        }
        return schema.type == AvroType::Bytes ? AvroValue::ofBytes(std::move(bytes))
                                              : AvroValue::ofFixed(&schema, std::move(bytes));
    }
    case AvroType::Enum: {
        const std::int64_t index = reader.readLong();
        if (index < 0 || index >= schema.symbols.size())
            throw std::runtime_error("Enum index " + std::to_string(index) + " out of range");
        return AvroValue::ofEnum(&schema, schema.symbols.at(qsizetype(index)));
    }
    case AvroType::Array:
        return readArray(schema, reader, logical, depth);
    case AvroType::Map:
        return readMap(schema, reader, logical, depth);
    case AvroType::Record:
        return readRecord(schema, reader, logical, depth);
    case AvroType::Union:
        return readUnion(schema, reader, logical, depth);
    }
    throw std::logic_error("unknown Avro type");
}

} // namespace

// Does not roll back: after an exception, out still holds the bytes appended so far, and the
// caller has to discard them.
void AvroBinary::write(const AvroSchema& schema, const AvroValue& value, QByteArray& out)
{
    writeValue(schema, value, out, 0);
}

AvroValue AvroBinary::read(
    const AvroSchema& schema, const char* data, qsizetype size, qsizetype* position, bool logicalTypes)
{
    Reader reader(data, size, *position);
    reader.charge(1);
    // The caller's position moves after the whole datum has been read; an exception leaves it
    // where it was.
    AvroValue value = readValue(schema, reader, logicalTypes, 0);
    *position = reader.position();
    return value;
}

QByteArray AvroBinary::unscaledToBytes(const QString& digitsText)
{
    bool negative = digitsText.startsWith(QLatin1Char('-'));
    std::string digits
        = (negative || digitsText.startsWith(QLatin1Char('+')) ? digitsText.mid(1) : digitsText).toStdString();
    // Magnitude in base 256, little-endian, by repeated division.
    std::vector<std::uint8_t> magnitude;
    std::vector<int> number;
    for (char c : digits) {
        if (c < '0' || c > '9')
            throw std::invalid_argument("Invalid decimal digits: " + digitsText.toStdString());
        number.push_back(c - '0');
    }
    // Each round is a long division by 256 whose remainder is the next byte, lowest first: 300
    // leaves 44 with quotient 1, then 1 with nothing left, which ends as 01 2C.
    while (!number.empty() && !(number.size() == 1 && number[0] == 0)) {
        std::vector<int> quotient;
        int remainder = 0;
        for (int digit : number) {
            const int current = remainder * 10 + digit;
            const int q = current / 256;
            remainder = current % 256;
            if (!quotient.empty() || q != 0)
                quotient.push_back(q);
        }
        magnitude.push_back(std::uint8_t(remainder));
        number = std::move(quotient);
    }
    if (magnitude.empty())
        return QByteArray(1, '\0');
    if (negative) {
        // Two's complement: invert and add one over magnitude with room for the sign.
        magnitude.push_back(0);
        int carry = 1;
        for (auto& byte : magnitude) {
            const int v = int(std::uint8_t(~byte)) + carry;
            byte = std::uint8_t(v & 0xFF);
            carry = v >> 8;
        }
        // An FF on top is spare while the byte below has its own top bit set: -128 is 80 FF here,
        // low byte first, and shrinks to 80. -200 is 38 FF and keeps its FF, because 38 alone
        // would be positive.
        while (magnitude.size() > 1 && magnitude.back() == 0xFF && (magnitude[magnitude.size() - 2] & 0x80))
            magnitude.pop_back();
    } else {
        // A positive number whose top bit is set would read as negative, so 200 becomes 00 C8.
        if (magnitude.back() & 0x80)
            magnitude.push_back(0);
    }
    QByteArray out;
    for (auto it = magnitude.rbegin(); it != magnitude.rend(); ++it)
        out.append(char(*it));
    return out;
}

QString AvroBinary::bytesToUnscaled(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("0");
    std::vector<std::uint8_t> value(bytes.begin(), bytes.end());
    // The sign must be noted before the loop below overwrites the bytes: 85 has its top bit set,
    // inverts to 7A, and adding one gives 7B, so the result is -123.
    const bool negative = value[0] & 0x80;
    if (negative) {
        // Magnitude = two's complement of the value.
        int carry = 1;
        for (auto it = value.rbegin(); it != value.rend(); ++it) {
            const int v = int(std::uint8_t(~*it)) + carry;
            *it = std::uint8_t(v & 0xFF);
            carry = v >> 8;
        }
    }
    // Base-256 big-endian to limbs of nine decimal digits, least significant
    // first, three bytes at a time.
    constexpr std::uint64_t kLimb = 1000000000;
    std::vector<std::uint32_t> limbs;
    limbs.reserve(value.size() * 3 / 10 + 1);
    // The odd bytes go first so that the later steps take whole groups of three: 5 bytes are read
    // as 2 and then 3.
    const size_t head = value.size() % 3;
    for (size_t at = 0; at < value.size();) {
        const size_t take = at == 0 && head != 0 ? head : 3;
        std::uint64_t carry = 0;
        for (size_t i = 0; i < take; ++i)
            carry = (carry << 8) | value[at + i];
        at += take;
        for (std::uint32_t& limb : limbs) {
            // Multiplies the number so far by 256 for each byte taken and adds the new bytes. A
            // limb below 10^9 shifted by at most 24 bits stays under 2^54, so the 64-bit sum
            // cannot overflow.
            const std::uint64_t v = (std::uint64_t(limb) << (8 * take)) + carry;
            limb = std::uint32_t(v % kLimb);
            carry = v / kLimb;
        }
        while (carry) {
            limbs.push_back(std::uint32_t(carry % kLimb));
            carry /= kLimb;
        }
    }
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
    if (limbs.empty())
        return QStringLiteral("0");
    std::string digits = negative ? "-" : "";
    digits += std::to_string(limbs.back());
    char nine[10];
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        // Lower limbs are padded to nine digits, or their zeros would vanish: limbs 7 and 5 stand
        // for 5000000007, printed as 5 and 000000007.
        std::snprintf(nine, sizeof nine, "%09u", unsigned(*it));
        digits += nine;
    }
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

std::int64_t AvroBinary::valueBudget(qsizetype datumBytes)
{
    // Ten bytes allow 80 + 10000 = 10080 values; from 260894 bytes on, the cap of 2097152 applies.
    return std::min(std::int64_t(datumBytes) * 8 + kValueAllowance, kMaxValues);
}

std::string AvroBinary::tooLargeText(std::int64_t budget)
{
    return "The datum is too large to show: it makes more than " + std::to_string(budget) + " values";
}

} // namespace orvanta::avro
