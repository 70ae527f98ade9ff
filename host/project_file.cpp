#include "host/project_file.h"

#include "host/form_file.h"
#include "host/text_encoding.h"

namespace host {

namespace {

// A value as the IDE writes it: a string in quotes, or bare.
QString unquoted(QStringView value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

} // namespace

ProjectReadResult readProjectFile(QByteArrayView bytes, QByteArrayView codePage)
{
    ProjectReadResult result;
    if (bytes.size() > kMaxProjectFileBytes) {
        result.error = QStringLiteral("the file is larger than %1 bytes").arg(kMaxProjectFileBytes);
        return result;
    }
    if (bytes.contains('\0')) {
        result.error = QStringLiteral("the file is binary, not a project's text");
        return result;
    }
    const auto decoded = decodeText(bytes, codePage);
    if (!decoded) {
        result.error = QStringLiteral("the file is neither UTF-8 nor %1 text")
                           .arg(QString::fromLatin1(codePage));
        return result;
    }
    ClassicProject& p = result.project;
    bool typed = false;
    int number = 0;
    for (const QStringView raw : QStringView(decoded->text).split(u'\n')) {
        ++number;
        const QStringView line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.size() > kMaxLineChars) {
            result.error = QStringLiteral("line %1: the line is longer than %2 characters")
                               .arg(number)
                               .arg(kMaxLineChars);
            return result;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A section of the IDE's own ("[MS Transaction Server]") and its lines follow the
        // project's: nothing after them is the project's.
        if (line.startsWith(u'['))
            break;
        if (eq <= 0) {
            result.error = QStringLiteral("line %1: expected Key=Value").arg(number);
            return result;
        }
        const QStringView key = line.left(eq).trimmed();
        const QString value = unquoted(line.mid(eq + 1));
        const auto is = [&](const char* name) {
            return key.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
        };
        if (!typed) {
            // The IDE writes the project's Type first.
            if (!is("Type")) {
                result.error = QStringLiteral("not a project file: it does not start with Type=");
                return result;
            }
            typed = true;
            continue;
        }
        QStringList* files = is("Form") ? &p.forms : is("UserControl") ? &p.userControls : nullptr;
        if (files) {
            if (value.isEmpty()) {
                result.error = QStringLiteral("line %1: %2 names no file").arg(number).arg(key);
                return result;
            }
            if (p.forms.size() + p.userControls.size() >= kMaxProjectFiles) {
                result.error = QStringLiteral("line %1: the project names more than %2 files")
                                   .arg(number)
                                   .arg(kMaxProjectFiles);
                return result;
            }
            files->append(value);
        } else if (is("Startup")) {
            p.startup = value;
        } else if (is("Name")) {
            p.name = value;
        }
    }
    if (!typed) {
        result.error = QStringLiteral("not a project file: it does not start with Type=");
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace host
