// libFuzzer entry for the Avro binary reader: the input is a schema (JSON
// text) and, after a zero byte, the datum read against it. Inputs without a
// zero byte are read against a fixed schema that uses every type.
#include "avro/AvroBinary.h"
#include "avro/AvroSchema.h"
#include "fuzz/FuzzInput.h"

#include <stdexcept>

using namespace orvanta::avro;

namespace {

// Runs the Avro reader over one input twice, once with logical types off and once with them on,
// and writes back whatever value comes out with the same schema. The schema is either this
// constant, parsed once, or the text in front of the first zero byte. The record's last field
// refers to R itself, so nesting depth is decided by the datum. Exceptions derived from
// std::exception are the expected answer to bad input.
const char* const kFixedSchema = R"({"type":"record","name":"R","fields":[
 {"name":"n","type":"null"},{"name":"b","type":"boolean"},{"name":"i","type":"int"},
 {"name":"l","type":"long"},{"name":"f","type":"float"},{"name":"d","type":"double"},
 {"name":"by","type":"bytes"},{"name":"s","type":"string"},
 {"name":"e","type":{"type":"enum","name":"E","symbols":["A","B"]}},
 {"name":"a","type":{"type":"array","items":["null","int"]}},
 {"name":"m","type":{"type":"map","values":"string"}},
 {"name":"fx","type":{"type":"fixed","name":"F","size":4}},
 {"name":"dec","type":{"type":"bytes","logicalType":"decimal","precision":20,"scale":4}},
 {"name":"date","type":{"type":"int","logicalType":"date"}},
 {"name":"tm","type":{"type":"int","logicalType":"time-millis"}},
 {"name":"tu","type":{"type":"long","logicalType":"time-micros"}},
 {"name":"ts","type":{"type":"long","logicalType":"timestamp-micros"}},
 {"name":"lts","type":{"type":"long","logicalType":"local-timestamp-millis"}},
 {"name":"u","type":{"type":"string","logicalType":"uuid"}},
 {"name":"next","type":["null","R"]}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace orvanta::tests::fuzz;
    const QByteArray input = bytesOf(data, size);
    // Parsed on the first call only and shared by later inputs. It stands outside the try blocks,
    // so the constant above has to parse.
    static const auto fixed = ParsedAvroSchema::parse(kFixedSchema, {});
    std::shared_ptr<const ParsedAvroSchema> schema = fixed;
    QByteArray datum = input;
    // For example, the text "int" in its JSON quotes, a zero byte and then 02 gives a one-byte
    // datum, which is the int 1 in zigzag coding. Further zero bytes stay in the datum.
    if (input.contains('\0')) {
        const auto [text, bytes] = splitAtZero(input);
        try {
            schema = ParsedAvroSchema::parse(text.toStdString(), {});
        } catch (const std::exception&) {
            // Without a schema there is nothing to read the datum against.
            return 0;
        }
        datum = bytes;
    }
    for (const bool logical : { false, true }) {
        try {
            // Starts at 0 in each pass, so the second pass reads the same bytes.
            qsizetype position = 0;
            const AvroValue value
                = AvroBinary::read(*schema->root(), datum.constData(), datum.size(), &position, logical);
            QByteArray again;
            // Reached only when the read succeeded, so the writer gets values the reader built.
            AvroBinary::write(*schema->root(), value, again);
        } catch (const std::exception&) { }
    }
    return 0;
}
