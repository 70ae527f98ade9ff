#include "ctl/speed_cache.h"

#include "ctl/line_speed.h"
#include "ctl/user_text.h"
#include "platform/file_kind.h"
#include "platform/platform_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ctl {

namespace {

constexpr qint64 kLargestFile = 256 * 1024;

} // namespace

void FoundSpeeds::note(const QString& port, int rate)
{
    const std::lock_guard guard(lock_);
    found_[port] = rate;
    known_[port] = rate;
}

std::optional<int> FoundSpeeds::known(const QString& port)
{
    const std::lock_guard guard(lock_);
    const auto found = known_.find(port);
    return found == known_.end() ? std::nullopt : std::optional<int>(found->second);
}

SpeedMemory FoundSpeeds::take()
{
    const std::lock_guard guard(lock_);
    SpeedMemory taken;
    taken.swap(found_);
    return taken;
}

SpeedCache parseSpeedCache(const QByteArray& bytes, const QString& path)
{
    SpeedCache cache;
    const QList<QByteArray> lines = bytes.left(kLargestFile).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const auto rate = space > 0 ? rateOfSpeed(line.left(space), false) : std::nullopt;
        const QString port = space > 0 ? line.mid(space + 1).trimmed() : QString();
        bool clean = !port.isEmpty();
        for (const QChar c : port)
            clean =
                clean && c.category() != QChar::Other_Control && c != QChar::ReplacementCharacter;
        if (!rate || !clean) {
            cache.passedOver.append(QStringLiteral("%1:%2").arg(path).arg(i + 1));
            continue;
        }
        cache.speeds[port] = *rate;
    }
    return cache;
}

QByteArray speedCacheBytes(const SpeedMemory& speeds)
{
    QByteArray bytes = "# The speed each port's meter last answered at under vendrilctl --speed "
                       "auto or probe.\n# vendrilctl rewrites this file: name the meters and "
                       "their speeds in meters.conf.\n";
    for (const auto& [port, rate] : speeds)
        bytes += QByteArray::number(baudOf(rate)) + ' ' + port.toUtf8() + '\n';
    return bytes;
}

QString speedCachePath()
{
    return platform::configRoot() + QStringLiteral("/speeds.cache");
}

SpeedCache loadSpeedCache(const QString& path)
{
    if (!platform::notRegularFileRefusal(path).isEmpty() || !QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseSpeedCache(file.read(kLargestFile), path);
}

QString rememberSpeeds(const SpeedMemory& found, const QString& path)
{
    if (found.empty())
        return {};
    if (const QString refusal = platform::notRegularFileRefusal(path); !refusal.isEmpty())
        return refusal;
    SpeedMemory speeds = loadSpeedCache(path).speeds;
    bool changed = false;
    for (const auto& [port, rate] : found) {
        changed = changed || speeds[port] != rate;
        speeds[port] = rate;
    }
    if (!changed)
        return {};
    if (!platform::makeParentFolders(path))
        return UserText::tr("%1: its folder cannot be made").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(speedCacheBytes(speeds)) < 0 ||
        !file.commit())
        return UserText::tr("%1: cannot be written%2")
            .arg(path, systemReason(QStringLiteral(" (%1)").arg(file.errorString()), {}));
    return {};
}

} // namespace ctl
