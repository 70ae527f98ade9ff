#include "serial_comm.h"

#include "meter/port_access_text.h"
#include "platform/platform_paths.h"
#include "platform/port_holder.h"

#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>

#include <algorithm>
#include <climits>
#include <mutex>
#include <thread>

namespace meter {

namespace {

// Longest wait for bytes handed to the port to reach the driver before closing; only a
// port that has stopped sending takes this long.
constexpr int kDrainTimeoutMs = 5000;

// How far the line may lag behind the estimate of its wire time: a transmitter's holding
// and shift registers, and a USB adapter's transfer delay.
constexpr int kDrainMarginBytes = 2;
constexpr std::chrono::milliseconds kAdapterDelay{20};

QString openFailureReason(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("устройство не найдено");
    case QSerialPort::OpenError:
        return QStringLiteral("порт уже открыт");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("устройство не является последовательным портом");
    case QSerialPort::NoError:
    case QSerialPort::PermissionError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
        break;
    }
    return QStringLiteral("порт не открывается");
}

PortProblem openProblem(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortProblem::NotFound;
    case QSerialPort::PermissionError:
        return PortProblem::PermissionDenied;
    case QSerialPort::UnsupportedOperationError:
        return PortProblem::NotSerial;
    case QSerialPort::NoError:
    case QSerialPort::OpenError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
        break;
    }
    return PortProblem::Other;
}

QString canonicalPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// The system lists the serial ports that carry real frames (UARTs, USB adapters, virtual
// COM drivers). A device it does not list, such as a pseudo-terminal, passes bytes with
// no framing at all, so its parity and data bits mean nothing. Listing the ports walks the
// system's device tree, which takes tens of milliseconds, and a device does not change its
// kind, so each is looked up once. Ports opened at once from several threads share the list.
bool carriesFrames(const QString& device)
{
    static std::mutex lock;
    static QHash<QString, bool> known;
    const std::lock_guard guard(lock);
    const QString wanted = canonicalPath(device);
    if (const auto it = known.constFind(wanted); it != known.constEnd())
        return *it;
    const auto ports = QSerialPortInfo::availablePorts();
    const bool listed = std::any_of(ports.begin(), ports.end(), [&](const QSerialPortInfo& info) {
        return info.portName() == device || canonicalPath(info.systemLocation()) == wanted;
    });
    known.insert(wanted, listed);
    return listed;
}

QSerialPort::Parity toQt(LineSettings::Parity parity)
{
    switch (parity) {
    case LineSettings::Parity::None:
        return QSerialPort::NoParity;
    case LineSettings::Parity::Odd:
        return QSerialPort::OddParity;
    case LineSettings::Parity::Even:
        return QSerialPort::EvenParity;
    case LineSettings::Parity::Mark:
        return QSerialPort::MarkParity;
    case LineSettings::Parity::Space:
        return QSerialPort::SpaceParity;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits toQt(LineSettings::StopBits stopBits)
{
    switch (stopBits) {
    case LineSettings::StopBits::One:
        return QSerialPort::OneStop;
    case LineSettings::StopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case LineSettings::StopBits::Two:
        return QSerialPort::TwoStop;
    }
    return QSerialPort::OneStop;
}

} // namespace

SerialComm::SerialComm()
{
    // When the far end vanishes (an unplugged adapter, a pseudo-terminal whose master closed)
    // the port reports read errors without end: the first is kept as the device gone, and
    // closing stops the storm. Queued, because the port is still inside its own read path when
    // it reports; an error of a session that has ended since is no longer the port's.
    QObject::connect(
        &port_, &QSerialPort::errorOccurred, &port_,
        [this](QSerialPort::SerialPortError error) {
            if (!port_.isOpen() || port_.error() != error ||
                (error != QSerialPort::ReadError && error != QSerialPort::ResourceError))
                return;
            // Without the system's words: the port words the read error from whatever errno
            // was left, not from the hangup.
            fail(PortProblem::Gone, QStringLiteral("устройство пропало"));
            port_.close();
        },
        Qt::QueuedConnection);
}

SerialComm::~SerialComm()
{
    close();
}

void SerialComm::setCommPort(int n)
{
    commPort_ = n;
}

void SerialComm::setDevice(const QString& device)
{
    chosenDevice_ = device;
}

int SerialComm::CommPort() const
{
    return commPort_;
}

void SerialComm::setSettings(const QString& settings)
{
    settings_ = settings;
}

QString SerialComm::Settings() const
{
    return settings_;
}

bool SerialComm::setPortOpen(bool open)
{
    return open ? this->open() : close();
}

bool SerialComm::PortOpen() const
{
    return port_.isOpen();
}

QString SerialComm::errorText() const
{
    return errorText_;
}

PortFailure SerialComm::failure() const
{
    return failure_;
}

void SerialComm::fail(PortProblem problem, const QString& reason, const QString& systemError)
{
    errorText_ = failure(reason);
    failure_.problem = problem;
    failure_.port = chosenDevice_.isEmpty() ? QStringLiteral("COM%1").arg(commPort_) : QString();
    failure_.device = device_;
    failure_.systemError = systemError;
    failure_.settings = settings_;
}

// The system says "permission" alike for a port another program holds (its lock file, or the
// terminal's exclusive mode) and for a device the user may not open; the two need different
// remedies, so the holder and the device's permissions are looked at, and the operator is told
// which it is rather than the system's words for both.
void SerialComm::failOpen(QSerialPort::SerialPortError error)
{
    const QString systemError = port_.errorString();
    if (openProblem(error) != PortProblem::PermissionDenied) {
        fail(openProblem(error),
             openFailureReason(error) + QStringLiteral(" (%1)").arg(systemError), systemError);
        return;
    }
    const QString holder = platform::serialPortHolder(device_);
    if (holder.isEmpty() && platform::deviceAccessDenied(device_))
        fail(PortProblem::PermissionDenied,
             forbiddenDeviceText(platform::deviceGroupToJoin(device_)), systemError);
    else
        fail(PortProblem::Busy, busyPortText(holder), systemError);
    failure_.holder = holder;
}

bool SerialComm::open()
{
    if (port_.isOpen())
        return true;
    errorText_.clear();
    failure_ = {};
    device_ = chosenDevice_.isEmpty() ? platform::serialDeviceName(commPort_) : chosenDevice_;
    port_.setPortName(device_);
    const auto line = parseLineSettings(settings_);
    if (!line) {
        fail(PortProblem::BadSettings,
             QStringLiteral("неверные параметры линии «%1»").arg(settings_));
        return false;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        failOpen(port_.error());
        port_.clearError();
        return false;
    }
    if (const QString refused = applyLineSettings(*line); !refused.isEmpty()) {
        const QString systemError = port_.errorString();
        port_.close();
        fail(PortProblem::SettingsRefused, refused, systemError);
        return false;
    }
    // Some meter heads draw power from DTR. A pseudo-terminal has no modem lines and
    // refuses the request, which costs nothing there.
    port_.setDataTerminalReady(true);
    port_.clearError();
    port_.clear(QSerialPort::Input);
    byteTime_ = byteTime(*line);
    lineFreeAt_ = {};
    return true;
}

QString SerialComm::applyLineSettings(const LineSettings& line)
{
    const auto refusal = [&](const QString& what) {
        return QStringLiteral("порт не принял %1 из параметров «%2» (%3)")
            .arg(what, settings_, port_.errorString());
    };
    // A line at the wrong speed cannot reach the meter on any device.
    if (!port_.setBaudRate(line.speed))
        return refusal(QStringLiteral("скорость"));
    // A refused framing is fatal where frames exist: odd parity dropped on a real line
    // would garble every byte of a write command. A pseudo-terminal refuses some framings
    // (parity, 7 data bits) but carries bytes unframed, so there the request is moot.
    const bool dataBitsOk = port_.setDataBits(static_cast<QSerialPort::DataBits>(line.dataBits));
    const bool parityOk = port_.setParity(toQt(line.parity));
    const bool stopBitsOk = port_.setStopBits(toQt(line.stopBits));
    if (dataBitsOk && parityOk && stopBitsOk)
        return {};
    const QString refusedText = refusal(QStringLiteral("формат кадра"));
    if (carriesFrames(device_))
        return refusedText;
    port_.clearError();
    return {};
}

QString SerialComm::failure(const QString& reason) const
{
    if (!chosenDevice_.isEmpty())
        return QStringLiteral("%1: %2").arg(device_, reason);
    return QStringLiteral("COM%1 (%2): %3").arg(commPort_).arg(device_, reason);
}

bool SerialComm::close()
{
    if (!port_.isOpen())
        return true;
    // Hand every queued byte to the driver, then give the driver the wire time of what it
    // still holds: closing puts the line back to the settings it had before the open at
    // once, and a byte still in the driver would go out garbled at the old speed.
    while (port_.bytesToWrite() > 0 && port_.waitForBytesWritten(kDrainTimeoutMs)) {
    }
    const qint64 unsent = port_.bytesToWrite();
    if (unsent > 0) {
        fail(PortProblem::NotDrained,
             QStringLiteral("не отправлено байт: %1 (%2)").arg(unsent).arg(port_.errorString()),
             port_.errorString());
        failure_.unsent = unsent;
    } else
        std::this_thread::sleep_until(lineFreeAt_ + kDrainMarginBytes * byteTime_ + kAdapterDelay);
    port_.close();
    port_.clearError();
    return unsent == 0;
}

bool SerialComm::setOutput(const QByteArray& bytes)
{
    if (!port_.isOpen()) {
        // A device gone stays the reason: the port closed because of it.
        if (failure_.problem != PortProblem::Gone)
            fail(PortProblem::Closed, QStringLiteral("порт закрыт"));
        return false;
    }
    const qint64 taken = port_.write(bytes);
    port_.flush();
    if (taken != bytes.size()) {
        fail(PortProblem::NotTaken,
             QStringLiteral("порт не принял данные (%1)").arg(port_.errorString()),
             port_.errorString());
        return false;
    }
    lineFreeAt_ =
        std::max(lineFreeAt_, std::chrono::steady_clock::now()) + bytes.size() * byteTime_;
    return true;
}

int SerialComm::InBufferCount()
{
    if (!port_.isOpen())
        return 0;
    return static_cast<int>(std::min<qint64>(port_.bytesAvailable(), INT_MAX));
}

void SerialComm::setInputLen(int length)
{
    inputLen_ = length;
}

int SerialComm::InputLen() const
{
    return inputLen_;
}

QByteArray SerialComm::Input()
{
    if (!port_.isOpen())
        return {};
    return port_.read(inputLen_ > 0 ? inputLen_ : port_.bytesAvailable());
}

} // namespace meter
