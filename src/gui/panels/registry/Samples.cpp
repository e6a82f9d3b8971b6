/*
 * Holds one example schema for each of Avro, JSON Schema and Protobuf, all describing a similar
 * ComplexEvent with fields of many kinds. The create/update dialog puts the chosen text into its
 * editor, where it is checked like typed text. The texts are raw string literals, so every
 * character and line break between the delimiters reaches the editor.
 */
#include "gui/panels/registry/Samples.h"

namespace orvanta::gui::panels::registry {

// The null branch comes first in optionalField's union because Avro matches a field's default
// against the first branch; with "string" first, the null default would be invalid. The price is a
// decimal of scale 2, stored as an unscaled integer: 12345 stands for 123.45, and precision 9 puts
// the largest value at 9999999.99.
QString Samples::avro()
{
    return QString::fromUtf8(R"SAMPLE({
  "type": "record",
  "name": "ComplexEvent",
  "namespace": "com.example.kafka",
  "fields": [
    { "name": "eventId", "type": "string" },
    { "name": "isActive", "type": "boolean" },
    { "name": "age", "type": "int" },
    { "name": "balance", "type": "double" },
    { "name": "fileContent", "type": "bytes" },
    { "name": "eventTime", "type": { "type": "long", "logicalType": "timestamp-millis" } },
    { "name": "status", "type": { "type": "enum", "name": "Status", "symbols": ["SUCCESS", "FAILURE", "PENDING"] } },
    { "name": "tags", "type": { "type": "array", "items": "string" } },
    { "name": "metadata", "type": { "type": "map", "values": "string" } },
    { "name": "optionalField", "type": ["null", "string"], "default": null },
    {
      "name": "address",
      "type": {
        "type": "record",
        "name": "Address",
        "fields": [
          { "name": "street", "type": "string" },
          { "name": "city", "type": "string" },
          { "name": "zip", "type": "int" }
        ]
      }
    },
    { "name": "uuid", "type": { "type": "fixed", "name": "UUID", "size": 16 } },
    { "name": "price", "type": { "type": "bytes", "logicalType": "decimal", "precision": 9, "scale": 2 } },
    { "name": "birthdate", "type": { "type": "int", "logicalType": "date" } }
  ]
})SAMPLE");
}

// Only the five names in the outer "required" list must be present, and "additionalProperties":
// false rejects any key not listed, so a new property has to be declared here before a document
// may carry it. The price is split into whole units and billionths: 12.5 is units 12 and nanos
// 500000000, and the maximum of 999999999 keeps nanos below one unit.
QString Samples::json()
{
    // The named delimiter matters here: descriptions such as "(file content)" end in a parenthesis
    // followed by a quote, which would close a plain raw string early.
    return QString::fromUtf8(R"SAMPLE({
  "$schema": "http://json-schema.org/draft-07/schema#",
  "title": "ComplexEvent",
  "type": "object",
  "properties": {
    "event_id": { "type": "string", "description": "Unique identifier for the event" },
    "is_active": { "type": "boolean", "description": "Indicates if the event is active" },
    "age": { "type": "integer", "minimum": 0, "description": "Age of the user" },
    "balance": { "type": "number", "description": "Account balance" },
    "file_content": { "type": "string", "contentEncoding": "base64", "description": "Base64-encoded binary data (file content)" },
    "event_time": { "type": "string", "format": "date-time", "description": "The time the event occurred" },
    "status": { "type": "string", "enum": ["SUCCESS", "FAILURE", "PENDING"], "description": "The status of the event" },
    "tags": { "type": "array", "items": { "type": "string" }, "description": "Tags associated with the event" },
    "metadata": { "type": "object", "additionalProperties": { "type": "string" }, "description": "Key-value metadata for the event" },
    "address": {
      "type": "object",
      "properties": {
        "street": { "type": "string" },
        "city": { "type": "string" },
        "zip": { "type": "integer" }
      },
      "required": ["street", "city", "zip"],
      "description": "Address associated with the event"
    },
    "optional_field": { "type": ["string", "null"], "description": "An optional field" },
    "uuid": { "type": "string", "pattern": "^[0-9a-fA-F]{16}$", "description": "Fixed-size UUID (16 hexadecimal characters)" },
    "price": {
      "type": "object",
      "properties": {
        "units": { "type": "integer" },
        "nanos": { "type": "integer", "minimum": 0, "maximum": 999999999 }
      },
      "required": ["units", "nanos"],
      "description": "Price represented with decimal precision"
    },
    "birthdate": { "type": "string", "format": "date", "description": "Birth date of the user" }
  },
  "required": ["event_id", "is_active", "event_time", "status", "address"],
  "additionalProperties": false
}
)SAMPLE");
}

// Field numbers, not names, identify the fields in Protobuf's binary form, so each must stay
// unique within its message. The enum opens with a zero value because proto3 requires that and
// uses it as the default.
QString Samples::protobuf()
{
    // The syntax line follows the opening parenthesis directly because it has to be the first
    // statement of a proto file.
    return QString::fromUtf8(R"SAMPLE(syntax = "proto3";

package com.example.kafka;

// An event with fields of many kinds.
message ComplexEvent {
  // Unique identifier of the event.
  string event_id = 1;
  // Whether the event is active.
  bool is_active = 2;
  // Age of the user.
  int32 age = 3;
  // Account balance.
  double balance = 4;
  // Binary file content.
  bytes file_content = 5;
  // When the event occurred.
  google.protobuf.Timestamp event_time = 6;

  // The outcome of the event.
  enum Status {
    STATUS_UNSPECIFIED = 0;
    SUCCESS = 1;
    FAILURE = 2;
    PENDING = 3;
  }
  // Status of the event.
  Status status = 7;
  // Tags of the event.
  repeated string tags = 8;
  // Key-value metadata.
  map<string, string> metadata = 9;

  // A postal address.
  message Address {
    string street = 1;
    string city = 2;
    int32 zip = 3;
  }
  // Address of the event.
  Address address = 10;
  // An optional text.
  google.protobuf.StringValue optional_field = 11;
  // A fixed-size identifier.
  fixed64 uuid = 12;

  // A decimal number in units and nanos.
  message Decimal {
    int64 units = 1;
    int32 nanos = 2;
  }
  // Price with decimal precision.
  Decimal price = 13;
  // Birth date of the user.
  google.protobuf.Timestamp birthdate = 14;
}
)SAMPLE");
}

} // namespace orvanta::gui::panels::registry
