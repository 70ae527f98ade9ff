#include "ctl/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ctl {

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

} // namespace ctl
