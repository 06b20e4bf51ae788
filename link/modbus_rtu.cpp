#include "link/modbus_rtu.h"

#include <algorithm>

#include "core/coding.h"
#include "core/params.h"

namespace kt {

uint16_t crc16(const uint8_t* bytes, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void appendCrc(uint8_t* frame, size_t count) { storeLe16(frame + count, crc16(frame, count)); }

bool crcHolds(const uint8_t* frame, size_t count) {
    return count >= 3 && loadLe16(frame + count - 2) == crc16(frame, count - 2);
}

size_t encodeValue(ParamType type, float value, uint8_t* out) {
    const uint32_t integer = static_cast<uint32_t>(truncateToInt(value));
    switch (type) {
    case ParamType::Byte: storeBe16(out, static_cast<uint16_t>(integer & 0xFF)); return 2;
    case ParamType::Float: storeWireFloat(out, value); return 4;
    case ParamType::Word:
    default: storeBe16(out, static_cast<uint16_t>(integer)); return 2;
    }
}

float decodeValue(ParamType type, const uint8_t* bytes) {
    return type == ParamType::Float ? loadWireFloat(bytes) : static_cast<float>(loadBe16(bytes));
}

ModbusRequest buildRead(uint8_t slave, uint16_t address, ParamType type) {
    ModbusRequest r;
    r.bytes[0] = slave;
    r.bytes[1] = kFunctionRead;
    storeBe16(r.bytes + 2, address);
    storeBe16(r.bytes + 4, 1);
    appendCrc(r.bytes, 6);
    r.length = 8;
    r.replyLength = type == ParamType::Float ? 9 : 7;
    return r;
}

ModbusRequest buildWrite(uint8_t slave, uint16_t address, ParamType type, float value) {
    ModbusRequest r;
    r.bytes[0] = slave;
    storeBe16(r.bytes + 2, address);
    if (type == ParamType::Float) {
        r.bytes[1] = kFunctionWriteMultiple;
        r.bytes[4] = 0x02;   // the controller's count field: both bytes 2
        r.bytes[5] = 0x02;
        r.bytes[6] = 4;
        encodeValue(type, value, r.bytes + 7);
        appendCrc(r.bytes, 11);
        r.length = 13;
    } else {
        r.bytes[1] = kFunctionWriteSingle;
        encodeValue(type, value, r.bytes + 4);
        appendCrc(r.bytes, 6);
        r.length = 8;
    }
    r.replyLength = 8;
    return r;
}

void ModbusRtu::start(const ModbusRequest& request) {
    request_ = request;
    fill_ = 0;
    outstanding_ = true;
}

void ModbusRtu::stop() {
    fill_ = 0;
    outstanding_ = false;
}

ReplyEvent ModbusRtu::acceptByte(uint8_t byte) {
    if (!outstanding_) return {ReplyStatus::Dropped};
    buffer_[fill_++] = byte;
    if (fill_ == request_.replyLength) {
        const ReplyEvent e = check();
        if (e.status != ReplyStatus::Pending) {
            fill_ = 0;
            if (e.status == ReplyStatus::Complete) outstanding_ = false;
            return e;
        }
    }
    if (fill_ >= kBufferSize) {
        fill_ = 0;
        return {ReplyStatus::BufferReset};
    }
    return {ReplyStatus::Pending};
}

// Runs when the buffer holds exactly the expected reply length.
ReplyEvent ModbusRtu::check() {
    switch (request_.function()) {
    case kFunctionRead: {
        // Byte count, data, CRC: the count must describe exactly the bytes received, so the
        // CRC is never taken over bytes this reply did not bring.
        const size_t count = buffer_[2];
        if (count + 5 != fill_ || !crcHolds(buffer_, fill_)) return {};
        if (buffer_[0] != request_.slave()) return {};
        if (buffer_[1] != kFunctionRead) {
            if (count == 4) return {ReplyStatus::BufferReset};
            return {};
        }
        if (count == 2) return {ReplyStatus::Complete, true, decodeValue(ParamType::Word, buffer_ + 3)};
        if (count == 4) return {ReplyStatus::Complete, true, decodeValue(ParamType::Float, buffer_ + 3)};
        return {};
    }
    case kFunctionWriteSingle:
        if (fill_ == 8 && std::equal(buffer_, buffer_ + 8, request_.bytes)) return {ReplyStatus::Complete};
        return {};
    case kFunctionWriteMultiple:
        if (fill_ == 8 && buffer_[0] == request_.bytes[0] && buffer_[1] == request_.bytes[1] &&
            crcHolds(buffer_, 8))
            return {ReplyStatus::Complete};
        return {};
    default: return {};
    }
}

}  // namespace kt
