#pragma once

#include <QJsonValue>
#include <QString>

#include <utility>
#include <variant>
#include <vector>

// JSON whose object keys keep the order they were given in: a record reads schema, time, port
// first, as a person and a diff expect, where QJsonObject would sort them.
namespace ctl {

struct JsonNode;
using JsonFields = std::vector<std::pair<QString, JsonNode>>;
using JsonItems = std::vector<JsonNode>;

struct JsonNode {
    // A string, number, boolean or null; an array; or an object with ordered keys.
    std::variant<QJsonValue, JsonItems, JsonFields> value;
};

// Indented with four spaces as QJsonDocument indents, or on one line without spaces.
QString jsonText(const JsonNode& node, bool indented);

} // namespace ctl
