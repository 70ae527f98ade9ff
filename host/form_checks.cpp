#include "host/form_checks.h"

#include "host/faceless_classes.h"

#include <QSet>

namespace host {

namespace {

constexpr const char* kAnchorelProperties[] = {"BoundControls", "BoundTop", "BoundBottom",
                                               "BoundRight", "BoundLeft"};

const FormControl* findControl(const FormControl& form, const QString& key)
{
    if (nameKey(form.name) == key)
        return &form;
    for (const FormControl* c : allControls(form)) {
        if (nameKey(c->name) == key)
            return c;
    }
    return nullptr;
}

class Checker {
public:
    Checker(const FormControl& form, const QHash<QString, int>& lines) : form_(form), lines_(lines)
    {}

    QStringList run()
    {
        visit(form_);
        return warnings_;
    }

private:
    void warn(const FormControl& c, const QString& message)
    {
        warnings_.append(QStringLiteral("line %1: %2: %3")
                             .arg(lines_.value(nameKey(c.name)))
                             .arg(c.name, message));
    }

    void visit(const FormControl& container)
    {
        for (const FormControl& c : container.children) {
            checkSize(c);
            if (c.kind == ControlKind::Anchorel)
                checkAnchorel(c);
            if (c.kind != ControlKind::Menu)
                visit(c);
        }
    }

    void checkSize(const FormControl& c)
    {
        const bool sized = c.kind != ControlKind::Line && c.kind != ControlKind::Timer &&
                           c.kind != ControlKind::Anchorel && c.kind != ControlKind::Menu &&
                           !isFacelessClass(c.className);
        if (sized && c.visible && (c.width == 0 || c.height == 0))
            warn(c, QStringLiteral("a visible control without a size (%1 x %2 twips)")
                        .arg(c.width)
                        .arg(c.height));
    }

    void checkAnchorel(const FormControl& a)
    {
        const FormControl* container = &form_;
        if (!a.bindTo.isEmpty()) {
            const FormControl* named = findControl(form_, nameKey(a.bindTo));
            if (!named || (named != &form_ && named->kind != ControlKind::PictureBox)) {
                warn(a, QStringLiteral("BindTo %1 is no picture box or form, so the control binds "
                                       "nothing")
                            .arg(a.bindTo));
                return;
            }
            container = named;
        }
        QString list;
        bool listSet = false;
        for (const BagEntry& e : a.bag) {
            const auto* text = std::get_if<QString>(&e.value);
            bool known = false;
            for (const char* p : kAnchorelProperties)
                known = known || e.name.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
            if (!known) {
                warn(a, QStringLiteral("%1 is no property of an Anchorel").arg(e.name));
                continue;
            }
            if (!text) {
                warn(a, QStringLiteral("%1 should be a quoted string").arg(e.name));
                continue;
            }
            if (e.name.compare(u"BoundControls", Qt::CaseInsensitive) == 0) {
                list = *text;
                listSet = true;
            }
        }
        const QStringList entries =
            listSet ? list.left(list.lastIndexOf(u';') + 1).split(u';', Qt::KeepEmptyParts)
                    : QStringList{QStringLiteral("Button1"), QString()};
        const qsizetype count = entries.size() - 1;
        if (listSet && !list.isEmpty() && !list.endsWith(u';'))
            warn(a, QStringLiteral("BoundControls ends without \";\": \"%1\" is no entry")
                        .arg(list.mid(list.lastIndexOf(u';') + 1)));
        QSet<QString> children;
        for (const FormControl& c : container->children)
            children.insert(nameKey(c.name));
        for (qsizetype i = 0; i < count && listSet; ++i) {
            if (!entries[i].isEmpty() && !children.contains(nameKey(entries[i])))
                warn(a, QStringLiteral("BoundControls names %1, which is no control of %2")
                            .arg(entries[i], container->name));
        }
        for (const BagEntry& e : a.bag) {
            const auto* text = std::get_if<QString>(&e.value);
            if (!text || e.name.compare(u"BoundControls", Qt::CaseInsensitive) == 0 ||
                !e.name.startsWith(QLatin1String("Bound"), Qt::CaseInsensitive))
                continue;
            const bool letters = std::all_of(text->begin(), text->end(),
                                             [](QChar c) { return c == u'T' || c == u'F'; });
            if (!letters)
                warn(a, QStringLiteral("%1 \"%2\" holds other letters than T and F")
                            .arg(e.name, *text));
            if (text->size() > count)
                warn(a, QStringLiteral("%1 \"%2\" is longer than the %3 entries of BoundControls")
                            .arg(e.name, *text)
                            .arg(count));
        }
    }

    const FormControl& form_;
    const QHash<QString, int>& lines_;
    QStringList warnings_;
};

} // namespace

QStringList checkForm(const FormControl& form, const QHash<QString, int>& lines)
{
    return Checker(form, lines).run();
}

} // namespace host
