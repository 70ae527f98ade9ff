#include "serial_comm.h"

#include "ui/platform_paths.h"

#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>

#include <algorithm>
#include <climits>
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
    case QSerialPort::PermissionError:
        return QStringLiteral("нет доступа: порт занят другой программой или у пользователя нет "
                              "прав на него (в Linux нужно членство в группе dialout)");
    case QSerialPort::OpenError:
        return QStringLiteral("порт уже открыт");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("устройство не является последовательным портом");
    default:
        return QStringLiteral("порт не открывается");
    }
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
// kind, so each is looked up once.
bool carriesFrames(const QString& device)
{
    static QHash<QString, bool> known;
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
    // When the far end vanishes (a pseudo-terminal whose master closed, an unplugged
    // adapter) the port reports read errors without end; closing stops the storm and the
    // waiting command runs into its poll limit. Queued, because the port is still inside
    // its own read path when it reports.
    QObject::connect(
        &port_, &QSerialPort::errorOccurred, &port_,
        [this](QSerialPort::SerialPortError error) {
            if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError)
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

void SerialComm::setPortOpen(bool open)
{
    if (open)
        this->open();
    else
        close();
}

bool SerialComm::PortOpen() const
{
    return port_.isOpen();
}

QString SerialComm::openError() const
{
    return openError_;
}

void SerialComm::open()
{
    if (port_.isOpen())
        return;
    openError_.clear();
    device_ = platform::serialDeviceName(commPort_);
    port_.setPortName(device_);
    const auto line = parseLineSettings(settings_);
    if (!line) {
        openError_ = failure(QStringLiteral("неверные параметры линии «%1»").arg(settings_));
        return;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        openError_ = failure(openFailureReason(port_.error()) +
                             QStringLiteral(" (%1)").arg(port_.errorString()));
        port_.clearError();
        return;
    }
    if (const QString refused = applyLineSettings(*line); !refused.isEmpty()) {
        port_.close();
        openError_ = failure(refused);
        return;
    }
    // Some meter heads draw power from DTR. A pseudo-terminal has no modem lines and
    // refuses the request, which costs nothing there.
    port_.setDataTerminalReady(true);
    port_.clearError();
    port_.clear(QSerialPort::Input);
    byteTime_ = byteTime(*line);
    lineFreeAt_ = {};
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
    return QStringLiteral("COM%1 (%2): %3").arg(commPort_).arg(device_, reason);
}

void SerialComm::close()
{
    if (!port_.isOpen())
        return;
    // Hand every queued byte to the driver, then give the driver the wire time of what it
    // still holds: closing puts the line back to the settings it had before the open at
    // once, and a byte still in the driver would go out garbled at the old speed.
    while (port_.bytesToWrite() > 0 && port_.waitForBytesWritten(kDrainTimeoutMs)) {
    }
    std::this_thread::sleep_until(lineFreeAt_ + kDrainMarginBytes * byteTime_ + kAdapterDelay);
    port_.close();
}

void SerialComm::setOutput(const QByteArray& bytes)
{
    if (!port_.isOpen())
        return;
    port_.write(bytes);
    port_.flush();
    lineFreeAt_ =
        std::max(lineFreeAt_, std::chrono::steady_clock::now()) + bytes.size() * byteTime_;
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

void SerialComm::waitForInput(std::chrono::nanoseconds time)
{
    using Clock = std::chrono::steady_clock;
    if (time >= std::chrono::milliseconds(1) && port_.isOpen() && port_.bytesAvailable() == 0) {
        port_.waitForReadyRead(
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count()));
        port_.clearError();
        return;
    }
    // Shorter than the system's timer can sleep: wait out the slot on the clock and leave
    // the descriptor to the next event pump, which reads whatever arrived meanwhile.
    const auto deadline = Clock::now() + time;
    while (Clock::now() < deadline) {
    }
}

} // namespace meter
