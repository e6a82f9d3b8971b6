/*
 * Converts JSON text into record bytes under a given schema. The Avro and JSON routes convert or
 * validate the input and then join a zero byte, the id from schemaId and the payload, so failing
 * input throws and yields no partial record. The Protobuf route delegates the whole job. No state
 * is kept between calls.
 */
#include "pt/serdes/builtin/sr/Serialize.h"

#include "avro/AvroBinary.h"
#include "model/exception/ValidationException.h"
#include "pt/jsonschema/JsonAvroConversion.h"
#include "pt/serdes/builtin/sr/ProtobufSchemas.h"
#include "pt/util/JsonNode.h"

#include <QtCore/QStringList>
#include <nlohmann/json.hpp>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

namespace orvanta::pt::serdes::builtin::sr {

// Writes the highest byte first: id 258 gives 0, 0, 1, 2, which
// SchemaRegistrySerde::extractSchemaIdFromMsg reads back as 258.
QByteArray Serialize::schemaId(std::int32_t id)
{
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((std::uint32_t(id) >> shift) & 0xFF));
    return out;
}

QByteArray Serialize::serializeAvro(const ParsedSchema& schema, std::int32_t id, const QString& input)
{
    if (!schema.avro)
        throw std::invalid_argument("The schema is not an Avro schema");
    const orvanta::avro::AvroSchema& root = *schema.avro->root();
    const orvanta::avro::AvroValue value = jsonschema::JsonAvroConversion::convertJsonToAvro(input, root);
    QByteArray out;
    out.append('\0');
    out.append(schemaId(id));
    // A plain bytes schema is written raw, without the length that Avro's binary form puts in
    // front, so three data bytes make a record of 1 + 4 + 3 = 8 bytes. With a logical type the
    // ordinary encoding applies.
    if (root.type == orvanta::avro::AvroType::Bytes && !root.logicalType) {
        if (value.kind != orvanta::avro::AvroValue::Kind::Bytes)
            throw std::invalid_argument("Unrecognized bytes object of type: " + std::to_string(int(value.kind)));
        out.append(value.bytes);
        return out;
    }
    orvanta::avro::AvroBinary::write(root, value, out);
    return out;
}

QByteArray Serialize::serializeJson(const ParsedSchema& schema, std::int32_t id, const QString& input)
{
    // The input is parsed into two forms: the validator checks document, while tree is what gets
    // written. Text that either parser refuses is reported as invalid JSON.
    util::JsonNode tree;
    nlohmann::json document;
    try {
        tree = util::JsonNode::parse(input.toStdString(), true);
        document = nlohmann::json::parse(input.toStdString());
    } catch (const std::exception&) {
        throw exception::ValidationException(QStringLiteral("'%1' is not valid json").arg(input));
    }
    if (tree.kind() == util::JsonNode::Kind::MISSING)
        throw exception::ValidationException(QStringLiteral("'%1' is not valid json").arg(input));
    nlohmann::json schemaDocument;
    // The validator walks the schema recursively: a deeper schema is refused.
    constexpr int kMaxSchemaNesting = 1000;
    // Runs during the parse, so a schema nested too deeply is stopped before the validator sees
    // it. Returning true keeps the parsed value.
    const nlohmann::json::parser_callback_t boundedDepth
        = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
              if (depth > kMaxSchemaNesting)
                  throw std::invalid_argument(
                      "Invalid JSON Schema: nested deeper than " + std::to_string(kMaxSchemaNesting) + " levels");
              return true;
          };
    try {
        schemaDocument = nlohmann::json::parse(schema.schemaText.toStdString(), boundedDepth);
    } catch (const std::invalid_argument&) {
        // The depth check's message is already complete; the next handler would add the prefix a
        // second time.
        throw;
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("Invalid JSON Schema: ") + e.what());
    }
    valijson::Schema validatorSchema;
    valijson::SchemaParser parser;
    // The adapters refer to the JSON documents and do not own them, so both documents must live
    // until validation ends.
    valijson::adapters::NlohmannJsonAdapter schemaAdapter(schemaDocument);
    parser.populateSchema(schemaAdapter, validatorSchema);
    valijson::Validator validator;
    valijson::ValidationResults results;
    valijson::adapters::NlohmannJsonAdapter target(document);
    // With results passed in, the validator goes on after a violation, so the message can list
    // several.
    if (!validator.validate(validatorSchema, target, &results)) {
        QStringList messages;
        valijson::ValidationResults::Error error;
        while (results.popError(error)) {
            QString context;
            for (const std::string& part : error.context)
                context += QString::fromStdString(part);
            messages << context + QStringLiteral(": ") + QString::fromStdString(error.description);
        }
        throw exception::ValidationException(
            QStringLiteral("'%1' does not fit schema: [%2]").arg(input, messages.join(QStringLiteral(", "))));
    }
    QByteArray out;
    out.append('\0');
    out.append(schemaId(id));
    // The payload is the tree written out again, so its spacing may differ from the input.
    out.append(QByteArray::fromStdString(tree.dump()));
    return out;
}

// The id goes unused on this route; the bytes are exactly what ProtobufSchemas::serialize returns.
QByteArray Serialize::serializeProto(const ParsedSchema& schema, std::int32_t, const QString& input)
{
    return ProtobufSchemas::serialize(schema, input);
}

} // namespace orvanta::pt::serdes::builtin::sr
