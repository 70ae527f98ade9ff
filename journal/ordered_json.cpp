#include "journal/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace journal {

namespace {

QString scalarText(const QJsonValue& value)
{
    // QJsonDocument writes a scalar only inside a container: the brackets are cut off again.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

void write(const JsonNode& node, bool indented, int depth, QString& out)
{
    const QString newline = indented ? QStringLiteral("\n") : QString();
    const QString inner = indented ? QString((depth + 1) * 4, QLatin1Char(' ')) : QString();
    const QString outer = indented ? QString(depth * 4, QLatin1Char(' ')) : QString();
    if (const auto* scalar = std::get_if<QJsonValue>(&node.value)) {
        out += scalarText(*scalar);
    } else if (const auto* items = std::get_if<JsonItems>(&node.value)) {
        if (items->empty()) {
            out += QStringLiteral("[]");
            return;
        }
        out += QLatin1Char('[') + newline;
        for (std::size_t i = 0; i < items->size(); ++i) {
            out += inner;
            write((*items)[i], indented, depth + 1, out);
            out += (i + 1 < items->size() ? QStringLiteral(",") : QString()) + newline;
        }
        out += outer + QLatin1Char(']');
    } else {
        const auto& fields = std::get<JsonFields>(node.value);
        if (fields.empty()) {
            out += QStringLiteral("{}");
            return;
        }
        out += QLatin1Char('{') + newline;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out += inner + scalarText(fields[i].first) +
                   (indented ? QStringLiteral(": ") : QStringLiteral(":"));
            write(fields[i].second, indented, depth + 1, out);
            out += (i + 1 < fields.size() ? QStringLiteral(",") : QString()) + newline;
        }
        out += outer + QLatin1Char('}');
    }
}

} // namespace

QString jsonText(const JsonNode& node, bool indented)
{
    QString out;
    write(node, indented, 0, out);
    return out;
}

QString jsonRecords(const JsonItems& records, bool oneALine)
{
    if (!oneALine)
        return jsonText({records}, true) + QLatin1Char('\n');
    QString out;
    for (const JsonNode& record : records)
        out += jsonText(record, false) + QLatin1Char('\n');
    return out;
}

namespace {

QJsonValue plainValue(const JsonNode& node)
{
    if (const auto* scalar = std::get_if<QJsonValue>(&node.value))
        return *scalar;
    if (const auto* items = std::get_if<JsonItems>(&node.value)) {
        QJsonArray array;
        for (const JsonNode& item : *items)
            array.append(plainValue(item));
        return array;
    }
    return jsonObject(std::get<JsonFields>(node.value));
}

} // namespace

QJsonObject jsonObject(const JsonFields& fields)
{
    QJsonObject object;
    for (const auto& [key, value] : fields)
        object.insert(key, plainValue(value));
    return object;
}

} // namespace journal
