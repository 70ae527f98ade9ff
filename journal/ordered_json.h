#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <variant>
#include <vector>

// JSON whose object keys keep the order they were given in: a record reads schema, time, port
// first, as a person and a diff expect, where QJsonObject would sort them.
namespace journal {

struct JsonNode;
using JsonFields = std::vector<std::pair<QString, JsonNode>>;
using JsonItems = std::vector<JsonNode>;

struct JsonNode {
    // A string, number, boolean or null; an array; or an object with ordered keys.
    std::variant<QJsonValue, JsonItems, JsonFields> value;
};

// Indented with four spaces as QJsonDocument indents, or on one line without spaces.
QString jsonText(const JsonNode& node, bool indented);

// The records as one indented array, or with `oneALine` one compact record a line (JSON lines);
// either ends in a newline.
QString jsonRecords(const JsonItems& records, bool oneALine);

// The same fields in a QJsonObject, for a journal record: the database keeps them sorted.
QJsonObject jsonObject(const JsonFields& fields);

} // namespace journal
