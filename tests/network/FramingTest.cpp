/*
 * Feeds hand-built bytes to the relay framing, packet naming and handshake code and compares what
 * comes back, with no connection involved. Relay frames are parsed once per reader role and
 * written up to the buffer limit, while handshake messages are written, read back and then read
 * again at shorter lengths. A parsed payload points into the bytes given to the parser, so those
 * bytes have to outlive the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageDumps.h"
#include "network/transport/Handshake.h"
#include "network/transport/MessageIdentifier.h"
#include "network/transport/RelayFrame.h"

using namespace transport;

TEST(RelayFrame, ParsesWhatEachReaderGets) {
    struct Case {
        const char* dump;
        RelayFrame::Reader reader;
        bool valid;
        // Here -1 means the frame names no peer. In rows with valid set to false, this and
        // payloadLength are fillers that the loop never compares.
        int peer;
        size_t payloadLength;
    };
    using R = RelayFrame::Reader;
    // The reader decides what the second byte means. A client takes 86 07 23 as sender 7 with one
    // payload byte, while the server takes 86 23 as a payload of one byte with no peer.
    const Case cases[] = {
        {"86 07 23", R::Client, true, 7, 1},     // relayed to all, from peer 7
        {"89 07 0f 00", R::Client, true, 7, 2},  // unreliable, from peer 7
        {"88 00", R::Client, true, -1, 1},       // the server's own
        {"8c 23 24", R::Client, true, -1, 2},    // direct peer
        {"86 23", R::Server, true, -1, 1},       // a client's message to all
        {"87 04 23", R::Server, true, 4, 1},     // a client's message to peer 4
        {"86 07", R::Client, false, 0, 0},       // sender without payload
        {"87 04", R::Server, false, 0, 0},       // target without payload
        {"88", R::Client, false, 0, 0},          // nothing after the identifier
        {"88 00", R::Server, false, 0, 0},       // servers take no server messages
        {"8c 23", R::Server, false, 0, 0},       // nor direct frames
        {"85 23", R::Client, false, 0, 0},       // not a frame
        {"8e 23", R::Client, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        const std::vector<uint8_t> bytes = dumpBytes(c.dump);
        const auto parsed = RelayFrame::parse(bytes.data(), bytes.size(), c.reader);
        // A fatal check, because the lines below dereference the optional and must not run when a
        // valid row was refused.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(parsed->peer, c.peer);
        EXPECT_EQ(parsed->payloadLength, c.payloadLength);
        // The payload must be a view that ends at the last input byte. For 86 07 23 that is 3 - 1
        // = offset 2, just past the identifier and the peer.
        EXPECT_EQ(parsed->payload, bytes.data() + bytes.size() - c.payloadLength);
    }
    // One byte over the limit, behind an identifier the server accepts, so that length is the only
    // reason to refuse it.
    std::vector<uint8_t> huge(RelayFrame::kBufferSize + 1, 0x26);
    huge[0] = ID_RELAY_ALL;
    EXPECT_FALSE(RelayFrame::parse(huge.data(), huge.size(), RelayFrame::Reader::Server));
}

TEST(RelayFrame, WritersRefusePayloadsTheBufferCannotHold) {
    std::vector<uint8_t> out;
    const std::vector<uint8_t> payload(1023, 0x26);
    EXPECT_TRUE(RelayFrame::write(ID_RELAY_ALL, -1, payload.data(), payload.size(), out));
    // One identifier byte plus 1023 payload bytes fill the buffer exactly. A targeted frame also
    // carries a peer byte, so the same payload would need 1025 and only 1022 fit.
    EXPECT_EQ(out.size(), 1024u);
    EXPECT_FALSE(RelayFrame::write(ID_RELAY_PEER, 4, payload.data(), payload.size(), out));
    // A refused write also empties the output, which still held the 1024 bytes of the previous
    // frame.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(RelayFrame::write(ID_RELAY_PEER, 4, payload.data(), 1022, out));
    EXPECT_EQ(out[1], 4);
    // An empty payload is refused here just as parse refuses a frame with nothing after its
    // header.
    EXPECT_FALSE(RelayFrame::write(ID_RELAY_ALL, -1, payload.data(), 0, out));
    EXPECT_EQ(RelayFrame::maxPayload(ID_RELAY_PEER_UNRELIABLE), 1022u);
    EXPECT_EQ(RelayFrame::maxPayload(ID_DIRECT_PEER), 1023u);
}

TEST(MessageIdentifier, StampedPacketsAreNamedByTheirTenthByte) {
    // The stamp is the identifier 1b and eight more bytes, which puts the real identifier at index
    // 9. Cut to nine bytes, the packet has no name and yields -1.
    const std::vector<uint8_t> stamped = dumpBytes("1b 00 00 00 00 00 00 00 00 86 07");
    EXPECT_EQ(packetMessageId(stamped.data(), stamped.size()), ID_RELAY_ALL);
    EXPECT_EQ(packetMessageId(stamped.data(), 9), -1);
    EXPECT_EQ(packetMessageId(stamped.data() + 9, 2), ID_RELAY_ALL);
    EXPECT_EQ(packetMessageId(nullptr, 0), -1);
}

TEST(Handshake, HelloAndWelcomeRoundTripAndRefuseEveryOtherLength) {
    const Handshake::Hello hello{Handshake::kVersion, Guid{0x1122334455667788ull}, "lanternsFoghorns&"};
    const std::vector<uint8_t> bytes = Handshake::writeHello(hello);
    const auto read = Handshake::readHello(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->guid, hello.guid);
    EXPECT_EQ(read->password, hello.password);
    // Covers each proper prefix, from no bytes at all to one byte short.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(Handshake::readHello(bytes.data(), cut)) << cut;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(Handshake::readHello(longer.data(), longer.size()));
    // A password of 256 characters gives an empty vector, not a shortened hello.
    EXPECT_TRUE(Handshake::writeHello({Handshake::kVersion, Guid{1}, std::string(256, 'p')}).empty());

    const Handshake::Welcome welcome{Guid{9}, Address{0x7f000001, 4321}};
    const std::vector<uint8_t> accepted = Handshake::writeWelcome(welcome);
    const auto readWelcome = Handshake::readWelcome(accepted.data(), accepted.size());
    ASSERT_TRUE(readWelcome);
    EXPECT_EQ(readWelcome->seen, welcome.seen);
    for (size_t cut = 0; cut < accepted.size(); ++cut)
        EXPECT_FALSE(Handshake::readWelcome(accepted.data(), cut));
}

TEST(Handshake, OfflinePongCarriesTheReplyData) {
    // The trailing zero is part of the reply, so it must survive the round trip.
    const std::vector<uint8_t> reply = {'R', 'o', 'o', 'm', 0};
    const std::vector<uint8_t> pong = Handshake::writeOfflinePong(77, Guid{5}, reply);
    const auto read = Handshake::readOffline(pong.data(), pong.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, Handshake::OfflineKind::Pong);
    EXPECT_EQ(read->time, 77u);
    EXPECT_EQ(read->response, reply);
    const std::vector<uint8_t> ping = Handshake::writeOfflinePing(3);
    EXPECT_TRUE(Handshake::readOffline(ping.data(), ping.size()));
    for (size_t cut = 0; cut < ping.size(); ++cut) EXPECT_FALSE(Handshake::readOffline(ping.data(), cut));
    // Without its first byte, the rest of a genuine ping must no longer count as an offline
    // message.
    EXPECT_FALSE(Handshake::isOffline(ping.data() + 1, ping.size() - 1));
}
