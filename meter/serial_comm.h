#pragma once

#include "meter/comm.h"
#include "meter/line_settings.h"

#include <QSerialPort>

namespace meter {

// Comm over a real serial port (QSerialPort). COMn is found through the platform seam,
// so on Linux it may be a USB adapter or a pseudo-terminal that a simulator links there.
class SerialComm : public Comm {
public:
    SerialComm();
    ~SerialComm() override;

    // A device to open instead of the one COMn names, for a tool told the device itself;
    // empty goes back to CommPort. Written only while closed.
    void setDevice(const QString& device);

    void setCommPort(int n) override;
    int CommPort() const override;
    void setSettings(const QString& settings) override;
    QString Settings() const override;
    bool setPortOpen(bool open) override;
    bool PortOpen() const override;
    QString errorText() const override;
    PortFailure failure() const override;
    bool setOutput(const QByteArray& bytes) override;
    int InBufferCount() override;
    void setInputLen(int length) override;
    int InputLen() const override;
    QByteArray Input() override;

private:
    bool open();
    bool close();
    QString applyLineSettings(const LineSettings& line);
    QString failure(const QString& reason) const;
    // Keeps a failure both as the operator's text (the reason in the program's words) and as
    // values.
    void fail(PortProblem problem, const QString& reason, const QString& systemError = {});
    void failOpen(QSerialPort::SerialPortError error);

    QSerialPort port_;
    int commPort_ = 1;
    QString chosenDevice_;
    QString device_;
    QString settings_ = QStringLiteral("9600,n,8,1");
    int inputLen_ = 0;
    QString errorText_;
    PortFailure failure_;
    std::chrono::nanoseconds byteTime_{};
    // When the last byte handed over will have left the line.
    std::chrono::steady_clock::time_point lineFreeAt_{};
};

} // namespace meter
