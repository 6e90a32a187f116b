#pragma once
// Two pages no screen opens, each reached through its own scene and leading
// back to the main menu: the credits (the picture and four links to the
// maker's developer page) and help (the support page, and a support mail
// with a prepared subject and the diagnostics in its body).
#include <string>

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "shell/ScreenKit.h"

class CreditsLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "credits"; }
    static eng::Scene* scene();
    static CreditsLayer* create();
    bool init() override;
    void onLink(eng::Ref*);
    void onBack(eng::Ref*);
    bool isLeaving() const { return leaving_; }

  private:
    bool leaving_ = false;
};

class HelpLayer : public screenkit::NamedLayer {
  public:
    const char* screenName() const override { return "help"; }
    enum SubjectKind { kQuestion = 0, kIssue = 1, kProblem = 3 };

    static eng::Scene* scene();
    static HelpLayer* create();
    ~HelpLayer() override;
    bool init() override;

    void showWebView();
    void onBack(eng::Ref*);
    void onContact(eng::Ref*);
    void messageBoxHandler(int button);

    // Encoded for a query or a mail: the subject line, the platform tag and
    // the identity (claimed, else device, else "ANON").
    static std::string getSubject(int kind);
    static std::string getBody();
    // The support page with its subject and body.
    static std::string supportPageAddress();
    // "mailto:" the support address with the subject and body; the address is
    // the configured one when it is a plain e-mail address, else the built-in one.
    static std::string mailAddress(int kind);
    static std::string urlEncode(const std::string& text);

    bool hasAskButton() const { return askShown_; }
    bool isLeaving() const { return leaving_; }

  private:
    bool leaving_ = false;
    bool askShown_ = false;
};
