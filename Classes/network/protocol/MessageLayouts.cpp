/*
 * Describes the byte form of game messages as constant data: an array of fields in wire order,
 * which make wraps into a layout holding a pointer to the array and its length. Nothing is read or
 * written here; the codec works by these entries, so their order and types are the format itself.
 * An entry's position is also the index that the enumerations in MessageLayouts.h name, so an
 * array and its enumeration must change together. Several message kinds can share one layout, and
 * a change to such a layout reaches all of them.
 */
#include "network/protocol/MessageLayouts.h"

#include <iterator>

namespace protocol::layouts {

namespace {

using T = FieldType;
// Goes in an entry's third place; an entry without it takes Field's default and is required. Since
// one absent field makes all later ones absent, it only works on a run of entries at the end of an
// array.
constexpr bool kOptional = true;

// Taking the array by reference lets N be deduced, so the count always matches the entries. The
// layout keeps just the pointer, so the array must outlive it, as the namespace-scope arrays here
// do. N has to stay within kMaxFields, the size of DecodedMessage's array; the longest one here,
// kLocationMotionFields, has 16 entries of the 20 allowed.
template <size_t N>
constexpr MessageLayout make(const char* name, const Field (&fields)[N], bool trailingIgnored = false) {
    return MessageLayout{name, fields, static_cast<uint8_t>(N), trailingIgnored};
}

const Field kPeerIdFields[] = {{T::U8, "id"}};
// A message of three bytes (kind, id, direct) is complete and has a count of 2. An address can
// only be sent together with the unused byte and the guid, because nothing marks which optional
// field was left out.
const Field kPeerJoinedFields[] = {{T::U8, "id"},
                                   {T::U8, "direct"},
                                   {T::U8, "unused", kOptional},
                                   {T::TextZ, "guid", kOptional},
                                   {T::TextZ, "address", kOptional}};
// Covers the first two bytes after the kind. The layout made from it sets trailingIgnored, without
// which a reply with four more bytes behind the count would be rejected as OverLong.
const Field kPlayerCountFields[] = {{T::U16, "count"}};
// The text has no length of its own: it is whatever follows the kind byte, so a message of 9 bytes
// holds a text of 8.
const Field kTextFields[] = {{T::TextRest, "text"}};
// Ten bytes after the kind, so a whole message is 11 bytes long.
const Field kLocationFields[] = {{T::S16, "x"},
                                 {T::S16, "y"},
                                 {T::U16, "aim"},
                                 {T::U8, "body angle"},
                                 {T::U8, "primary shots"},
                                 {T::U8, "dual shots"},
                                 {T::U8, "trigger"}};
// Begins with the same six fields as kLocationFields, then puts the motion block before the
// trigger. The required fields take 18 bytes, so a message is 19 bytes with its kind, or 20 with
// the ping.
const Field kLocationMotionFields[] = {{T::S16, "x"},
                                       {T::S16, "y"},
                                       {T::U16, "aim"},
                                       {T::U8, "body angle"},
                                       {T::U8, "primary shots"},
                                       {T::U8, "dual shots"},
                                       {T::U8, "state"},
                                       {T::U8, "speed"},
                                       {T::U8, "velocity heading"},
                                       {T::U8, "stick length"},
                                       {T::U8, "stick heading"},
                                       {T::U8, "thrust"},
                                       {T::U8, "health"},
                                       {T::U8, "power"},
                                       {T::U8, "trigger"},
                                       {T::U8, "ping", kOptional}};
// The item id takes what the five fixed bytes leave: a message of 12 bytes has one for the kind,
// five for position and angle, and six for the id. Nothing can be added behind it, since the text
// would swallow it.
const Field kWeaponUpdateFields[] = {
    {T::S16, "x"}, {T::S16, "y"}, {T::U8, "angle"}, {T::TextRest, "item id"}};
const Field kMotionFields[] = {{T::U8, "speed"},
                               {T::U8, "velocity heading"},
                               {T::U8, "stick length"},
                               {T::U8, "stick heading"},
                               {T::U8, "thrust"}};
// The offsets survive only from -128 to 127: 200 is stored as its low byte and reads back as -56.
// The distance is one byte too, so 300 would arrive as 44.
const Field kDamageFields[] = {{T::S8, "x offset"},  {T::S8, "y offset"},       {T::U8, "shot heading"},
                               {T::U8, "damage"},    {T::U8, "ammo type"},      {T::U8, "distance"},
                               {T::U8, "head shot"}, {T::TextRest, "victim id"}};
const Field kExplosionFields[] = {{T::S16, "x"},    {T::S16, "y"},         {T::S16, "vx"},
                                  {T::S16, "vy"},   {T::S16, "item type"}, {T::S16, "scale"},
                                  {T::S16, "seed"}, {T::TextRest, "owner"}};
const Field kWeaponChangeFields[] = {
    {T::S16, "primary"}, {T::S16, "secondary"}, {T::S16, "side"}, {T::S16, "dual"}};
const Field kWeaponCreateFields[] = {{T::S16, "item type"},   {T::S16, "ammunition"},  {T::S16, "clip"},
                                     {T::U8, "facing right"}, {T::U8, "grab state"},   {T::S16, "x"},
                                     {T::S16, "y"},           {T::TextRest, "item id"}};
// The item id needs a length in front because another text follows it; the requester is last and
// can run to the end.
const Field kLockReplyFields[] = {{T::U8, "allowed"}, {T::Text16, "item id"}, {T::TextRest, "requester"}};
const Field kPlayerDiedFields[] = {
    {T::S16, "ammo type"}, {T::S16, "death cry"}, {T::U8, "valid kill"}, {T::TextRest, "killer"}};
// Ends in three optional fields, so a decoded count is between 7 and 10. A player id can only be
// present when the os type and the constant are there before it. Each Text8 holds at most 255
// bytes.
const Field kPlayerSetupFields[] = {{T::U8, "skin"},
                                    {T::S8, "team"},
                                    {T::U8, "rank"},
                                    {T::U8, "skill"},
                                    {T::Text8, "name"},
                                    {T::Text8, "map name"},
                                    {T::Text8, "avatar parts"},
                                    {T::U8, "os type", kOptional},
                                    {T::U8, "constant", kOptional},
                                    {T::Text8, "player id", kOptional}};
const Field kPowerUpFields[] = {{T::S16, "item type"}, {T::U8, "on"}};
const Field kChatFields[] = {{T::U8, "from server"}, {T::TextRest, "text"}};
// The map name is counted rather than running to the end so that the optional ping can follow it.
const Field kLobbyStatusFields[] = {
    {T::S8, "team"}, {T::U8, "status letter"}, {T::Text8, "map name"}, {T::U8, "ping", kOptional}};
const Field kEnemySpawnFields[] = {{T::S16, "weapon item type"}, {T::TextRest, "enemy id"}};
// Not the location order: the one-byte rotation comes before the aim here. The fixed part is 13
// bytes, and the rest is the enemy id.
const Field kEnemyPositionFields[] = {{T::S16, "x"},
                                      {T::S16, "y"},
                                      {T::U8, "rotation"},
                                      {T::U16, "aim"},
                                      {T::U8, "shot count"},
                                      {T::U8, "speed"},
                                      {T::U8, "velocity heading"},
                                      {T::U8, "movement length"},
                                      {T::U8, "movement heading"},
                                      {T::U8, "thrust"},
                                      {T::TextRest, "enemy id"}};
const Field kExplosionRemoveFields[] = {{T::S16, "item type"}, {T::S16, "mine id"}, {T::TextRest, "owner"}};
const Field kServerMapFields[] = {{T::U8, "map"},         {T::U8, "candidate 1"}, {T::U8, "votes 1"},
                                  {T::U8, "candidate 2"}, {T::U8, "votes 2"},     {T::U8, "candidate 3"},
                                  {T::U8, "votes 3"}};
const Field kOneByteFields[] = {{T::U8, "value"}};
const Field kPlayerIdentifiedFields[] = {{T::U8, "number"}, {T::TextRest, "text"}};
// Each length takes two bytes even for an empty text, so the shortest message is 7 bytes. With the
// limit of 1022 bytes for a message, the three texts share at most 1015.
const Field kRoomCreateFields[] = {{T::Text16, "e-mail"}, {T::Text16, "room name"}, {T::Text16, "password"}};
const Field kRoomJoinFields[] = {{T::Text16, "room key"}, {T::Text16, "password"}};
// Agrees with kCustomRoomServerFields for the first four fields (five bytes) and then parts from
// it: a number here, a counted text there.
const Field kCustomRoomSetupFields[] = {{T::U8, "map"},     {T::U8, "players"},
                                        {T::U8, "private"}, {T::U16, "time"},
                                        {T::U16, "value"},  {T::U8, "game type", kOptional}};
const Field kCustomRoomServerFields[] = {
    {T::U8, "map"}, {T::U8, "players"}, {T::U8, "private"}, {T::U16, "time"}, {T::Text16, "password"}};
const Field kRoomKickFields[] = {{T::U8, "reason"}, {T::U8, "peer id"}};
const Field kCustomHostFields[] = {{T::U8, "host id"}, {T::U8, "unused"}, {T::Text8, "room key"}};
// Both lengths come before both texts, and each Counted takes the earliest unused Length8. A title
// "Hi" and a text "Bye" are the bytes 2, 3, then "HiBye". Swapping the two lengths or the two
// texts would cut them in the wrong place.
const Field kServerDisconnectFields[] = {
    {T::Length8, "title length"}, {T::Length8, "text length"}, {T::Counted, "title"}, {T::Counted, "text"}};
const Field kAuthenticationFields[] = {
    {T::Text8, "e-mail"}, {T::Text8, "token"}, {T::Text16, "cluster data"}};
// Has the fields of kDamageFields in the same order, but the distance has two bytes, so 300 is
// kept whole, and the victim id carries its own length.
const Field kDamage2Fields[] = {{T::S8, "x offset"},  {T::S8, "y offset"},    {T::U8, "shot heading"},
                                {T::U8, "damage"},    {T::U8, "ammo type"},   {T::U16, "distance"},
                                {T::U8, "head shot"}, {T::Text8, "victim id"}};
const Field kSpawnRequestFields[] = {{T::S16, "x"}, {T::S16, "y"}};
// The granted byte alone is a complete message. An absent coordinate reads as 0 through
// DecodedMessage::number, just like a real 0, so has must be asked to tell them apart.
const Field kSpawnReplyFields[] = {{T::U8, "granted"}, {T::S16, "x", kOptional}, {T::S16, "y", kOptional}};
const Field kGasRemoveFields[] = {{T::S16, "x"}, {T::S16, "y"}};

}  // namespace

// No fields, hence the null pointer with a count of 0: the message is its kind byte alone, and any
// further byte makes it OverLong.
const MessageLayout kindOnly{"kind only", nullptr, 0};
const MessageLayout peerId = make("peer id", kPeerIdFields);
const MessageLayout peerJoined = make("peer joined", kPeerJoinedFields);
// The relay server adds a 32-bit count behind the 16-bit one.
const MessageLayout playerCountReply = make("player count", kPlayerCountFields, true);
const MessageLayout textToEnd = make("text", kTextFields);
const MessageLayout location = make("location", kLocationFields);
const MessageLayout locationWithMotion = make("location with motion", kLocationMotionFields);
const MessageLayout weaponUpdate = make("weapon update", kWeaponUpdateFields);
const MessageLayout motion = make("motion", kMotionFields);
const MessageLayout damage = make("damage", kDamageFields);
const MessageLayout explosionCreate = make("explosion", kExplosionFields);
const MessageLayout weaponChange = make("weapon change", kWeaponChangeFields);
const MessageLayout weaponCreate = make("weapon create", kWeaponCreateFields);
const MessageLayout weaponLockReply = make("lock reply", kLockReplyFields);
const MessageLayout playerDied = make("player died", kPlayerDiedFields);
const MessageLayout playerSetup = make("player setup", kPlayerSetupFields);
const MessageLayout powerUp = make("power-up", kPowerUpFields);
const MessageLayout chat = make("chat", kChatFields);
const MessageLayout lobbyStatus = make("lobby status", kLobbyStatusFields);
const MessageLayout enemySpawn = make("enemy spawn", kEnemySpawnFields);
const MessageLayout enemyPosition = make("enemy position", kEnemyPositionFields);
const MessageLayout explosionRemove = make("explosion remove", kExplosionRemoveFields);
const MessageLayout serverMap = make("server map", kServerMapFields);
const MessageLayout oneByte = make("one byte", kOneByteFields);
const MessageLayout playerIdentified = make("player identified", kPlayerIdentifiedFields);
const MessageLayout roomCreate = make("room create", kRoomCreateFields);
const MessageLayout roomJoin = make("room join", kRoomJoinFields);
const MessageLayout customRoomSetup = make("custom room setup", kCustomRoomSetupFields);
// The message table gives MID_CUSTOM_ROOM_SETUP the other layout, so decoding by kind never picks
// this one; it has to be passed to the codec explicitly.
const MessageLayout customRoomSetupServerForm =
    make("custom room setup, server form", kCustomRoomServerFields);
const MessageLayout roomKick = make("room kick", kRoomKickFields);
const MessageLayout customHost = make("custom host", kCustomHostFields);
const MessageLayout serverDisconnect = make("server disconnect", kServerDisconnectFields);
const MessageLayout authentication = make("authentication", kAuthenticationFields);
const MessageLayout damage2 = make("damage, second form", kDamage2Fields);
const MessageLayout spawnRequest = make("spawn request", kSpawnRequestFields);
const MessageLayout spawnReply = make("spawn reply", kSpawnReplyFields);
const MessageLayout gasRemove = make("gas remove", kGasRemoveFields);

}  // namespace protocol::layouts
