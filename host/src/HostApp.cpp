#include "HostApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "BrowserLauncher.h"
#include "DemoScene.h"
#include "DesktopActivityLink.h"
#include "FrameWriter.h"
#include "HeadlessRunner.h"
#include "HostWindow.h"
#include "InputRouter.h"
#include "InputScript.h"
#include "LibraryNatives.h"
#include "LifecycleDriver.h"
#include "LocalNetworkPlay.h"
#include "MatchMeeting.h"
#include "MatchOpener.h"
#include "PeerIntroducer.h"
#include "PeerLog.h"
#include "ResultsLog.h"
#include "SdlSession.h"
#include "WebServiceTarget.h"
#include "WindowLoop.h"
#include "account/InputPrompt.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SdlRenderer.h"
#include "engine/UserDefault.h"
#include "frontend/QuickPlayRoute.h"
#include "lobby/LobbyLayer.h"
#include "network/NetworkManager.h"
#include "network/NetworkSettings.h"
#include "shell/AMessageBox.h"
#include "world/WorldGlobals.h"

namespace host {

namespace {

constexpr const char* kTitle = "Tallow Troop";

void say(const char* format, const std::string& text) {
    std::fprintf(stderr, "kv2host: ");
    std::fprintf(stderr, format, text.c_str());
    std::fprintf(stderr, "\n");
}

int code(ExitCode c) {
    return static_cast<int>(c);
}

void sayNoAssets(const std::string& root) {
    const char* setting = std::getenv("KV2_ASSETS");
    if (setting && *setting)
        say("no game assets in %s, the folder KV2_ASSETS names; point KV2_ASSETS at a build tree's "
            "assets folder (made by \"cmake --build <tree> --target assets\")",
            root);
    else
        say("no game assets in %s; make them with \"cmake --build <tree> --target assets\" (scripts/run "
            "does), or set KV2_ASSETS to a folder that holds them",
            root);
}

// On a terminal, one line rewritten in place as the run goes.
HeadlessRunner::Progress terminalProgress() {
    if (!::isatty(STDERR_FILENO)) return nullptr;
    return [](unsigned long frame, unsigned long last) {
        std::fprintf(stderr, "\rkv2host: %s%s", HeadlessRunner::progressText(frame, last).c_str(),
                     frame == last ? "\n" : "");
        std::fflush(stderr);
    };
}

// The hosted game server of --game-server becomes the stored list of one
// server; an online match selects quick play and starts connecting to it.
void joinGameServer(const HostOptions& options) {
    if (options.gameServer.empty()) return;
    std::string host = options.gameServer;
    int port = NetworkSettings::kDefaultHostedServerPort;
    if (const size_t colon = host.rfind(':'); colon != std::string::npos) {
        port = std::atoi(host.c_str() + colon + 1);
        host.resize(colon);
    }
    eng::UserDefault* settings = eng::UserDefault::sharedUserDefault();
    settings->setStringForKey(NetworkSettings::kHostedServers, host + ",GAME SERVER");
    settings->setIntegerForKey(NetworkSettings::kHostedServerPort, port);
    // A second game on this machine takes any free port of its own.
    settings->setIntegerForKey(NetworkSettings::kClientPort, 0);
    settings->setStringForKey(NetworkSettings::kStoredServerList, "");
    // Online matches and online co-op join the server at once.
    if (!options.openMatch || (options.mode != 4 && options.mode != 2)) return;
    NetworkManager* network = NetworkManager::sharedNetworkManager();
    network->useRakNetQP();
    network->connectToServer(true);
}

}  // namespace

bool HostApp::hasAssets(const std::string& root) {
    std::error_code ec;
    return std::filesystem::is_directory(root, ec) && !std::filesystem::is_empty(root, ec) && !ec;
}

int HostApp::run() {
    // Nothing can be shown without assets: say where they were looked for, once.
    const std::string assetRoot = eng::FileUtils::sharedFileUtils()->getAssetRoot();
    if (!hasAssets(assetRoot)) {
        sayNoAssets(assetRoot);
        return code(ExitCode::NoAssets);
    }
    std::optional<InputScript> script;
    if (!options_.script.empty()) {
        std::string error;
        script = InputScript::load(options_.script, error);
        if (!script) {
            say("%s", error);
            return code(ExitCode::BadRequest);
        }
    }
    // Without a display the run is headless from the start, sound included.
    SdlSession sdl(options_.headless || !SdlSession::displayNamed());
    if (!sdl.ok()) return code(ExitCode::Failure);
    std::unique_ptr<HostWindow> window;
    if (sdl.hasVideo()) {
        window = HostWindow::open(kTitle, options_.width, options_.height);
        if (!window) say("%s", "no window could be opened; running headless");
    }
    std::unique_ptr<eng::SdlRenderer> offscreen;
    std::unique_ptr<FrameWriter> frames;
    if (!window) {
        // A folder that cannot take the frames is known before any is simulated.
        frames = std::make_unique<FrameWriter>(options_.framesOut.empty() ? FrameWriter::defaultFolder()
                                                                          : options_.framesOut);
        if (!frames->ready()) {
            say("cannot write frames to %s", frames->folder() + ": " + frames->error());
            return code(ExitCode::Failure);
        }
        offscreen = eng::SdlRenderer::createOffscreen(options_.width, options_.height);
        if (!offscreen) return code(ExitCode::Failure);
        // A headless host keeps its pace beside others on one machine (the
        // road tests run several at once): it draws on its own thread.
        offscreen->setDrawThreads(1);
    }
    eng::SdlRenderer& renderer = window ? window->renderer() : *offscreen;
    const int width = window ? window->pixelWidth() : options_.width;
    const int height = window ? window->pixelHeight() : options_.height;

    auto* director = eng::Director::sharedDirector();
    director->setRenderer(&renderer);

    ActivityNatives nothing;
    LibraryNatives library;
    LifecycleDriver lifecycle(options_.demo ? nothing : static_cast<ActivityNatives&>(library));
    BrowserLauncher browser;
    std::unique_ptr<WindowLoop> loop;
    std::unique_ptr<InputRouter> input;
    if (window) {
        input = std::make_unique<InputRouter>();
        loop = std::make_unique<WindowLoop>(*window, lifecycle, *input);
    }
    auto activity = std::make_unique<DesktopActivityLink>(browser, [&loop] {
        if (loop) loop->requestClose();
    });

    int result = code(ExitCode::Done);
    if (options_.demo) {
        DemoScene::prepareView(width, height);
        director->runWithScene(DemoScene::scene());
    }
    if (!options_.demo) WebServiceTarget::store(options_);
    if (!options_.demo) LocalNetworkPlay::store(options_);
    lifecycle.start(width, height);
    if (!options_.demo) WebServiceTarget::startSession();
    // No lobby runs before a match opened here: the players introduce themselves.
    std::unique_ptr<PeerIntroducer> introducer;
    if (!options_.demo && options_.openMatch && options_.mode == 4 && !options_.gameServer.empty())
        introducer = std::make_unique<PeerIntroducer>();
    if (!options_.demo) joinGameServer(options_);
    if (options_.openMatch) {
        if (options_.mapGiven && MatchOpener::playsItsOwnMap(options_.mode))
            say("%s", "--map \"" + options_.map + "\" is ignored: " +
                          MatchOpener::gameTypeName(options_.mode) + " plays its own map");
        std::string error;
        int team = options_.lanRole == HostOptions::LanRole::Watch ? LocalNetworkPlay::kSpectatorTeam : 0;
        // Without the lobby that would choose it, the flag mode and team come from the options.
        if (options_.ctfTeam != 0) {
            CTF_MODE = true;
            team = options_.ctfTeam;
        }
        if (!MatchOpener::open(options_.map, options_.mode, error, team, options_.matchSeconds)) {
            say("cannot open a match: %s", error);
            result = code(ExitCode::BadRequest);
        }
    }
    // With others on other devices and no lobby: their meeting starts the match together.
    std::unique_ptr<MatchMeeting> meeting;
    const bool online = (options_.mode == 4 || options_.mode == 2) && !options_.gameServer.empty();
    if (result == code(ExitCode::Done) && options_.openMatch &&
        (options_.lanRole != HostOptions::LanRole::None || online))
        meeting = std::make_unique<MatchMeeting>();
    // Without a match opened here, the length is what the lobbies give their matches.
    if (!options_.openMatch && options_.matchSeconds > 0) LobbyLayer::setMatchSeconds(options_.matchSeconds);
    if (options_.quickPlay) QuickPlayRoute::enter();
    LocalNetworkPlay localNetwork(options_);
    if (result == code(ExitCode::Done)) localNetwork.start();

    if (result == code(ExitCode::Done) && loop) {
        loop->run(options_.seconds);
    } else if (result == code(ExitCode::Done)) {
        HeadlessRunner runner(renderer, *frames);
        // Scripted input goes through the routing a window's events take.
        std::unique_ptr<InputRouter> scriptedInput;
        if (script) {
            scriptedInput = std::make_unique<InputRouter>();
            runner.setBeforeFrame([&script, &scriptedInput, &runner](unsigned long, double seconds) {
                script->runUntil(seconds, *scriptedInput);
                scriptedInput->frameStep();
                if (script->isEnded()) runner.stop();
            });
        }
        std::unique_ptr<PeerLog> peerLog;
        std::unique_ptr<ResultsLog> resultsLog;
        if (options_.peerLog) {
            peerLog = std::make_unique<PeerLog>();
            resultsLog = std::make_unique<ResultsLog>();
            runner.setAfterFrame([&peerLog, &resultsLog](unsigned long frame) {
                peerLog->frameDone(frame);
                resultsLog->frameDone();
            });
        }
        runner.setRealTime(options_.realTime);
        const unsigned long frameCount = HeadlessRunner::frameCount(options_.headlessSeconds());
        if (frameCount > HeadlessRunner::kProgressEvery) runner.setProgress(terminalProgress());
        const bool written = runner.run(options_.headlessSeconds());
        std::fprintf(stderr, "kv2host: headless, %lu frames; %zu written to %s\n", runner.framesRun(),
                     frames->written().size(), frames->folder().c_str());
        if (!written) result = code(ExitCode::Failure);
    }
    localNetwork.finish();
    lifecycle.close();

    // In order: nothing calls back into the host, the device goes while the
    // textures it copied still exist, then the scenes and the sound.
    activity.reset();
    director->setRenderer(nullptr);
    loop.reset();
    input.reset();
    window.reset();
    offscreen.reset();
    // Dialogs still open keep themselves alive until closed.
    InputPrompt::dismissAll();
    AMessageBox::dismissAll();
    eng::Director::purgeSharedDirector();
    if (eng::AudioEngine::hasSharedAudioEngine()) eng::AudioEngine::end();
    browser.reap();
    return result;
}

}  // namespace host
