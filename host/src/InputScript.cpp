/*
 * Plays a text script of timed actions into the running game. parse() turns each line into an
 * Action and sorts them by time; runUntil() then walks the list with the cursor next_ and carries
 * out what is due. Keys, taps and typed text go through the InputRouter as SDL events, so they
 * take the path of real input, while a few actions touch the local soldier or post a notification
 * directly. Actions that depend on the game's state are tested by ready() first and hold the
 * script back until they can act, and waited_ shifts everything after them by that delay.
 */
#include "InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "InputRouter.h"
#include "LocalNetworkPlay.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/InputDispatcher.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Number.h"
#include "engine/TransitionScene.h"
#include "network/NetworkManager.h"
#include "shell/NamedScreen.h"
#include "shell/NotificationNames.h"
#include "soldier/SoldierGlobals.h"
#include "soldier/SoldierHostController.h"
#include "soldier/SoldierRemoteController.h"
#include "world/WorldGlobals.h"

namespace host {

namespace {

// The whole word must be a finite number: "2.5" passes, while "2.5s", "inf" and an empty word do
// not.
bool number(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && !word.empty() && std::isfinite(out);
}

// Signs are allowed in front only as a minus, so "-40" passes; "4.5" fails because parsing stops
// at the point.
bool whole(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && !word.empty();
}

// Window pixels of a design point: the inverse of the dispatcher's affine conversion.
SDL_Point viewOf(const eng::Point& design) {
    // Converting three view points gives the origin `o` and the design steps `ex` and `ey` of one
    // pixel right and one pixel down. The design point is o + vx*ex + vy*ey, solved for vx and vy
    // by Cramer's rule. With o = (0, 320), ex = (0.5, 0) and ey = (0, -0.5), design (100, 200)
    // gives d = (100, -120) and det = -0.25, hence pixel (200, 240).
    auto* input = eng::InputDispatcher::sharedInputDispatcher();
    const eng::Point o = input->convertViewToDesign(eng::Point(0, 0));
    const eng::Point ex = input->convertViewToDesign(eng::Point(1, 0)) - o;
    const eng::Point ey = input->convertViewToDesign(eng::Point(0, 1)) - o;
    const float det = ex.x * ey.y - ex.y * ey.x;
    // A determinant near zero means the conversion cannot be inverted; the division below would
    // blow up, so the corner is returned.
    if (std::fabs(det) < 1e-9f) return {0, 0};
    const eng::Point d = design - o;
    const float vx = (d.x * ey.y - d.y * ey.x) / det;
    const float vy = (ex.x * d.y - ex.y * d.x) / det;
    return {static_cast<int>(std::lround(vx)), static_cast<int>(std::lround(vy))};
}

// The team a player gave in his set-up: a soldier made for one who came
// in during the match may not carry it.
bool watches(SoldierRemoteController* soldier) {
    // The soldier's own team settles it when it already says spectator. Otherwise the entry under
    // his peer ID is consulted, whose element 4 is read as the team. A missing table, entry or
    // number counts as playing.
    if (soldier->getTeamId() == LocalNetworkPlay::kSpectatorTeam) return true;
    eng::Dictionary* players = NetworkManager::sharedNetworkManager()->getPeerPlayers();
    auto* entry = players ? players->objectAs<eng::Array>(soldier->getPeerID()) : nullptr;
    auto* team = entry ? entry->objectAt<eng::Integer>(4) : nullptr;
    return team && team->getValue() == LocalNetworkPlay::kSpectatorTeam;
}

// A spectator's soldier is never in play: the first player who is.
SoldierRemoteController* firstPeer() {
    // The search runs afresh on each call, so the result can change as players come and go. A dead
    // player still counts, which the wait for peer-dead relies on.
    if (!peerSoldiers) return nullptr;
    for (size_t i = 0; i < peerSoldiers->count(); ++i)
        if (auto* soldier = dynamic_cast<SoldierRemoteController*>(peerSoldiers->objectAtIndex(i));
            soldier && !watches(soldier))
            return soldier;
    return nullptr;
}

// The words of a line from the given one on, as written (inner blanks kept).
std::string restOf(const std::string& line, size_t firstWord) {
    // Each round skips the blanks before a word and then the word itself. For "2 press QUICK PLAY"
    // and firstWord 2 it passes "2" and "press" and returns "QUICK PLAY". The \r of a Windows line
    // end is trimmed with the trailing blanks.
    size_t at = 0;
    for (size_t word = 0; word < firstWord; ++word) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return "";
    const size_t last = line.find_last_not_of(" \t\r");
    return line.substr(at, last - at + 1);
}

// One hidden or fully transparent ancestor is enough to hide the node. `node` must not be null,
// since it is used after the loop.
bool shownOnScreen(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return node->isRunning();
}

// The last matching node in drawing order (children after their parent,
// higher z later), so a dialog's wins over the screen beneath it.
template <class Match>
void collect(eng::Node* node, Match& match, eng::Node*& found) {
    // An invisible node ends the descent, so its children are not looked at either.
    if (!node || !node->isVisible()) return;
    // Later matches overwrite earlier ones, which is what leaves the last drawn node in `found`.
    if (match(node)) found = node;
    eng::Array* children = node->getChildren();
    for (size_t i = 0; children && i < children->count(); ++i)
        collect(dynamic_cast<eng::Node*>(children->objectAtIndex(i)), match, found);
}

// Gives nullptr when no scene is running or nothing matches.
template <class Match>
eng::Node* topmost(Match match) {
    eng::Node* found = nullptr;
    collect(eng::Director::sharedDirector()->getRunningScene(), match, found);
    return found;
}

// The text has to be equal to the whole caption, case included; part of it does not match.
eng::Node* topmostLabel(const std::string& text) {
    return topmost([&text](eng::Node* node) {
        if (auto* atlas = dynamic_cast<eng::LabelAtlas*>(node))
            return atlas->getString() == text && shownOnScreen(node);
        if (auto* ttf = dynamic_cast<eng::LabelTTF*>(node))
            return ttf->getString() == text && shownOnScreen(node);
        return false;
    });
}

// What `press` taps: a label showing the caption, else a control named so
// (buttons without a caption carry names such as "options" or "invite").
eng::Node* topmostPressable(const std::string& text) {
    // A caption wins over a name, even when the control with that name is drawn above the label.
    if (eng::Node* label = topmostLabel(text)) return label;
    return topmost([&text](eng::Node* node) { return node->getName() == text && shownOnScreen(node); });
}

// Disabled boxes are passed over, so a box beneath a disabled one can be the result.
eng::EditBox* topmostEditBox() {
    return dynamic_cast<eng::EditBox*>(topmost([](eng::Node* node) {
        auto* box = dynamic_cast<eng::EditBox*>(node);
        return box && box->isEnabled() && shownOnScreen(node);
    }));
}

// The centre is taken in the node's own coordinates and then converted, so the position and scale
// of its parents are accounted for.
eng::Point centreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
}

bool inTransition() {
    return dynamic_cast<eng::TransitionScene*>(eng::Director::sharedDirector()->getRunningScene()) != nullptr;
}

// The file is opened again on each call, so text written to it while the script waits is picked
// up. A missing file and a blank first line both give "", which ready() takes as not ready yet.
std::string firstLineOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return "";
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // A comment is cut off before anything else is read, so a caption or typed text cannot
        // contain "#".
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(in),
                                       std::istream_iterator<std::string>()};
        if (words.empty()) continue;
        // Returning nullopt from here lets each check set the message and leave parse() in a
        // single statement. Lines are counted from 1, blank and comment lines included.
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        Action action;
        if (!number(words[0], action.at) || action.at < 0) return bad("a time in seconds comes first");
        if (words.size() < 2) return bad("an action follows the time");
        const std::string& verb = words[1];
        if (verb == "key") {
            if (words.size() != 4 || (words[3] != "down" && words[3] != "up")) return bad("key NAME down|up");
            action.kind = Kind::Key;
            // SDL looks the name up, and as the line is split at blanks, the name has to be a
            // single word.
            action.key = SDL_GetKeyFromName(words[2].c_str());
            if (action.key == SDLK_UNKNOWN) return bad("no key is named \"" + words[2] + "\"");
            action.down = words[3] == "down";
        } else if (verb == "mouse") {
            // The coordinates are window pixels, unlike those of `place`, which are positions in
            // the physics world.
            if (words.size() != 5 || !whole(words[3], action.x) || !whole(words[4], action.y))
                return bad("mouse down|up|move X Y");
            if (words[2] == "down")
                action.kind = Kind::MouseDown;
            else if (words[2] == "up")
                action.kind = Kind::MouseUp;
            else if (words[2] == "move")
                action.kind = Kind::MouseMove;
            else
                return bad("mouse down|up|move X Y");
        } else if (verb == "fire-at-peer") {
            if (words.size() != 3 || (words[2] != "on" && words[2] != "off"))
                return bad("fire-at-peer on|off");
            action.kind = Kind::FireAtPeer;
            action.down = words[2] == "on";
        } else if (verb == "wait") {
            // `what` is filled only by a line of exactly three words other than "wait screen".
            // With extra words, as in "wait dead now", it stays empty, matches none of the
            // single-word cases and ends in the usage message.
            const std::string what = words.size() == 3 && words[2] != "screen" ? words[2] : std::string();
            action.kind = Kind::Wait;
            if (what == "peer")
                action.until = Until::PeerSeen;
            else if (what == "peer-dead")
                action.until = Until::PeerDead;
            else if (what == "dead")
                action.until = Until::LocalDead;
            else if (what == "alive")
                action.until = Until::LocalAlive;
            else if (words.size() == 3 && words[2] == "screen")
                return bad("wait screen NAME");
            else if (words.size() == 4 && words[2] == "screen")
                action.until = Until::Screen, action.text = words[3];
            else if (words.size() >= 4 && words[2] == "label")
                action.until = Until::Label, action.text = restOf(line, 3);
            else
                return bad("wait peer|peer-dead|dead|alive|screen NAME|label TEXT...");
        } else if (verb == "press" || verb == "type") {
            if (words.size() < 3) return bad(verb + " TEXT...");
            action.kind = verb == "press" ? Kind::Press : Kind::Type;
            // Taken from the line and not from `words`, so that "5 type a  b" keeps both blanks
            // between a and b.
            action.text = restOf(line, 2);
        } else if (verb == "type-file") {
            if (words.size() != 3) return bad("type-file PATH");
            action.kind = Kind::TypeFile;
            action.text = words[2];
        } else if (verb == "end") {
            if (words.size() != 2) return bad("end");
            action.kind = Kind::End;
        } else if (verb == "place") {
            if (words.size() != 4 || !whole(words[2], action.x) || !whole(words[3], action.y))
                return bad("place X Y");
            action.kind = Kind::Place;
        } else if (verb == "die") {
            if (words.size() != 2) return bad("die");
            action.kind = Kind::Die;
        } else if (verb == "quit") {
            if (words.size() != 2) return bad("quit");
            action.kind = Kind::Quit;
        } else {
            return bad("unknown action \"" + verb + "\"");
        }
        // An action is stored only once its line has passed every check.
        script.actions_.push_back(action);
    }
    // Same times keep their order in the file.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& a, const Action& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // Binary mode leaves line ends as they are in the file; parse() copes with \r, which counts as
    // white space when the words are split.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, error);
}

// Looks at the game as it is now and changes nothing, so it can be asked again on every call until
// it holds.
bool InputScript::holds(const Action& action) {
    SoldierRemoteController* peer = firstPeer();
    switch (action.until) {
        case Until::Screen: {
            // The running scene need not be a named screen; then no screen name holds.
            const NamedScreen* screen = NamedScreen::of(eng::Director::sharedDirector()->getRunningScene());
            return screen && action.text == screen->screenName();
        }
        case Until::Label:
            return topmostLabel(action.text) != nullptr;
        case Until::PeerSeen:
            // A peer whose snap is still pending does not count as seen yet.
            return peer && !peer->isSnapPending() && !peer->isDead();
        case Until::PeerDead:
            return peer && peer->isDead();
        case Until::LocalDead:
            // Without a local soldier neither `dead` nor `alive` holds, so the two are not
            // opposites: both keep waiting until there is one.
            return hostSoldier && hostSoldier->isDead();
        case Until::LocalAlive:
            return hostSoldier && !hostSoldier->isDead();
    }
    return false;
}

// `seconds` is the time since the start and should not go backwards between calls. Several actions
// can run in one call, in their sorted order, when their times have passed.
void InputScript::runUntil(double seconds, InputRouter& router) {
    while (next_ < actions_.size() && actions_[next_].at + waited_ <= seconds) {
        const Action& action = actions_[next_];
        if (action.kind == Kind::Wait || action.kind == Kind::Press || action.kind == Kind::Type ||
            action.kind == Kind::TypeFile) {
            // The script's clock stands still until the action can act, and goes on from then.
            const bool done = ready(action);
            // An action at 2 that can first act at 5 leaves waited_ at 3, so one written for 4
            // runs at 7. An action that is ready at its first try leaves waited_ alone; otherwise
            // the bit by which a frame overshoots the time would add up.
            if (!done || blocked_) waited_ = seconds - action.at;
            blocked_ = !done;
            // Later actions must not overtake the one that waits, so the loop ends and next_ stays
            // on it for the next call.
            if (!done) break;
        }
        apply(action, router);
        ++next_;
    }
    // Outside the loop, so the aim follows the moving peer on every call, even while the script is
    // held back by a wait.
    if (firingAtPeer_) pointAtPeer(router);
}

void InputScript::apply(const Action& action, InputRouter& router) {
    SDL_Event event{};
    switch (action.kind) {
        case Kind::Key:
            event.type = action.down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.state = action.down ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = action.key;
            // SDL stamps events in milliseconds: 1.5 seconds becomes 1500.
            event.key.timestamp = static_cast<Uint32>(action.at * 1000);
            router.handleEvent(event);
            return;
        case Kind::MouseDown:
        case Kind::MouseUp:
            event.type = action.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = action.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = action.x;
            event.button.y = action.y;
            router.handleEvent(event);
            return;
        case Kind::MouseMove:
            event.type = SDL_MOUSEMOTION;
            event.motion.x = action.x;
            event.motion.y = action.y;
            router.handleEvent(event);
            return;
        case Kind::FireAtPeer:
            if (action.down) {
                // The flag is set even when no peer is there yet; runUntil() keeps calling
                // pointAtPeer(), which presses the button once one appears.
                firingAtPeer_ = true;
                pointAtPeer(router);
            } else if (firingAtPeer_) {
                firingAtPeer_ = false;
                // With no peer found since `on`, the button was never pressed, and a release
                // without a press must not be sent.
                if (!pressed_) return;
                pressed_ = false;
                event.type = SDL_MOUSEBUTTONUP;
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = SDL_RELEASED;
                router.handleEvent(event);
            }
            return;
        case Kind::Wait:
            return;
        case Kind::Place:
            if (hostSoldier && hostSoldier->getBody()) {
                // The position is set on the physics body itself, and the speed is cleared so that
                // he does not carry his old movement on from the new place.
                cpBodySetPosition(hostSoldier->getBody(), cpv(action.x, action.y));
                cpBodySetVelocity(hostSoldier->getBody(), cpvzero);
            }
            return;
        // The damage is 1000 above his current hit points: with 100 left it is 1100. A soldier who
        // is missing or already dead is left alone.
        case Kind::Die:
            if (hostSoldier && !hostSoldier->isDead())
                hostSoldier->addDamage(static_cast<float>(hostSoldier->getHP()) + 1000, "enemy", 0, false);
            return;
        case Kind::Quit:
            // Only posts the notification; what follows is up to its observers.
            eng::NotificationCenter::sharedNotificationCenter()->postNotification(notification::QuitGame);
            return;
        case Kind::Press:
            // ready() keeps no node, so the target is looked up again here, in the same call that
            // found it ready.
            if (eng::Node* target = topmostPressable(action.text)) tapAt(centreOf(target), router);
            return;
        case Kind::Type:
            typeText(action.text, router);
            return;
        case Kind::TypeFile:
            typeText(firstLineOf(action.text), router);
            return;
        case Kind::End:
            // Only raises the flag: runUntil() does not test it, so further actions already due in
            // the same call still run.
            ended_ = true;
            return;
    }
}

// Called before apply() for the kinds that may have to wait. It must not act itself, because it is
// repeated on each call while the script is blocked.
bool InputScript::ready(const Action& action) {
    switch (action.kind) {
        case Kind::Wait:
            return holds(action);
        case Kind::Press:
            // While one scene is changing into another the running scene is the transition, and
            // nothing is pressed or typed until it is over.
            return !inTransition() && topmostPressable(action.text) != nullptr;
        case Kind::Type:
            // Either a box is already being edited or there is one that typeText() can tap to
            // start.
            return !inTransition() && (eng::EditBox::activeBox() || topmostEditBox());
        case Kind::TypeFile:
            // Besides a box, the file needs text in its first line; until then the script stands
            // still.
            return !inTransition() && (eng::EditBox::activeBox() || topmostEditBox()) &&
                   !firstLineOf(action.text).empty();
        default:
            return true;
    }
}

// Press and release go out in one call at the same pixel, so no frame runs between them. The
// second event reuses the first one's coordinates.
void InputScript::tapAt(const eng::Point& design, InputRouter& router) {
    const SDL_Point view = viewOf(design);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = view.x;
    event.button.y = view.y;
    router.handleEvent(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    router.handleEvent(event);
}

void InputScript::typeText(const std::string& text, InputRouter& router) {
    // A box already being edited receives the text without a tap. Otherwise the tap has to open
    // one, because the router drops text events while no box is active.
    if (!eng::EditBox::activeBox()) {
        if (eng::EditBox* box = topmostEditBox()) tapAt(centreOf(box), router);
    }
    // One character an event, as a keyboard types them.
    size_t i = 0;
    while (i < text.size()) {
        // A character in UTF-8 is a lead byte followed by bytes of the form 10xxxxxx, which the
        // mask 0xC0 picks out. For C3 A9 the end moves on by 2, so the pair travels in one event
        // and is not torn apart.
        size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        const std::string one = text.substr(i, end - i);
        // The event holds a fixed array; snprintf keeps within its size and ends the text with a
        // zero.
        std::snprintf(event.text.text, sizeof event.text.text, "%s", one.c_str());
        router.handleEvent(event);
        i = end;
    }
}

void InputScript::pointAtPeer(InputRouter& router) {
    SoldierRemoteController* peer = firstPeer();
    // Leaves before anything is sent, so pressed_ keeps its value: a button already held stays
    // down while no peer is in play.
    if (!peer || !worldLayer) return;
    const cpVect at = peer->getBodyPosition();
    // Two conversions: from the world layer's coordinates, in which the body lives, to design
    // points, and from there to the window pixels that mouse events carry.
    const SDL_Point view = viewOf(
        worldLayer->convertToWorldSpace(eng::Point(static_cast<float>(at.x), static_cast<float>(at.y))));
    SDL_Event event{};
    // The first call presses the button at the peer and later ones only move the pointer, so the
    // fire is held without a break until fire-at-peer off releases it.
    if (!pressed_) {
        pressed_ = true;
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = view.x;
        event.button.y = view.y;
    } else {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = view.x;
        event.motion.y = view.y;
    }
    router.handleEvent(event);
}

}  // namespace host
