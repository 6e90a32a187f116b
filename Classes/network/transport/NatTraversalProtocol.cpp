/*
 * Turns a NatControl into its wire bytes and back. write and read walk the fields of a message in
 * the same order, and lengthOf holds the total that order adds up to, so a layout change has to
 * touch all three together. read settles the length before it decodes anything, then rejects field
 * values outside their range.
 */
#include "network/transport/NatTraversalProtocol.h"

namespace transport {

namespace {

struct Writer {
    std::vector<uint8_t> out;
    void number(uint64_t value, int bytes) {
        // Lowest byte first: 0x1234 in 2 bytes goes out as 34 12.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void address(const Address& a) {
        number(a.host, 4);
        number(a.port, 2);
    }
};

struct Reader {
    const uint8_t* data;
    // Starts past the id byte, which read has already taken from data[0].
    size_t at = 1;
    uint64_t number(int bytes) {
        uint64_t value = 0;
        // Nothing here checks bounds; read guarantees them by comparing the length with lengthOf
        // first. The widening comes before the shift because an 8-byte number shifts by up to 56
        // bits, more than an int holds.
        for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data[at + i]) << (8 * i);
        at += bytes;
        return value;
    }
    Address address() {
        Address a;
        a.host = static_cast<uint32_t>(number(4));
        a.port = static_cast<uint16_t>(number(2));
        return a;
    }
};

// The whole length of each message, id byte included.
size_t lengthOf(NatControlId id) {
    // Sums of the field sizes, an address being 6 bytes: PunchGo is 1 + 8 + 6 + 1 = 16,
    // ForwardReply is 1 + 1 + 2 + 6 + 6 + 8 = 24.
    switch (id) {
        case NatControlId::PunchRequest:
            return 9;
        case NatControlId::PunchGo:
            return 16;
        case NatControlId::PunchRefused:
            return 10;
        case NatControlId::ForwardRequest:
            return 11;
        case NatControlId::ForwardReply:
            return 24;
        case NatControlId::ForwardNotice:
            return 17;
    }
    // Reached only for a value outside the enum. No message has length 0, so read would refuse it.
    return 0;
}

bool isKnown(uint8_t byte) {
    // A range test, which relies on the ids being consecutive from first to last.
    return byte >= static_cast<uint8_t>(NatControlId::PunchRequest) &&
           byte <= static_cast<uint8_t>(NatControlId::ForwardNotice);
}

}  // namespace

bool NatTraversalProtocol::isControl(const uint8_t* data, size_t length) {
    return data && length > 0 && isKnown(data[0]);
}

std::vector<uint8_t> NatTraversalProtocol::write(const NatControl& m) {
    if (!isKnown(static_cast<uint8_t>(m.id))) return {};
    Writer w;
    w.out.push_back(static_cast<uint8_t>(m.id));
    switch (m.id) {
        case NatControlId::PunchRequest:
            w.number(m.guid.value, 8);
            break;
        case NatControlId::PunchGo:
            w.number(m.guid.value, 8);
            w.address(m.address);
            w.number(m.initiator ? 1 : 0, 1);
            break;
        case NatControlId::PunchRefused:
            w.number(m.guid.value, 8);
            w.number(m.refusal, 1);
            break;
        case NatControlId::ForwardRequest:
            w.address(m.address);
            w.number(m.timeoutMs, 4);
            break;
        case NatControlId::ForwardReply:
            w.number(static_cast<uint8_t>(m.outcome), 1);
            w.number(m.proxyPort, 2);
            w.address(m.source);
            w.address(m.address);
            w.number(m.guid.value, 8);
            break;
        case NatControlId::ForwardNotice:
            w.number(m.proxyPort, 2);
            w.address(m.source);
            w.number(m.guid.value, 8);
            break;
    }
    return w.out;
}

std::optional<NatControl> NatTraversalProtocol::read(const uint8_t* data, size_t length) {
    // Also covers a null pointer and an empty buffer, so data[0] can be read below.
    if (!isControl(data, length)) return std::nullopt;
    NatControl m;
    m.id = static_cast<NatControlId>(data[0]);
    // Exact match: a PunchRequest of 8 or 10 bytes is refused, trailing bytes included.
    if (length != lengthOf(m.id)) return std::nullopt;
    // Each call on the reader moves its position on, so the order of the calls below is the layout
    // itself.
    Reader r{data};
    switch (m.id) {
        case NatControlId::PunchRequest:
            m.guid = Guid{r.number(8)};
            break;
        case NatControlId::PunchGo: {
            m.guid = Guid{r.number(8)};
            m.address = r.address();
            const uint64_t flag = r.number(1);
            // Only 0 and 1 are taken, so each accepted go has a single encoding.
            if (flag > 1) return std::nullopt;
            m.initiator = flag == 1;
            break;
        }
        case NatControlId::PunchRefused:
            m.guid = Guid{r.number(8)};
            m.refusal = static_cast<uint8_t>(r.number(1));
            // The value is later reported as a packet identifier by the punch-through client, so
            // it is held to this range here.
            if (m.refusal < 62 || m.refusal > 65) return std::nullopt;
            break;
        case NatControlId::ForwardRequest:
            m.address = r.address();
            m.timeoutMs = static_cast<uint32_t>(r.number(4));
            break;
        case NatControlId::ForwardReply: {
            const uint64_t outcome = r.number(1);
            // Tested while still a plain number, so that the cast below yields only named
            // outcomes: 4 passes, 5 is refused.
            if (outcome > static_cast<uint8_t>(ForwardOutcome::InProgress)) return std::nullopt;
            m.outcome = static_cast<ForwardOutcome>(outcome);
            m.proxyPort = static_cast<uint16_t>(r.number(2));
            m.source = r.address();
            m.address = r.address();
            m.guid = Guid{r.number(8)};
            break;
        }
        case NatControlId::ForwardNotice:
            m.proxyPort = static_cast<uint16_t>(r.number(2));
            m.source = r.address();
            m.guid = Guid{r.number(8)};
            break;
    }
    return m;
}

}  // namespace transport
