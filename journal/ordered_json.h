#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <variant>
#include <vector>

// JSON whose object keys keep the order they were given in: a record reads schema, time, port
// first, as a person and a diff expect, where QJsonObject would sort them.
namespace journal {

struct JsonNode;
struct JsonField;
using JsonFields = std::vector<JsonField>;
using JsonItems = std::vector<JsonNode>;

struct JsonNode {
    // A string, number, boolean or null; an array; or an object with ordered keys.
    std::variant<QJsonValue, JsonItems, JsonFields> value;
};

// A key and its value. A struct defined after the node, not a std::pair: clang instantiates the
// fields' destructor with the node's variant, and a pair of a node not yet complete fails there.
struct JsonField {
    QString first;
    JsonNode second;
};

// Indented with four spaces as QJsonDocument indents, or on one line without spaces.
QString jsonText(const JsonNode& node, bool indented);

// The records as one indented array, or with `oneALine` one compact record a line (JSON lines);
// either ends in a newline.
QString jsonRecords(const JsonItems& records, bool oneALine);

// The same fields in a QJsonObject, for a journal record: the database keeps them sorted.
QJsonObject jsonObject(const JsonFields& fields);

} // namespace journal
