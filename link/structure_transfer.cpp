#include "link/structure_transfer.h"

namespace kt {

StructureTransfer::StructureTransfer(TransferDriver& driver, RegisterAccess& registers)
    : driver_(driver), registers_(registers) {}

void StructureTransfer::start(TransferDirection direction, std::uint8_t slave, bool writeLayerB) {
    direction_ = direction;
    slave_ = slave;
    writeLayerB_ = writeLayerB;
    abortRequested_ = false;
    retries_ = 0;
    done_ = 0;
    rtu_.stop();
    // The walk starts at register address 1, the first device parameter.
    walk_ = catalogue().begin();
    current_ = *walk_;
    state_ = State::AwaitingReply;
    requestStep();
}

void StructureTransfer::requestStep() {
    for (;;) {
        if (abortRequested_) {
            // Noticed before a request: what was received so far is applied.
            end(kMsgAborted, direction_ == TransferDirection::Receive);
            return;
        }
        // The controller keeps its own network number: a send passes over it as if done.
        if (direction_ == TransferDirection::Send && current_.address == kNetworkAddressRegister) {
            if (!advance()) {
                end(kMsgSuccess, false);
                return;
            }
            continue;
        }
        break;
    }
    driver_.showAddress(current_.address);
    request_ = direction_ == TransferDirection::Receive
                   ? buildRead(slave_, current_.address, current_.type)
                   : buildWrite(slave_, current_.address, current_.type, registers_.read(current_));
    sendRequest();
}

void StructureTransfer::sendRequest() {
    state_ = State::AwaitingReply;
    rtu_.start(request_);
    driver_.startReplyTimer(kReplyTimeoutMs);
    driver_.sendBytes(request_.bytes, request_.length);
}

void StructureTransfer::byteArrived(std::uint8_t byte) {
    // Bytes count only while a request is outstanding (the reply timer runs).
    if (state_ != State::AwaitingReply) return;
    const ReplyEvent e = rtu_.acceptByte(byte);
    if (e.status != ReplyStatus::Complete) return;
    driver_.stopReplyTimer();
    rtu_.stop();
    haveValue_ = e.hasValue;
    value_ = e.value;
    state_ = State::PauseAfterReply;
    driver_.startPause(kPauseAfterReplyMs);
}

void StructureTransfer::replyTimerFired() {
    if (state_ != State::AwaitingReply) return;
    driver_.stopReplyTimer();
    rtu_.stop();
    if (abortRequested_) {
        end(kMsgAborted, false);
        return;
    }
    if (++retries_ >= kMaxTries) {
        end(kMsgTransferError, false);
        return;
    }
    state_ = State::PauseBeforeRepeat;
    driver_.startPause(kPauseBeforeRepeatMs);
}

void StructureTransfer::pauseElapsed() {
    if (state_ == State::PauseBeforeRepeat) {
        sendRequest();   // the same request again
        return;
    }
    if (state_ != State::PauseAfterReply) return;
    retries_ = 0;
    if (direction_ == TransferDirection::Receive && haveValue_) registers_.write(current_, value_);
    if (!advance()) {
        end(kMsgSuccess, direction_ == TransferDirection::Receive);
        return;
    }
    requestStep();
}

bool StructureTransfer::advance() {
    ++done_;
    driver_.stepProgress();
    ++walk_;
    if (walk_ == catalogue().end()) return false;
    // The layer-b groups are written only on request; a receive always reads them.
    if (direction_ == TransferDirection::Send && !writeLayerB_ && walk_->group >= kFirstLayerBGroup)
        return false;
    current_ = *walk_;
    return true;
}

void StructureTransfer::end(int messageId, bool applyPackages) {
    state_ = State::Idle;
    rtu_.stop();
    driver_.finished(TransferEnd{messageId, applyPackages, done_});
}

}  // namespace kt
