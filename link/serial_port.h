// One COM port of the PC for the controller link.
//
// The port runs a reader thread of its own that waits on the device and on a wake-up for
// shutdown and write requests. Every received byte is handed to the owner on the owner's own
// thread, and the reader waits until the owner has handled it, so the owner sees the bytes one
// by one in arrival order and parses replies without locks. Frames to send are handed to the
// reader thread, which purges both directions and writes them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kt {

// What a port needs from whoever owns it: a place to deliver bytes, and a way to run a piece of
// work on the owner's thread. A window implements it on its event loop; a test implements it
// with a queue it pumps.
class SerialOwner {
public:
    virtual ~SerialOwner() = default;

    // One received byte, on the owner's thread. The next byte waits until this returns.
    virtual void onSerialByte(std::uint8_t byte) = 0;

    // Called from the reader thread: run `task` on the owner's thread soon. A task that can no
    // longer run (the owner is gone) may be dropped; the port does not depend on it.
    virtual void postToOwner(std::function<void()> task) = 0;

    // True when the calling thread is the owner's thread.
    virtual bool isOwnerThread() const = 0;
};

// The comm event the device link waits for: a character received.
constexpr unsigned kEvRxChar = 1;

class CSerialPort {
public:
    static constexpr std::size_t kWriteBufferSize = 256;   // the longest frame of the link has 13

    CSerialPort();
    ~CSerialPort();   // close: DTR and RTS drop, the reader thread ends, the device is released
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens COM `portNumber` (through the port map) exclusively, in raw mode with the given
    // settings; parity 'N', 'E' or 'O', stop bits 1 or 2. False when the device cannot be
    // opened: absent, not a serial device, held by another program, no rights. Received bytes
    // reach the owner only when `eventMask` holds kEvRxChar (the device link always passes it).
    bool open(SerialOwner* owner, unsigned portNumber, unsigned baud, char parity,
              unsigned dataBits, unsigned stopBits, unsigned eventMask, unsigned writeBufferSize);

    // The same for a device path (the port map's work already done).
    bool openPath(SerialOwner* owner, const std::string& devicePath, unsigned baud, char parity,
                  unsigned dataBits, unsigned stopBits, unsigned eventMask,
                  unsigned writeBufferSize);

    // Starts the reader thread; call once after a successful open.
    bool startMonitoring();

    // Hands a frame of at most 256 bytes to the reader thread and returns at once; a second
    // write before the first was performed replaces it. Longer frames are cut to 256 bytes.
    void write(const std::uint8_t* bytes, std::size_t length);

    // False once the reader thread has ended (or never started): after a close, or when the
    // device went away (a USB adapter pulled out, the far end of a pseudo-terminal closed).
    bool isThreadAlive() const;

    // Closes the port now; the destructor does the same. Safe from any thread but the reader's.
    void close();

    unsigned portNumber() const { return portNumber_; }
    unsigned baud() const { return baud_; }
    const std::string& devicePath() const { return devicePath_; }

private:
    struct Delivery;   // the hand-over of one byte between the reader and the owner's thread

    void readerThread();
    // Reads what the driver holds and delivers it byte by byte; false when the device is gone.
    bool receiveLoop();
    // Purges both directions and writes the pending frame; false when the device is gone.
    bool performWrite();
    // Waits until the owner has handled `byte`; false when shutdown came first.
    bool deliver(std::uint8_t byte);
    void stopThread();
    void wake();

    SerialOwner* owner_ = nullptr;
    unsigned portNumber_ = 0;
    unsigned baud_ = 0;
    unsigned eventMask_ = 0;
    unsigned writeBufferSize_ = 0;   // kept as the caller gave it
    std::string devicePath_;

    int fd_ = -1;
    int wakeFd_ = -1;   // eventfd: shutdown and write requests
    std::mutex handleMutex_;   // the device between the reader thread and open/close

    mutable std::mutex stateMutex_;   // the flags and the write buffer below
    bool shutdown_ = false;
    bool writeRequested_ = false;
    std::uint8_t writeBuffer_[kWriteBufferSize] = {};
    std::size_t writeLength_ = 0;

    std::shared_ptr<Delivery> delivery_;
    std::thread thread_;
    bool threadEnded_ = true;   // under stateMutex_
    std::condition_variable threadEndedCv_;
};

}  // namespace kt
