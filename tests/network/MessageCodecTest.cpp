/*
 * Runs the message codec in both directions over the shared dumps and over hand-written byte
 * strings, then checks the table that describes the message kinds. dumpBytes turns a readable dump
 * into bytes, decodeMessage fills a DecodedMessage from them, and encodeMessage turns the fields
 * back into bytes. The first byte is the kind; kindInfo looks it up and leads to the layout, from
 * which the tests over the dumps work out what has to be refused. A new entry in kMessageDumps is
 * picked up by the round trip, truncation and extra-byte tests without further code.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "MessageDumps.h"
#include "network/protocol/GameMessageId.h"
#include "network/protocol/MessageCodec.h"
#include "network/protocol/MessageLayouts.h"
#include "network/protocol/MessageTable.h"

using namespace protocol;

namespace {

// The field count is tested first because a layout without fields has no last entry to look at.
// When the last field is TextRest, a shorter or longer message can still be valid, so the length
// tests treat such layouts apart.
bool endsInOpenText(const MessageLayout& layout) {
    return layout.fieldCount > 0 && layout.fields[layout.fieldCount - 1].type == FieldType::TextRest;
}

// Bytes taken by the fields before the first optional one and before a text that runs to the end.
size_t fixedPart(const MessageLayout& layout, const DecodedMessage& full, size_t size) {
    // The kind byte precedes the first field, so the count starts at 1.
    size_t length = 1;
    for (uint8_t i = 0; i < layout.fieldCount; ++i) {
        const Field& field = layout.fields[i];
        // From this field on a shorter message may still decode, so the guaranteed part ends here.
        // For 3d 01 10 00 f0 ff the result is 2, the kind and one field, because 3d 00 is already
        // valid.
        if (field.optional || field.type == FieldType::TextRest) return length;
        switch (field.type) {
            case FieldType::U8:
            case FieldType::S8:
            case FieldType::Length8:
                length += 1;
                break;
            case FieldType::U16:
            case FieldType::S16:
                length += 2;
                break;
            case FieldType::Text8:
                // Text sizes differ from message to message, hence the full decode as input. BOB
                // adds 1 + 3 = 4 here, 2 + 3 = 5 as a Text16 and 3 + 1 = 4 as a TextZ with its
                // closing zero.
                length += 1 + full.text(i).size();
                break;
            case FieldType::Text16:
                length += 2 + full.text(i).size();
                break;
            case FieldType::TextZ:
                length += full.text(i).size() + 1;
                break;
            default:
                // The remaining types add just the bytes of the text itself; a Length8 has its
                // byte counted in its own case.
                length += full.text(i).size();
                break;
        }
    }
    // The cap keeps the callers' cut positions inside the dump.
    return size < length ? size : length;
}

}  // namespace

TEST(MessageCodec, EveryDumpReadsAndWritesBackTheSameBytes) {
    for (const MessageDump& dump : kMessageDumps) {
        SCOPED_TRACE(dump.name);
        const std::vector<uint8_t> bytes = dumpBytes(dump.dump);
        DecodedMessage message;
        ASSERT_EQ(decodeMessage(bytes, message), DecodeStatus::Ok);
        const KindInfo* info = kindInfo(bytes[0]);
        ASSERT_NE(info, nullptr);
        std::vector<uint8_t> written;
        // Only the first count entries are passed on, so optional fields that were absent from the
        // dump are not written back as zeros.
        ASSERT_TRUE(encodeMessage(*info->layout, message.kind,
                                  std::span<const FieldValue>(message.fields.data(), message.count),
                                  written));
        // The relay's extra count bytes are read past, not written back.
        if (!info->layout->trailingIgnored) {
            EXPECT_EQ(written, bytes);
        }
    }
}

TEST(MessageCodec, FieldsReadAsTheLayoutsSay) {
    struct Case {
        const char* dump;
        size_t field;
        int32_t number;
        // Null for a plain number. For a text, the number beside it is the length in bytes, even
        // when the message carries no length, as with the 14 characters of the zero-terminated
        // address.
        const char* text;
    };
    // Two-byte numbers have the low byte first, so 2c 01 is 0x012c = 300. The layout decides the
    // sign: ec ff stays 65516 as the aim, while f0 ff becomes 65520 - 65536 = -16 as a coordinate,
    // and 40 9c is 40000 - 65536 = -25536.
    const Case cases[] = {
        {"08 2c 01", 0, 300, nullptr},
        {"3d 01 10 00 f0 ff", layouts::kSpawnReplyX, 16, nullptr},
        {"3d 01 10 00 f0 ff", layouts::kSpawnReplyY, -16, nullptr},
        {"0f 64 00 f0 ff ec ff 10 03 00 01", layouts::kLocAim, 65516, nullptr},
        {"0f 40 9c f0 ff ec ff 10 03 00 01", layouts::kLocX, -25536, nullptr},
        {"17 f6 fb 80 0a 07 ff 01 '3'", layouts::kDmgDx, -10, nullptr},
        {"17 f6 fb 80 0a 07 ff 01 '3'", layouts::kDmgVictim, 1, "3"},
        {"3c f6 fb 80 0a 07 84 03 01 01 '3'", layouts::kDm2Distance, 900, nullptr},
        {"36 05 02 'TITLE' 'no'", layouts::kDisTitle, 5, "TITLE"},
        {"36 05 02 'TITLE' 'no'", layouts::kDisText, 2, "no"},
        {"1d 01 03 00 '2:1' '5'", layouts::kLockItem, 3, "2:1"},
        {"1d 01 03 00 '2:1' '5'", layouts::kLockRequester, 1, "5"},
        {"02 05 01 00 '1234567' 00 '127.0.0.1|4321' 00", layouts::kJoinedAddress, 14, "127.0.0.1|4321"},
        {"27 ff 52 04 'MAP1' 12", layouts::kLobTeam, -1, nullptr},
        {"21 02 ff 05 07 03 'BOB' 04 'MAP1' 02 01 02", layouts::kSetParts, 2, "\x01\x02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        const std::vector<uint8_t> bytes = dumpBytes(c.dump);
        DecodedMessage message;
        ASSERT_EQ(decodeMessage(bytes, message), DecodeStatus::Ok);
        EXPECT_EQ(message.number(c.field), c.number);
        if (c.text) {
            EXPECT_EQ(message.text(c.field), c.text);
        }
    }
}

TEST(MessageCodec, OptionalTailsCountOnlyWhatIsThere) {
    DecodedMessage message;
    ASSERT_EQ(decodeMessage(dumpBytes("21 02 ff 05 07 03 'BOB' 04 'MAP1' 02 01 02"), message),
              DecodeStatus::Ok);
    // Fields are counted from the front, so the count equals the index of the first absent field.
    EXPECT_EQ(message.count, layouts::kSetOsType);
    ASSERT_EQ(decodeMessage(dumpBytes("21 02 ff 05 07 03 'BOB' 04 'MAP1' 02 01 02 01"), message),
              DecodeStatus::Ok);
    EXPECT_EQ(message.count, layouts::kSetConstant);
    ASSERT_EQ(decodeMessage(dumpBytes("3d 00"), message), DecodeStatus::Ok);
    EXPECT_EQ(message.count, 1);
    // The same object held a longer message a moment ago, so this also shows that a field past the
    // count reads as 0 and not as a leftover value.
    EXPECT_EQ(message.number(layouts::kSpawnReplyX), 0);
}

TEST(MessageCodec, EveryTruncationOfTheFixedPartIsRefused) {
    for (const MessageDump& dump : kMessageDumps) {
        SCOPED_TRACE(dump.name);
        const std::vector<uint8_t> bytes = dumpBytes(dump.dump);
        DecodedMessage full;
        ASSERT_EQ(decodeMessage(bytes, full), DecodeStatus::Ok);
        const MessageLayout& layout = *kindInfo(bytes[0])->layout;
        const size_t fixed = fixedPart(layout, full, bytes.size());
        // Starts at 1 because zero bytes are a case of their own, reported as Empty further down.
        for (size_t cut = 1; cut < fixed; ++cut) {
            DecodedMessage part;
            EXPECT_NE(decodeMessage(std::span(bytes.data(), cut), part), DecodeStatus::Ok)
                << "cut at " << cut;
        }
        // Past the fixed part a cut either fails or ends at a field boundary of the optional tail or the open
        // text.
        for (size_t cut = fixed; cut < bytes.size(); ++cut) {
            DecodedMessage part;
            const DecodeStatus status = decodeMessage(std::span(bytes.data(), cut), part);
            if (status == DecodeStatus::Ok) {
                // A successful cut has to be explained by one of three things: fewer fields than
                // the full message, an open text that merely became shorter, or trailing bytes the
                // layout skips anyway.
                EXPECT_TRUE(part.count < full.count || endsInOpenText(layout) || layout.trailingIgnored);
            }
        }
    }
}

TEST(MessageCodec, ExtraBytesAreRefusedWhereTheLayoutEnds) {
    for (const MessageDump& dump : kMessageDumps) {
        std::vector<uint8_t> bytes = dumpBytes(dump.dump);
        const MessageLayout& layout = *kindInfo(bytes[0])->layout;
        // In these layouts an added byte is taken as text or skipped, so OverLong cannot be
        // expected.
        if (endsInOpenText(layout) || layout.trailingIgnored) continue;
        SCOPED_TRACE(dump.name);
        DecodedMessage full;
        ASSERT_EQ(decodeMessage(bytes, full), DecodeStatus::Ok);
        // A message whose optional tail is complete has no room for one more byte.
        if (full.count < layout.fieldCount) continue;
        bytes.push_back(0x41);
        DecodedMessage message;
        EXPECT_EQ(decodeMessage(bytes, message), DecodeStatus::OverLong);
    }
}

TEST(MessageCodec, MalformedTextsAndKindsGiveNoMessage) {
    struct Case {
        const char* dump;
        DecodeStatus status;
    };
    // The Truncated rows promise more than follows, such as length 09 before the two bytes of
    // 'no', or ff 00 = 255 before three bytes. The kinds 0b, 24 and 3b (11, 36 and 59) do have
    // rows in the table, but as ignored ones, and the codec reports them as unknown.
    const Case cases[] = {
        {"02 05 01 00 '1234567' 00 '127.0.0.1|4321'", DecodeStatus::Unterminated},
        {"36 05 09 'TITLE' 'no'", DecodeStatus::Truncated},
        {"34 05 00 09 'key'", DecodeStatus::Truncated},
        {"1d 01 ff 00 '2:1'", DecodeStatus::Truncated},
        {"21 02 ff 05 07 03 'BOB' 04 'MAP1' 09 01 02", DecodeStatus::Truncated},
        {"3d 01 10", DecodeStatus::Truncated},
        {"0b", DecodeStatus::UnknownKind},
        {"24", DecodeStatus::UnknownKind},
        {"3b", DecodeStatus::UnknownKind},
        {"78", DecodeStatus::UnknownKind},
        {"ff 00", DecodeStatus::UnknownKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dump);
        DecodedMessage message;
        EXPECT_EQ(decodeMessage(dumpBytes(c.dump), message), c.status);
    }
    DecodedMessage message;
    EXPECT_EQ(decodeMessage(std::span<const uint8_t>(), message), DecodeStatus::Empty);
    // One byte over the limit. Chat text runs to the end of the message, so no inner length can
    // cause the refusal; the total size has to.
    std::vector<uint8_t> huge(kMaxMessageLength + 1, 'a');
    huge[0] = MID_CHAT;
    EXPECT_EQ(decodeMessage(huge, message), DecodeStatus::TooLong);
}

TEST(MessageCodec, WritersRefuseWhatDoesNotFitInsteadOfWrapping) {
    std::vector<uint8_t> out;
    // 256 is the first length that does not fit a one-byte prefix; wrapped, it would be written as
    // 0.
    const std::string longName(256, 'n');
    const FieldValue setup[] = {FieldValue::of(1), FieldValue::of(0),        FieldValue::of(0),
                                FieldValue::of(0), FieldValue::of(longName), FieldValue::of("MAP"),
                                FieldValue::of("")};
    EXPECT_FALSE(encodeMessage(layouts::playerSetup, MID_PLAYER_SETUP, setup, out));
    EXPECT_TRUE(out.empty());
    // The text alone just reaches the limit, so the kind byte and the first field push the message
    // over it.
    const std::string longChat(kMaxMessageLength, 'c');
    const FieldValue chat[] = {FieldValue::of(0), FieldValue::of(longChat)};
    EXPECT_FALSE(encodeMessage(layouts::chat, MID_CHAT, chat, out));
    // The explicit length 3 keeps the zero inside the view. In a zero-terminated field a reader
    // would stop there and take the rest for the next field.
    const FieldValue zero[] = {FieldValue::of(5), FieldValue::of(1), FieldValue::of(0),
                               FieldValue::of(std::string_view("a\0b", 3)), FieldValue::of("x")};
    EXPECT_FALSE(encodeMessage(layouts::peerJoined, MID_PEER_JOINED, zero, out));
    // A missing field that is not optional.
    const FieldValue shortGas[] = {FieldValue::of(1)};
    EXPECT_FALSE(encodeMessage(layouts::gasRemove, MID_GAS_REMOVE, shortGas, out));
    // Numbers keep their low bits.
    const FieldValue gas[] = {FieldValue::of(40000), FieldValue::of(-1)};
    ASSERT_TRUE(encodeMessage(layouts::gasRemove, MID_GAS_REMOVE, gas, out));
    EXPECT_EQ(out, dumpBytes("42 40 9c ff ff"));
}

TEST(MessageTable, ListsEveryKindOnceWithTheDispatchersRules) {
    int listed = 0;
    // The counter is an int because a uint8_t would wrap to 0 before reaching 256 and the loop
    // would not end.
    for (int kind = 0; kind < 256; ++kind) {
        const KindInfo* info = kindInfo(static_cast<uint8_t>(kind));
        if (!info) continue;
        ++listed;
        EXPECT_EQ(info->kind, kind);
        // Only kinds nobody sends lack a layout.
        EXPECT_EQ(info->layout == nullptr, info->delivery == Delivery::NotSent && info->route == Route::None)
            << kind;
    }
    EXPECT_EQ(listed, 65);
    // The lists from here on use the kindInfo result without a null test, so each number in them
    // needs a row in the table.
    for (int ignored : {3, 4, 5, 11, 36, 46, 48, 49, 51, 56, 59})
        EXPECT_EQ(kindInfo(static_cast<uint8_t>(ignored))->accepted, Accepted::Ignored) << ignored;
    // The lists check separate properties and may overlap: 65 is refused here and also appears
    // among the kinds not tied to a match.
    for (int serverOnly : {0, 1, 2, 6, 9, 10, 12, 13, 14, 45, 47, 52, 53, 54, 55, 61, 65})
        EXPECT_FALSE(acceptsFrom(*kindInfo(static_cast<uint8_t>(serverOnly)), false)) << serverOnly;
    for (int matchOnly :
         {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 44, 60, 64, 66})
        EXPECT_TRUE(kindInfo(static_cast<uint8_t>(matchOnly))->matchOnly) << matchOnly;
    for (int anyTime : {33, 37, 38, 39, 40, 41, 42, 43, 50, 62, 63, 65})
        EXPECT_FALSE(kindInfo(static_cast<uint8_t>(anyTime))->matchOnly) << anyTime;
}
